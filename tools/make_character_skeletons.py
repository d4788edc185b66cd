#!/usr/bin/env python3
"""Writes the level characters' skeletons: content/skeletons/boy.json (the fire boy) and
content/skeletons/girl.json (the ice girl).

Both share one rig (origin at the feet, about 1.5 units tall, facing right), 27 body skins
("Char/B0".."Char/B26" for the boy, "Char/G0".."Char/G26" for the girl; every boy skin is
dressed in warm colours with a flame crest, every girl skin in cold ones with a crystal crest,
see docs/art.md), 11 weapon skins
("Weapon/S0".."Weapon/S10") and every animation the game plays on a character, named
"<char>_<name>", each level animation also as "<char>_<name>_magnet" (the same motion with a
pulsing magnet glow).

Run from anywhere:  python3 tools/make_character_skeletons.py [output folder]
Standard library only. The output is committed content; run again after changing this file.
"""
import colorsys
import json
import os
import sys

# ---------------------------------------------------------------- colours


def hexc(rgb, alpha=None):
    r, g, b = (max(0, min(255, round(c * 255))) for c in rgb)
    s = "#%02x%02x%02x" % (r, g, b)
    if alpha is not None:
        s += "%02x" % max(0, min(255, round(alpha * 255)))
    return s


def hsv(h, s, v):
    return colorsys.hsv_to_rgb((h % 360) / 360.0, s, v)


def shade(rgb, f):
    return tuple(c * f for c in rgb)


def tint(rgb, f):
    return tuple(c + (1 - c) * f for c in rgb)


OUTLINE_W = 0.025

# ---------------------------------------------------------------- rig

BONES = [
    {"name": "root"},
    {"name": "glow", "parent": "root", "y": 0.72},
    {"name": "hip", "parent": "root", "y": 0.5},
    {"name": "legB", "parent": "hip", "x": -0.06, "rotation": -90, "length": 0.44},
    {"name": "legF", "parent": "hip", "x": 0.06, "rotation": -90, "length": 0.44},
    {"name": "torso", "parent": "hip", "length": 0.44},
    {"name": "head", "parent": "torso", "y": 0.44},
    {"name": "eyes", "parent": "head", "x": 0.12, "y": 0.27},
    {"name": "armB", "parent": "torso", "x": -0.03, "y": 0.36, "rotation": -90, "length": 0.34},
    {"name": "armF", "parent": "torso", "x": 0.05, "y": 0.36, "rotation": -90, "length": 0.34},
    {"name": "weapon", "parent": "armF", "x": 0.34, "rotation": 90},
]

BACK = "#b4b4b4"  # back limbs drawn darker
SLOTS = [
    {"name": "glow", "bone": "glow"},
    {"name": "crest", "bone": "head", "attachment": "crest"},
    {"name": "hair", "bone": "head", "attachment": "hair"},
    {"name": "armB", "bone": "armB", "color": BACK, "attachment": "arm"},
    {"name": "handB", "bone": "armB", "color": BACK, "attachment": "hand"},
    {"name": "legB", "bone": "legB", "color": BACK, "attachment": "leg"},
    {"name": "shoeB", "bone": "legB", "color": BACK, "attachment": "shoe"},
    {"name": "legF", "bone": "legF", "attachment": "leg"},
    {"name": "shoeF", "bone": "legF", "attachment": "shoe"},
    {"name": "body", "bone": "torso", "attachment": "body"},
    {"name": "belt", "bone": "torso", "attachment": "belt"},
    {"name": "emblem", "bone": "torso", "attachment": "emblem"},
    {"name": "head", "bone": "head", "attachment": "head"},
    {"name": "cheek", "bone": "head", "attachment": "cheek"},
    {"name": "eyeB", "bone": "eyes", "attachment": "eyeB"},
    {"name": "eyeF", "bone": "eyes", "attachment": "eyeF"},
    {"name": "pupilB", "bone": "eyes", "attachment": "pupilB"},
    {"name": "pupilF", "bone": "eyes", "attachment": "pupilF"},
    {"name": "mouth", "bone": "head", "attachment": "mouth"},
    {"name": "hat", "bone": "head", "attachment": "hat"},
    {"name": "hatExtra", "bone": "head", "attachment": "hatExtra"},
    {"name": "weaponBlade", "bone": "weapon", "attachment": "blade"},
    {"name": "weaponHead", "bone": "weapon", "attachment": "head"},
    {"name": "weaponGrip", "bone": "weapon", "attachment": "grip"},
    {"name": "armF", "bone": "armF", "attachment": "arm"},
    {"name": "handF", "bone": "armF", "attachment": "hand"},
]


def shape(kind, **kw):
    a = {"shape": kind}
    for k, v in kw.items():
        if v is not None:
            a[k] = v
    return a


def outline(rgb, f=0.45):
    return {"color": hexc(shade(rgb, f)), "width": OUTLINE_W}


def default_skin():
    dark = "#2a1e1e"
    return {
        "glow": {"glow": shape("ellipse", size=[1.25, 1.7], fill="#ffd83a",
                               outline={"color": "#fff2a0", "width": 0.06})},
        "eyeB": {"eyeB": shape("ellipse", size=[0.1, 0.13], x=-0.06, fill="#ffffff",
                               outline={"color": dark, "width": 0.018}),
                 "happyB": shape("roundrect", size=[0.1, 0.03], x=-0.06, radius=0.015,
                                 fill=dark)},
        "eyeF": {"eyeF": shape("ellipse", size=[0.1, 0.13], x=0.06, fill="#ffffff",
                               outline={"color": dark, "width": 0.018}),
                 "happyF": shape("roundrect", size=[0.1, 0.03], x=0.06, radius=0.015,
                                 fill=dark)},
        "pupilB": {"pupilB": shape("circle", radius=0.03, x=-0.04, y=-0.005, fill=dark)},
        "pupilF": {"pupilF": shape("circle", radius=0.03, x=0.08, y=-0.005, fill=dark)},
        "mouth": {"mouth": shape("roundrect", size=[0.1, 0.035], x=0.13, y=0.12, radius=0.017,
                                 fill="#7a2b2b"),
                  "mouth_open": shape("ellipse", size=[0.12, 0.1], x=0.13, y=0.11,
                                      fill="#7a2b2b", outline={"color": dark, "width": 0.015}),
                  "mouth_sad": shape("polygon", points=[[0.07, 0.1], [0.19, 0.1], [0.17, 0.13],
                                                        [0.09, 0.13]], fill="#7a2b2b")},
        "cheek": {"cheek": shape("ellipse", size=[0.08, 0.045], x=0.2, y=0.17,
                                 fill="#ff8a8a", color="#ffffffa0")},
    }


# ---------------------------------------------------------------- body skins

def palette(char):
    """27 clearly different body colours, all of the character's element: warm reds, oranges,
    golds and browns for the fire boy, cold cyans, blues and violet-blues for the ice girl; the
    last two are snow white and shadow black, whose element shows in the accent and crest."""
    if char == "boy":
        hues = [8, 22, 38, 52, 0, 16, 30, 45, 350, 12]
    else:
        hues = [195, 210, 180, 225, 240, 188, 202, 218, 250, 172]
    cols = []
    for i in range(25):
        h = hues[i % len(hues)]
        s = (0.9, 0.62, 0.78)[(i // len(hues) + i) % 3]
        v = (0.95, 0.72, 0.55)[(i // len(hues)) % 3] if i % 2 == 0 else \
            (0.82, 0.95, 0.66)[(i // len(hues)) % 3]
        cols.append((h, s, v))
    cols.append((0, 0.0, 0.93))   # snow white
    cols.append((0, 0.0, 0.32))   # shadow black
    return [hsv(*c) for c in cols]


def element_accent(char, col):
    """The accent of a skin: warm for the fire boy, cold for the ice girl, and of another hue
    than the body so it shows against it."""
    h = colorsys.rgb_to_hsv(*col)[0] * 360
    if char == "boy":
        return hsv(8 if 25 <= h <= 60 else 46, 0.85, 0.98)
    return hsv(228 if 175 <= h <= 212 else 190, 0.8, 0.96)


def crest(char):
    """The element's crest, behind the head in every skin: a flame for the fire boy, a crystal
    for the ice girl."""
    if char == "boy":
        outer = [[-0.3, 0.3], [-0.42, 0.62], [-0.24, 0.52], [-0.2, 0.8], [-0.06, 0.58],
                 [0.02, 0.84], [0.1, 0.56], [0.2, 0.7], [0.18, 0.34]]
        return shape("polygon", points=outer, fill="#ff5a14",
                     outline={"color": "#ffd23a", "width": 0.035})
    pts = [[-0.3, 0.32], [-0.4, 0.6], [-0.24, 0.5], [-0.16, 0.82], [-0.04, 0.54], [0.04, 0.78],
           [0.12, 0.52], [0.22, 0.64], [0.2, 0.32]]
    return shape("polygon", points=pts, fill="#5ad2ff",
                 outline={"color": "#e6fbff", "width": 0.035})


HEADWEAR = ["signature", "cap", "beanie", "crown", "horns", "tophat", "headband", "mohawk",
            "special"]
PATTERNS = ["plain", "stripes", "checker"]


def n_is_fire_base(col):
    h = colorsys.rgb_to_hsv(*col)[0] * 360
    return h < 60 or h > 330


def hair_and_hat(char, kind, col, accent, hair_col):
    """Attachments of the hair (behind the head), hat and hatExtra slots for a headwear kind."""
    hair, hat, extra = None, None, None
    hy = 0.24  # head centre
    if char == "girl":
        # Long hair behind the head in every girl skin (bob or ponytail).
        hair = shape("roundrect", size=[0.62, 0.5], pivot=[0.5, 1], y=hy + 0.3, x=-0.03,
                     radius=0.2, fill=hexc(hair_col), outline=outline(hair_col))
    else:
        # Short hair: a cap of hair showing over the top and the back of the head.
        hair = shape("ellipse", size=[0.6, 0.42], y=hy + 0.1, x=-0.04, fill=hexc(hair_col),
                     outline=outline(hair_col))
    if kind == "signature":
        if char == "boy":  # flame hair
            pts = [[-0.26, 0.32], [-0.3, 0.58], [-0.14, 0.46], [-0.08, 0.7], [0.03, 0.5],
                   [0.12, 0.66], [0.16, 0.47], [0.3, 0.55], [0.26, 0.32]]
            flame = (1.0, 0.42, 0.1) if n_is_fire_base(col) else accent
            hat = shape("polygon", points=[[x, y + 0.02] for x, y in pts], fill=hexc(flame),
                        outline=outline(flame))
            extra = shape("polygon", points=[[-0.14, 0.38], [-0.08, 0.56], [0.0, 0.42],
                                             [0.1, 0.54], [0.14, 0.38]], fill="#ffe45a")
        else:  # ice crown of shards
            pts = [[-0.22, 0.42], [-0.2, 0.6], [-0.1, 0.48], [0.0, 0.7], [0.1, 0.48],
                   [0.2, 0.6], [0.22, 0.42]]
            hat = shape("polygon", points=pts, fill="#dff6ff", outline={"color": "#4aa8d8",
                                                                        "width": OUTLINE_W})
            extra = shape("roundrect", size=[0.56, 0.12], y=0.42, radius=0.06,
                          fill=hexc(hair_col), outline=outline(hair_col))
    elif kind == "cap":
        hat = shape("ellipse", size=[0.56, 0.34], y=hy + 0.17, fill=hexc(accent),
                    outline=outline(accent))
        extra = shape("roundrect", size=[0.34, 0.07], x=0.24, y=hy + 0.16, radius=0.035,
                      fill=hexc(shade(accent, 0.7)), outline=outline(accent))
    elif kind == "beanie":
        hat = shape("roundrect", size=[0.56, 0.26], y=hy + 0.2, radius=0.12,
                    texture={"type": "stripes", "a": hexc(accent), "b": hexc(tint(accent, 0.6)),
                             "scale": 8, "angle": 0}, outline=outline(accent))
        extra = shape("circle", radius=0.08, y=hy + 0.38, fill=hexc(tint(accent, 0.7)),
                      outline=outline(accent))
    elif kind == "crown":
        # A gold crown for the fire boy, a frosted silver one for the ice girl.
        metal, rim, jewel = (("#ffd23a", "#9a6a00", "#e0304a") if char == "boy" else
                             ("#d6f0ff", "#4a8ab8", "#3a7aff"))
        hat = shape("polygon", points=[[-0.2, 0.44], [-0.22, 0.64], [-0.11, 0.54], [0.0, 0.68],
                                       [0.11, 0.54], [0.22, 0.64], [0.2, 0.44]],
                    fill=metal, outline={"color": rim, "width": OUTLINE_W})
        extra = shape("circle", radius=0.04, y=0.52, fill=jewel)
    elif kind == "horns":
        hat = shape("polygon", points=[[-0.2, 0.4], [-0.34, 0.66], [-0.1, 0.46]],
                    fill="#f4ecd8", outline={"color": "#6a5a3a", "width": OUTLINE_W})
        extra = shape("polygon", points=[[0.2, 0.4], [0.34, 0.66], [0.1, 0.46]],
                      fill="#f4ecd8", outline={"color": "#6a5a3a", "width": OUTLINE_W})
    elif kind == "tophat":
        hat = shape("rect", size=[0.34, 0.3], y=hy + 0.36, fill="#26242c",
                    outline={"color": "#000000", "width": OUTLINE_W})
        extra = shape("rect", size=[0.52, 0.06], y=hy + 0.22, fill=hexc(accent),
                      outline={"color": "#000000", "width": OUTLINE_W})
    elif kind == "headband":
        hat = shape("rect", size=[0.56, 0.09], y=hy + 0.14, fill=hexc(accent),
                    outline=outline(accent))
        extra = shape("polygon", points=[[-0.26, 0.38], [-0.42, 0.46], [-0.4, 0.3]],
                      fill=hexc(accent), outline=outline(accent))
    elif kind == "mohawk":
        hat = shape("polygon", points=[[-0.18, 0.44], [-0.16, 0.62], [-0.06, 0.5], [0.0, 0.7],
                                       [0.06, 0.5], [0.16, 0.62], [0.18, 0.44]],
                    fill=hexc(accent), outline=outline(accent))
    elif kind == "special":
        if char == "boy":  # bandana with a knot
            hat = shape("ellipse", size=[0.58, 0.3], y=hy + 0.16,
                        texture={"type": "checker", "a": hexc(accent),
                                 "b": hexc(tint(accent, 0.7)), "scale": 6},
                        outline=outline(accent))
            extra = shape("circle", radius=0.06, x=-0.27, y=hy + 0.1, fill=hexc(accent))
        else:  # big bow
            hat = shape("polygon", points=[[0.0, 0.5], [-0.22, 0.62], [-0.22, 0.4]],
                        fill=hexc(accent), outline=outline(accent))
            extra = shape("polygon", points=[[0.0, 0.5], [0.22, 0.62], [0.22, 0.4]],
                          fill=hexc(accent), outline=outline(accent))
    return hair, hat, extra


def body_skin(char, n):
    col = palette(char)[n]
    kind = HEADWEAR[n % 9]
    pattern = PATTERNS[n // 9]
    skin_col = (1.0, 0.87, 0.74) if char == "boy" else (0.98, 0.9, 0.84)
    if n == 26:
        skin_col = (0.74, 0.56, 0.42)
    accent = element_accent(char, col)
    limb = shade(col, 0.72)
    hair_col = shade(col, 0.6) if char == "girl" else shade(accent, 0.55)
    body_fill = {"fill": hexc(col)}
    if pattern == "stripes":
        body_fill = {"texture": {"type": "stripes", "a": hexc(col), "b": hexc(tint(col, 0.55)),
                                 "scale": 7, "angle": 0}}
    elif pattern == "checker":
        body_fill = {"texture": {"type": "checker", "a": hexc(col), "b": hexc(shade(col, 0.75)),
                                 "scale": 5}}
    if char == "boy":
        body = shape("roundrect", size=[0.44, 0.5], pivot=[0.5, 0], y=-0.06, radius=0.12,
                     outline=outline(col), **body_fill)
    else:  # a dress: wider at the hem
        body = shape("polygon", points=[[-0.3, -0.1], [0.3, -0.1], [0.17, 0.44], [-0.17, 0.44]],
                     outline=outline(col), **body_fill)
    emblem_col = "#ffb02e" if char == "boy" else "#bff0ff"
    if char == "boy":
        emblem = shape("polygon", points=[[0.0, 0.12], [0.07, 0.2], [0.04, 0.3], [0.0, 0.26],
                                          [-0.04, 0.32], [-0.07, 0.2]], x=0.04,
                       fill=emblem_col, outline={"color": "#8a3a00", "width": 0.015})
    else:
        emblem = shape("polygon", points=[[0.0, 0.1], [0.06, 0.2], [0.0, 0.3], [-0.06, 0.2]],
                       x=0.04, fill=emblem_col, outline={"color": "#2a6a9a", "width": 0.015})
    hair, hat, extra = hair_and_hat(char, kind, col, accent, hair_col)
    s = {
        "body": {"body": body},
        "belt": {"belt": shape("rect", size=[0.46 if char == "boy" else 0.4, 0.06], y=0.05,
                               fill=hexc(shade(col, 0.45)))},
        "emblem": {"emblem": emblem},
        "head": {"head": shape("circle", radius=0.27, y=0.24, fill=hexc(skin_col),
                               outline=outline(skin_col, 0.55))},
        "crest": {"crest": crest(char)},
    }
    for side in ("B", "F"):
        s["arm" + side] = {"arm": shape("roundrect", size=[0.36, 0.13], pivot=[0, 0.5],
                                        radius=0.065, fill=hexc(limb), outline=outline(limb))}
        s["hand" + side] = {"hand": shape("circle", radius=0.075, x=0.34, fill=hexc(skin_col),
                                          outline=outline(skin_col, 0.55))}
        s["leg" + side] = {"leg": shape("roundrect", size=[0.42, 0.15], pivot=[0, 0.5],
                                        radius=0.07, fill=hexc(shade(col, 0.55)),
                                        outline=outline(col, 0.35))}
        s["shoe" + side] = {"shoe": shape("ellipse", size=[0.12, 0.26], x=0.42, y=0.05,
                                          fill=hexc(shade(accent, 0.6)),
                                          outline=outline(accent, 0.35))}
    if hair:
        s["hair"] = {"hair": hair}
    if hat:
        s["hat"] = {"hat": hat}
    if extra:
        s["hatExtra"] = {"hatExtra": extra}
    return s


# ---------------------------------------------------------------- weapons

WEAPONS = [
    # name, blade colour, head kind, head colour, length
    ("wooden sword", "#b07a45", "guard", "#6a4424", 0.5),
    ("steel sword", "#d8dde6", "guard", "#c89a2a", 0.62),
    ("flame sword", "#ff7a2a", "guard", "#7a1a0a", 0.62),
    ("ice sword", "#aee8ff", "guard", "#2a6a9a", 0.62),
    ("axe", "#8a5a32", "axe", "#c0c6d0", 0.58),
    ("hammer", "#7a5232", "hammer", "#707884", 0.55),
    ("spear", "#8a6a42", "spear", "#d8dde6", 0.85),
    ("katana", "#eef2f6", "katana", "#2a2a2a", 0.72),
    ("club", "#9a6a3a", "club", "#7a4a22", 0.5),
    ("trident", "#c8a83a", "trident", "#ffd84a", 0.8),
    ("magic wand", "#5a3a8a", "star", "#ffe45a", 0.45),
]


def weapon_skin(n):
    _, blade_col, kind, head_col, length = WEAPONS[n]
    dark = "#222222"
    grip = shape("roundrect", size=[0.14, 0.06], pivot=[0.5, 0.5], x=0.0, radius=0.03,
                 fill="#4a2e1a", outline={"color": dark, "width": 0.012})
    if kind in ("guard", "katana"):
        width = 0.07 if kind == "guard" else 0.05
        blade = shape("polygon", points=[[0.06, -width / 2], [0.06 + length, -width / 2],
                                         [0.06 + length + 0.07, 0], [0.06 + length, width / 2],
                                         [0.06, width / 2]], fill=blade_col,
                      outline={"color": dark, "width": 0.015})
        if kind == "guard":
            head = shape("roundrect", size=[0.05, 0.22], x=0.06, radius=0.02, fill=head_col,
                         outline={"color": dark, "width": 0.012})
        else:
            head = shape("ellipse", size=[0.04, 0.12], x=0.06, fill=head_col)
    else:
        blade = shape("roundrect", size=[length, 0.05], pivot=[0, 0.5], x=0.02, radius=0.02,
                      fill=blade_col, outline={"color": dark, "width": 0.012})
        tip = 0.02 + length
        if kind == "axe":
            head = shape("polygon", points=[[tip - 0.2, 0.02], [tip - 0.24, 0.2], [tip - 0.02, 0.22],
                                            [tip, 0.02]], fill=head_col,
                         outline={"color": dark, "width": 0.015})
        elif kind == "hammer":
            head = shape("roundrect", size=[0.16, 0.3], x=tip - 0.06, radius=0.03, fill=head_col,
                         outline={"color": dark, "width": 0.015})
        elif kind == "spear":
            head = shape("polygon", points=[[tip, -0.05], [tip + 0.18, 0], [tip, 0.05]],
                         fill=head_col, outline={"color": dark, "width": 0.012})
        elif kind == "club":
            head = shape("ellipse", size=[0.28, 0.16], x=tip - 0.08, fill=head_col,
                         outline={"color": dark, "width": 0.015})
        elif kind == "trident":
            head = shape("polygon", points=[[tip, -0.12], [tip + 0.14, -0.12], [tip + 0.04, -0.07],
                                            [tip + 0.04, -0.02], [tip + 0.18, 0],
                                            [tip + 0.04, 0.02], [tip + 0.04, 0.07],
                                            [tip + 0.14, 0.12], [tip, 0.12]], fill=head_col,
                         outline={"color": dark, "width": 0.012})
        else:  # star wand
            pts = []
            import math
            for i in range(10):
                r = 0.1 if i % 2 == 0 else 0.045
                a = math.pi / 2 + i * math.pi / 5
                pts.append([round(tip + 0.05 + r * math.cos(a), 4), round(r * math.sin(a), 4)])
            head = shape("polygon", points=pts, fill=head_col,
                         outline={"color": "#9a6a00", "width": 0.012})
    return {"weaponBlade": {"blade": blade}, "weaponHead": {"head": head},
            "weaponGrip": {"grip": grip}}


# ---------------------------------------------------------------- animations


class Anim:
    def __init__(self, duration):
        self.duration = duration
        self.bones = {}
        self.slots = {}

    def _keys(self, bone, kind, keys, mk):
        self.bones.setdefault(bone, {})[kind] = [mk(k) for k in keys]
        return self

    def rot(self, bone, *keys, curve="InOutSine"):
        return self._keys(bone, "rotate", keys,
                          lambda k: {"time": k[0], "angle": k[1], "curve": curve})

    def move(self, bone, *keys, curve="InOutSine"):
        return self._keys(bone, "translate", keys,
                          lambda k: {"time": k[0], "x": k[1], "y": k[2], "curve": curve})

    def scale(self, bone, *keys, curve="InOutSine"):
        return self._keys(bone, "scale", keys,
                          lambda k: {"time": k[0], "x": k[1], "y": k[2], "curve": curve})

    def attach(self, slot, *keys):
        self.slots.setdefault(slot, {})["attachment"] = [{"time": t, "name": n} for t, n in keys]
        return self

    def face(self, eyes="happy", mouth="mouth_open"):
        if eyes == "happy":
            self.attach("eyeB", (0, "happyB")).attach("eyeF", (0, "happyF"))
            self.attach("pupilB", (0, None)).attach("pupilF", (0, None))
        if mouth:
            self.attach("mouth", (0, mouth))
        return self

    def to_json(self):
        a = {}
        if self.bones:
            a["bones"] = self.bones
        if self.slots:
            a["slots"] = self.slots
        # The duration is the last key's time: end every animation with a key at its duration.
        a.setdefault("bones", {}).setdefault("root", {}).setdefault(
            "translate", [{"time": 0, "x": 0, "y": 0}, {"time": self.duration, "x": 0, "y": 0}])
        return a


def cycle(d, *values):
    """Keys spread evenly over d, closing the loop on the first value."""
    n = len(values)
    return [(round(d * i / n, 4), v) for i, v in enumerate(values)] + [(d, values[0])]


def cycle2(d, *values):
    n = len(values)
    return [(round(d * i / n, 4), v[0], v[1]) for i, v in enumerate(values)] + \
        [(d, values[0][0], values[0][1])]


def blink(a, d, at):
    a.scale("eyes", (0, 1, 1), (at, 1, 1), (at + 0.06, 1, 0.1), (at + 0.12, 1, 1), (d, 1, 1),
            curve="linear")


def level_animations():
    A = {}
    d = 1.6
    idle = Anim(d).move("hip", *cycle2(d, (0, 0), (0, -0.015)))
    idle.scale("torso", *cycle2(d, (1, 1), (1.03, 1.04)))
    idle.rot("armF", *cycle(d, 4, -3)).rot("armB", *cycle(d, -4, 3)).rot("head", *cycle(d, 0, 3))
    idle.scale("glow", (0, 1, 1), (d, 1, 1))
    blink(idle, d, 1.1)
    A["idle"] = idle

    d = 0.5
    run = Anim(d).move("hip", *cycle2(d, (0, 0), (0, 0.06), (0, 0), (0, 0.06)))
    run.rot("torso", (0, -12), (d, -12)).rot("head", (0, 6), (d, 6))
    run.rot("legF", *cycle(d, 40, -35)).rot("legB", *cycle(d, -35, 40))
    run.rot("armF", *cycle(d, -45, 50)).rot("armB", *cycle(d, 50, -45))
    A["run"] = run

    d = 0.8
    push = Anim(d).move("hip", *cycle2(d, (0.04, -0.05), (0.04, -0.03)))
    push.rot("torso", (0, -28), (d, -28)).rot("head", (0, 14), (d, 14))
    push.rot("armF", *cycle(d, 82, 74)).rot("armB", *cycle(d, 76, 84))
    push.rot("legF", *cycle(d, 28, -10)).rot("legB", *cycle(d, -14, 24))
    push.face(eyes=None, mouth="mouth_sad")
    A["push"] = push

    d = 0.6
    p2 = Anim(d).move("hip", *cycle2(d, (0, 0), (0, 0.03)))
    p2.rot("torso", *cycle(d, -8, 8)).rot("head", *cycle(d, 6, -6))
    p2.rot("armF", *cycle(d, 110, 70)).rot("armB", *cycle(d, -70, -110))
    p2.rot("legF", *cycle(d, 30, -25)).rot("legB", *cycle(d, -25, 30))
    p2.face(eyes=None, mouth="mouth_open")
    A["push_2"] = p2

    d = 0.4
    ju = Anim(d).move("hip", (0, 0, -0.08), (0.08, 0, -0.1), (0.22, 0, 0.04), (d, 0, 0.02))
    ju.scale("torso", (0, 1.08, 0.9), (0.1, 1.1, 0.88), (0.22, 0.95, 1.08), (d, 1, 1.04))
    ju.rot("armF", (0, -20), (0.22, 150), (d, 160)).rot("armB", (0, 20), (0.22, 170), (d, 175))
    ju.rot("legF", (0, 20), (0.2, 30), (d, 40)).rot("legB", (0, -10), (0.2, -30), (d, -25))
    ju.face(eyes=None, mouth="mouth_open")
    A["jump_up"] = ju

    d = 0.4
    jd = Anim(d).move("hip", (0, 0, -0.13), (0.12, 0, -0.1), (d, 0, 0), curve="OutQuad")
    jd.scale("torso", (0, 1.15, 0.82), (0.15, 1.05, 0.95), (d, 1, 1))
    jd.rot("armF", (0, 60), (d, 0)).rot("armB", (0, -60), (d, 0))
    jd.rot("legF", (0, 28), (d, 0)).rot("legB", (0, -28), (d, 0))
    A["jump_down"] = jd

    d = 0.6
    aon = Anim(d).move("hip", (0, 0, 0.02), (d, 0, 0.02))
    aon.rot("armF", *cycle(d, 145, 120)).rot("armB", *cycle(d, -150, -125))
    aon.rot("legF", *cycle(d, 18, 30)).rot("legB", *cycle(d, -22, -10))
    aon.scale("torso", (0, 0.96, 1.06), (d, 0.96, 1.06))
    aon.face(eyes=None, mouth="mouth_open")
    A["air_on"] = aon

    d = 0.45
    aof = Anim(d).move("hip", (0, 0, -0.17), (0.15, 0, -0.12), (d, 0, 0), curve="OutQuad")
    aof.scale("torso", (0, 1.2, 0.78), (0.2, 1.05, 0.96), (d, 1, 1))
    aof.rot("armF", (0, 80), (d, 0)).rot("armB", (0, -80), (d, 0))
    aof.rot("legF", (0, 35), (d, 0)).rot("legB", (0, -35), (d, 0))
    aof.scale("eyes", (0, 1, 0.3), (0.2, 1, 0.3), (d, 1, 1))
    A["air_off"] = aof

    # Door pose: the character turns its back (no face) and waves to come in.
    d = 1.0
    door = Anim(d).move("hip", *cycle2(d, (0, 0), (0, 0.03)))
    door.attach("eyeB", (0, None)).attach("eyeF", (0, None)).attach("pupilB", (0, None))
    door.attach("pupilF", (0, None)).attach("mouth", (0, None)).attach("cheek", (0, None))
    door.attach("emblem", (0, None))
    door.rot("armF", *cycle(d, 160, 130)).rot("armB", (0, 10), (d, 10))
    A["door_1"] = door

    # Eleven win cheers, each a different move.
    w = {}
    d = 0.8  # 1: hop with both arms up
    a = Anim(d).move("hip", (0, 0, 0), (0.3, 0, 0.22), (0.5, 0, 0.22), (d, 0, 0), curve="OutQuad")
    a.rot("armF", (0, 160), (d, 160)).rot("armB", (0, -160), (d, -160))
    a.rot("legF", *cycle(d, 0, 25)).rot("legB", *cycle(d, 0, -25))
    w[1] = a.face()
    d = 0.8  # 2: wave the front hand high
    a = Anim(d).rot("armF", *cycle(d, 150, 110)).rot("armB", (0, -15), (d, -15))
    a.rot("head", *cycle(d, 4, -4)).move("hip", *cycle2(d, (0, 0), (0, 0.02)))
    w[2] = a.face(eyes=None)
    d = 1.0  # 3: turn around on the spot (a squash through the profile)
    a = Anim(d).scale("hip", (0, 1, 1), (0.25, 0.05, 1), (0.5, -1, 1), (0.75, 0.05, 1), (d, 1, 1),
                      curve="linear")
    a.rot("armF", (0, 90), (d, 90)).rot("armB", (0, -90), (d, -90))
    w[3] = a.face()
    d = 0.6  # 4: fist pump
    a = Anim(d).rot("armF", (0, 170), (0.3, 110), (d, 170), curve="OutBack")
    a.rot("armB", (0, 30), (d, 30)).rot("torso", (0, -6), (0.3, 4), (d, -6))
    a.move("hip", (0, 0, 0), (0.3, 0, -0.03), (d, 0, 0))
    w[4] = a.face(eyes=None)
    d = 1.2  # 5: hip-sway dance
    a = Anim(d).move("hip", *cycle2(d, (-0.06, 0), (0.06, -0.03)))
    a.rot("torso", *cycle(d, 12, -12)).rot("head", *cycle(d, -10, 10))
    a.rot("armF", *cycle(d, 100, 60)).rot("armB", *cycle(d, -60, -100))
    w[5] = a.face()
    d = 0.5  # 6: clap in front
    a = Anim(d).rot("armF", (0, 50), (0.25, 88), (d, 50)).rot("armB", (0, 110), (0.25, 86),
                                                             (d, 110))
    a.move("hip", (0, 0, 0), (0.25, 0, 0.02), (d, 0, 0))
    w[6] = a.face()
    d = 0.8  # 7: star jump
    a = Anim(d).move("hip", (0, 0, 0), (0.4, 0, 0.2), (d, 0, 0), curve="OutQuad")
    a.rot("armF", (0, 0), (0.4, 135), (d, 0)).rot("armB", (0, 0), (0.4, -135), (d, 0))
    a.rot("legF", (0, 0), (0.4, 40), (d, 0)).rot("legB", (0, 0), (0.4, -40), (d, 0))
    w[7] = a.face()
    d = 1.2  # 8: a deep bow
    a = Anim(d).rot("torso", (0, 0), (0.4, -55), (0.8, -55), (d, 0))
    a.rot("armF", (0, 0), (0.4, 30), (0.8, 30), (d, 0)).rot("armB", (0, 0), (0.4, 60),
                                                             (0.8, 60), (d, 0))
    a.move("hip", (0, 0, 0), (0.4, -0.06, -0.02), (0.8, -0.06, -0.02), (d, 0, 0))
    w[8] = a.face(mouth=None)
    d = 0.8  # 9: strongman flex, both arms out and up
    a = Anim(d).rot("armF", (0, 90), (d, 90)).rot("armB", (0, -90), (d, -90))
    a.scale("armF", *cycle2(d, (1, 1), (0.8, 1.4))).scale("armB", *cycle2(d, (1, 1), (0.8, 1.4)))
    a.scale("torso", *cycle2(d, (1, 1), (1.12, 1.02)))
    w[9] = a.face(eyes=None)
    d = 1.0  # 10: disco point, up and down
    a = Anim(d).rot("armF", (0, 135), (0.5, 135), (0.5, 20), (d, 20), curve="stepped")
    a.rot("armB", (0, -45), (0.5, -45), (0.5, -160), (d, -160), curve="stepped")
    a.rot("torso", (0, -8), (0.5, -8), (0.5, 8), (d, 8), curve="stepped")
    a.move("hip", *cycle2(d, (0, 0), (0, -0.04)))
    w[10] = a.face()
    d = 1.2  # 11: backflip
    a = Anim(d).move("hip", (0, 0, 0), (0.2, 0, -0.08), (0.6, 0, 0.55), (1.0, 0, 0),
                     (d, 0, 0), curve="InOutSine")
    a.rot("hip", (0, 0), (0.2, 0), (0.47, 120), (0.73, 240), (1.0, 360), (d, 0), curve="linear")
    a.rot("armF", (0, 0), (0.2, 160), (1.0, 160), (d, 0)).rot("armB", (0, 0), (0.2, -160),
                                                               (1.0, -160), (d, 0))
    a.rot("legF", (0, 0), (0.3, 70), (0.9, 70), (d, 0)).rot("legB", (0, 0), (0.3, 60),
                                                             (0.9, 60), (d, 0))
    w[11] = a.face()
    for i in range(1, 12):
        A["win_%d" % i] = w[i]
    return A


def fighter_animations():
    """The arena's own moves: the weapon held out."""
    A = {}
    d = 1.2
    a = Anim(d).rot("armF", *cycle(d, 60, 55)).rot("armB", *cycle(d, -20, -15))
    a.move("hip", *cycle2(d, (0, -0.03), (0, -0.05))).rot("legF", (0, 15), (d, 15))
    a.rot("legB", (0, -15), (d, -15))
    A["idle_sword"] = a
    d = 0.5
    a = Anim(d).move("hip", *cycle2(d, (0, 0), (0, 0.06), (0, 0), (0, 0.06)))
    a.rot("torso", (0, -14), (d, -14)).rot("armF", (0, 70), (d, 70))
    a.rot("legF", *cycle(d, 40, -35)).rot("legB", *cycle(d, -35, 40))
    a.rot("armB", *cycle(d, 50, -45))
    A["run_sword"] = a
    d = 0.6
    a = Anim(d).move("hip", (0, 0, -0.08), (0.25, 0, 0.3), (d, 0, 0), curve="OutQuad")
    a.rot("armF", (0, 0), (0.25, 150), (d, 0)).rot("legF", (0, 0), (0.25, 50), (d, 0))
    A["jump"] = a
    d = 1.0
    a = Anim(d).rot("torso", (0, 0), (0.5, -35), (d, -35)).rot("head", (0, 0), (0.5, -25),
                                                                (d, -25))
    a.move("hip", (0, 0, 0), (0.5, 0, -0.2), (d, 0, -0.2)).rot("legF", (0, 0), (0.5, 80),
                                                                (d, 80))
    a.rot("legB", (0, 0), (0.5, 70), (d, 70)).rot("armF", (0, 0), (0.5, 20), (d, 20))
    A["lose"] = a.face(eyes=None, mouth="mouth_sad")
    d = 1.0
    a = Anim(d).rot("armF", (0, 160), (d, 160)).move("hip", *cycle2(d, (0, 0), (0, 0.12)))
    A["win_sword_1"] = a.face()
    d = 1.0
    a = Anim(d).rot("armF", (0, 0), (0.33, 120), (0.66, 240), (d, 360), curve="linear")
    A["win_sword_2"] = a.face()
    for name, keys in (("attack1", [(0, 160), (0.12, 170), (0.3, 20), (0.5, 60)]),
                       ("attack2", [(0, 60), (0.12, 40), (0.25, 95), (0.5, 60)]),
                       ("attack3", [(0, 0), (0.15, 120), (0.3, 240), (0.45, 360), (0.6, 60)])):
        a = Anim(keys[-1][0]).rot("armF", *keys, curve="linear")
        a.rot("torso", (0, 0), (keys[-1][0] / 2, -15), (keys[-1][0], 0))
        A[name] = a.face(eyes=None, mouth="mouth_open")
    return A


def magnet_variant(anim):
    """The same motion with the magnet glow on and pulsing."""
    m = Anim(anim.duration)
    m.bones = json.loads(json.dumps(anim.bones))
    m.slots = json.loads(json.dumps(anim.slots))
    d = anim.duration
    pulses = max(1, round(d / 0.4))
    keys = []
    for i in range(pulses):
        keys.append({"time": round(d * i / pulses, 4), "value": 0.7, "curve": "InOutSine"})
        keys.append({"time": round(d * (i + 0.5) / pulses, 4), "value": 0.35,
                     "curve": "InOutSine"})
    keys.append({"time": d, "value": 0.7})
    m.slots.setdefault("glow", {})["attachment"] = [{"time": 0, "name": "glow"}]
    m.slots["glow"]["alpha"] = keys
    m.bones.setdefault("glow", {})["scale"] = [
        {"time": k["time"], "x": 1 + (k["value"] - 0.35) * 0.25,
         "y": 1 + (k["value"] - 0.35) * 0.25} for k in keys]
    return m


# ---------------------------------------------------------------- file


def skeleton(char):
    letter = "B" if char == "boy" else "G"
    skins = {"default": default_skin()}
    for n in range(27):
        skins["Char/%s%d" % (letter, n)] = body_skin(char, n)
    for n in range(len(WEAPONS)):
        skins["Weapon/S%d" % n] = weapon_skin(n)
    animations = {}
    for name, a in level_animations().items():
        animations["%s_%s" % (char, name)] = a.to_json()
        animations["%s_%s_magnet" % (char, name)] = magnet_variant(a).to_json()
    for name, a in fighter_animations().items():
        animations["%s_%s" % (char, name)] = a.to_json()
    return {"bones": BONES, "slots": SLOTS, "skins": skins, "animations": animations}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "skeletons")
    os.makedirs(out, exist_ok=True)
    for char in ("boy", "girl"):
        path = os.path.join(out, char + ".json")
        with open(path, "w") as f:
            json.dump(skeleton(char), f, indent=1, sort_keys=False)
            f.write("\n")
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
