"""Level-tool helpers that place the furniture prefabs (mixed into common.Level).

Map units, x to the right and y down; `floor_y` is the top of the floor something stands on.
"""
from tmj import Ref


class FurnitureMixin:
    def rolling_box(self, x, floor_y, size=1.0, name="rolling box", speed=None, mass=None):
        """A round crate of diameter `size` standing on the floor, centred on x. A character
        pushes it from the side or rolls it by walking on top (it turns against the steps)."""
        p = {}
        if speed is not None:
            p["speed"] = float(speed)
        if mass is not None:
            p["mass"] = float(mass)
        return self.add("Elements", "RollingBox", name, x - size / 2, floor_y - size, size,
                        size, **p)

    def spring(self, x, floor_y, jump=10.0, name="spring"):
        """A spring (1 wide, 0.45 high) standing on the floor, centred on x: it throws a
        character landing on it up; `jump` 10 throws about 5 units high (range 2-30)."""
        return self.point("Elements", "Spring", name, x, floor_y, jumpHeight=float(jump))

    def carrier(self, name, x, y, w, p1, p2, h=0.4, speed=1.5):
        """A carrier platform, top-left (x, y), going between the centre points p1 and p2
        (map units) and carrying characters, boxes and snowballs that land on it."""
        a = self.point("Markers", "", name + " stop 1", *p1)
        b = self.point("Markers", "", name + " stop 2", *p2)
        return self.add("Elements", "Carrier", name, x, y, w, h, pos1=Ref(a), pos2=Ref(b),
                        speed=float(speed))

    def one_way(self, x, y, w, h=0.3, rotation=0.0, name="one-way platform"):
        """A plank, top-left (x, y), that characters jump up through and land on. A rotation
        (Tiled degrees, clockwise, about the top-left corner) makes it solid from every side."""
        o = self.add("Elements", "OneWayPlatform", name, x, y, w, h)
        o["rotation"] = rotation
        return o

    def turning_wheel(self, cx, cy, radius=2.5, speed=10.0, clockwise=True, platform_width=1.6,
                      name="turning wheel"):
        """A wheel turning about (cx, cy) with four level platforms on its rim; `speed` in
        degrees a second. Leave room: the platforms reach radius + 0.3 from the centre."""
        return self.point("Elements", "TurningWheel", name, cx, cy, radius=float(radius),
                          speed=float(speed),
                          direction="clockwise" if clockwise else "counterclockwise",
                          platformWidth=float(platform_width))

    def windmill(self, cx, cy, blade=2.0, spin=30.0, name="windmill"):
        """Four blades of length `blade` turning about (cx, cy) at `spin` degrees a second
        (counter-clockwise; negative: clockwise); spin 0: turned only by the characters."""
        return self.point("Elements", "Windmill", name, cx, cy, blade=float(blade),
                          spin=float(spin))

    def chain_bridge(self, x, y, w, h=0.2, link=0.5, name="chain bridge"):
        """A bridge of hinged planks, top-left (x, y), pinned at both ends of its width: put
        its ends on the ledges either side of a gap (y the ledges' top)."""
        return self.add("Elements", "ChainBridge", name, x, y, w, h, link=float(link))


def samples():
    """One small scene per prefab for the pictures of docs/prefabs."""

    def rolling_box(m):
        m.rolling_box(8.5, 7.0, 1.2)

    def spring(m):
        m.spring(8.5, 7.0)
        m.spring(11.0, 7.0, jump=16)

    def carrier(m):
        m.carrier("carrier", 7.0, 5.0, 2.4, (8.2, 5.2), (11.8, 3.2))

    def one_way(m):
        m.one_way(6.5, 5.0, 2.5)
        m.one_way(10.0, 4.5, 2.5, rotation=-20)

    def turning_wheel(m):
        m.turning_wheel(9.5, 3.8, radius=2.4)

    def windmill(m):
        m.windmill(9.5, 4.0, blade=2.2)

    def chain_bridge(m):
        m.layers["Ground"] = [o for o in m.layers["Ground"] if o["name"] != "floor"]
        m.solid("floor left", 0, 7.0, 6.5, 2.0)
        m.solid("floor right", 11.5, 7.0, 2.5, 2.0)
        m.chain_bridge(6.5, 7.0, 5.0)

    return {"RollingBox": rolling_box, "Spring": spring, "Carrier": carrier,
            "OneWayPlatform": one_way, "TurningWheel": turning_wheel, "Windmill": windmill,
            "ChainBridge": chain_bridge}
