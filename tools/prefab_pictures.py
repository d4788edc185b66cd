#!/usr/bin/env python3
"""Draws a small picture of every prefab that has a sample: docs/prefabs/<Type>.png.

    python3 tools/prefab_pictures.py [--build BUILD_DIR] [--out DIR] [TYPE ...]

The samples are the functions samples() of tools/levelgen/el_*.py (el_basic.py holds the
first prefabs'; each element family's file adds its own): each places its prefab on the floor
of a small room (common.Level(14, theme=0, height=9), floor at 7, the characters at x 2 and 3).
The room is written as level 1 of a copy of the content folder and drawn offscreen by
`frostfire screenshot --view`, cropped around x 7-12, after half a second of the level. Every
run uses its own temporary data and content folders. Name types to draw only those.
"""
import argparse
import importlib
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tools" / "levelgen"))
import common  # noqa: E402

SIZE = "320x200"
# The region drawn, in world units (y up; the map's top is y 0): x 4.3 to 14.7, from 0.9 below
# the map's top down to just under the floor's top (7).
VIEW = "4.3,-0.9,10.4,6.5"
FRAMES = 30
FAMILIES = ["el_basic", "el_furniture", "el_switches", "el_hazards", "el_beams"]


def all_samples():
    """Every family's samples, by prefab type (a type in two families is an error)."""
    found = {}
    for name in FAMILIES:
        family = importlib.import_module(name)
        if not hasattr(family, "samples"):
            continue
        for type_, place in family.samples().items():
            if type_ in found:
                sys.exit(f"prefab_pictures: {type_} has a sample in {found[type_][0]} and {name}")
            found[type_] = (name, place)
    return found


def sample_map(place):
    m = common.Level(14, theme=0, height=9)
    m.frame(floor_y=7.0)
    m.chars(fire_x=2, ice_x=3, fire_y=7.0, ice_y=7.0)
    place(m)
    return m


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("types", nargs="*")
    ap.add_argument("--build", default=str(ROOT / "build"))
    ap.add_argument("--out", default=str(ROOT / "docs" / "prefabs"))
    args = ap.parse_args()
    samples = all_samples()
    unknown = [t for t in args.types if t not in samples]
    if unknown:
        sys.exit(f"prefab_pictures: no sample for {', '.join(unknown)}")
    exe = Path(args.build) / "frostfire"
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    tmp = Path(tempfile.mkdtemp(prefix="frostfire-prefabs-"))
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    idle = tmp / "idle.json"
    idle.write_text('{"version": 1, "frameTime": 0.016666666666666666, "frames": %d}\n' % FRAMES)
    try:
        for type_ in args.types or sorted(samples):
            content = tmp / ("content-" + type_)
            shutil.copytree(ROOT / "content", content)
            sample_map(samples[type_][1]).write(str(content / "levels" / "level_001.tmj"))
            cmd = [str(exe), "--data-dir", str(tmp / ("data-" + type_)), "--seed", "7",
                   "screenshot", "--scene", "2", "--input", str(idle), "--frames", str(FRAMES),
                   "--size", SIZE, "--view", VIEW, "--out", str(out / (type_ + ".png"))]
            run = subprocess.run(cmd, env=dict(env, FROSTFIRE_CONTENT_DIR=str(content)),
                                 capture_output=True, text=True)
            if run.returncode != 0:
                sys.exit(f"prefab_pictures: {type_}: {' '.join(cmd)} failed:\n{run.stderr}")
            print(f"prefab_pictures: {out / (type_ + '.png')}")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
