"""Level-tool helpers that place the switches prefabs (mixed into common.Level).

All positions are map units with y growing downward; a floor is given by its top y. A gate is a
solid slab sliding between two markers the helpers create; the buttons and levers refer to it.
"""

from tmj import Ref


class SwitchesMixin:
    def gate(self, name, x, floor_y, w=0.4, h=3.0, rise=None):
        """A gate standing on the floor at x (its centre), sliding up by `rise` (default: its
        height) when opened. Returns (gate, rest marker, open marker)."""
        rise = h if rise is None else rise
        cy = floor_y - h / 2
        g = self.rect_centered("Elements", "Gate", name, x, cy, w, h)
        rest = self.point("Markers", "", name + " rest", x, cy)
        open_ = self.point("Markers", "", name + " open", x, cy - rise)
        return g, rest, open_

    def sliding_gate(self, name, x, y, w, h, dx=0.0, dy=0.0):
        """A gate of any size centred at (x, y) that opens by moving (dx, dy) (e.g. a floor
        slab sliding sideways). Returns (gate, rest marker, open marker)."""
        g = self.rect_centered("Elements", "Gate", name, x, y, w, h)
        rest = self.point("Markers", "", name + " rest", x, y)
        open_ = self.point("Markers", "", name + " open", x + dx, y + dy)
        return g, rest, open_

    @staticmethod
    def _gate_refs(gate, gate2=None):
        g, rest, open_ = gate
        p = {"gate": Ref(g), "pos1": Ref(rest), "pos2": Ref(open_)}
        if gate2:
            g2, rest2, open2 = gate2
            p.update(gate2=Ref(g2), gate2Pos1=Ref(rest2), gate2Pos2=Ref(open2))
        return p

    def button(self, name, x, floor_y, gate, gate2=None, quiet=False, sound=True):
        """A pressure button on the floor at x opening `gate` (and `gate2`), both from
        gate()/sliding_gate(). Every Button of the level acts as one; with `quiet` it is a
        QuietButton: the second, silent group."""
        p = self._gate_refs(gate, gate2)
        if not sound and not quiet:
            p["sound"] = False
        return self.point("Elements", "QuietButton" if quiet else "Button", name, x, floor_y, **p)

    def timer_button(self, name, x, floor_y, gate, hold=3.0, gate2=None):
        """A button of its own on the floor at x: `gate` stays open `hold` seconds after release
        (0: it closes at once); `gate2` opens with it and stays open in timer mode."""
        p = self._gate_refs(gate, gate2)
        p["holdSeconds"] = float(hold)
        return self.point("Elements", "TimerButton", name, x, floor_y, **p)

    def turn_button(self, name, x, floor_y, target):
        """A button on the floor at x turning `target` (a map object, e.g. a mirror) at 50
        degrees a second while pressed."""
        return self.point("Elements", "TurnButton", name, x, floor_y, target=Ref(target))

    def lever(self, name, x, floor_y, gate=None, mirror=None, start="right"):
        """A lever hinged on the floor at x (1.1 high): leaning right holds `gate` (from gate())
        shut, pushed over to the left opens it; or, without a gate, it turns `mirror` to 90
        degrees (right) or 0 (left)."""
        p = {"start": start} if start != "right" else {}
        if gate:
            g, rest, open_ = gate
            p.update(gate=Ref(g), pos1=Ref(rest), pos2=Ref(open_))
        if mirror:
            p["mirror"] = Ref(mirror)
        return self.point("Elements", "Lever", name, x, floor_y, **p)

    def chain(self, name, x, top_y, length=2.0, shortens=True, head=False, scroll=0.5):
        """A chain segment hanging `length` units (0.35-5) from (x, top_y); with `head` a weight
        hangs at its end, and the chain winds while the head is off every object tagged
        "pos"."""
        p = {"length": float(length)}
        if not shortens:
            p["shortens"] = False
        if head:
            p["head"] = True
        if scroll != 0.5:
            p["scrollSpeed"] = float(scroll)
        return self.point("Elements", "Chain", name, x, top_y, **p)

    def elevator(self, name, left_x, right_x, y, wheel_y, w=2.0, h=0.3, speed=0.03,
                 right_y=None):
        """A counterweight pair: two platforms w x h centred at left_x and right_x with their
        tops at y (the right one at right_y when given), hung from a pulley at wheel_y. The side
        carrying more weight sinks. Returns (left, right, pulley)."""
        right_y = y if right_y is None else right_y
        pulley = self.rect_centered("Elements", "Pulley", name + " pulley",
                                    (left_x + right_x) / 2, wheel_y, right_x - left_x, 0.4)
        left = self.rect_centered("Elements", "Elevator", name + " left", left_x, y + h / 2, w,
                                  h, pulley=Ref(pulley), speed=float(speed))
        right = self.rect_centered("Elements", "Elevator", name + " right", right_x,
                                   right_y + h / 2, w, h, pulley=Ref(pulley), speed=float(speed))
        left["properties"].append({"name": "other", "type": "object", "value": right["id"]})
        right["properties"].append({"name": "other", "type": "object", "value": left["id"]})
        return left, right, pulley


def samples():
    """One small scene per prefab for the pictures of docs/levels.md."""

    def gate(m):
        m.gate("gate", 9.0, 7.0, w=0.5, h=3.0)

    def button(m):
        g = m.gate("gate", 11.0, 7.0)
        m.button("button", 8.0, 7.0, g)

    def quiet_button(m):
        g = m.gate("gate", 11.0, 7.0)
        m.button("quiet button", 8.0, 7.0, g, quiet=True)

    def timer_button(m):
        g = m.gate("gate", 11.0, 7.0)
        m.timer_button("timer button", 8.0, 7.0, g, hold=3.0)

    def turn_button(m):
        mirror = m.point("Markers", "", "mirror", 11.0, 4.0)
        m.turn_button("turn button", 8.0, 7.0, mirror)

    def lever(m):
        g = m.gate("gate", 11.0, 7.0)
        m.lever("lever", 8.0, 7.0, gate=g)

    def chain(m):
        m.chain("chain", 8.0, 1.0, length=3.0, head=True)
        m.chain("chain 2", 10.0, 1.0, length=2.0, shortens=False)

    def elevator(m):
        m.elevator("lift", 8.0, 11.5, 5.0, 1.5)

    return {"Gate": gate, "Button": button, "QuietButton": quiet_button,
            "TimerButton": timer_button,
            "TurnButton": turn_button, "Lever": lever, "Chain": chain, "Elevator": elevator,
            "Pulley": elevator}
