"""Levels 23 to 28 (see levels.py for how a level is written and checked).

The Volcano levels of the middle of the campaign: the falling rock, the creatures and the
blade, a mirror thrown by a lever, the turning wheel with the chain bridge and the windmill,
the snow thrower with the vanishing ice, and the bombs with the dropping creature."""
from common import Level, save
from script import Script

VOLCANO = 2


def walls(m, left_top=0.0, right_top=0.0, floor_y=12.0):
    """The walls at both ends, from the map's top down to right_top / left_top (their floors)."""
    m.solid("left wall", 0, 0, 1, left_top or floor_y)
    m.solid("right wall", m.width - 1, 0, 1, right_top or floor_y)


def climb(s):
    """From 3 units before the fallen rock: onto the rock, onto the ledge, and land."""
    s.jump(delay=2).walk(3.0)
    s.wait(70)
    s.jump(delay=2).walk(2.0)
    s.wait(50)


def level23():
    """The box dropped onto the button behind the start holds the gate open for both; past it
    a rock is shaken down at the foot of a high ledge and becomes the step up."""
    m = Level(48, theme=VOLCANO)
    # A slot by the wall behind the start with the button at its bottom: the box drops into
    # it, pressed down on the button, and lies flush with the floor.
    m.solid("slot bottom", 0, 13.35, 6.2, 0.65)
    m.solid("floor", 6.2, 12, 41.8, 2)
    m.solid("ledge", 25.8, 9, 21.2, 3)
    m.solid("left wall", 0, 0, 5, 13.35)
    m.solid("right wall", 47, 0, 1, 9)
    m.chars(fire_x=11.5, ice_x=13)
    m.add("Elements", "Box", "box", 7.2, 11, 1, 1)
    gate = m.gate("gate", 16, 12, w=0.5, h=3.5)
    m.button("gate button", 5.6, 13.35, gate)
    m.letter(15, 11.2)
    m.checkpoint(18.5, 12)
    # The rock hangs under a shelf of rock over the ledge's foot; the zone before it drops it.
    m.solid("rock shelf", 23.5, 4.4, 3, 0.6)
    m.falling_rock(24.9, 5.8, 22, 12, trigger_w=2, delay=2.0, size=1.6)
    m.hint("A fallen rock is a step: let it drop, then climb", 19.5, 12, 4.5)
    m.coins([24.9, 25.6], 8.6)
    m.pool("Lava", "lava", 30, 9, 2.2)
    m.key(True, 33.2, 9)
    m.pool("Water", "water", 35.5, 9, 2.2)
    m.coins([35.9, 36.6, 37.3], 6.8)
    m.key(False, 39.5, 9)
    m.letter(41, 8.2)
    m.door(True, 42.5, 9)
    m.door(False, 46.2, 9)

    s = Script("level 23: fire pushes the box into the slot onto the button (the gate opens); "
               "swap; ice walks through the gate into the rock's zone, waits for the rock, "
               "climbs it and the ledge, jumps the lava and swims the water to her door; swap; "
               "fire walks over the box, climbs the rock and the ledge, wades the lava and "
               "jumps the water to his")
    s.walk(-5.8)                  # fire 11.5 -> pushes the box off the floor's edge into the slot
    s.wait(40)
    s.swap()
    s.wait(150)                   # the gate slides up
    s.walk(8.5)                   # ice 13 -> 21.5, through the gate into the zone
    s.wait(160)                   # the rock shakes and falls
    climb(s)
    s.walk(21.0, jumps=[1.5])     # to her door by the wall, jumping the lava
    s.wait(20)
    s.swap()
    s.walk(15.2)                  # fire 6.3 -> 21.5, over the box
    climb(s)
    s.walk(16.5, jumps=[7.2])     # to his door, jumping the water
    save(m, s, 23)




def level24():
    """Breather: the creatures, each met alone with its sign: a spider to pass while it
    climbs, a crawler to jump, a raft over a tar pit, a turning blade to run past."""
    m = Level(46, theme=VOLCANO)
    m.solid("floor", 0, 12, 23, 2)
    m.solid("pit bottom", 23, 13.5, 10, 0.5)
    m.pool("Black", "tar pit", 23, 13.5, 10, depth=0.5)
    m.solid("far floor", 33, 12, 13, 2)
    walls(m)
    m.chars(fire_x=4.5, ice_x=3)
    m.solid("spider's beam", 8.8, 5.8, 2.4, 0.5)
    m.spider(10, 6.9, 11.0)
    m.hint("Pass under the spider while it climbs", 6, 12, 3)
    m.letter(11.5, 11.2)
    m.patrol_enemy(15, 20, 12, speed=1.2, name="crawler")
    m.hint("Jump over the crawler", 12, 12, 2.5)
    m.coins([17, 17.7, 18.4], 9.6)
    m.checkpoint(21.5, 12)
    # The raft waits at the far side first, then comes over (4.7 s each way).
    m.carrier("raft", 30, 12, 3, p1=(31.5, 12.2), p2=(24.5, 12.2), speed=1.5)
    m.coins([27, 28], 10.6)
    m.key(True, 34.5, 12)
    m.key(False, 35.5, 12)
    m.blade(38.5, 9.0, arm=1.6, z=2, name="turning blade")
    m.hint("Run past the blade while it is up", 33.5, 12, 1.5)
    m.letter(41, 11.2)
    m.door(False, 42, 12)
    m.door(True, 44.2, 12)

    s = Script("level 24: fire passes under the climbing spider, jumps the crawler, rides the "
               "raft over the tar, runs past the blade while it is up to his door; swap; ice "
               "the same way to hers")
    s.walk(9.0)                   # fire 4.5 -> 13.5, under the spider on its way up
    s.walk(8.5, jumps=[0.3])      # a running jump over the crawler's whole walk, to 22
    s.wait(R24[0] - s.t)
    s.walk(2.5)                   # onto the raft at the near stop
    s.wait(R24[1] - s.t)
    s.walk(4.0)                   # off at the far stop, to 35.5 (both keys)
    s.wait(B24[0] - s.t)
    s.walk(8.7)                   # past the blade to his door by the wall
    s.wait(20)
    s.swap()
    s.wait(S24 - s.t)
    s.walk(10.5)                  # ice 3 -> 13.5
    s.walk(8.5, jumps=[0.3])
    s.wait(R24[2] - s.t)
    s.walk(2.5)
    s.wait(R24[3] - s.t)
    s.walk(4.0)
    s.wait(B24[1] - s.t)
    s.walk(6.5)                   # to her door
    save(m, s, 24)


# Frames (measured with the replay): stepping onto the raft at its near stop and off at the far
# one, the fire boy's trip then the ice girl's; setting off past the blade just after its arm
# has swung up (fire, ice); the ice girl setting off so as to pass under the spider at the top.
R24 = (262, 562, 1382, 1682)
B24 = (735, 1815)
S24 = 914

def level25():
    """Rescue: the fire boy cannot cross a wide pool; the ice girl swims it, passes the cage
    and jumps the lever by the far wall, then pushes it over from the wall's side, which turns
    the mirror so that the blue beam falls on the water and freezes it for him. Both bring
    their keys to the cage holding the pair in skin 4 (a character reaching the cage with its
    key counts for the rest of the run)."""
    m = Level(42, theme=VOLCANO, fire=False)
    m.frame()
    m.chars(fire_x=3, ice_x=4.5)
    m.pool("Lava", "lava", 8.5, 12, 2)
    m.coins([9, 9.7], 9.8)
    m.checkpoint(13, 12)
    # Past the landing of the jump over the lava: a key in a jump's arc may be missed.
    m.key(False, 15, 12)
    m.freezing_pool("wide pool", 16, 12, 9)
    m.letter(20.5, 11.2)
    # The beam comes down to the mirror at 45 degrees: lying flat (the lever leaning right)
    # the mirror sends it up and away; stood upright (the lever pushed over to the left) it
    # sends it down onto the pool.
    m.beam("blue beam", 24, 3, angle=-45)
    mirror = m.mirror("mirror", 28, 7, angle=90)
    m.key(True, 27.2, 12)
    m.letter(29.5, 11.2)
    m.pool("Water", "water", 31, 12, 2)
    m.coins([31.3, 32, 32.7], 9.8)
    m.cage(35.5, 12, skin=4)
    # The lever leans towards the wall behind it: the ice girl jumps it into the gap and
    # pushes it over from there. The fire boy never has to pass it.
    m.lever("mirror lever", 39, 12, mirror=mirror)

    s = Script("level 25: ice jumps the lava, takes her key, swims the wide pool and the "
               "water, passes the cage and jumps the lever into the gap by the wall; she walks "
               "back into the lever and pushes it over: the mirror stands up and the beam "
               "freezes the pool; swap; fire wades the lava, walks over the ice, takes his "
               "key and jumps the water into the cage", fire=False)
    s.walk(I25_WALL, jumps=[1.1, I25_JUMP])  # ice 4.5 -> the wall, jumping the lava and lever
    s.wait(20)
    s.move(I25_PUSH, -1.0)        # from the wall into the lever: it tips over to the left
    s.wait(200)                   # the mirror stands up and the beam freezes the pool
    s.swap()
    s.walk(F25_CAGE, jumps=[F25_ICE, F25_JUMP])  # fire 3 -> the cage, onto the ice, over water
    save(m, s, 25)


# In units of running from each start: the ice girl's walk into the far wall and where in it
# she jumps the lever (a take-off from about x 33.5 to 37.3 clears it), the frames
# she pushes from the wall (12 to 40 all tip it and leave her by the wall), and the fire boy's
# walk into the cage, where he jumps onto the ice and where over the water (after his key).
I25_WALL, I25_JUMP = 42.0, 31.0
I25_PUSH = 25
F25_CAGE, F25_ICE, F25_JUMP = 33.5, 11.0, 25.3


def level26():
    """A chain bridge over a tar pit, the turning wheel up to a high ledge, and on the ledge a
    free windmill that the characters turn by leaning on its blades to pass."""
    # One unit taller than the usual room: the pit under the bridge is deep enough for the
    # bridge to sag above the tar.
    m = Level(48, theme=VOLCANO, height=15)
    m.solid("floor", 0, 12, 8, 3)
    m.solid("pit bottom", 8, 14.6, 9, 0.4)
    m.pool("Black", "tar pit", 8, 14.6, 9, depth=0.5)
    m.solid("mid floor", 17, 12, 13, 3)
    m.solid("step", 20, 10.5, 3, 1.5)
    m.solid("high ledge", 29.8, 6, 18.2, 9)
    m.solid("left wall", 0, 0, 1, 12)
    m.solid("right wall", 47, 0, 1, 6)
    m.chars(fire_x=4.5, ice_x=3)
    m.hint("The bridge sways, but it holds", 1, 12, 6.5)
    m.chain_bridge(8, 12, 9)
    m.coins([11.5, 12.5, 13.5], 10.6)
    m.letter(18, 11.2)
    m.checkpoint(21.5, 10.5)
    # The wheel turns clockwise: a seat comes down past the step's end, goes up on the left
    # and over the top, where it passes close to the ledge's edge.
    m.turning_wheel(26, 8.5, radius=2.5, speed=30, clockwise=True)
    m.hint("Ride the wheel up, jump off at the top", 20, 10.5, 3)
    m.coins([25.4, 26.6], 3.8)
    m.key(True, 35, 6)
    m.key(False, 36, 6)
    m.windmill(39.5, 4.25, blade=1.5, spin=0)
    m.hint("Lean on the blades to turn the windmill", 36.5, 6, 1.5)
    m.letter(42, 5.2)
    m.door(False, 43.5, 6)
    m.door(True, 46.2, 6)

    s = Script("level 26: fire crosses the swaying bridge, climbs the step, jumps onto a seat "
               "of the wheel as it comes down past the step, rides it up and jumps off "
               "onto the high ledge, takes his key, leans through the windmill to his door; "
               "swap; ice the same way to hers")
    s.walk(14.5)                  # fire 4.5 -> 18.5 or so, over the bridge (it slows him)
    s.wait(10)
    s.walk(3.5, jumps=[0.2])      # up the step to 22
    s.wait(W26[0] - s.t)
    s.jump(delay=2).walk(2.8)     # onto the seat going down past the step
    s.wait(W26[1] - s.t)
    s.jump(delay=2).walk(5.0)     # off the seat on its way up, onto the ledge
    s.wait(20)
    s.walk(19.0)                  # keys, the windmill, to his door by the wall
    s.wait(20)
    s.swap()
    s.walk(16)                    # ice 3 -> 18.5 or so
    s.wait(10)
    s.walk(3.5, jumps=[0.2])
    s.wait(W26[2] - s.t)
    s.jump(delay=2).walk(2.8)
    s.wait(W26[3] - s.t)
    s.jump(delay=2).walk(5.0)
    s.wait(20)
    s.walk(L26_ICE)               # to her door
    save(m, s, 26)


# Frames (a seat passes the step's end every 3 s): jumping onto a seat as it comes down past
# the step, and off it as it climbs the wheel's left side, before the top (fire, then ice): a
# rider slips back on a seat now and then, most as it swings over the top, so a long ride can
# drop him off its back edge. And the ice girl's walk from where she lands to her door.
W26 = (205, 480, 1105, 1380)
L26_ICE = 14.75

def level27():
    """A timer button right of the start holds a far gate open for a while after a character
    steps off it; the snowman behind the start throws a snowball at it every 5 s, which
    starts its time again, so that the gate stays open for both, once nobody stands in the
    snowballs' way. Between button and gate, vanishing ice over a tar pit: land on it and
    jump on before it fades."""
    m = Level(50, theme=VOLCANO)
    # The snowman stands half a unit lower than the floor, so that its snowballs skim the
    # floor into the button.
    m.solid("snowman's dip", 0, 12.5, 3, 1.5)
    m.solid("floor", 3, 12, 11, 2)
    m.solid("pit bottom", 14, 13.5, 12, 0.5)
    m.pool("Black", "tar pit", 14, 13.5, 12, depth=0.5)
    m.solid("far floor", 26, 12, 24, 2)
    walls(m)
    m.snow_thrower("snowman", 2, 12.5, speed=8)
    m.chars(fire_x=3.8, ice_x=5)
    # Above the snowballs' line (a snowball breaks on the sign's zone), low enough for the
    # characters below to walk into it.
    m.hint("Stay out of the snowman's aim: its snowballs press the button", 3.5, 10.8, 6, h=2.5)
    gate = m.gate("gate", 40, 12, w=0.5, h=3.5, rise=1.7)
    m.timer_button("timer button", 8, 12, gate, hold=5.5)
    m.letter(11, 11.2)
    m.hint("The ice fades under your feet: keep going", 11.5, 12, 2.5)
    m.vanishing_ice("ice ledge 1", 17, 11.6, 2)
    m.vanishing_ice("ice ledge 2", 21, 11.6, 3)
    m.coins([18, 20, 22.5], 9.0)
    m.checkpoint(28, 12)
    m.letter(35, 11.2)
    m.key(False, 43, 12)
    m.key(True, 43.8, 12)
    m.door(True, 45.5, 12)
    m.door(False, 48.2, 12)

    s = Script("level 27: swap to ice, who walks out of the snowballs' line to the tar; swap; "
               "fire stands on the timer button until the far gate is up; swap; ice jumps the "
               "tar by the vanishing ice, runs through the gate to her door; swap; fire steps "
               "off: the snowballs keep the gate open while he jumps the tar the same way and "
               "runs through it to his")
    s.swap()
    s.walk(8.4)                   # ice 5 -> 13.4, over the button
    s.wait(10)
    s.swap()
    s.walk(4.2)                   # fire 3.8 -> the button at 8
    s.wait(130)                   # the gate rises
    s.swap()
    # ice: a running jump onto the second ledge, on at once over the rest of the tar, through
    # the gate to her door by the wall
    s.walk(35.5, jumps=[0.1, 8.6])
    s.wait(20)
    s.swap()
    s.wait(800 - s.t)             # the ledge she stood on comes back
    s.walk(5.6)                   # fire 8 -> 13.6
    s.walk(L27_FIRE, jumps=[0.1, 8.6])  # over the tar the same way, to his door
    save(m, s, 27)


L27_FIRE = 31.9  # the fire boy's run from the tar's edge to his door (not by a wall)

def level28():
    """Breather: a bomb at the bottom of a shaft blocks the low tunnel beyond it; the rolling
    crate behind the start, pushed along the shelf and off its end, sets it off. Then a
    conveyor tunnel, a second bomb to jump, a creature that drops behind whoever runs under it,
    a lava fall and a chain bridge."""
    # The ice girl starts, so that the camera opens on her (with the camera on the fire boy's
    # plank she starts under the move buttons).
    m = Level(56, theme=VOLCANO, fire=False)
    # The shaft between the shelf and the tunnel is as narrow as the crate and one crate deep
    # below the tunnel's floor: the crate stays in it, flush with the floor, once it has set
    # the bomb off.
    m.solid("shelf", 1, 9.5, 18.2, 4.5)
    m.solid("shaft floor", 19.2, 13, 1.3, 1)
    m.solid("tunnel roof", 20.5, 0, 9.5, 10.2)
    m.solid("floor", 20.5, 12, 24.5, 2)
    m.solid("pit bottom", 45, 13.5, 4, 0.5)
    m.pool("Black", "tar pit", 45, 13.5, 4, depth=0.5)
    m.solid("far floor", 49, 12, 7, 2)
    m.solid("left wall", 0, 0, 1, 14)
    m.solid("right wall", 55, 0, 1, 12)
    m.rolling_box(8.5, 9.5, 1.0, name="crate")
    # The fire boy starts on a plank over the shelf, out of the crate's way.
    m.one_way(11, 7.6, 4, name="plank")
    m.chars(fire_x=13, ice_x=6.5, fire_y=7.6, ice_y=9.5)
    m.hint("Send the crate down onto the bomb", 5, 9.5, 3)
    m.coins([15.5, 16.3, 17.1], 8.7)
    m.bomb(19.85, 13, name="shaft bomb")
    m.scroller(20.5, 11.6, 9.5, 0.4, look="conveyor", speed=0.8, name="conveyor")
    m.letter(25, 11.2)
    m.checkpoint(31, 12)
    m.bomb(34, 12, name="bomb")
    m.coins([34], 9.6)
    m.dropping_enemy(38, 5, 12, w=2, name="dropper")
    m.hint("Keep running under the creature", 35.5, 12, 1.5)
    m.key(True, 40.5, 12)
    m.key(False, 41.2, 12)
    m.pool("Lava", "lava", 42.5, 12, 1.8)
    m.scroller(42.9, 3, 1.0, 8.6, look="lavafall", speed=1.5, name="lava fall")
    m.chain_bridge(45, 12, 4, link=0.5)
    m.letter(47, 11.2)
    m.door(True, 51.5, 12)
    m.door(False, 54.2, 12)

    s = Script("level 28: ice pushes the crate along the shelf, under the fire "
               "boy's plank, off its end onto the bomb; she drops into the shaft, runs the "
               "tunnel, jumps the second bomb, runs under the dropping creature, jumps the lava "
               "and crosses the bridge to her door; swap; fire the same way, wading the lava",
               fire=False)
    s.walk(P28)                   # ice 6.5 -> pushes the crate off the shelf onto the bomb
    s.wait(180)                   # the crate rolls off, the bomb goes off, the blast is gone
    s.walk(B28_ICE)               # down the shaft, through the tunnel to 30.5
    s.wait(10)
    s.walk(24.0, jumps=[1.5, 11.0])  # over the bomb, under the creature, over lava and pit
    s.wait(20)
    s.swap()
    s.walk(B28_FIRE)              # off the plank, down the shaft, through the tunnel to 30.5
    s.wait(10)
    s.walk(L28_FIRE, jumps=[1.5])  # over the bomb, wading the lava, over the bridge
    save(m, s, 28)


# Walks measured with the replay (the crate and the drop into the shaft slow the characters).
P28 = 11.8
B28_ICE = 15.8
B28_FIRE, L28_FIRE = 20.5, 21.0


# level number -> the function that writes it
LEVELS = {23: level23, 24: level24, 25: level25, 26: level26, 27: level27,
          28: level28}
