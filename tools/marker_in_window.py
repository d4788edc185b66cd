#!/usr/bin/env python3
"""Shows the controlled character's arrow before and after a swap, in a real window.

    tools/marker_in_window.py [--out /tmp/shots/window] [--game build/frostfire] [--level 2]

What it does: starts a virtual X display (Xvfb) and the game in a window on it, straight in a
level (level 2 by default), with a data directory of its own (a fresh profile whose current
level is that level, so its title and word are its own); once the level is up it takes a
screenshot (marker_before_swap.png: the arrow over the character the level starts with), presses
Tab (the swap key), takes a second one (marker_after_swap.png: the arrow over the other
character, which the camera now follows) and ends the game.

Needs Xvfb, xdotool and ImageMagick's import (Debian: xvfb xdotool imagemagick). Exit code 0
when both screenshots were taken; they and the game's log are left in the output directory.
"""
import subprocess
import time

from play_levels_in_window import Run, run_tool, window_parser


class MarkerRun(Run):
    def __init__(self, args):
        super().__init__(args)
        self.game_args = ["--scene", str(args.level + 1)]  # a level's build index is level + 1

    def start(self):
        # The profile of a player who has reached the level, so its title and word are its own.
        done = subprocess.run([self.args.game, "--data-dir", str(self.data), "profile", "set",
                               "CurrentLevel", str(self.args.level), "--int"],
                              env=self.env, stdout=subprocess.DEVNULL, check=False)
        if done.returncode != 0:
            raise RuntimeError(f"the game could not set CurrentLevel to {self.args.level}")
        super().start()

    def shot(self, name):
        path = self.out / f"{name}.png"
        self.run_import(path)
        self.shots.append(path)
        print(f"  screenshot {path}")

    def run(self):
        try:
            self.start()
            for index, _name in self.scenes():
                if index != self.args.level + 1:
                    continue
                time.sleep(2.5)  # the level's fade-in and the camera settling on its character
                self.shot("marker_before_swap")
                self.xdotool("keydown", "Tab")
                time.sleep(0.1)
                self.xdotool("keyup", "Tab")
                time.sleep(1.5)  # the camera's move to the other character
                self.shot("marker_after_swap")
                break
        except RuntimeError as e:
            print(f"marker_in_window: {e}")
        finally:
            self.stop()
        ok = len(self.shots) == 2 and all(p.exists() for p in self.shots)
        print("marker_in_window: " + ("done" if ok else f"level {self.args.level} never came up"))
        return 0 if ok else 1


def main():
    parser = window_parser(__doc__, "/tmp/shots/window", ":95", 60.0)
    parser.add_argument("--level", type=int, default=2, help="level to start in (default 2)")
    if parser.parse_args().level < 1:
        parser.error("--level is a level number, 1 or more")
    run_tool("marker_in_window", parser, MarkerRun)


if __name__ == "__main__":
    main()
