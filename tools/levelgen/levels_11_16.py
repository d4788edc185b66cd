"""Levels 11 to 16 (see levels.py for how a level is written and checked)."""
from common import Level, save
from script import Script

SPRING = 11.0  # a spring's jumpHeight here: it throws a character about 6.5 units up


def level11():
    """Buttons: the doors stand by the start, the keys far beyond a gate that is open only while
    someone stands on a button. The fire boy holds the one behind the start while the ice girl
    goes out; she holds the one at the far wall while he goes out for his key and back; he holds
    his again while she comes back."""
    m = Level(64, theme=1)
    m.frame()
    m.chars(fire_x=12, ice_x=13.5)
    m.hint("Stand on a button to open the gate", 10, 12, 6)
    m.door(True, 6, 12)
    gate = m.gate("gate", 22, 12, w=0.5, h=4.5)
    m.button("near button", 9, 12, gate)
    m.door(False, 16.5, 12)
    m.letter(19, 11.2)
    m.checkpoint(24, 12)
    m.pool("Black", "tar", 27, 12, 2.5)
    m.coins([28, 28.7], 9.8)
    m.letter(35, 11.2)
    m.pool("Water", "water", 38, 12, 2.5)
    m.coins([39.2], 9.8)
    m.pool("Lava", "lava", 47, 12, 2)
    m.coins([48], 9.8)
    m.key(True, 52, 12)
    m.key(False, 54, 12)
    m.button("far button", 62, 12, gate)

    s = Script("level 11: fire steps back onto the near button; swap; ice goes out through the "
               "gate for her key, to the far button; swap; fire goes out for his key and back to "
               "the near button; swap; ice comes back to her door; swap; fire to his")
    s.walk(-3)                          # fire 12 -> the near button at 9
    s.wait(60)                          # the gate rises
    s.swap()
    s.walk(48.5, jumps=[11.5, 31])      # ice 13.5 -> 62: jumps the tar at 25, the lava at 44.5
    s.wait(20)
    s.swap()
    s.walk(48, jumps=[16, 26.5])        # fire 9 -> 57: jumps the tar at 25, the water at 35.5
    s.wait(20)
    s.walk(-48, jumps=[14, 25])         # back to 9: jumps the water at 43, the tar at 32
    s.wait(20)
    s.swap()
    s.walk(-45.5, jumps=[10.5, 30])     # ice 62 -> 16.5: jumps the lava at 51.5, the tar at 32
    s.wait(20)
    s.swap()
    s.walk(-3)                          # fire 9 -> 6
    save(m, s, 11)


def level12():
    """Springs and planks: the doors stand on a high ledge over the start. Along the floor, past
    the pools, a spring throws each character up through a plank; from the plank a jump takes
    it onto the ledge and back over the start to the doors."""
    m = Level(48, theme=1)
    m.frame()
    m.chars(fire_x=4.5, ice_x=3)
    m.hint("Bounce on the spring, up through the plank", 1, 12, 8)
    m.solid("high ledge", 8, 6, 25, 0.8)
    m.pool("Water", "water", 20, 12, 2.5)
    m.coins([21, 21.8], 9.8)
    m.letter(25, 11.2)
    m.pool("Lava", "lava", 28, 12, 2)
    m.checkpoint(33, 12)
    m.spring(38, 12, jump=SPRING)
    m.one_way(33.5, 7.5, 6.5)
    m.coins([36], 6.8)
    m.key(True, 30, 6)
    m.key(False, 27, 6)
    m.coins([21, 20.3], 5.2)
    m.letter(18.5, 5.2)
    m.door(True, 11, 6)
    m.door(False, 14.5, 6)  # clear of the skip button at the opening camera

    s = Script("level 12: fire jumps the water, hops onto the spring, lands on the plank, jumps "
               "onto the high ledge and walks back over the start to his door; swap; ice the "
               "same way, wading the water and jumping the lava")
    for who_x, jumps, door in ((4.5, [13], 11), (3, [22.5], 14.5)):
        s.walk(36.6 - who_x, jumps=jumps)  # to the spring: fire jumps the water at 17.5,
        s.jump().walk(1.4)                 # ice the lava at 25.5; a hop onto the spring
        s.wait(200)                        # thrown up through the plank, down onto it
        s.walk(-(38 - door), jumps=[1.5])  # a running jump from the plank onto the ledge
        s.wait(20)
        if door == 11:
            s.swap()
    save(m, s, 12)


def level13():
    """A box on a button: the button lies at the bottom of a hole before the gate, and the gate
    stays open only while something is on it. The box stands behind the start: the fire boy
    jumps back over it and pushes it into the hole, where it holds the gate open and fills the
    hole for both to cross."""
    m = Level(63, theme=1)
    m.solid("floor", 0, 12, 16, 2)
    m.solid("hole bottom", 16, 13, 1.4, 1)
    m.solid("far floor", 17.4, 12, 45.6, 2)
    m.solid("left wall", 0, 0, 1, 12)
    m.solid("right wall", 62, 0, 1, 12)
    m.chars(fire_x=9, ice_x=10.5)
    m.add("Elements", "Box", "box", 5.5, 11, 1, 1)
    m.coins([12.3, 13], 11.2)
    gate = m.gate("gate", 23, 12, w=0.5, h=4.5)
    m.button("button", 16.7, 13, gate)
    m.letter(19.3, 11.2)
    m.checkpoint(26, 12)
    m.key(True, 27, 12)
    m.pool("Black", "tar", 30, 12, 2.5)
    m.coins([31, 31.8], 9.8)
    m.letter(35, 11.2)
    m.pool("Water", "water", 39.5, 12, 2.5)
    m.pool("Lava", "lava", 45.5, 12, 2)
    m.solid("step", 55, 10.8, 7, 1.2)
    m.door(True, 57.5, 10.8)
    m.key(False, 59, 10.8)
    m.door(False, 61.2, 10.8)

    s = Script("level 13: ice jumps the hole and waits by the gate; swap; fire jumps back over "
               "the box and pushes it into the hole onto the button; the gate opens; swap; ice "
               "jumps the tar, wades the water, jumps the lava and onto the step to her door; swap; "
               "fire jumps the tar and the water and onto the step to his")
    s.swap()
    s.walk(10, jumps=[3])                  # ice 10.5 -> 20.5 over the hole
    s.wait(20)
    s.swap()
    s.walk(-7.5, jumps=[1])                # fire 9 -> behind the box
    s.wait(30)
    s.walk(17)                             # pushes it into the hole (slower), to 16.2
    s.wait(240)                            # the gate rises
    s.swap()
    s.walk(40.7, jumps=[7.5, 22.5, 32.5])  # ice 20.5 -> 61.2: jumps at 28, 43, 53
    s.wait(20)
    s.swap()
    s.walk(41.3, jumps=[11.8, 20.8, 36.8])  # fire 16.2 -> 57.5: jumps at 28, 37, 53
    save(m, s, 13)


def level14():
    """Saws: a saw going up and down over the way, passed while it is up; a row of spikes,
    crossed after the last has struck; then a spring beside the high ledge with the doors."""
    m = Level(50, theme=1)
    m.frame()
    m.chars(fire_x=4.5, ice_x=3)
    m.hint("Saws and spikes kill: pass when they are away", 1, 12, 8)
    m.saw(13, 11.4, 13, 7.4, start=(13, 11.4), speed=3)
    m.letter(10, 11.2)
    m.checkpoint(17, 12)
    m.key(True, 18.5, 12)
    m.key(False, 19.5, 12)
    m.spike_row(22, 12, 3)
    m.coins([23, 24], 11.2)
    m.checkpoint(28, 12)
    m.solid("high ledge", 31, 7.5, 14, 0.8)
    m.spring(46.5, 12, jump=SPRING)
    m.letter(38, 6.7)
    m.coins([42.5, 41.8], 6.8)
    m.door(True, 36, 7.5)
    m.door(False, 39.5, 7.5)

    s = Script("level 14: fire walks under the saw while it is up, crosses the spikes after "
               "they struck, hops onto the spring by the wall and steers onto the high ledge, "
               "to his door; swap; ice the same way to hers")
    for start, door in ((4.5, 36), (3, 39.5)):
        s.walk(10.5 - start)          # before the saw
        s.wait(saw_clear14(s.t) - s.t)
        s.walk(9.5)                   # under it while it is up, to 20
        s.wait(spikes_past14(s.t) - s.t)
        s.walk(25.9)                  # behind the spikes, under the ledge to 45.9
        s.jump().walk(0.6)            # onto the spring
        s.wait(18)
        s.walk(-(46.5 - door))        # up past the ledge's end, steering onto it
        s.wait(20)
        if start == 4.5:
            s.swap()
    save(m, s, 14)


def saw_clear14(t):
    """The first frame from t to walk from 10.5 under the saw at x 13: up and down in 160
    frames, it is above a character's head from frame 30 to 130 of its round, and the walk is
    under it from 16 to 34 frames after setting off; at 55 that leaves half a second either
    way."""
    period, clear = 160, 55
    return t + (clear - (t - 1)) % period


def spikes_past14(t):
    """The first frame from t for a walk from 20 to follow the spikes' round (every 252
    frames from frame 120, a spike every 12 frames, each up for about 30) safely behind."""
    first, period = 240, 252
    return t + (first - t) % period


def level15():
    """Rescue: a lever slides the gate open. It stands on a plank over a spring, leaning the
    way the characters walk, so it is pushed over only by walking back into it from the
    plank; beyond the gate a second spring throws them onto the ledge with the cage."""
    m = Level(56, theme=1)
    m.frame()
    m.chars(fire_x=4.5, ice_x=3)
    m.hint("Push the lever over to open the gate", 1, 12, 7)
    m.pool("Black", "tar", 8.5, 12, 2)
    m.coins([9.2, 9.9], 9.8)
    m.one_way(14, 7.5, 6)
    m.spring(18, 12, jump=SPRING)
    gate = m.gate("gate", 24, 12, w=0.5, h=4.5)
    m.lever("lever", 14.8, 7.5, gate=gate)
    m.coins([16.5], 6.8)
    m.letter(22, 11.2)
    m.checkpoint(27, 12)
    m.key(True, 26, 12)
    m.pool("Water", "water", 30, 12, 2.5)
    m.coins([31.2], 9.8)
    m.key(False, 34, 12)
    m.spring(37, 12, jump=SPRING)
    m.solid("high ledge", 38, 8, 17, 4)
    m.letter(36, 11.2)
    m.coins([41.5], 7.2)
    m.cage(50, 8, skin=3)

    s = Script("level 15: fire jumps the tar, hops onto the spring, lands on the plank and "
               "walks back into the lever: the gate opens; he drops off the plank, goes through, "
               "jumps the water, springs onto the ledge to the cage; swap; ice the same way past "
               "the open gate, wading the water, to the cage beside him")
    s.walk(12.5, jumps=[1.5])      # fire 4.5 -> 17, jumping the tar at 6
    s.jump().walk(1)               # onto the spring
    s.wait(200)                    # thrown up through the plank, down onto it
    s.walk(-3)                     # into the lever: pushed over, the gate slides up
    s.wait(180)
    s.walk(21.3, jumps=[12.5])     # off the plank, through the gate, over the water to 36.3
    s.jump().walk(0.7)             # onto the spring, against the ledge's wall
    s.wait(65)                     # thrown up
    s.walk(15.5)                   # thrown up past the ledge's wall, onto it to 50.6
    s.wait(20)
    s.swap()
    s.walk(33.3, jumps=[3, 12.5])  # ice 3 -> 36.3: jumps the tar at 6 and the spring at 15.5
    s.jump().walk(0.7)
    s.wait(65)
    s.walk(14.0)                   # onto the ledge, to 49.2 beside him
    save(m, s, 15)


def level16():
    """Rolling crates: a character walking on top of one sends it the other way. The crate
    stands between the start and the gate, its button behind the start by the wall: the
    characters jump over it and push it back onto the button, where it holds the gate open;
    beyond, the pools and tar before the doors."""
    m = Level(65, theme=1)
    m.frame()
    m.chars(fire_x=3.5, ice_x=5)
    m.hint("Push a crate, or walk on it to roll it back", 1, 12, 7)
    m.button("button", 2, 12, m.gate("gate", 15, 12, w=0.5, h=4.5))
    m.rolling_box(9, 12, 1.2, name="crate")
    m.coins([11, 11.7], 11.2)
    m.letter(18, 11.2)
    m.checkpoint(20, 12)
    m.key(True, 33, 12)
    m.pool("Water", "water", 37, 12, 2.5)
    m.coins([38.2], 9.8)
    m.pool("Lava", "lava", 44, 12, 2)
    m.coins([44.8], 9.8)
    m.letter(47, 11.2)
    m.checkpoint(50.5, 12)
    m.pool("Black", "tar", 53, 12, 2)
    m.coins([54], 9.8)
    m.door(True, 59, 12)
    m.key(False, 61, 12)
    m.door(False, 63.2, 12)

    s = Script("level 16: ice jumps over the crate to the gate; swap; fire jumps over it too and "
               "pushes it back onto the button by the wall; the gate opens; swap; ice wades the "
               "water, jumps the lava and the tar to her door; swap; fire jumps the water and the "
               "tar to his")
    s.swap()
    s.walk(9.2, jumps=[1.5])       # ice 5 -> 14.2, over the crate
    s.wait(30)
    s.swap()
    s.walk(3)                      # fire 3.5 -> 6.5
    s.jump().walk(5.5)             # over the crate to 12
    s.wait(20)
    s.walk(-11)                    # back, pushing it (slower) against the wall, onto the button
    s.wait(120)                    # the gate rises
    s.swap()
    s.walk(49, jumps=[27.3, 36.8])    # ice 14.2 -> 63.2, jumping the lava at 41.5, the tar at 51
    s.wait(20)
    s.swap()
    s.walk(56.5, jumps=[32, 48])      # fire 2.5 -> 59, jumping the water at 34.5, the tar at 50.5
    save(m, s, 16)


LEVELS = {11: level11, 12: level12, 13: level13, 14: level14, 15: level15, 16: level16}
