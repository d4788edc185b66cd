"""Builds input scripts (docs/replays.md) from a sequence of moves."""
import json

SPEED = 6.0  # units per second at full horizontal input
FPS = 60


class Script:
    def __init__(self, comment, fire=True):
        self.comment = comment
        self.role = "fire" if fire else "ice"
        self.t = 1
        self.axes = []
        self.buttons = []

    def frames_for(self, dist):
        return max(1, round(abs(dist) / SPEED * FPS))

    def move(self, n, value=1.0):
        """Holds Horizontal at value for n frames."""
        self.axes.append({"name": "Horizontal", "from": self.t, "to": self.t + n - 1,
                          "value": value, "role": self.role})
        self.t += n
        return self

    def walk(self, dist, jumps=()):
        """Walks dist units (negative: left) at full speed, jumping after each distance of
        `jumps` (units from the start of the walk)."""
        for d in jumps:
            self.jump(delay=self.frames_for(d))
        return self.move(self.frames_for(dist), 1.0 if dist > 0 else -1.0)

    def jump(self, delay=0, hold=6):
        """Presses jump `delay` frames from now (does not advance time)."""
        f = self.t + delay
        self.axes.append({"name": "Jump", "from": f, "to": f + hold - 1, "value": 1,
                          "role": self.role})
        self.buttons.append({"name": "Jump", "from": f, "to": f + hold - 1, "role": self.role})
        return self

    def wait(self, n):
        self.t += n
        return self

    def swap(self):
        self.buttons.append({"name": "Swap", "from": self.t, "to": self.t, "role": "swap"})
        self.role = "ice" if self.role == "fire" else "fire"
        self.t += 3
        return self

    def write(self, path, tail=300, role=None):
        keep = lambda e: role is None or e["role"] == role
        strip = lambda es: [{k: v for k, v in e.items() if k != "role"} for e in es if keep(e)]
        data = {"version": 1, "comment": self.comment, "frameTime": 1 / 60,
                "frames": self.t + tail,
                "axes": strip(sorted(self.axes, key=lambda a: (a["name"], a["from"]))),
                "buttons": strip(sorted(self.buttons, key=lambda a: (a["name"], a["from"])))}
        with open(path, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
