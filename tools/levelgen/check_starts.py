#!/usr/bin/env python3
"""Checks that shipped levels' recorded solutions still win when they begin later.

    python3 tools/levelgen/check_starts.py [--build BUILD_DIR] [--shifts 0-12] N [N ...]

A solution is a script of inputs at fixed frames. Played after the home screen (as the
campaign and a player do), the level's elements and physics steps stand at another phase when
the first input comes, so a solution that wins only from its exact first frame is fragile.
This replays each level's solution with every input moved later by each shift (in frames) and
prints the shifts that do not win, or "ok". Exits 1 when any level fails. Each replay gets its
own temporary data folder.
"""
import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def shifted(script, k):
    d = json.loads(json.dumps(script))
    for key in ("axes", "buttons"):
        for e in d.get(key, []):
            e["from"] += k
            e["to"] += k
    d["frames"] += k
    return d


def wins(build, level, script):
    with tempfile.TemporaryDirectory() as tmp:
        path = Path(tmp) / "script.json"
        path.write_text(json.dumps(script))
        out = subprocess.run(
            [str(build / "frostfire"), "replay", "--level", str(level), "--input", str(path),
             "--json", "--data-dir", str(Path(tmp) / "data"), "--seed", "1",
             "--now", "2026-12-23T10:00:00"], capture_output=True, text=True)
        try:
            summary = json.loads(out.stdout)
        except json.JSONDecodeError:
            return False
        deaths = sum(c.get("deaths", 0) for c in summary["characters"].values())
        return summary["won"] and deaths == 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=str(ROOT / "build"))
    ap.add_argument("--shifts", default="0-12", help="a range A-B of frames")
    ap.add_argument("levels", type=int, nargs="+")
    a = ap.parse_args()
    lo, hi = (int(v) for v in a.shifts.split("-"))
    failed = False
    for level in a.levels:
        solution = ROOT / "content" / "levels" / "solutions" / f"level_{level:03d}.json"
        if not solution.is_file():
            print(f"level {level}: no solution {solution}")
            failed = True
            continue
        script = json.loads(solution.read_text())
        bad = [k for k in range(lo, hi + 1) if not wins(Path(a.build), level, shifted(script, k))]
        print(f"level {level}: " + ("ok" if not bad else "loses when started " +
                                     ", ".join(map(str, bad)) + " frames later"))
        failed |= bool(bad)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
