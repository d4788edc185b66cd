#!/usr/bin/env python3
"""Writes the progression art into content/sprites.json: the marks of the level strip
("Note/<Coin|Rescue|Bonus>/<Passed|Current|Ahead>"), the level icons ("Progress/Coin",
"Progress/Rescue"), the select page's item frames and lock ("Progress/Frame/Grey",
"Progress/Frame/Green", "Progress/Lock") and the ten boss pictures of the blocks' tenth levels ("Boss/1".."Boss/10").

A mark's shape tells the level's kind (a coin disc, a cage, a gem), its colour the state: green
for a level passed, gold for the current one, slate for the levels ahead, always with the ink
outline and a lighter band on its upper left (docs/art.md). The sprites this script owns are
replaced in place; the rest of the file is left as it is.

Run from anywhere:  python3 tools/make_progress_sprites.py
Standard library only. The output is committed content; run again after changing this file.
"""
import json
import os
import re

INK = "#1c1422"
STATES = {
    "Passed": ("#46c85a", "#2a8a3a", "#9ef0a8"),   # fill, rim, light
    "Current": ("#ffc832", "#cc8c14", "#fff0a0"),
    "Ahead": ("#4a5886", "#323c60", "#7484b4"),
}
OWNED = re.compile(r'^    "(Note|Progress|Boss)/')


def circle(d, fill, offset=(0, 0), outline=None, width=0.05):
    s = {"shape": "circle", "size": [d, d], "offset": list(offset), "fill": fill}
    if outline:
        s["outline"] = {"color": outline, "width": width}
    return s


def ellipse(w, h, fill, offset=(0, 0)):
    return {"shape": "ellipse", "size": [w, h], "offset": list(offset), "fill": fill}


def poly(points, fill, outline=None, width=0.04):
    s = {"shape": "polygon", "points": [list(p) for p in points], "fill": fill}
    if outline:
        s["outline"] = {"color": outline, "width": width}
    return s


def rect(w, h, fill, offset=(0, 0), radius=None, outline=None, width=0.05):
    s = {"shape": "roundrect" if radius else "rect", "size": [w, h], "offset": list(offset),
         "fill": fill}
    if radius:
        s["radius"] = radius
    if outline:
        s["outline"] = {"color": outline, "width": width}
    return s


def star(r_out, r_in, fill, offset=(0, 0)):
    import math
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi / 2 + i * math.pi / 5
        pts.append((round(offset[0] + r * math.cos(a), 3), round(offset[1] + r * math.sin(a), 3)))
    return poly(pts, fill)


CHECK = [(-0.2, 0.02), (-0.08, -0.1), (0.2, 0.18), (0.24, 0.12), (-0.08, -0.2), (-0.25, -0.03)]


def coin_mark(state):
    fill, rim, light = STATES[state]
    shapes = [circle(0.86, rim, outline=INK, width=0.06), circle(0.68, fill, (-0.01, 0.02)),
              ellipse(0.38, 0.14, light, (-0.1, 0.2))]
    if state == "Passed":
        shapes.append(poly(CHECK, "#fafaf6"))
    elif state == "Current":
        shapes.append(star(0.22, 0.09, rim, (0, -0.01)))
    else:
        shapes.append(circle(0.26, rim))
    return {"size": [1, 1], "shapes": shapes}


def cage_shapes(fill, rim, light, bars):
    shapes = [rect(0.8, 0.84, rim, radius=0.14, outline=INK, width=0.06),
              rect(0.64, 0.64, fill, (0, -0.02), radius=0.08),
              rect(0.5, 0.1, light, (-0.03, 0.3), radius=0.04)]
    for x in (-0.17, 0, 0.17):
        shapes.append(rect(0.07, 0.6, bars, (x, -0.03), radius=0.03))
    return shapes


def rescue_mark(state):
    fill, rim, light = STATES[state]
    return {"size": [1, 1], "shapes": cage_shapes(fill, rim, light, rim if state != "Passed"
                                                  else "#fafaf6")}


def bonus_mark(state):
    fill, rim, light = STATES[state]
    return {"size": [1, 1], "shapes": [
        poly([(0, 0.46), (0.42, 0), (0, -0.46), (-0.42, 0)], rim, INK, 0.06),
        poly([(0, 0.32), (0.29, 0), (0, -0.32), (-0.29, 0)], fill),
        poly([(0, 0.32), (-0.29, 0), (-0.1, 0.04)], light),
    ]}


# The bosses: body, horn and eye colours and the horn kind, one per block.
BOSSES = [
    ("#5aa04a", "#e8dcb0", "#ffe04a", "curved"),   # 1 the moss brute (Forest)
    ("#a0785a", "#e8e0d0", "#ff8a3a", "side"),     # 2 the temple golem
    ("#d04a2a", "#3a2426", "#ffe04a", "curved"),   # 3 the lava fiend (Volcano)
    ("#e0a050", "#7a4a2a", "#5ad0ff", "crown"),    # 4 the dune king (Desert)
    ("#5ab4e6", "#e8f8ff", "#ff5a5a", "side"),     # 5 the frost troll
    ("#8a5ad0", "#f0d8ff", "#7aff9a", "curved"),   # 6 the shadow imp
    ("#2aa89a", "#f0e8c0", "#ff6ab4", "side"),     # 7 the reef beast
    ("#b8283c", "#2a1418", "#ffd23a", "crown"),    # 8 the blood baron
    ("#6a7aa0", "#d8dce8", "#ff9a2a", "curved"),   # 9 the iron warden
    ("#e8b830", "#fff3b0", "#e8364e", "crown"),    # 10 the golden tyrant
]


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def boss(body, horn, eye, kind):
    dark = mix(body, "#000000", 0.45)
    light = mix(body, "#ffffff", 0.35)
    shapes = [circle(0.96, mix(body, "#1c1422", 0.75), outline=INK, width=0.04)]
    if kind == "curved":
        for s in (-1, 1):
            shapes.append(poly([(s * 0.16, 0.2), (s * 0.3, 0.42), (s * 0.36, 0.22),
                                (s * 0.28, 0.1)], horn, INK, 0.03))
    elif kind == "side":
        for s in (-1, 1):
            shapes.append(poly([(s * 0.22, 0.1), (s * 0.44, 0.2), (s * 0.4, 0.08),
                                (s * 0.26, -0.02)], horn, INK, 0.03))
    else:
        shapes.append(poly([(-0.22, 0.16), (-0.24, 0.4), (-0.12, 0.26), (0, 0.44), (0.12, 0.26),
                            (0.24, 0.4), (0.22, 0.16)], horn, INK, 0.03))
    shapes += [
        ellipse(0.64, 0.6, INK, (0, -0.05)),
        ellipse(0.58, 0.54, body, (0, -0.05)),
        ellipse(0.36, 0.12, light, (-0.08, 0.14)),
        ellipse(0.5, 0.2, dark, (0, -0.22)),
        # angry eyes under a heavy brow
        poly([(-0.22, 0.04), (-0.05, -0.02), (-0.07, -0.09), (-0.2, -0.07)], eye, INK, 0.025),
        poly([(0.22, 0.04), (0.05, -0.02), (0.07, -0.09), (0.2, -0.07)], eye, INK, 0.025),
        circle(0.05, INK, (-0.1, -0.05)),
        circle(0.05, INK, (0.1, -0.05)),
        poly([(-0.26, 0.1), (-0.04, 0.01), (-0.04, 0.04), (-0.24, 0.14)], dark),
        poly([(0.26, 0.1), (0.04, 0.01), (0.04, 0.04), (0.24, 0.14)], dark),
        # the grin with two fangs
        poly([(-0.16, -0.16), (0.16, -0.16), (0.1, -0.26), (-0.1, -0.26)], INK),
        poly([(-0.12, -0.16), (-0.06, -0.16), (-0.09, -0.23)], "#fafaf6"),
        poly([(0.12, -0.16), (0.06, -0.16), (0.09, -0.23)], "#fafaf6"),
    ]
    return {"size": [1, 1], "shapes": shapes}


def frame(fill, rim, light):
    """A level item's frame on the select page (a wide tile: 168 x 132)."""
    return {"size": [1.27, 1], "shapes": [
        rect(1.27, 1, rim, radius=0.16, outline=INK, width=0.035),
        rect(1.17, 0.86, fill, (0, 0.03), radius=0.12),
        rect(0.9, 0.09, light, (-0.08, 0.4), radius=0.04),
    ]}


def lock():
    import math
    # the shackle: a thick arch over the body
    outer, inner, pts = 0.24, 0.14, []
    for i in range(13):
        a = math.pi * i / 12
        pts.append((round(outer * math.cos(a), 3), round(0.06 + outer * math.sin(a), 3)))
    pts += [(-outer, -0.06), (-inner, -0.06)]
    for i in range(12, -1, -1):
        a = math.pi * i / 12
        pts.append((round(inner * math.cos(a), 3), round(0.06 + inner * math.sin(a), 3)))
    pts += [(inner, -0.06), (outer, -0.06)]
    return {"size": [1, 1], "shapes": [
        poly(pts, "#c8ccd8", INK, 0.035),
        rect(0.7, 0.52, "#cc8c14", (0, -0.2), radius=0.08, outline=INK, width=0.04),
        rect(0.56, 0.1, "#ffc832", (-0.02, -0.02), radius=0.04),
        circle(0.12, INK, (0, -0.18)),
        rect(0.05, 0.14, INK, (0, -0.28)),
    ]}


def sprites():
    out = {}
    out["Progress/Frame/Grey"] = frame("#6c768c", "#4a5268", "#9aa4bc")
    out["Progress/Frame/Green"] = frame("#46c85a", "#2a8a3a", "#9ef0a8")
    out["Progress/Lock"] = lock()
    for state in STATES:
        out[f"Note/Coin/{state}"] = coin_mark(state)
        out[f"Note/Rescue/{state}"] = rescue_mark(state)
        out[f"Note/Bonus/{state}"] = bonus_mark(state)
    out["Progress/Coin"] = coin_mark("Current")
    out["Progress/Rescue"] = rescue_mark("Current")
    for i, b in enumerate(BOSSES, 1):
        out[f"Boss/{i}"] = boss(*b)
    return out


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content",
                        "sprites.json")
    lines = open(path, encoding="utf-8").read().rstrip("\n").split("\n")
    # The owned sprites are one line each; drop the old ones.
    kept = [line for line in lines if not OWNED.match(line)]
    assert kept[-2:] == ["  }", "}"], "sprites.json must end with the sprites object"
    body = kept[:-2]
    body[-1] = body[-1].rstrip(",") + ","
    new = [f'    {json.dumps(name)}: {json.dumps(defn, separators=(", ", ": "))}'
           for name, defn in sprites().items()]
    text = "\n".join(body + [",\n".join(new), "  }", "}"]) + "\n"
    json.loads(text)  # still one valid table
    open(path, "w", encoding="utf-8").write(text)


if __name__ == "__main__":
    main()
