#!/usr/bin/env python3
"""Plays the first levels of Frostfire in a real window on a virtual X display.

    tools/play_levels_in_window.py [--levels 3] [--out DIR] [--game build/frostfire]

What it does:
  1. starts a virtual X display (Xvfb) and the game in a window on it, with a data directory of
     its own (a fresh profile: the start-up scene goes straight into level 1);
  2. follows the game's log; each time a level scene loads it plays that level's recorded
     solution (content/levels/solutions/level_NNN.json) as key presses sent with xdotool
     (Left/Right for "Horizontal", Up for "Jump", Tab for "Swap"), at the script's own frame
     times;
  3. when a level is won, it closes the interstitial that some wins show (with a click on its
     close button, as a player does) and the game goes home; there it closes the new-skin popup
     a rescue win opens first (a click on its red close cross, "NewSkinPageCloseButton", when a
     screenshot shows it), then clicks the play button, which starts the next level;
  4. takes a screenshot of the window in every level, at home, and at the end, and stops once
     the level after the last one played has loaded (level 4 by default).

Needs Xvfb, xdotool and ImageMagick's import (Debian: xvfb xdotool imagemagick). Exit code 0
when the run ended on the expected level, 1 otherwise; the screenshots and the game's log are
left in the output directory.
"""
import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCENE_LINE = re.compile(r'scene (\d+) "([^"]*)" loaded')
WIDTH, HEIGHT = 1280, 720
# The centre of the new-skin popup's close cross: 84 canvas units wide, its corner 28 units inside
# the upper right corner of the popup's card (768 x 428, centred on the 1920 x 1080 canvas).
NEW_SKIN_CLOSE = (round((960 + 384 - 28 - 42) * WIDTH / 1920),
                  round((540 - 214 + 28 + 42) * HEIGHT / 1080))


def need(tools, name):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        packages = {"Xvfb": "xvfb", "xdotool": "xdotool", "import": "imagemagick"}
        names = " ".join(sorted({packages.get(t, t) for t in missing}))
        sys.exit(f"{name}: missing {', '.join(missing)}; "
                 f"install with: sudo apt-get install {names}")


def window_parser(doc, out, display, timeout):
    """The options every window tool has: where its shots go, the game, the display, a limit."""
    parser = argparse.ArgumentParser(description=doc,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=out, help="directory for the screenshots and the log")
    parser.add_argument("--game", default=str(ROOT / "build" / "frostfire"),
                        help="the game to run (default build/frostfire)")
    parser.add_argument("--display", default=display, help="the virtual X display to start")
    parser.add_argument("--timeout", type=float, default=timeout,
                        help="seconds for the whole run")
    return parser


def run_tool(name, parser, run_class):
    """Parses the options, checks the tools and the game are there, runs and exits with its code."""
    args = parser.parse_args()
    need(["Xvfb", "xdotool", "import"], name)
    if not Path(args.game).exists():
        sys.exit(f"{name}: no game at {args.game}; build it with scripts/build")
    sys.exit(run_class(args).run())


def key_events(script):
    """(seconds, 'keydown'|'keyup', key) for the script's axes and buttons, in time order."""
    frame_time = script.get("frameTime", 1 / 60)
    keys_for = {"Jump": "Up", "Swap": "Tab", "Pause": "p", "Back": "Escape"}
    events = []
    for axis in script.get("axes", []):
        if axis["name"] != "Horizontal" or axis["value"] == 0:
            continue  # the "Jump" axis comes with its button
        key = "Right" if axis["value"] > 0 else "Left"
        events.append(((axis["from"] - 1) * frame_time, "keydown", key))
        events.append((axis["to"] * frame_time, "keyup", key))
    for button in script.get("buttons", []):
        key = keys_for.get(button["name"])
        if key is None:
            continue
        events.append(((button["from"] - 1) * frame_time, "keydown", key))
        # A one-frame press is held a little longer than a frame, so the game surely sees it.
        end = max(button["to"] * frame_time, (button["from"] - 1) * frame_time + 0.05)
        events.append((end, "keyup", key))
    events.sort(key=lambda e: (e[0], e[1] == "keydown"))
    return events


class Run:
    game_args = []  # more of the game's options (a subclass may start it elsewhere)

    def __init__(self, args):
        self.args = args
        self.out = Path(args.out)
        self.out.mkdir(parents=True, exist_ok=True)
        self.data = Path(tempfile.mkdtemp(prefix="frostfire-window-"))
        self.env = dict(os.environ, DISPLAY=args.display, SDL_AUDIODRIVER="dummy")
        self.procs = []
        self.shots = []
        self.pending_home_click = None
        self.home_clicked_at = 0.0
        self.ad_close_due = None  # when to close an interstitial after a win
        self.ad_clicks = 0  # clicks on its close since the level was won

    def start(self):
        xvfb = subprocess.Popen(["Xvfb", self.args.display, "-screen", "0",
                                 f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        time.sleep(1.0)
        game = subprocess.Popen([self.args.game, "--data-dir", str(self.data), *self.game_args],
                                env=self.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(game)
        self.game = game

    def stop(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
        log = self.data / "frostfire.log"
        if log.exists():
            shutil.copy(log, self.out / "frostfire.log")
        shutil.rmtree(self.data, ignore_errors=True)

    def xdotool(self, *words):
        subprocess.run(["xdotool", *words], env=self.env, check=False)

    def click(self, x, y):
        self.xdotool("mousemove", str(x), str(y))
        self.xdotool("click", "1")

    def run_import(self, path):
        subprocess.run(["import", "-window", "root", str(path)], env=self.env, check=False)

    def shot(self, name):
        path = self.out / f"{len(self.shots) + 1:02d}_{name}.png"
        self.run_import(path)
        self.shots.append(path)
        print(f"  screenshot {path}")
        return path

    def pixel(self, path, x, y):
        """(r, g, b) of a screenshot's pixel, or None when it cannot be read."""
        out = subprocess.run(["convert", str(path), "-format", f"%[pixel:p{{{x},{y}}}]", "info:"],
                             capture_output=True, text=True, check=False).stdout
        m = re.search(r"(\d+),(\d+),(\d+)", out)
        return tuple(int(v) for v in m.groups()) if m else None

    def shows_new_skin_page(self, path):
        """Whether the new-skin popup's red close cross ("NewSkinPageCloseButton") is up."""
        x, y = self.args.new_skin_close
        rgb = self.pixel(path, x + 20, y)  # beside the cross's glyph, on its red face
        return rgb is not None and all(abs(a - b) <= 24 for a, b in zip(rgb, (232, 54, 78)))

    def scenes(self):
        """Yields (index, name) for every scene load the game logs from now on."""
        log = self.data / "frostfire.log"
        deadline = time.time() + self.args.timeout
        offset = 0
        while time.time() < deadline:
            if self.game.poll() is not None:
                print("play_levels_in_window: the game ended early")
                return
            if log.exists():
                with open(log, encoding="utf-8", errors="replace") as f:
                    f.seek(offset)
                    text = f.read()
                    offset = f.tell()
                for m in SCENE_LINE.finditer(text):
                    self.pending_home_click = None
                    self.ad_close_due = None
                    yield int(m.group(1)), m.group(2)
            if self.ad_close_due and time.monotonic() > self.ad_close_due:
                # Some wins show an interstitial before the game goes on: close it as a player
                # would (a click there without one lands on nothing).
                # The ad may still be loading: click again every 1.5 s until the next scene
                # comes (a new scene line clears this).
                if not self.ad_clicks:
                    self.shot("interstitial")
                self.ad_clicks += 1
                self.click(*self.args.ad_close)
                self.ad_close_due = time.monotonic() + 1.5
            if self.pending_home_click and time.monotonic() - self.home_clicked_at > 2.5:
                self.click(*self.pending_home_click)
                self.pending_home_click = None
            time.sleep(0.005)
        print("play_levels_in_window: timed out")
        self.shot("timed_out")

    def play_level(self, level):
        solution = ROOT / "content" / "levels" / "solutions" / f"level_{level:03d}.json"
        script = json.loads(solution.read_text())
        events = key_events(script)
        length = script.get("frames", 0) * script.get("frameTime", 1 / 60)
        start = time.monotonic()
        shot_at = length * 0.4
        shot_taken = False
        for at, kind, key in events:
            while True:
                now = time.monotonic() - start
                if not shot_taken and now >= shot_at and shot_at < at:
                    self.shot(f"level{level}_midway")
                    shot_taken = True
                if now >= at:
                    break
                time.sleep(min(0.002, at - now))
            self.xdotool(kind, key)
        if not shot_taken:
            self.shot(f"level{level}_end")

    def run(self):
        last = self.args.levels
        self.start()
        ended_on = None
        try:
            for index, name in self.scenes():
                print(f"scene {index} {name}")
                if index >= 2:  # a level: build index = level + 1
                    level = index - 1
                    if level > last:
                        time.sleep(1.5)
                        self.shot(f"level{level}_reached")
                        ended_on = level
                        break
                    self.play_level(level)
                    # The win's own steps take 3.5 s; an interstitial then waits for its close.
                    self.ad_close_due = time.monotonic() + 5.0
                    self.ad_clicks = 0
                elif index == 1:  # home after a win: play the next level
                    # The play button shows in the middle of its row, or at the row's left end
                    # after a rich win (3 s later, beside the double-reward button).
                    time.sleep(3.5)
                    home = self.shot("home")
                    if self.shows_new_skin_page(home):
                        # A rescue win brings a new skin: its popup comes first; closing it
                        # declines the offer and leaves the home page.
                        self.click(*self.args.new_skin_close)
                        time.sleep(1.5)
                        self.shot("new_skin_closed")
                    x, y = self.args.play_button
                    self.click(x, y)
                    self.pending_home_click = (x - self.args.play_side_offset, y)
                    self.home_clicked_at = time.monotonic()
        finally:
            self.stop()
        if ended_on == last + 1:
            print(f"play_levels_in_window: ended on level {ended_on} as expected")
            return 0
        print(f"play_levels_in_window: did not reach level {last + 1}")
        return 1


def main():
    parser = window_parser(__doc__, "window-run", ":97", 240.0)
    parser.add_argument("--levels", type=int, default=3, help="levels to play (default 3)")
    point = lambda s: tuple(int(v) for v in s.split(","))
    parser.add_argument("--play-button", type=point, default=(640, 275),
                        help="x,y of the home play button in the window")
    parser.add_argument("--ad-close", type=point, default=(965, 95),
                        help="x,y of the interstitial's close button")
    parser.add_argument("--new-skin-close", type=point, default=NEW_SKIN_CLOSE,
                        help="x,y of the new-skin popup's close button in the window")
    parser.add_argument("--play-side-offset", type=int, default=410,
                        help="how far left the play button moves after a rich win (pixels)")
    run_tool("play_levels_in_window", parser, Run)


if __name__ == "__main__":
    main()
