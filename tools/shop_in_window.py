#!/usr/bin/env python3
"""Buys a skin in the skin shop with the mouse and plays a level in it, in a real window on a
virtual X display.

    tools/shop_in_window.py [--out /tmp/shots/shop] [--game build/frostfire] [--gold 20000]

What it does:
  1. gives a fresh profile of its own the coins (`frostfire --data-dir D profile set Gold N --float`:
     the profile keeps coins as a number with a fraction);
  2. starts a virtual X display (Xvfb) and the game in a window on it, in the home scene;
  3. clicks the home's "Skins" button (01_shop_open.png), the shop's coin tab (02_coin_tab.png)
     and the random draw's button, takes a picture during the draw (03_drawing.png) and one
     when the won skin is worn (04_skin_won.png);
  4. closes the shop, clicks the play button, and takes a picture in the level once it runs
     (05_level_in_skin.png): both characters wear the skin just won.

Needs Xvfb, xdotool and ImageMagick's import (Debian: xvfb xdotool imagemagick). Exit code 0
when the level loaded after the purchase and every picture was taken; they and the game's log
are left in the output directory.
"""
import subprocess
import time

from play_levels_in_window import HEIGHT, WIDTH, Run, run_tool, window_parser


def window(x, y):
    """A point of the 1920 x 1080 canvas (x from the left, y down from the top) in the window."""
    return round(x * WIDTH / 1920), round(y * HEIGHT / 1080)


# The shop's card (1848 x 1008 with its border) is centred on the canvas: its top is 36 down.
CARD_TOP = 540 - 504
SKINS_BUTTON = window(960 + 300, 62 + 42)        # beside the level pill
COIN_TAB = window(960 + 330 + 360, CARD_TOP + 200)
RANDOM_BUTTON = window(960 - 560 + 160, CARD_TOP + 785 + 65)
SHOP_CLOSE = window(960 + 924 - 28 - 42, CARD_TOP + 28 + 42)
PLAY_BUTTON = window(960, 540 - 85)


class ShopRun(Run):
    game_args = ["--scene", "1"]

    def start(self):
        subprocess.run([self.args.game, "--data-dir", str(self.data), "profile", "set", "Gold",
                        str(self.args.gold), "--float"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL)
        super().start()

    def run(self):
        self.start()
        level_seen = False
        try:
            for index, _name in self.scenes():
                if index == 1 and not self.shots:
                    time.sleep(2.5)  # the home's entry steps and the fade
                    self.click(*SKINS_BUTTON)
                    time.sleep(1.0)
                    self.shot("shop_open")
                    self.click(*COIN_TAB)
                    time.sleep(0.6)
                    self.shot("coin_tab")
                    self.click(*RANDOM_BUTTON)
                    time.sleep(1.5)
                    self.shot("drawing")
                    time.sleep(8.5)  # at most 39 flashes 0.2 s apart
                    self.shot("skin_won")
                    self.click(*SHOP_CLOSE)
                    time.sleep(1.0)
                    self.click(*PLAY_BUTTON)
                elif index >= 2:
                    time.sleep(3.0)  # the level's fade-in
                    self.shot("level_in_skin")
                    level_seen = True
                    break
        finally:
            self.stop()
        ok = level_seen and len(self.shots) == 5 and all(p.exists() for p in self.shots)
        print("shop_in_window: " + ("done" if ok else "the level never came up after the shop"))
        return 0 if ok else 1


def main():
    parser = window_parser(__doc__, "/tmp/shots/shop", ":95", 90.0)
    parser.add_argument("--gold", type=int, default=20000, help="coins to start with")
    run_tool("shop_in_window", parser, ShopRun)


if __name__ == "__main__":
    main()
