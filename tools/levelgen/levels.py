"""Writes the shipped levels: content/levels/level_NNN.tmj and their solutions.

    python3 tools/levelgen/levels.py [N ...]

Each level is a function that lays out its map (common.Level) and the moves that solve it
(script.Script: walks, jumps, swaps and waits, turned into an input script). Regenerate, then
check with `frostfire replay --level N --input content/levels/solutions/level_NNN.json --json`
and the shipped-levels test. A map edited in Tiled by hand is no longer what this writes: keep
one or the other as the source of a level.
"""
import sys

import common
import levels_11_16
import levels_17_22
import levels_23_28
import levels_29_34
import levels_35_40
from common import Level, save
from script import Script

def level1():
    """Tutorial: fire right to its key, swap, ice left over a low step to hers, both doors."""
    m = Level(36, theme=0, fire=True, tutorial=True)
    m.frame()
    # Low steps at both ends (1 unit high).
    m.solid("right step", 24, 11, 11, 1)
    m.solid("left step", 1, 11, 11, 1)
    m.chars(fire_x=18.5, ice_x=17)
    m.key(True, 21.5, 12)
    m.key(False, 5.5, 11)
    m.door(True, 34.2, 11)
    m.door(False, 1.8, 11)
    m.letter(20, 11.2)
    m.letter(7.5, 10.2)
    m.coins([22.5, 23.2], 11.2)
    m.coins([27, 27.7], 9.6)
    save(m, s1(), 1)


def s1():
    s = Script("level 1: fire takes its key, swap, ice jumps the step to her key and door, "
               "swap, fire jumps its step to its door")
    s.walk(4.0)                   # fire 18.5 -> 22.5: letter, key
    s.wait(20)
    s.swap()
    s.jump(delay=30).walk(-15.7)  # ice 17 -> her door by the left wall, jumping the step at ~14
    s.wait(30)
    s.swap()
    s.jump(delay=5).walk(12.2)    # fire 22.5 -> his door by the right wall, over the step
    return s


def level2():
    """Pools: water kills the fire boy, lava kills the ice girl; each wades its own."""
    m = Level(38, theme=0)
    m.frame()
    m.chars(fire_x=4.5, ice_x=3)
    m.hint("Water kills fire, lava kills ice", 1, 12, 8.5)
    # A pet that follows whichever character is played, waiting by the fire boy's shoulder.
    m.pickup("Pet", "pet", 3.8, 10.9, pet=2)
    m.pool("Water", "water", 10, 12, 3)
    m.pool("Lava", "lava", 18, 12, 3)
    m.pickup("Heart", "heart", 15.5, 11.2)
    m.letter(14.5, 11.2)
    m.letter(22.5, 11.2)
    m.coins([11, 11.7, 12.4], 9.8)
    m.coins([18.8, 19.5, 20.2], 9.8)
    m.key(True, 24, 12)
    m.key(False, 26, 12)
    m.door(False, 30.5, 12)
    m.door(True, 36.2, 12)

    s = Script("level 2: fire jumps the water and wades the lava to the far door; "
               "swap; ice wades the water and jumps the lava to hers")
    s.walk(32.2, jumps=[3.2])   # fire 4.5 -> 36.2 (by the wall), jumping at 7.7
    s.wait(20)
    s.swap()
    s.walk(27.5, jumps=[12.8])  # ice 3 -> 30.5, jumping at 15.8
    save(m, s, 2)


def level3():
    """Rescue: tar both must jump, a ledge with both keys, pools, the cage at the end."""
    m = Level(41, theme=0)
    m.frame()
    m.chars(fire_x=4.5, ice_x=3)
    m.pool("Black", "tar", 8, 12, 2.5)
    m.solid("ledge", 16, 10.75, 10, 1.25)
    m.key(True, 22, 10.75)
    m.key(False, 24, 10.75)
    m.letter(12, 10.5)
    m.letter(20, 9.5)
    m.coins([9, 9.7], 9.6)
    m.pool("Water", "water", 28, 12, 2.5)
    m.pool("Lava", "lava", 32.5, 12, 2)
    m.coins([28.8, 29.5], 10.2)
    m.cage(37.5, 12, skin=1)

    s = Script("level 3: fire over the tar onto the ledge (both keys lie there), over the "
               "water to the cage; swap; ice the same way, jumping the lava")
    s.walk(34, jumps=[2, 10.5, 20])   # fire 4.5 -> 38.5: jumps at 6.5, 15, 24.5
    s.wait(20)
    s.swap()
    s.walk(34.5, jumps=[3.5, 12, 27.5])  # ice 3 -> 37.5 (beside the fire): jumps at 6.5, 15, 30.5
    save(m, s, 3)


def level4():
    """Snow: no jumping from it, so jump before it; a snowy run-up to a tar pit."""
    m = Level(40, theme=1)
    m.solid("floor", 0, 12, 10, 2)
    m.snow("snow", 10, 12, 4, 2)
    m.solid("upper floor", 14, 11, 8, 3)
    m.snow("upper snow", 22, 11, 3, 3)
    m.solid("pit bottom", 25, 13, 2, 1)
    m.pool("Black", "tar pit", 25, 13, 2, depth=0.5)
    m.solid("far floor", 27, 11, 13, 3)
    m.solid("left wall", 0, 0, 1, 12)
    m.solid("right wall", 39, 0, 1, 11)
    m.chars(fire_x=4.5, ice_x=3)
    m.hint("You can't jump from snow", 1, 12, 9)
    m.checkpoint(18.5, 11)
    m.key(True, 16.5, 11)
    m.key(False, 20, 11)
    m.letter(12, 10)
    m.letter(26, 9.2)
    m.coins([24.5, 25.5, 26.5, 27.5], 8.6)
    m.pickup("Magnet", "magnet", 30, 10.2)
    m.coins([33, 33.7, 34.4], 10.2)
    m.door(False, 32, 11)
    m.door(True, 38.2, 11)

    s = Script("level 4: fire jumps over the snow onto the step, then over the snowy run-up "
               "and the tar pit, to the far door; swap; ice the same way to hers")
    s.walk(34.2, jumps=[4.5, 16.5])  # fire 4.5 -> 38.2 (by the wall): jumps at 9, 21
    s.wait(20)
    s.swap()
    s.walk(29, jumps=[6, 18])        # ice 3 -> 32: jumps at 9, 21
    save(m, s, 4)


def level5():
    """A box to push against the high ledge, to climb it."""
    m = Level(44, theme=1)
    m.frame()
    m.solid("nook shelf", 1, 10.5, 2.5, 1.5)
    m.pickup("Heart", "paid heart", 2.2, 9.7, isAds=True)
    m.chars(fire_x=5.5, ice_x=4.3)
    m.hint("Push the box to climb up", 3.5, 12, 11)
    m.add("Elements", "Box", "box", 9, 11, 1.5, 1)
    m.solid("high ledge", 16, 9.4, 27, 2.6)
    m.letter(12, 11.2)
    m.letter(16.8, 7.6)
    m.pool("Water", "water", 22.5, 9.4, 2)
    m.coins([22.8, 23.5, 24.2], 7.4)
    m.key(True, 28.5, 9.4)
    m.pool("Lava", "lava", 30.5, 9.4, 2)
    m.key(False, 36, 9.4)
    m.door(False, 38, 9.4)
    m.door(True, 42.2, 9.4)

    s = Script("level 5: fire pushes the box to the ledge, climbs box and ledge, jumps the "
               "water, wades the lava; swap; ice climbs the same way and jumps the lava")
    # fire 5.5 -> box at the wall (about frame 100), onto the box, onto the ledge, over the
    # water (22.5), to its door
    s.jump(delay=110).jump(delay=190).jump(delay=265)
    s.move(476)
    s.wait(20)
    s.swap()
    # ice 4.3 -> against the box (14.2), onto the box, onto the ledge, over the lava (30.5)
    s.jump(delay=100).jump(delay=180).jump(delay=326)
    s.move(424)
    save(m, s, 5)


def level6():
    """A moving platform to ride over a tar pit; the keys hang above the pit."""
    m = Level(40, theme=2)
    m.solid("floor", 0, 12, 11, 2)
    m.solid("pit bottom", 11, 13.5, 10, 0.5)
    m.pool("Black", "tar pit", 11, 13.5, 10, depth=0.5)
    m.solid("far floor", 21, 12, 19, 2)
    m.solid("left wall", 0, 0, 1, 12)
    m.solid("right wall", 39, 0, 1, 12)
    m.chars(fire_x=4.5, ice_x=3)
    m.checkpoint(8, 12)
    # Starts at the far stop and comes to the near one first (5.8 s each way).
    m.platform("raft", 18, 12, 3, 0.5, p1=(19.5, 12.25), p2=(12.5, 12.25), speed=1.2)
    m.key(True, 15, 12)
    m.key(False, 17, 12)
    m.letter(16, 11.0)
    m.letter(31, 11.2)
    m.coins([13, 14, 18, 19], 10.2)
    m.pool("Lava", "lava", 24, 12, 2)
    m.pool("Water", "water", 28, 12, 2)
    m.coins([28.3, 29, 29.7], 9.8)
    m.door(False, 33, 12)
    m.door(True, 38.2, 12)

    s = Script("level 6: fire waits at the pit, rides the platform over the tar (its key "
               "hangs on the way), jumps the water to the far door; swap; ice rides the "
               "platform's next trip and jumps the lava")
    s.walk(5.8)           # fire 4.5 -> 10.3, at the edge
    s.wait(340 - s.t)     # the platform reaches the near stop at frame 350
    s.walk(1.5)           # onto it
    s.wait(710 - s.t)     # carried to the far stop (frame 700)
    s.walk(19.9, jumps=[6.5])  # fire ~18.8 -> 38.2 (by the wall), jumping at ~25.3
    s.wait(10)
    s.swap()
    s.walk(7.3)           # ice 3 -> 10.3
    s.wait(1040 - s.t)    # the platform is back at the near stop at frame 1050
    s.walk(1.5)
    s.wait(1410 - s.t)    # at the far stop at frame 1400
    s.walk(14.5, jumps=[1.0])  # ice ~18.8 -> 33, jumping at ~19.8 over the lava (24)
    save(m, s, 6)


def level7():
    """Two lanes: the fire boy above, the ice girl below, each past the other's pools."""
    m = Level(40, theme=2, fire=False)
    m.frame()
    m.solid("upper lane", 1, 7.5, 29, 0.5)
    m.chars(fire_x=3, ice_x=3, fire_y=7.5, ice_y=12)
    m.pickup("Magnet", "paid magnet", 1.6, 11.2, isAds=True)
    # upper lane (fire)
    m.pool("Water", "upper water", 8, 7.5, 2.5)
    m.checkpoint(12, 7.5, who="fire")
    m.pool("Lava", "upper lava", 14, 7.5, 6)
    m.key(True, 17, 7.5)
    m.pool("Water", "upper water 2", 23, 7.5, 2.5)
    m.letter(12.5, 6.5)
    m.coins([23.5, 24.2, 24.9], 5.2)
    # lower lane (ice)
    m.pool("Lava", "lower lava", 7, 12, 2.5)
    m.checkpoint(11.5, 12, who="ice")
    m.pool("Water", "lower water", 13, 12, 8)
    m.key(False, 17, 12)
    m.pool("Lava", "lower lava 2", 24, 12, 2.5)
    m.letter(22, 11.2)
    m.coins([7.5, 8.2, 8.9], 9.6)
    m.door(True, 34, 12)
    m.door(False, 38.2, 12)

    s = Script("level 7: ice first along the lower lane, swimming the water and jumping the "
               "lava, to the far door; swap; fire along the upper lane, jumping the water "
               "and wading the lava, drops at its end and walks to its door", fire=False)
    s.walk(35.7, jumps=[2.5, 19.5])  # ice 3 -> 38.2 (by the wall): jumps at 5.5, 22.5
    s.wait(10)
    s.swap()
    s.walk(27.5, jumps=[3.5, 18.5])  # fire 3 -> 30.5 past the lane's end: jumps at 6.5, 21.5
    s.wait(60)                       # falls to the floor
    s.walk(3.2)                      # to its door at 34
    save(m, s, 7)


def level8():
    """An elevator over a tar shaft up to a high ledge, then a snow patch to jump over."""
    m = Level(40, theme=2)
    m.solid("floor", 0, 12, 17, 2)
    m.solid("shaft bottom", 17, 13.5, 2.5, 0.5)
    m.pool("Black", "tar shaft", 17, 13.5, 2.5, depth=0.5)
    m.solid("high ledge", 19.5, 8, 20.5, 6)
    m.solid("ledge top", 19.5, 7.5, 5.5, 0.5)
    m.snow("ledge snow", 25, 7.5, 2.5, 0.5)
    m.solid("ledge step", 27.5, 6.5, 12.5, 1.5)
    # A shelf off the way, by the elevator's left side: ride up and step left onto it for the
    # pair in skin 12 to try on. Its underside is a full jump above the floor, and the pair
    # stands at its far end, below the HUD's key slots at the opening camera.
    m.solid("try-on shelf", 12, 7.9, 5, 0.4)
    m.pickup("TryOnSkin", "try-on pair", 13.2, 7.18, skinIndex=12)
    m.solid("left wall", 0, 0, 1, 12)
    m.solid("right wall", 39, 0, 1, 6.5)
    m.chars(fire_x=3.5, ice_x=2)
    m.pool("Water", "water", 9.5, 12, 2)
    m.checkpoint(14, 12)
    # Starts at the top, half a unit above the ledge, and comes down first to 0.4 below the
    # floor (about 2.7 s each way).
    m.platform("elevator", 17, 7, 2.5, 0.5, p1=(18.25, 7.25), p2=(18.25, 12.65), speed=2.0)
    m.letter(13, 11.2)
    m.letter(26.2, 5.2)
    m.coins([9.9, 10.5, 11.1], 9.8)
    m.coins([25.3, 27.1, 27.8], 5.2)
    m.key(True, 30.5, 6.5)
    m.key(False, 32.5, 6.5)
    m.door(False, 34.5, 6.5)
    m.door(True, 38.2, 6.5)

    s = Script("level 8: fire jumps the water, rides the elevator up, jumps over the snow "
               "onto the step, to the far door; swap; ice wades the water and does the same")
    s.walk(12, jumps=[3.5])      # fire 3.5 -> 15.5, jumping at 7
    s.wait(E8[0] - s.t)
    s.walk(2.5)                  # onto the elevator at the bottom
    s.wait(E8[1] - s.t)          # up
    s.walk(20.7, jumps=[5.5])    # fire 18 -> 38.2 (by the wall), jumping at 23.5
    s.wait(10)
    s.swap()
    s.walk(13.5)                 # ice 2 -> 15.5
    s.wait(E8[2] - s.t)
    s.walk(2.5)
    s.wait(E8[3] - s.t)
    s.walk(16.5, jumps=[5.5])    # ice 18 -> 34.5, jumping at 23.5
    save(m, s, 8)


E8 = (147, 318, 795, 966)


def level9():
    """Two lanes again: the fire boy pushes the box off the end of his lane, and it lands
    below as the step both need to climb the high ledge with the doors. The ice girl is the one
    played at the start: the camera is on her, so that the lower lane's start is clear of the
    on-screen move buttons (with the camera on the fire boy's upper lane she starts under
    them)."""
    m = Level(48, theme=3, fire=False)
    m.frame()
    m.solid("upper lane", 1, 7.5, 27, 0.5)
    m.solid("high ledge", 35, 9.4, 12, 2.6)
    m.pickup("Heart", "paid heart", 1.8, 11.2, isAds=True)
    m.chars(fire_x=4, ice_x=3, fire_y=7.5, ice_y=12)
    if Level.VARIANT == "ice":   # where the fire boy's push leaves it
        m.add("Elements", "Box", "box", 33.5, 11, 1.5, 1)
    else:
        m.add("Elements", "Box", "box", 7, 6.5, 1.5, 1)
    # upper lane (fire)
    m.checkpoint(11, 7.5, who="fire")
    m.pool("Lava", "upper lava", 14, 7.5, 5)
    m.key(True, 23, 7.5)  # at 21 it lies under the view button while the camera is on the ice
    m.letter(16.5, 6.5)
    # lower lane (ice)
    m.pool("Lava", "lower lava", 8, 12, 2.5)
    m.checkpoint(12.5, 12, who="ice")
    m.pool("Water", "lower water", 15, 12, 5)
    m.key(False, 22, 12)
    m.letter(26, 11.2)
    m.coins([8.5, 9.2, 9.9], 9.6)
    m.coins([36, 36.7, 37.4], 8.4)
    m.door(False, 40, 9.4)
    m.door(True, 46.2, 9.4)

    s = Script("level 9: swap to fire, who pushes the box along the upper lane and off its "
               "end, drops, climbs box and ledge to the far door; swap; ice along the lower "
               "lane, jumping the lava and swimming, climbs the box to her door", fire=False)
    s.swap()
    # fire 4 -> pushes the box off the lane's end at 28; both fall, the box against the
    # ledge's wall (33.5 - 35), the fire just left of it (about frame 320); onto the box,
    # onto the ledge, to its door at 46.2
    s.jump(delay=335).jump(delay=415)
    s.move(554)
    s.wait(20)
    s.swap()
    # ice 3 -> 33.2 against the box (jumping the lava at 6), onto the box, onto the ledge, to
    # her door at 40
    s.jump(delay=30).jump(delay=310).jump(delay=395)
    s.move(465)
    save(m, s, 9)


def level10():
    """Finale: a snowy run-up to a tar pit, a checkpoint, the elevator over a tar shaft, and
    both pools on the high ledge."""
    m = Level(48, theme=3)
    m.solid("floor", 0, 12, 12.5, 2)
    m.snow("snow", 12.5, 12, 2.5, 2)
    m.solid("pit bottom", 15, 13.5, 2, 0.5)
    m.pool("Black", "tar pit", 15, 13.5, 2, depth=0.5)
    m.solid("mid floor", 17, 12, 7, 2)
    m.solid("shaft bottom", 24, 13.5, 2.5, 0.5)
    m.pool("Black", "tar shaft", 24, 13.5, 2.5, depth=0.5)
    m.solid("high ledge", 26.5, 7.5, 21.5, 6.5)
    m.solid("left wall", 0, 0, 1, 12)
    m.solid("right wall", 47, 0, 1, 7.5)
    m.pickup("Magnet", "paid magnet", 1.6, 11.2, isAds=True)
    m.chars(fire_x=4.5, ice_x=3)
    m.letter(14, 9.8)
    m.coins([15.5, 16.2], 9.6)
    m.checkpoint(19.5, 12)
    m.pickup("Heart", "heart", 21.5, 11.2)
    # Starts at the bottom, 0.4 below the floor, and goes up first (about 2.7 s each way).
    m.platform("elevator", 24, 12.4, 2.5, 0.5, p1=(25.25, 12.65), p2=(25.25, 7.25), speed=2.0)
    m.pool("Lava", "lava", 32, 7.5, 2)
    m.key(True, 33, 7.5)
    m.letter(36, 6.0)
    m.pool("Water", "water", 37, 7.5, 2)
    m.coins([37.3, 38, 38.7], 5.3)
    m.key(False, 40.5, 7.5)
    m.door(False, 43, 7.5)
    m.door(True, 46.2, 7.5)

    s = Script("level 10: fire jumps over the snow and the tar pit, rides the elevator up, "
               "wades the lava, jumps the water to the far door; swap; ice the same way, "
               "jumping the lava and wading the water")
    s.walk(18, jumps=[6.8])     # fire 4.5 -> 22.5, jumping at 11.3
    s.wait(E1 - s.t)
    s.walk(2.5)                 # onto the elevator at the bottom
    s.wait(E2 - s.t)            # at the top
    s.walk(21.7, jumps=[9.5])   # fire 25 -> 46.2 (by the wall), jumping at 34.5
    s.wait(10)
    s.swap()
    s.walk(19.5, jumps=[8.3])   # ice 3 -> 22.5, jumping at 11.3
    s.wait(E3 - s.t)
    s.walk(2.5)
    s.wait(E4 - s.t)
    s.walk(18, jumps=[5.2])     # ice 25 -> 43, jumping at 30.2
    save(m, s, 10)


E1, E2, E3, E4 = 306, 485, 962, 1141


LEVELS = {1: level1, 2: level2, 3: level3, 4: level4, 5: level5, 6: level6, 7: level7,
          8: level8, 9: level9, 10: level10}
for block in (levels_11_16, levels_17_22, levels_23_28, levels_29_34, levels_35_40):
    LEVELS.update(block.LEVELS)

if __name__ == "__main__":
    common.DOORS_READY = "--nodoors" not in sys.argv
    common.PICKUPS_READY = "--nopickups" not in sys.argv
    for v in ("fire", "ice"):
        if "--" + v in sys.argv:
            Level.VARIANT = v
    for n in [int(a) for a in sys.argv[1:] if not a.startswith("--")] or LEVELS:
        LEVELS[n]()
