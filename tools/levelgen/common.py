from el_beams import BeamsMixin
from el_furniture import FurnitureMixin
from el_hazards import HazardsMixin
from el_switches import SwitchesMixin
from tmj import Map, Ref
from pathlib import Path

OUT = str(Path(__file__).resolve().parents[2] / "content" / "levels")
VAR = "/tmp/frostfire-level-variants"

DOORS_READY = True
PICKUPS_READY = False
THEME_GROUND = {0: "Ground/Temple", 1: "Ground/Forest", 2: "Ground/Lava", 3: "Ground/Temple"}

DOOR_W, DOOR_H = 1.5, 2.25
KEY_W, KEY_H = 0.5, 0.75


class Level(FurnitureMixin, SwitchesMixin, HazardsMixin, BeamsMixin, Map):
    # None: the real map. "fire"/"ice": a test map where only that character stands, played
    # by a fire character (the only one that moves until the level run binds the control):
    # for "ice", lava kills it (as water) and water is left out.
    VARIANT = None
    def __init__(self, width, theme, fire=True, tutorial=False, height=14):
        props = {"levelTheme": theme, "fire": fire}
        if tutorial:
            props["tutorial"] = True
        super().__init__(width, height, **props)
        self.theme = theme
        self.sprite = THEME_GROUND[theme]

    def solid(self, name, x, y, w, h):
        return self.ground(name, x, y, w, h, sprite=self.sprite)

    def frame(self, floor_y=12.0):
        """Floor over the whole width and a wall at each end."""
        self.solid("floor", 0, floor_y, self.width, self.height - floor_y)
        self.solid("left wall", 0, 0, 1, floor_y)
        self.solid("right wall", self.width - 1, 0, 1, floor_y)

    def chars(self, fire_x, ice_x, fire_y=12.0, ice_y=12.0):
        if self.VARIANT == "ice":
            self.point("Characters", "FireCharacter", "ice", ice_x, ice_y)
            return
        self.point("Characters", "FireCharacter", "fire", fire_x, fire_y)
        if self.VARIANT is None:
            self.point("Characters", "IceCharacter", "ice", ice_x, ice_y)

    def pool(self, kind, name, x, floor_y, w, depth=0.4):
        if self.VARIANT == "ice":
            if kind == "Water":
                return None
            if kind in ("Lava", "Fire"):
                kind = "Water"
        return super().pool(kind, name, x, floor_y, w, depth)

    def key(self, fire, x, floor_y):
        t = "KeyFire" if fire else "KeyIce"
        if self.VARIANT == "ice":
            t = "KeyFire" if not fire else "KeyIce"
        return self.add("Pickups", t, "fire key" if fire else "ice key", x - KEY_W / 2,
                        floor_y - 0.3 - KEY_H, KEY_W, KEY_H)

    def door(self, fire, x, floor_y):
        """A door standing on the floor at floor_y, centred on x."""
        name = "fire door" if fire else "ice door"
        if not DOORS_READY:
            return None
        t = "FireDoor" if fire else "IceDoor"
        if self.VARIANT == "ice" and t:
            t = "FireDoor" if not fire else "IceDoor"
        return self.point("Elements", t, name, x, floor_y)

    def cage(self, x, floor_y, skin):
        """The rescue cage standing on the floor, centred on x (2.4 wide)."""
        if not DOORS_READY:
            return None
        return self.point("Elements", "Cage", "cage", x, floor_y, skinID=skin)

    def pickup(self, type_, name, x, y, **p):
        """A pickup centred at (x, y) (y: map units, down)."""
        if not PICKUPS_READY:
            return None
        return self.point("Pickups", type_, name, x, y, **p)

    def hint(self, text, x, floor_y, w, h=2.0):
        """A hint sign over the floor from x to x + w: shown over the character that walks in."""
        if not PICKUPS_READY:
            return None
        return self.add("Pickups", "HintSign", "hint", x, floor_y - h, w, h, text=text)

    def coins(self, xs, y):
        for i, x in enumerate(xs):
            self.pickup("Coin", "coin", x, y)

    def letter(self, x, y):
        return self.pickup("Letter", "letter", x, y)

    def checkpoint(self, x, floor_y, who="both"):
        p = {} if who == "both" else {"for": who}
        return self.add("Elements", "CheckPoint", "checkpoint" if who == "both" else who +
                        " checkpoint", x - 0.5, floor_y - 2, 1, 2, **p)

    def platform(self, name, x, y, w, h, p1, p2, speed):
        """A moving platform, top-left (x, y); p1/p2: the centre points of its two stops."""
        a = self.point("Markers", "", name + " stop 1", *p1)
        b = self.point("Markers", "", name + " stop 2", *p2)
        return self.add("Elements", "MovingPlatform", name, x, y, w, h, pos1=Ref(a),
                        pos2=Ref(b), speed=float(speed))


def save(m, s, n):
    """Writes level n (map and solution), or its test variants."""
    if Level.VARIANT:
        m.write(f"{VAR}/level_{n:03d}_{Level.VARIANT}.tmj")
        s.write(f"{VAR}/level_{n:03d}_{Level.VARIANT}.json", role=Level.VARIANT)
    else:
        m.write(f"{OUT}/level_{n:03d}.tmj")
        s.write(f"{OUT}/solutions/level_{n:03d}.json")
