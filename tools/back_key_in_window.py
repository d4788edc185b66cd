#!/usr/bin/env python3
"""Shows the back key closing the home's settings, in a real window on a virtual X display.

    tools/back_key_in_window.py [--out /tmp/shots/window] [--game build/frostfire]

What it does: starts a virtual X display (Xvfb) and the game in a window on it, in the home
scene, with a data directory of its own (a fresh profile); once the home scene is up it clicks
the settings button, takes a screenshot (01_settings_open.png), presses Escape (the back key),
takes a second one (02_back_closed_settings.png) and ends the game.

Needs Xvfb, xdotool and ImageMagick's import (Debian: xvfb xdotool imagemagick). Exit code 0
when both screenshots were taken; they and the game's log are left in the output directory.
"""
import time

from play_levels_in_window import HEIGHT, WIDTH, Run, run_tool, window_parser

# The centre of the settings button (104 canvas units wide, its corner 80 and 62 units from the
# upper right corner of the 1920 x 1080 canvas) in the window.
SETTINGS = (round(WIDTH - (80 + 52) * WIDTH / 1920), round((62 + 52) * HEIGHT / 1080))


class BackKeyRun(Run):
    game_args = ["--scene", "1"]

    def run(self):
        self.start()
        try:
            for index, _name in self.scenes():
                if index != 1:
                    continue
                time.sleep(2.0)  # the home's entry steps and the fade
                self.click(*SETTINGS)
                time.sleep(1.0)  # the popup's pop-in clip
                self.shot("settings_open")
                self.xdotool("key", "Escape")
                time.sleep(1.0)  # the popup's pop-out clip
                self.shot("back_closed_settings")
                break
        finally:
            self.stop()
        ok = len(self.shots) == 2 and all(p.exists() for p in self.shots)
        print("back_key_in_window: " + ("done" if ok else "the home scene never came up"))
        return 0 if ok else 1


def main():
    parser = window_parser(__doc__, "/tmp/shots/window", ":96", 60.0)
    run_tool("back_key_in_window", parser, BackKeyRun)


if __name__ == "__main__":
    main()
