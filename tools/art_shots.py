#!/usr/bin/env python3
"""Draws the art review shots offscreen: a level of each world mid-run, each pool with a
character in it, and a death burst on the darkest background.

    python3 tools/art_shots.py OUT_DIR [--build BUILD_DIR]
    python3 tools/art_shots.py OUT_DIR --levels 18:300,20:400   # review shots of given levels

The level shots play the shipped levels' solutions part of the way. The pool and death shots
build small maps (written here with tools/levelgen) into a copy of the content folder, as its
level 1, and draw that. With --levels, only the listed shipped levels are drawn, each at the
given frame of its recorded solution (level_018_f300.png, ...). Every run uses its own temporary data and content folders.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tools" / "levelgen"))
from common import Level  # noqa: E402

SIZE = "1280x720"

# name, level, frames into its solution
LEVEL_SHOTS = [
    ("world0_temple_level02", 2, 200),
    ("world1_forest_level04", 4, 260),
    ("world2_volcano_level06", 6, 260),
    ("world3_desert_level09", 9, 260),
]


def pool_map(kind, theme, who):
    """A short room with a pool of `kind` in the middle and `who` ("fire"/"ice") standing in
    it; the other character waits on the floor beside it (the camera follows the fire boy)."""
    m = Level(24, theme=theme, fire=(who == "fire"))
    m.frame()
    if kind == "Snow":
        m.snow("snow", 9, 12 - 0.25, 6, 0.25)
        in_y = 12 - 0.25
    else:
        m.pool(kind, kind.lower(), 9, 12, 6, depth=0.6)
        in_y = 12.4
    x_in, x_out = 12.0, 7.0
    if who == "fire":
        m.chars(fire_x=x_in, ice_x=x_out, fire_y=in_y, ice_y=12.0)
    else:
        m.chars(fire_x=x_out, ice_x=x_in, fire_y=12.0, ice_y=in_y)
    m.key(True, 4.0, 12)
    m.key(False, 20.0, 12)
    m.door(True, 2.5, 12)
    m.door(False, 21.5, 12)
    m.point("Pickups", "Coin", "coin", 16.5, 10.8)
    m.point("Pickups", "Heart", "heart", 17.5, 10.8)
    return m


def death_map(theme):
    """The fire boy walks into water on the darkest world."""
    m = Level(24, theme=theme)
    m.frame()
    m.pool("Water", "water", 12, 12, 5, depth=0.6)
    m.chars(fire_x=10.5, ice_x=5.0)
    return m


def script(path, frames, walk=0):
    axes = [{"name": "Horizontal", "from": 1, "to": walk, "value": 1.0}] if walk else []
    with open(path, "w") as f:
        json.dump({"version": 1, "frameTime": 1 / 60, "frames": frames, "axes": axes,
                   "buttons": []}, f)


def level_list(text):
    """'18:300,20:400' -> [(18, 300), (20, 400)]: shipped levels and frames of their solutions."""
    shots = []
    for item in text.split(","):
        level, sep, frames = item.strip().partition(":")
        if not sep or not level.isdigit() or not frames.isdigit() or int(level) < 1:
            raise argparse.ArgumentTypeError(
                f"'{item}' is not LEVEL:FRAMES (e.g. 18:300), in --levels '{text}'")
        solution = ROOT / "content" / "levels" / "solutions" / f"level_{int(level):03d}.json"
        if not solution.is_file():
            raise argparse.ArgumentTypeError(f"level {level} has no recorded solution {solution}")
        shots.append((int(level), int(frames)))
    return shots


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--build", default=str(ROOT / "build"))
    ap.add_argument("--levels", type=level_list, metavar="N:FRAMES,...",
                    help="draw only these shipped levels, each at a frame of its solution")
    args = ap.parse_args()
    exe = Path(args.build) / "frostfire"
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    tmp = Path(tempfile.mkdtemp(prefix="frostfire-art-"))
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")

    def shoot(name, scene, input_, frames, content=None):
        e = dict(env)
        if content:
            e["FROSTFIRE_CONTENT_DIR"] = str(content)
        data = tmp / ("data-" + name)
        cmd = [str(exe), "--data-dir", str(data), "--seed", "7", "screenshot", "--scene",
               str(scene), "--input", str(input_), "--frames", str(frames), "--size", SIZE,
               "--out", str(out / (name + ".png"))]
        subprocess.run(cmd, env=e, check=True)

    try:
        if args.levels:
            for level, frames in args.levels:
                solution = ROOT / "content" / "levels" / "solutions" / f"level_{level:03d}.json"
                shoot(f"level_{level:03d}_f{frames}", level + 1, solution, frames)
            return
        for name, level, frames in LEVEL_SHOTS:
            solution = ROOT / "content" / "levels" / "solutions" / f"level_{level:03d}.json"
            shoot(name, level + 1, solution, frames)

        fixtures = [
            ("pool_water_ice_girl", pool_map("Water", 0, "ice"), 90, 0),
            ("pool_lava_fire_boy", pool_map("Lava", 2, "fire"), 90, 0),
            ("pool_tar_fire_boy", pool_map("Black", 0, "fire"), 14, 0),
            ("pool_snow_ice_girl", pool_map("Snow", 1, "ice"), 90, 0),
            ("death_burst_darkest", death_map(2), 62, 40),
        ]
        for name, m, frames, walk in fixtures:
            content = tmp / ("content-" + name)
            shutil.copytree(ROOT / "content", content)
            m.write(str(content / "levels" / "level_001.tmj"))
            input_ = tmp / (name + ".json")
            script(input_, frames, walk)
            shoot(name, 2, input_, frames, content)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
