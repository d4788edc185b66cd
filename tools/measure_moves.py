#!/usr/bin/env python3
"""Measures the characters' moves with the real game, headless: run speed, jump height and
length from standing and from a run, on snow, in each swimmer's own pool, and falls.

    python3 tools/measure_moves.py [--build BUILD_DIR]

Each measure is a small room (tools/levelgen) written as level 1 of a copy of the content
folder and a short input script; `frostfire replay --frames K --json` is run at every frame
count K of interest and the controlled character's position read off its summary, so the
path is the game's own. Prints one line per measure, in world units. Every run uses its own
temporary data and content folders.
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
import common  # noqa: E402

RUN_IN = 60  # frames of running before a running jump: full speed by then


class Game:
    def __init__(self, exe, tmp):
        self.exe, self.tmp, self.n = exe, tmp, 0

    def room(self, m):
        """Writes m as level 1 of a fresh content copy; returns the copy."""
        self.n += 1
        content = self.tmp / f"content-{self.n}"
        shutil.copytree(ROOT / "content", content)
        m.write(str(content / "levels" / "level_001.tmj"))
        return content

    def path(self, content, script, frames, who):
        """The controlled character's (x, y) after each of `frames`, and its deaths at the end."""
        sfile = self.tmp / f"script-{self.n}.json"
        sfile.write_text(json.dumps(script))
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                   FROSTFIRE_CONTENT_DIR=str(content))
        out, deaths = [], 0
        for k in frames:
            data = self.tmp / f"data-{self.n}-{k}"
            r = subprocess.run([str(self.exe), "--data-dir", str(data), "--seed", "1", "replay",
                                "--level", "1", "--input", str(sfile), "--frames", str(k),
                                "--json"], env=env, capture_output=True, text=True)
            s = json.loads(r.stdout)
            c = s["characters"][who]
            out.append(tuple(c["position"]) if c["position"] else None)
            deaths = c["deaths"]
        return out, deaths


def script(frames, right=(), jump=()):
    axes = [{"name": "Horizontal", "from": a, "to": b, "value": 1.0} for a, b in right]
    axes += [{"name": "Jump", "from": a, "to": b, "value": 1} for a, b in jump]
    return {"version": 1, "frameTime": 1 / 60, "frames": frames, "axes": axes,
            "buttons": [{"name": "Jump", "from": a, "to": b} for a, b in jump]}


def flat_room(who, floor=None):
    """A long room, `who` starting at x 5 (the other far off); floor: "Snow", "Lava", "Water"."""
    m = common.Level(60, theme=0, fire=(who == "fire"))
    m.frame()
    if floor == "Snow":
        m.snow("snow", 2, 12 - 0.25, 10, 0.25)
    elif floor:
        m.pool(floor, floor.lower(), 2, 12, 10, depth=0.5)
    if who == "fire":
        m.chars(fire_x=5, ice_x=50)
    else:
        m.chars(fire_x=50, ice_x=5)
    return m


def jump_measure(game, who, floor=None, run=False, hold=20):
    """(height, length) of one jump: the highest rise of the feet over the take-off, and the
    distance from take-off to landing back at the take-off's height."""
    content = game.room(flat_room(who, floor))
    t0 = 30 + (RUN_IN if run else 0)
    right = [(30, t0 + 120)] if run else []
    s = script(t0 + 150, right=right, jump=[(t0, t0 + hold)])
    frames = list(range(t0 - 1, t0 + 110, 2))
    path, _ = game.path(content, s, frames, who)
    x0, y0 = path[0]
    top = max(p[1] for p in path) - y0
    land = next((p for p in path[3:] if p[1] <= y0 + 0.02), path[-1])
    return top, land[0] - x0


def climbs(game, who, height):
    """Runs at a step `height` high and jumps 1.5 units before it: whether it gets on top."""
    m = common.Level(30, theme=0, fire=(who == "fire"))
    m.frame()
    m.solid("step", 15, 12 - height, 14, height)
    if who == "fire":
        m.chars(fire_x=5, ice_x=27, ice_y=12 - height)
    else:
        m.chars(fire_x=27, ice_x=5, fire_y=12 - height)
    content = game.room(m)
    take_off = 30 + round((15 - 1.5 - 5) / 6 * 60)
    path, _ = game.path(content, script(200, right=[(30, 200)], jump=[(take_off, take_off + 20)]),
                        [200], who)
    return path[0][0] > 16


def run_speed(game, who):
    content = game.room(flat_room(who))
    path, _ = game.path(content, script(200, right=[(30, 200)]), [90, 150], who)
    return (path[1][0] - path[0][0]) / 1.0


def fall(game, who, height):
    """Steps off a ledge `height` above the floor; whether the character died."""
    m = common.Level(30, theme=0, fire=(who == "fire"), height=height + 16)
    floor = height + 12.0
    m.frame(floor_y=floor)
    m.solid("ledge", 1, 12, 8, height)
    if who == "fire":
        m.chars(fire_x=6, ice_x=25, fire_y=12, ice_y=floor)
    else:
        m.chars(fire_x=25, ice_x=6, fire_y=floor, ice_y=12)
    content = game.room(m)
    path, deaths = game.path(content, script(300, right=[(30, 60)]), [300], who)
    return deaths


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=str(ROOT / "build"))
    args = ap.parse_args()
    tmp = Path(tempfile.mkdtemp(prefix="frostfire-measure-"))
    game = Game(Path(args.build) / "frostfire", tmp)
    try:
        for who, own in (("fire", "Lava"), ("ice", "Water")):
            print(f"{who}: runs {run_speed(game, who):.2f} units/s")
            for label, floor, run in (("standing jump", None, False),
                                      ("running jump", None, True),
                                      ("standing jump on snow", "Snow", False),
                                      ("running jump on snow", "Snow", True),
                                      (f"standing jump in {own.lower()}", own, False),
                                      (f"running jump in {own.lower()}", own, True)):
                h, d = jump_measure(game, who, floor, run)
                print(f"{who}: {label}: {h:.2f} high, lands {d:.2f} on")
            h, _ = jump_measure(game, who, hold=1)
            print(f"{who}: a one-frame tap of jump: {h:.2f} high")
            tops = [h for h in (1.6, 2.0, 2.2, 2.3, 2.4, 2.6) if climbs(game, who, h)]
            print(f"{who}: a running jump gets onto a step of {max(tops, default=0)} units "
                  f"(tried 1.6 to 2.6)")
            for height in (3, 6, 10, 16):
                print(f"{who}: a fall of {height} units: {fall(game, who, height)} deaths")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
