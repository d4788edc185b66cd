"""Level-tool helpers that place the beams, mirrors and ice prefabs (mixed into common.Level).

All positions are in map units, y down; `floor_y` is the top of the floor an element stands on.
A beam travels until it hits a collider: give every beam a wall, a mirror, a receiver, a pool
or a snow block in its path (triggers such as checkpoints and door areas stop it too).
"""
import math

from tmj import Ref


class BeamsMixin:
    def beam(self, name, x, y, angle=0.0, color="blue", reflections=10, distance=100):
        """A reflecting beam (BeamEmitter) from (x, y) at `angle` degrees (0: right, 90: up).
        Blue freezes a freezing_pool, red melts melting_snow; ending on a receiver opens its
        gate, ending on anything else shuts it."""
        return self.point("Elements", "BeamEmitter", name, x, y, color=color,
                          angle=float(angle), maxReflections=int(reflections),
                          distance=int(distance))

    def reflect_beam(self, name, x, y, angle=0.0, color="blue"):
        """A reflecting beam that opens no gates (ReflectBeam): it freezes or melts everything
        its rays touch."""
        return self.point("Elements", "ReflectBeam", name, x, y, color=color, angle=float(angle))

    def aimed_beam(self, name, x, y, aim, after_mirror=None, gates=(), color="blue"):
        """A beam from (x, y) towards the point `aim` (AimedBeam). Off a mirror it goes on
        towards `after_mirror`. `gates`: up to three (gate, (rest x, y), (open x, y)) with gate
        an object already placed: the first opens while the beam lights a receiver straight
        ahead, the second while it lights one after the mirror, the third while it hits a
        chain (tag `xich`) after the mirror; None leaves that slot unused."""
        aim_m = self.point("Markers", "", name + " aim", *aim)
        p = {"pos1": Ref(aim_m), "color": color}
        if after_mirror:
            p["pos3"] = Ref(self.point("Markers", "", name + " aim 2", *after_mirror))
        slots = [("Rope", "posR1", "posR2"), ("Rope2", "posR4", "posR3"),
                 ("Rope3", "posR5", "posR6")]
        for i, slot in enumerate(gates):
            if slot is None:
                continue
            gate, rest, open_ = slot
            g, r, o = slots[i]
            p[g] = Ref(gate)
            p[r] = Ref(self.point("Markers", "", f"{name} gate {i + 1} rest", *rest))
            p[o] = Ref(self.point("Markers", "", f"{name} gate {i + 1} open", *open_))
        return self.point("Elements", "AimedBeam", name, x, y, **p)

    def single_beam(self, name, x, y, aim, color="blue"):
        """A straight beam from (x, y) towards the point `aim` (SingleBeam): blue freezes,
        red melts what it hits."""
        aim_m = self.point("Markers", "", name + " aim", *aim)
        return self.point("Elements", "SingleBeam", name, x, y, pos1=Ref(aim_m), color=color)

    def mirror(self, name, cx, cy, length=1.6, angle=0.0):
        """A mirror centred on (cx, cy): a 0.2-unit-thick plate `length` long, standing
        upright at angle 0 and turned by `angle` degrees (counter-clockwise as seen in the
        game). A beam reflects off it."""
        w, h = 0.2, length
        # Tiled turns a rectangle clockwise (y down) about its top-left corner: place that
        # corner so that the centre stays on (cx, cy).
        t = math.radians(-angle)
        hx, hy = w / 2, h / 2
        x = cx - (math.cos(t) * hx - math.sin(t) * hy)
        y = cy - (math.sin(t) * hx + math.cos(t) * hy)
        o = self.add("Elements", "Mirror", name, x, y, w, h)
        o["rotation"] = -float(angle)
        return o

    def mirror_handle(self, name, x, floor_y, mirror, mirror2=None, angle=30.0, rail=1.5):
        """A knob on a rail centred on x, lying on the floor, that the characters push: each
        unit of offset tilts `mirror` by `angle` degrees (at most 45) and `mirror2` twice as
        much. `rail` is half the rail's length."""
        p = {"mirror": Ref(mirror), "angle": float(angle), "range": float(rail)}
        if mirror2:
            p["mirror2"] = Ref(mirror2)
        return self.point("Elements", "MirrorHandle", name, x, floor_y - 0.1, **p)

    def receiver(self, name, cx, cy, gate=None, rest=None, open_=None):
        """A beam receiver (0.6 units) centred on (cx, cy). With a gate (an object already
        placed, e.g. a Gate) and the centre points `rest`/`open_`, a beam on it slides the gate
        open at 1 unit a second; without the beam the gate slides back."""
        p = {}
        if gate is not None:
            p["Rope"] = Ref(gate)
            p["pos1"] = Ref(self.point("Markers", "", name + " rest", *rest))
            p["pos2"] = Ref(self.point("Markers", "", name + " open", *open_))
        return self.point("Elements", "BeamReceiver", name, cx, cy, **p)

    def freezing_pool(self, name, x, floor_y, w, depth=0.5):
        """A water pool from x to x + w sunk into the floor: deadly to the fire boy until a
        blue beam freezes it into a walkable ice slab."""
        return self.add("Hazards", "FreezingPool", name, x, floor_y - depth, w, depth)

    def melting_snow(self, name, x, floor_y, w, h):
        """A solid snow block standing on the floor from x to x + w, h high: a red beam melts
        it into water (deadly to the fire boy)."""
        return self.add("Elements", "MeltingSnow", name, x, floor_y - h, w, h)

    def snow_thrower(self, name, x, floor_y, speed=4.0):
        """A snowman standing on the floor at x that throws a snowball every 5 s along x at
        `speed` units a second (negative: to the left). The ball passes ground, breaks on
        anything else, and presses a button it reaches (it counts as a box)."""
        return self.point("Elements", "SnowThrower", name, x, floor_y, speed=float(speed))

    def vanishing_ice(self, name, x, y, w=2.0, h=0.4):
        """A ledge of ice with its top-left corner at (x, y): it fades away soon after a
        character stands on it and is back 7 s later."""
        return self.add("Elements", "VanishingIce", name, x, y, w, h)


def _gate(m, name, x, y):
    return m.solid(name, x - 0.25, y - 1.0, 0.5, 2.0)


def samples():
    """One small room per prefab, for the pictures of docs/prefabs/."""
    def beam_emitter(m):
        m.beam("beam", 6.5, 4.0, angle=0.0)
        m.mirror("mirror", 10.0, 4.0, angle=45.0)
        m.freezing_pool("pool", 9.0, 7.0, 2.5)

    def reflect_beam(m):
        m.reflect_beam("beam", 6.5, 4.0, angle=0.0, color="red")
        m.mirror("mirror", 11.0, 4.0, angle=45.0)
        m.melting_snow("snow", 10.0, 7.0, 2.0, 1.0)

    def aimed_beam(m):
        gate = _gate(m, "gate", 12.5, 6.0)
        m.receiver("receiver", 7.5, 2.0)
        m.mirror("mirror", 11.0, 3.5, angle=45.0)
        m.aimed_beam("beam", 6.5, 3.5, aim=(11.0, 3.5), after_mirror=(11.0, 1.0),
                     gates=[(gate, (12.5, 6.0), (12.5, 4.0))])
        m.receiver("receiver 2", 11.0, 1.5)

    def single_beam(m):
        m.single_beam("beam", 7.0, 3.0, aim=(10.0, 6.0), color="blue")
        m.freezing_pool("pool", 9.0, 7.0, 3.0)

    def mirror(m):
        m.beam("beam", 6.5, 4.5)
        m.mirror("mirror", 10.0, 4.5, angle=-30.0)

    def mirror_handle(m):
        mir = m.mirror("mirror", 10.5, 3.5, angle=-45.0)
        m.beam("beam", 6.5, 3.5)
        m.mirror_handle("handle", 9.0, 7.0, mir)

    def beam_receiver(m):
        gate = _gate(m, "gate", 11.5, 6.0)
        m.beam("beam", 6.5, 5.0)
        m.receiver("receiver", 10.0, 5.0, gate, (11.5, 6.0), (11.5, 4.0))

    def freezing_pool(m):
        m.freezing_pool("pool", 8.0, 7.0, 4.0)

    def melting_snow(m):
        m.melting_snow("snow", 8.5, 7.0, 2.5, 1.5)

    def snow_thrower(m):
        m.snow_thrower("thrower", 8.0, 7.0, speed=4.0)

    def vanishing_ice(m):
        m.vanishing_ice("ice", 8.0, 4.5, 3.0)

    return {
        "BeamEmitter": beam_emitter,
        "ReflectBeam": reflect_beam,
        "AimedBeam": aimed_beam,
        "SingleBeam": single_beam,
        "Mirror": mirror,
        "MirrorHandle": mirror_handle,
        "BeamReceiver": beam_receiver,
        "FreezingPool": freezing_pool,
        "MeltingSnow": melting_snow,
        "SnowThrower": snow_thrower,
        "VanishingIce": vanishing_ice,
    }
