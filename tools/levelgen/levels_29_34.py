"""Levels 29 to 34 (see levels.py for how a level is written and checked)."""
from common import Level, save
from script import Script

# A low hump 3 wide and 0.5 high: at each end of a freezing pool, level with its ice.
HUMP = [(0, 0.5), (1.5, 0), (3, 0.5)]


def level29():
    """The chain gate: a lever turns the mirror into the aimed beam; the beam off the mirror
    lights the lamp the chain's weight rests on, the lamp slides aside, the chain unwinds down
    into the beam, and the beam on the chain sinks the gate before the doors."""
    m = Level(40, theme=2)
    m.frame()
    m.solid("lever ledge", 1, 10.4, 3.5, 1.6)
    m.chars(fire_x=8, ice_x=9.5)
    m.hint("Turn the mirror: the chain in the beam opens the gate", 5, 12, 7)
    # The mirror hangs 0.6 below the beam's line: upright it takes the beam, lying flat (the
    # lever's start) the beam passes over it to the right wall.
    mirror = m.mirror("mirror", 14, 3.6, angle=90.0)
    m.lever("mirror lever", 2.2, 10.4, mirror=mirror)
    m.solid("chain beam", 23, 0.4, 2, 0.6)
    m.chain("chain", 24, 1.0, length=1.0, shortens=False, head=True)
    stop = m.receiver("chain stop", 24, 2.0)
    m.receiver("lamp", 38.6, 7.0)
    gate, _, _ = m.gate("chain gate", 30, 12, w=0.5, h=4.0, rise=-4.0)
    m.aimed_beam("beam", 1.6, 3.0, aim=(14, 3.0), after_mirror=(38.6, 7.0),
                 gates=[None, (stop, (24, 2.0), (25.6, 2.0)), (gate, (30, 10), (30, 14))])
    m.pool("Water", "water", 13, 12, 2.5)
    m.pool("Lava", "lava", 19, 12, 2.5)
    m.coins([13.8, 14.6], 9.6)
    m.coins([20, 20.8], 9.6)
    m.checkpoint(25, 12)
    m.letter(27.5, 11.2)
    m.key(True, 32, 12)
    m.key(False, 33.5, 12)
    m.door(False, 35.5, 12)
    m.door(True, 38.2, 12)

    s = Script("level 29: fire jumps onto the ledge behind the start and pushes the lever over; "
               "the mirror turns into the beam, the chain comes down into it and the gate "
               "sinks; fire jumps the water to his door; swap; ice jumps the lava to hers")
    s.walk(-5.2, jumps=[1.0])  # fire 8 -> the lever on the ledge, jumping at 7
    s.wait(660)                # the mirror turns, the chain unwinds, the gate sinks
    s.walk(37.5, jumps=[7.7])  # fire -> 38.2 (by the wall), jumping the water at 10.5
    s.wait(10)
    s.swap()
    s.walk(28.0, jumps=[7.0])  # ice 9.5 -> her door at 35.5, jumping the lava at 16.5
    save(m, s, 29)


def level30():
    """Down and up: the ice girl waits on the right platform of a counterweight lift while the
    fire boy pushes the box onto the left one, which sinks him into the saw corridor and lifts
    her to her ledge. Up there she pushes the ledge's box onto the red button and stands on the
    violet one: each group opens its own gate of his corridor."""
    m = Level(46, theme=2, height=20)
    m.solid("upper floor", 0, 12, 22, 8)
    m.solid("left wall", 0, 0, 1, 12)
    m.solid("mid floor", 25, 12, 3.5, 1)
    # a kerb over the left platform's far end: the box pushed onto the platform stops on it,
    # clear of the mid floor's corner (a box resting on that corner would hold the platform
    # up); it hangs just above the platform, which never rises above the floor
    m.solid("box kerb", 24.85, 11.7, 0.45, 0.27)
    m.solid("lift rest", 28.5, 12.3, 3, 0.7)
    m.solid("high ledge", 31.5, 7, 13.5, 6)
    # the corridor, with a hole where the fire boy pushes the box off the lowered platform
    m.solid("corridor floor", 22, 17.3, 3.4, 2.7)
    m.solid("box hole", 25.4, 18.3, 1.2, 1.7)
    m.solid("corridor floor 2", 26.6, 17.3, 19.4, 2.7)
    m.solid("right wall", 45, 0, 1, 17.3)
    m.chars(fire_x=3, ice_x=7)
    m.add("Elements", "Box", "box", 4.5, 11, 1, 1)
    # Both platforms start level with the floor: the left one over the pit down to the
    # corridor, the right one resting on its block beside the high ledge (5 units up).
    m.elevator("lift", 23.5, 30, 12, 3, w=3.0)
    m.coins([21.5, 23.5, 25.5], 9.6)
    m.letter(10, 11.2)
    # the ledge: her door, a box to push onto the red button by the wall, the violet button
    m.hint("Violet buttons work apart from red ones", 32, 7, 4)
    m.add("Elements", "Box", "ledge box", 33.5, 6, 1, 1)
    red = m.gate("red gate", 33, 17.3, w=0.5, h=4.3, rise=-4.3)
    violet = m.gate("violet gate", 36.5, 17.3, w=0.5, h=4.3, rise=-4.3)
    m.button("violet button", 37, 7, violet, quiet=True)
    m.button("red button", 44.5, 7, red)  # where the box stops against the wall
    m.key(False, 35.5, 7)
    m.door(False, 32.6, 7)
    # the corridor: two saws going up and down, the gates between them
    m.checkpoint(27.5, 17.3, who="fire")
    m.saw(29, 13.7, 29, 16.6, speed=2, name="first saw")
    m.saw(40, 13.7, 40, 16.6, speed=2, name="second saw")
    m.key(True, 34.8, 17.3)
    m.coins([31, 38.5], 16.4)
    m.door(True, 44.2, 17.3)

    s = Script("level 30: ice jumps over the left platform onto the right one; swap; fire "
               "pushes the box onto the left platform and sinks with it, lifting her; swap; "
               "she pushes the ledge box onto the red button and steps back onto the violet one; "
               "swap; fire runs the corridor between the saws; swap; ice to her door")
    s.swap()
    s.walk(23, jumps=[12.5])   # ice 7 -> 30, jumping the left platform at 19.5
    s.wait(20)
    s.swap()
    s.walk(PUSH30)             # fire 3 -> the box onto the left platform
    s.wait(60)                 # the box comes to rest against the kerb
    s.walk(2.0)                # he steps on after it: down they go
    s.wait(240)
    s.swap()
    s.walk(14)                 # ice 30 -> the box over the violet button onto the red one
    s.walk(-6.7)               # back onto the violet button at 37
    s.wait(30)
    s.swap()
    s.walk(-1.5)               # fire into the corridor's left wall: a known start
    s.wait(SAW30[0] - 15)
    s.walk(8.6)                # fire 22.4 -> 31, the box into the hole, under the first saw
    s.wait(SAW30[1])
    s.walk(15.2)               # -> 44.2 (by the wall), through both gates, under the second saw
    s.wait(10)
    s.swap()
    s.walk(-4.4)               # ice -> her door
    save(m, s, 30)


PUSH30 = 20.2
SAW30 = (156, 78)  # waits before each saw: the middle of the safe windows (about 1.2 s wide)


def level31():
    """A breather: the ice girl wades the water and, walking on, pushes the mirror handle that
    tilts the reflecting beam down onto it; the water freezes, the fire boy crosses the ice,
    and springs throw both up to the ledge with the doors."""
    m = Level(40, theme=3, fire=False)
    m.frame()
    m.solid("door ledge", 31.5, 7.8, 7.5, 4.2)
    m.chars(fire_x=3.5, ice_x=5)
    m.hint("Tilt the mirror: the beam freezes the water", 1, 12, 8.5)
    # The water is too wide to jump; a low hump at each end is level with the ice it
    # freezes into (the slab stands as high as the pool), so the ice is walked on and off.
    m.ground("left hump", 11.5, 11.5, 3, 0.5, sprite=m.sprite, polygon=HUMP)
    m.ground("right hump", 21.5, 11.5, 3, 0.5, sprite=m.sprite, polygon=HUMP)
    m.freezing_pool("water", 13, 12, 10)
    # The beam crosses the room above the start onto the mirror over the water: upright the
    # mirror sends it back, tilted 45 degrees (the knob pushed 0.75 or more to the right) down.
    mirror = m.mirror("mirror", 18, 4, length=1.6)
    m.reflect_beam("beam", 1.6, 4, angle=0.0)
    m.coins([15, 21], 10.8)
    m.checkpoint(25.5, 12)
    m.mirror_handle("mirror handle", 27.5, 12, mirror, angle=60.0)
    m.spring(30.5, 12)
    m.coins([30.5], 8.5)
    m.letter(32.2, 7.0)
    m.key(True, 33, 7.8)
    m.key(False, 34, 7.8)
    m.door(True, 35.5, 7.8)
    m.door(False, 38.2, 7.8)

    s = Script("level 31: ice wades the water and walks on into the mirror handle; the "
               "beam tilts down and freezes the water; she springs up to the ledge and her "
               "door; swap; fire crosses the ice, springs up and walks to his door", fire=False)
    s.walk(ICE31)              # ice 5 -> the knob, the spring, the ledge, her door by the wall
    s.wait(20)
    s.swap()
    s.walk(FIRE31)             # fire 3.5 -> over the ice, the spring, the ledge, his door at 35.5
    save(m, s, 31)


FIRE31, ICE31 = 35.5, 35.0


def level32():
    """The turning mirror: the fire boy stands on the turning button until the beam, sweeping
    round off the mirror, lights the receiver high on the right and goes on into the open sky
    (the receiver stays lit); its gate opens. Beyond it a timer button holds the last gate
    open for a run."""
    m = Level(40, theme=3)
    m.frame()
    m.chars(fire_x=4.5, ice_x=11.5)
    # The beam runs along the top of the room onto the mirror. Each second on the button turns
    # the mirror 50 degrees and the beam 100: from the left wall down over the floor, right,
    # then up across the receiver; after it the sky. Step off within about 1.5 s of the lamp
    # lighting up.
    mirror = m.mirror("mirror", 14, 4, length=1.6)
    m.beam("beam", 1.6, 4, angle=0.0)
    m.turn_button("mirror button", 7.5, 12, mirror)
    m.solid("lamp bracket", 19.7, 2.3, 0.6, 0.3)
    gate = m.gate("lamp gate", 24, 12)
    m.receiver("lamp", 20, 2, gate[0], (24, 10.5), (24, 7.5))
    m.pool("Water", "water", 15, 12, 2)
    m.coins([15.5, 16.5], 9.8)
    m.letter(19, 11.2)
    m.key(False, 21.3, 12)
    m.key(True, 22.5, 12)  # past where his jump over the water lands
    m.checkpoint(26.5, 12)
    timed = m.gate("timed gate", 33, 12)
    m.timer_button("timer button", 28.5, 12, timed, hold=2.0)
    m.coins([31], 11.2)
    m.door(True, 35.5, 12)
    m.door(False, 38.2, 12)

    s = Script("level 32: fire stands on the turning button until the beam has lit the lamp "
               "and gone up; swap; ice through the lamp's gate, waits on the timer button for "
               "the last gate and runs to her door; swap; fire the same way, jumping the water")
    s.walk(3.0)                # fire 4.5 -> the turning button at 7.5
    s.wait(TURN32)             # the beam sweeps round onto the lamp, then up into the sky
    s.walk(1.5)                # off the button: the mirror stays where it is
    s.swap()
    s.wait(60)                 # the lamp's gate slides open
    s.walk(17.0)               # ice 11.5 -> the timer button at 28.5
    s.wait(210)                # the timed gate opens all the way
    s.walk(10.5)               # -> her door by the wall, through the timed gate
    s.wait(10)
    s.swap()
    s.walk(19.5, jumps=[3.5])  # fire 9 -> the timer button, jumping the water at 12.5
    s.wait(210)
    s.walk(7.0)                # -> his door at 35.5
    save(m, s, 32)


TURN32 = 150  # on the button: the lamp lights after 1.8 s, the beam leaves the sky at 3.2 s


def level33():
    """Bombs, a rock and an updraft: the fire boy pushes a crate into the bomb in the low
    tunnel and on, walks under the rock so that it falls against the high ledge, pushes the
    crate against it for a stair, sends the ledge's crate into its bomb, and the updraft lifts
    both to the shelf with the doors."""
    m = Level(44, theme=3)
    m.frame()
    m.chars(fire_x=4.5, ice_x=3)
    m.add("Elements", "Box", "crate", 6, 10.9, 1.5, 1.1)
    # the tunnel: too low to jump the bomb in it
    m.solid("tunnel roof", 9.5, 8.5, 5, 1.5)
    m.bomb(12, 12, name="tunnel bomb")
    m.coins([10.5, 13.5], 11.2)
    # the rock hangs by the ledge (4.1 high): fallen, it is the stair's upper step, the crate
    # the lower one
    m.solid("rock hook", 19.8, 1.7, 1.6, 0.4)
    # it hangs a little clear of the ledge's wall, so that it falls without scraping it
    m.falling_rock(ROCK33, 3.3, 14.5, 12, trigger_w=2, delay=1.5, size=2.4)
    m.solid("ledge", 21.8, 7.9, 21.2, 4.1)
    m.checkpoint(23, 7.9)
    m.add("Elements", "Box", "ledge crate", 24.5, 6.8, 1.5, 1.1)
    m.key(True, 27, 7.9)
    m.key(False, 28, 7.9)
    m.bomb(30, 7.9, name="ledge bomb")
    m.letter(31, 7.1)
    # the updraft beside the shelf: at its top a character steps off onto the shelf
    m.updraft(32, 7.9, w=2, h=6)
    m.solid("shelf", 34, 3.9, 9, 4)
    m.coins([36], 3.1)
    m.door(True, 38, 3.9)
    m.door(False, 42.2, 3.9)

    s = Script("level 33: fire pushes the crate into the tunnel's bomb and on, into the "
               "rock's trigger; the rock falls by the ledge; he pushes the crate against it "
               "and climbs, pushes the ledge crate into the ledge's bomb, rides the updraft "
               "onto the shelf to his door; swap; ice the same way")
    s.walk(5.5)                # fire 4.5 -> the crate into the bomb
    s.wait(90)                 # the blast, then the bomb is gone
    s.walk(BOMB33)             # the crate through the tunnel, the fire into the trigger
    s.wait(330)                # the rock shakes and falls
    s.walk(STAIR33)            # the crate against the rock
    climb33(s)                 # up the crate, the rock, onto the ledge
    s.walk(LEDGE33)            # the ledge crate into the ledge's bomb
    s.wait(90)
    s.walk(UP33)               # into the updraft, up, onto the shelf to the wall
    s.walk(-4.6)               # back to his door at 38
    s.wait(10)
    s.swap()
    s.walk(ICE33[0])           # ice 3 -> the crate
    climb33(s)
    s.walk(ICE33[1])           # along the ledge, the updraft, the shelf, her door
    save(m, s, 33)


ROCK33 = 20.45
BOMB33, STAIR33, LEDGE33, UP33 = 5.0, 3.0, 3.0, 27.0
ICE33 = (13.0, 32.0)


def climb33(s):
    """From the floor against the crate up the stair of crate and rock onto the ledge."""
    for _ in range(3):
        s.jump(delay=1).move(STEP33)
        s.wait(15)


STEP33 = 40


def level34():
    """Fire, ice and snow: the fire boy tilts the reflecting red beam down onto the snow wall
    by the doors; it melts into a column of water only the ice girl crosses. Beyond it she
    holds a button that drops the crate out of the snowman's lane on the high shelf; his next
    snowball sets off the bomb that stops the blue beam, and the beam freezes the pool for the
    fire boy."""
    m = Level(40, theme=3)
    m.frame()
    m.chars(fire_x=3, ice_x=9)
    red_mirror = m.mirror("red mirror", 27.75, 4, length=1.6)
    m.reflect_beam("red beam", 1.6, 4, angle=0.0, color="red")
    m.mirror_handle("mirror handle", 6.5, 12, red_mirror, angle=60.0)
    # the pool, with a hump at each end level with the ice it freezes into
    m.ground("left hump", 9.5, 11.5, 3, 0.5, sprite=m.sprite, polygon=HUMP)
    m.ground("right hump", 19.5, 11.5, 3, 0.5, sprite=m.sprite, polygon=HUMP)
    m.freezing_pool("water", 11, 12, 10)
    m.coins([13, 19], 10.8)
    # the blue beam comes down onto the pool past the bomb on its bracket
    m.single_beam("blue beam", 16, 1.0, aim=(16, 11.8))
    m.bomb(16, 6.3, blast=1.0, name="beam bomb")
    m.key(True, 22.6, 12)
    m.door(True, 23.8, 12)
    m.door(False, 25.3, 12)
    m.melting_snow("snow wall", 27, 12, 1.5, 3)
    # the snowman's shelf over the far end: the crate in his lane stands on a trap the
    # button below slides away
    m.solid("snowman shelf", 30.7, 6.5, 8.3, 0.5)
    m.solid("shelf start", 28.9, 6.5, 0.6, 0.5)
    trap = m.sliding_gate("trap", 30.1, 6.75, 1.2, 0.5, dy=1.5)
    m.add("Elements", "Box", "crate", 29.6, 5.5, 1, 1)
    m.snow_thrower("snowman", 37.5, 6.5, speed=-4.0)
    m.key(False, 30, 12)
    m.button("trap button", 33, 12, trap)
    m.letter(35, 11.2)
    m.checkpoint(31.5, 12, who="ice")

    s = Script("level 34: fire pushes the handle and the red beam melts the snow wall; swap; "
               "ice wades the pool and the melt and stands on the button: the crate drops out "
               "of the snowman's lane, his snowball sets off the bomb under the blue beam, the "
               "pool freezes; she walks back to her door; swap; fire crosses the ice", fire=True)
    s.walk(5.0)                # fire 3 -> the knob pushed to the right
    s.swap()
    s.walk(PUSH34)             # ice 9 -> the pool, the melt, the button at 33
    s.wait(WAIT34)             # the crate drops; a snowball flies to the bomb
    s.walk(-7.7)               # back to her door through the melt
    s.wait(60)
    s.swap()
    s.walk(16.5)               # fire 8 -> over the ice to his door
    save(m, s, 34)


PUSH34, WAIT34 = 24.0, 360


# level number -> the function that writes it
LEVELS = {29: level29, 30: level30, 31: level31, 32: level32, 33: level33,
          34: level34}
