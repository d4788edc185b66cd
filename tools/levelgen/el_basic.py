"""Samples of the game's first prefabs (terrain, pools, boxes, platforms, doors, the cage,
keys, pickups and the characters), for the prefab pictures (tools/prefab_pictures.py).

samples() returns {"<Type>": function(m)}: m is a fresh `common.Level(14, theme=0, height=9)`
with `m.frame(floor_y=7.0)` already called and the two characters at x 2 and 3; the function
places the prefab around x 7-12 on the floor (its top at y 7).
"""
from tmj import px

FLOOR = 7.0
X = 9.5  # the sample's centre


def _move_character(m, type_, x):
    """Moves the map's character of that type to x, to stand in the picture."""
    for o in m.layers["Characters"]:
        if o["type"] == type_:
            o["x"] = px(x)


def _pickup(type_, y=FLOOR - 0.8, **p):
    return lambda m: m.point("Pickups", type_, type_.lower(), X, y, **p)


def _pool(kind):
    return lambda m: m.pool(kind, kind.lower(), 7.5, FLOOR, 4, depth=0.5)


def _hint(m):
    m.add("Pickups", "HintSign", "hint", 7.5, FLOOR - 2, 4, 2,
          text="Water kills fire, lava kills ice")
    _move_character(m, "FireCharacter", X)  # the sign shows over a character inside it


def _pet(m):
    m.point("Pickups", "Pet", "pet", X + 0.7, FLOOR - 2.1, pet=0)
    _move_character(m, "FireCharacter", X - 0.5)  # it follows the fire boy


def samples():
    return {
        "Ground": lambda m: m.solid("block", 8, FLOOR - 1.5, 3, 1.5),
        "Snow": lambda m: m.snow("snow", 7.5, FLOOR - 0.25, 4, 0.25),
        "Water": _pool("Water"),
        "Lava": _pool("Lava"),
        "Fire": _pool("Fire"),
        "Black": _pool("Black"),
        "Box": lambda m: m.add("Elements", "Box", "box", X - 0.5, FLOOR - 1, 1, 1),
        "MovingPlatform": lambda m: m.platform("platform", 8, FLOOR - 2.2, 3, 0.4,
                                               (X, FLOOR - 2.0), (X + 1.5, FLOOR - 2.0), 0.5),
        "CheckPoint": lambda m: m.checkpoint(X, FLOOR),
        "FireDoor": lambda m: m.door(True, X, FLOOR),
        "IceDoor": lambda m: m.door(False, X, FLOOR),
        "SharedDoor": lambda m: m.point("Elements", "SharedDoor", "door", X, FLOOR),
        "Cage": lambda m: m.cage(X, FLOOR, 1),
        "KeyFire": lambda m: m.key(True, X, FLOOR),
        "KeyIce": lambda m: m.key(False, X, FLOOR),
        "Heart": _pickup("Heart"),
        "Magnet": _pickup("Magnet"),
        "Coin": _pickup("Coin"),
        "Letter": _pickup("Letter"),
        "HintSign": _hint,
        "Pet": _pet,
        "TryOnSkin": _pickup("TryOnSkin", y=FLOOR - 0.72, skinIndex=12),
        "FireCharacter": lambda m: _move_character(m, "FireCharacter", X),
        "IceCharacter": lambda m: _move_character(m, "IceCharacter", X),
    }
