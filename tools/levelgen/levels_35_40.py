"""Levels 35 to 40 (see levels.py for how a level is written and checked)."""
from common import Level, save
from script import Script


def level35():
    """Rescue: a counterweight lift up to the cage's ledge. Its weight side hangs high with a
    box on it, held by a latch; the lever under the ledge slides the latch away and the box
    sinks its side, lifting whoever stands on the other platform. The box (mass 5) outweighs
    both characters, so both ride together: the fire boy waits at the lift's far end, the ice
    girl steps on behind him, and he throws the lever beyond the lift and steps back on. A
    lever thrown with nobody on the lift sends it up empty (the level is then played again)."""
    m = Level(44, theme=3)
    m.chars(fire_x=4.5, ice_x=3)
    m.pool("Water", "water", 8.5, 12, 2)
    m.coins([9, 9.7, 10.4], 9.8)
    m.key(False, 13.5, 12)
    m.letter(15, 11.2)
    m.checkpoint(16.5, 12)
    m.key(True, 17.8, 12)
    # The weight side: its platform's top at 8.1 with the box on it, over a latch.
    m.elevator("lift", 19.8, 25.3, 8.1, 3.0, w=2.6, right_y=12.0)
    m.add("Elements", "Box", "weight box", 19.3, 7.1, 1, 1, mass=5.0)
    latch = m.sliding_gate("latch", 19.8, 8.6, 3.0, 0.4, dx=-3.2)
    m.lever("lever", 28.6, 12, gate=(latch[0], latch[2], latch[1]), start="left")
    # The lift's platform rests in a dip of the floor, its top flush with the floor.
    m.solid("floor", 0, 12, 23.9, 2)
    m.solid("lift dip", 23.9, 12.3, 2.8, 1.7)
    m.solid("floor right", 26.7, 12, 17.3, 2)
    m.solid("left wall", 0, 0, 1, 12)
    m.solid("right wall", 43, 0, 1, 8.4)
    # The cage's ledge, 3.6 above the floor, its end a shelf over the lever.
    m.solid("cage ledge", 31, 8.4, 12, 3.6)
    m.solid("ledge shelf", 26.8, 8.4, 4.2, 0.5)
    m.coins([32.5, 33.2], 7.7)
    m.letter(35, 7.7)
    m.cage(39.5, 8.4, skin=6)

    s = Script("level 35: fire jumps the water, takes his key and walks onto the lift; swap; "
               "ice wades the water, takes hers and steps onto the lift behind him; swap; "
               "fire throws the lever beyond the lift and steps back on; the box sinks its "
               "side and both ride up to the cage")
    s.walk(21.6, jumps=[2.5])  # fire 4.5 -> 26.1 at the lift's right end, jumping at 7
    s.wait(20)
    s.swap()
    s.walk(21.6)              # ice 3 -> 24.6 at the lift's left end
    s.wait(20)
    s.swap()
    s.walk(2.8)               # fire through the lever (28.6)
    s.wait(10)
    s.walk(-2.7)              # back onto the lift
    s.wait(LIFT35)            # the latch slides away (3 s), the box sinks its side
    s.walk(14.5)              # fire onto the ledge, to the cage's right half
    s.wait(20)
    s.swap()
    s.walk(14)                # ice to the cage's left half
    save(m, s, 35)


LIFT35 = 300


def level36():
    """Breather: blinking torches the ice girl passes while they are out, a carrier over a tar
    pit (each character rides a trip of its own), a path of vanishing ice over a second pit,
    crossed at a run, then spikes that drop behind whoever runs under them and a row of spikes
    crossed after its last has struck."""
    m = Level(58, theme=3)
    torches_carrier_ice(m)
    m.solid("far floor", 42, 12, 16, 2)
    m.solid("right wall", 57, 0, 1, 12)
    m.coins([37.5], 10.6)
    m.solid("ceiling", 43.5, 6.5, 4, 0.5)
    m.falling_spikes(44.5, 7.0, 12.0, width=1.0, gravity=1.0)
    m.falling_spikes(46.5, 7.0, 12.0, width=1.0, gravity=1.0, name="falling spikes 2")
    m.spike_row(50.5, 12, 1.5)
    m.door(False, 54, 12)
    m.door(True, 56.2, 12)

    s = Script("level 36: fire waits at the pit's edge for the carrier, rides it over the tar, "
               "takes his key, runs over the vanishing ice and under the hanging spikes, waits "
               "for the spike row to strike and follows it to his door; swap; ice waits before "
               "the torches, passes them while they are out, rides the carrier's next trip, "
               "runs over the ice (back by then), past the fallen spikes and behind the spike "
               "row to hers")
    fire_rides36(s)
    s.walk(FIRE36)            # fire off the carrier, over the ice, under the spikes, to 48.3
    spikes36(s)
    s.walk(9)                 # behind the spike row to his door by the wall
    s.wait(10)
    s.swap()
    ice_rides36(s)
    s.walk(ICE36)             # ice off the carrier, over the ice, to 48.3
    spikes36(s)
    to_door_beside(s, 9, 1.6)  # behind the spike row to her door
    save(m, s, 36)


# The walks off the carrier to the stop before the spike row (48.3 or so), and the frame of
# the row's round (3.6 s: its three spikes strike from 2 s into the level, 0.2 s apart) to set
# off from there behind its last spike: measured off the replay, the walk is safe set off from
# frame 150 to 80 of the next round, and this is the middle.
FIRE36, ICE36 = 22.0, 22.0
SPIKES36_ROUND, SPIKES36_PHASE = 216, 8


def spikes36(s):
    """Waits before the spike row for the moment to follow its last spike."""
    until(s, next_phase(s, SPIKES36_ROUND, SPIKES36_PHASE, 20))


def level37():
    """The lever turns a mirror into a beam that goes on to a hanging chain: the chain lit
    opens the gate before a turning wheel, which carries the characters up to the doors'
    ledge, where two path saws rise and fall across the way and a free windmill is leaned
    through to the doors. The lever leans towards the way in: jump over it and push it
    back."""
    m = Level(51, theme=3)
    m.frame()
    m.chars(fire_x=4.5, ice_x=3)
    m.coins([8, 8.7], 11.2)
    # The beam runs high along the room to the mirror; the lever stands it upright in the beam.
    m.solid("chain beam", 13.5, 1.0, 3, 0.5)
    m.chain("chain", 15, 1.5, length=3.0)
    gate = m.gate("gate", 22, 12, w=0.6, h=3.2)
    mir = m.mirror("mirror", 15, 6.0, length=1.6, angle=90.0)
    beam = m.aimed_beam("beam", 1.5, 5.4, aim=(15, 5.4), after_mirror=(15, 3.0))
    add_refs(beam, Rope3=gate[0], posR5=gate[1], posR6=gate[2])
    m.lever("lever", 12, 12, mirror=mir)
    m.letter(17.5, 11.2)
    m.checkpoint(19, 12)
    m.key(True, 24, 12)
    # Turning counter-clockwise: its platforms rise on the side of the doors' ledge.
    m.turning_wheel(27.5, 9.0, radius=3.0, speed=30.0, clockwise=False)
    m.solid("doors ledge", 31.5, 6.0, 18.5, 6.0)
    m.solid("ledge lip", 30.3, 6.0, 1.2, 0.5)
    m.checkpoint(33, 6.0)
    m.key(False, 35.6, 6.0)
    m.path_saw([(37, 5.3), (37, 2.6)], speed=2.0, name="path saw")
    m.path_saw([(40.5, 5.3), (40.5, 2.6)], speed=2.0, delay=0.7, name="path saw 2")
    m.coins([38.7, 39.4], 5.2)
    m.windmill(44.5, 4.25, blade=1.5, spin=0)
    m.door(False, 47.5, 6.0)
    m.door(True, 49.2, 6.0)

    s = Script("level 37: fire jumps over the lever, pushes it back so the mirror stands in "
               "the beam and the chain opens the gate; rides the wheel up, passes the saws to "
               "his door, leaning through the windmill; swap; ice the same way")
    s.walk(13.5, jumps=[5.2])  # fire 4.5 -> 18, over the lever (12)
    s.walk(-6.0)              # back into it: it tips left and the mirror stands up
    s.wait(90)                # the gate slides up
    s.walk(13.5)              # fire to 26.3 before the wheel
    ride37(s)                 # up to the ledge, to about 35
    saws37(s)
    s.walk(FIRE37)            # under the saws, through the windmill to his door by the wall
    s.wait(10)
    s.swap()
    s.walk(17, jumps=[6.2])   # ice 3 -> 20 over the lever, through the open gate
    until(s, next_phase(s, 180, 173))
    s.walk(6.3)               # to 26.3 while the wheel's platforms are clear of the way
    ride37(s)
    saws37(s)
    to_door_beside(s, ICE37, 1.1)  # to her door
    save(m, s, 37)


# The walks from about 35 under the saws and through the windmill (leaning on its blades
# slows a character): the fire boy's into the wall in his door, the ice girl's up to him.
FIRE37, ICE37 = 15.0, 14.0


def level38():
    """Hard: two boxes fill two button pits in turn. The box behind the start, pushed into the
    first pit, holds the first gate open; the one waiting at that gate, pushed on through it
    into the second pit, presses the quiet button that slides a slab out of the aimed beam's
    way, and the beam on its receiver opens the gate before the doors. The first box lies
    behind the fire boy: he jumps back over it to push it."""
    m = Level(46, theme=3)
    pit(m, "button pit", 10, 18)
    m.solid("left wall", 0, 0, 1, 12)
    m.solid("right wall", 45, 0, 1, 12)
    m.add("Elements", "Box", "back box", 3.8, 11, 1, 1)
    m.add("Elements", "Box", "front box", 12.3, 11, 1, 1)
    m.chars(fire_x=7.4, ice_x=17.5)
    m.coins([6, 6.7], 9.8)
    gate1 = m.gate("gate", 14, 12, w=0.6, h=4.5)  # too tall to jump from a box
    m.button("button", 11.0, 13.35, gate1)
    m.checkpoint(16.5, 12)
    beam_gate(m, 18, 31, 33)
    m.key(True, 25, 12)
    m.key(False, 27, 12)
    m.letter(23, 11.2)
    m.coins([36, 36.7], 11.2)
    m.door(True, 40, 12)
    m.door(False, 44.2, 12)

    s = Script("level 38: ice goes on over the second pit to the closed door gate; swap; fire "
               "jumps back over the box behind him and pushes it into the first button's pit: "
               "the gate opens; he pushes the front box through it into the quiet button's "
               "pit: the slab leaves the beam and the receiver lit opens the door gate; swap; ice "
               "to the far door; swap; fire to his")
    s.swap()
    s.walk(13, jumps=[0.3])   # ice 17.5 -> 30.5, over the second pit (18)
    s.wait(20)
    s.swap()
    s.jump(delay=2).walk(-5.6)  # fire 7.4 back over the box behind him
    s.wait(20)
    s.walk(8.2)               # pushes it into the first pit: the gate opens
    s.wait(200)
    s.walk(7)                 # over the pit's gap, pushing the front box through the gate
    s.walk(3)                 # into the second pit
    s.wait(300)               # the slab leaves the beam; the door gate rises
    s.swap()
    s.walk(13.7)              # ice through it to her door by the wall
    s.wait(20)
    s.swap()
    s.walk(22.7)              # fire over the filled pit to his
    save(m, s, 38)


def level39():
    """Breather: a rolling crate pushed against the high wall is the step up to a plank; a
    second plank back to the left, its end against a post, is the run-up for the jump onto the
    shelf at the top, where a spider rises and falls, a creature patrols a conveyor, and a
    blade turns before the doors: wait for it to swing up, then run under it."""
    m = Level(47, theme=3)
    m.frame()
    m.chars(fire_x=4.5, ice_x=3)
    m.rolling_box(7.5, 12, size=1.2)
    m.key(True, 9.5, 12)
    m.key(False, 11.5, 12)
    m.coins([10.5, 11.2], 8.9)
    m.one_way(8.6, 9.8, 4.2)
    m.one_way(4.6, 8.0, 3.5)
    m.solid("plank post", 3.6, 5.5, 1.0, 2.8)
    m.letter(6, 7.3)
    m.solid("upper level", 15, 6.4, 31, 5.6)
    m.solid("upper shelf", 9.2, 6.4, 5.8, 0.5)
    m.checkpoint(16.5, 6.4)
    m.solid("spider beam", 20.5, 0.2, 3, 0.4)
    m.spider(22, 0.9, 5.8)
    m.scroller(25.5, 6.0, 6.5, 0.4, look="conveyor", speed=0.8, name="conveyor")
    m.patrol_enemy(27, 30, 6.4, speed=1.5)
    m.coins([28.2, 28.9], 4.4)
    m.blade(BLADE39, 3.4, arm=1.6, z=2, name="turning blade")
    m.door(False, 41.5, 6.4)
    m.door(True, 45.2, 6.4)

    s = Script("level 39: fire pushes the crate to the wall, climbs crate, plank, the plank "
               "back to the left and the shelf; passes under the spider while it is high, "
               "jumps the patrolling creature, waits for the blade to swing up and runs under "
               "it to his door; swap; ice the same way, the crate still there")
    s.walk(10.5)              # fire 4.5 pushes the crate against the wall (13.8)
    climb39(s)
    s.walk(3.5)               # along the shelf to 16.5
    under_spider39(s)
    s.walk(WALK39, jumps=[9.2])  # under the spider, over the creature, to 34.2 before the blade
    under_blade39(s)
    s.walk(11.5)              # under it to his door by the wall
    s.wait(20)
    s.swap()
    s.walk(10.5)              # ice 3 -> against the crate
    climb39(s)
    s.walk(3.5)
    under_spider39(s)
    s.walk(WALK39, jumps=[9.2])
    under_blade39(s)
    s.walk(ICE39)             # to hers
    save(m, s, 39)


BLADE39 = 37.5
# The blade goes round in 180 frames; setting off from 34.2 at this phase of its round takes a
# character under it while it is up (measured off the replay: the middle of the safe window).
BLADE39_PHASE, ICE39, WALK39 = 15, 7.3, 20.5


def climb39(s):
    """From beside the crate at the wall: onto it, up-left onto the first plank, along it and
    up-left onto the second, then right onto the shelf."""
    s.wait(30)
    s.jump().walk(1.0)        # onto the crate
    s.wait(30)
    s.jump().walk(-1.5)       # up-left onto the first plank
    s.wait(20)
    s.walk(-3.2)              # to its left end
    s.jump().walk(-2.0)       # up-left onto the second
    s.walk(-2.0)              # against the post at its left end
    s.wait(20)
    s.walk(5.0, jumps=[2.0])  # the run-up and the jump right onto the shelf
    s.wait(60)


def under_spider39(s):
    """Waits at 16.5 so as to pass under the spider (at 22) at the top of its run: it goes
    down 4.9 s from the top and back up as long, and is low enough to touch a character from
    3.6 s to 6.2 s of its round (measured off the replay)."""
    until(s, next_phase(s, 588, 588 - 55))


def under_blade39(s):
    """Waits at 34.2, out of the blade's reach, for the moment to run under it."""
    until(s, next_phase(s, 180, BLADE39_PHASE, 20))


def level40():
    """Finale: the block's ideas in a row. Blinking torches and a carrier over tar, vanishing
    ice over a second pit, then a box to push into a button's pit: the quiet button slides a
    slab out of the aimed beam, and the beam on its receiver opens the gate before the doors.
    The box also stood in a low blue beam: pushed away, it lets the beam on to the water
    beyond the pit, which freezes for the fire boy once he steps out of the beam too. A
    creature drops behind whoever runs under it past the gate. The first stretch is level
    36's, the box and beam level 38's second half."""
    m = Level(74, theme=3)
    torches_carrier_ice(m)
    m.solid("far floor", 42, 12, 6, 2)
    m.solid("button pit bottom", 48, 13.35, 1.6, 0.65)
    m.solid("floor past the pit", 49.6, 12, 1.4, 2)
    # The water lies in a dip of the floor, so that its ice is flush with the floor.
    m.solid("dip", 51, 12.5, 9, 1.5)
    m.freezing_pool("water", 51, 12.5, 9)
    m.solid("floor by the doors", 60, 12, 14, 2)
    m.solid("right wall", 73, 0, 1, 12)
    m.checkpoint(43, 12)
    m.add("Elements", "Box", "box", 44.6, 11, 1, 1)
    # Low over the far floor, through the box and over the pit, onto the water at 55.
    m.single_beam("low beam", 44.1, 11.2, aim=(55, 12.0))
    beam_gate(m, 48, 62, 64)
    m.letter(61, 11.2)
    m.dropping_enemy(66.5, 4.5, 12, w=2, name="dropper")
    m.coins([68.5, 69.2], 11.2)
    m.door(False, 70, 12)
    m.door(True, 72.2, 12)

    s = Script("level 40: fire waits for the carrier, rides it over the tar, runs over the "
               "vanishing ice, pushes the box into the button's pit: the slab leaves the beam "
               "and the lit receiver opens the door gate; he steps back out of the low beam, "
               "which freezes the water, then runs over the ice and under the dropping creature "
               "to his door; swap; ice passes the torches while they are out, rides the "
               "carrier, runs over the ice (back by then), over the filled pit and the frozen "
               "water to hers")
    fire_rides36(s)
    s.walk(17.5)              # fire off the carrier, over the ice, to 45 against the box
    s.walk(4.5)               # pushes it into the pit
    s.walk(BACK40)            # back out of the low beam, behind its emitter
    s.wait(300)               # the water freezes; the slab leaves the beam; the gate rises
    s.walk(FIRE40, jumps=[JUMP40])  # over the pit's gap and the ice to his door by the wall
    s.wait(10)
    s.swap()
    ice_rides36(s)
    # ice off the carrier, over the ice and the pit, to her door
    to_door_beside(s, 46.5, 2.1, jumps=[20.0])
    save(m, s, 40)


# The fire boy's walk back from the pit to 43.2, clear of the low beam's housing at 44.1
# (further back is the tar), and his run from there, jumping at 46.2 over the pit's gap.
BACK40, FIRE40, JUMP40 = -4.4, 31.0, 3.0


def to_door_beside(s, dist, back, jumps=()):
    """Walks on `dist` units, more than enough to come up against the other character standing
    in its door by the wall (how far a ride and its step-off carry a character varies with the
    phase the level is played at), then back `back` units into its own door."""
    s.walk(dist, jumps=jumps)
    s.wait(10)
    s.walk(-back)


def beam_gate(m, pit_x, receiver_x, gate_x):
    """A quiet button on the bottom of the button pit at pit_x, sliding a slab up out of an
    aimed beam that runs 6 units above the floor from beside the pit to a receiver at
    receiver_x; the beam on the receiver raises the gate at gate_x."""
    slab = m.sliding_gate("beam slab", pit_x + 4, 6, 0.4, 1.5, dy=-2.0)
    m.button("quiet button", pit_x + 1, 13.35, slab, quiet=True)
    g = m.gate("door gate", gate_x, 12, w=0.6, h=3.2)
    m.aimed_beam("beam", pit_x - 2.5, 6, aim=(receiver_x, 6),
                 gates=[(g[0], (gate_x, 10.4), (gate_x, 7.2))])
    m.receiver("receiver", receiver_x, 6)


def pit(m, name, *xs):
    """The floor with a button pit (1.6 wide, 1.35 deep: a box pushed over it drops in onto
    the button, its top flush with the floor, and a box pushed after it bridges the gap left)
    at each of `xs`."""
    x0 = 0
    for x in xs:
        m.solid("floor", x0, 12, x - x0, 2)
        m.solid(name + " bottom", x, 13.35, 1.6, 0.65)
        x0 = x + 1.6
    m.solid("floor", x0, 12, m.width - x0, 2)


TORCH36 = 2.0
CARRIER36 = 2.5
# The carrier reaches its near stop at frame 211 and every 422 frames after (its far stop 211
# frames later): a character steps on from frame 205; the torches are out for 120 frames every
# 240, from frame 0.
CARRIER36_NEAR, CARRIER36_ROUND = 205, 422


def torches_carrier_ice(m):
    """The start of levels 36 and 40, from the left wall to x 42: two blinking torches, a
    carrier over a tar pit, a floor with both keys, and vanishing ice over a second tar pit."""
    m.solid("floor", 0, 12, 16, 2)
    m.solid("pit bottom", 16, 13.5, 12, 0.5)
    m.pool("Black", "tar pit", 16, 13.5, 12, depth=0.5)
    m.solid("mid floor", 28, 12, 5, 2)
    m.solid("pit 2 bottom", 33, 13.5, 9, 0.5)
    m.pool("Black", "tar pit 2", 33, 13.5, 9, depth=0.5)
    m.solid("left wall", 0, 0, 1, 12)
    m.chars(fire_x=4.5, ice_x=3)
    m.torch(9, 12, time=TORCH36)
    m.torch(11.5, 12, time=TORCH36)
    m.checkpoint(14, 12)
    # Starts at the far stop and comes to the near one first.
    m.carrier("carrier", 24.9, 12.05, 3, p1=(26.4, 12.25), p2=(17.6, 12.25), speed=CARRIER36)
    m.coins([20, 21.5, 23], 11.2)
    m.key(True, 29.5, 12)
    m.key(False, 31.5, 12)
    m.letter(30.5, 10.8)
    m.checkpoint(32, 12)
    for i in range(6):
        m.vanishing_ice("ice path %d" % (i + 1), 33 + 1.5 * i, 12, 1.5, 0.4)


def ride36(s):
    """Onto the carrier at its next near stop from the pit's edge (15), off as it comes to the
    far stop: the walk from its middle reaches its end from 6 frames before the stop (played
    from the level's first frame) to 6 after (played 12 frames later), while it is within 0.3
    of the floor."""
    near = next_phase(s, CARRIER36_ROUND, CARRIER36_NEAR, 8)
    until(s, near - 8)        # onto it as it comes (the walk late by up to 12 frames still lands)
    s.walk(2.5)
    until(s, near + 193)


def fire_rides36(s):
    """The fire boy from the start (4.5) to the pit's edge and over the tar on the carrier."""
    s.walk(10.5)
    ride36(s)


def ice_rides36(s):
    """The ice girl from the start (3) past the torches while they are out, to the pit's edge
    and over the tar on the carrier."""
    s.walk(3.5)
    until(s, next_phase(s, 240, 0))
    s.walk(8.5)
    ride36(s)


def next_phase(s, period, phase, lead=0):
    """The first frame at least `lead` frames from now that is `phase` modulo `period` (a
    period of any length)."""
    t = s.t + lead
    return round(t + (phase - t) % period)


def ride37(s):
    """From 26.3 onto the next wheel platform at the bottom (one passes every 180 frames, the
    first at frame 1), up the ledge's side and onto the ledge as it nears the top (4.5 s
    later), on to about 35."""
    bottom = next_phase(s, 180, 1, 14)
    until(s, bottom - 14)
    s.jump().walk(1.2)
    until(s, bottom + 283)
    s.jump().walk(3.5)
    s.walk(2.3)


def saws37(s):
    """Waits at about 35 (clear of the first saw's reach) for the moment to walk on under the
    two path saws (each up 81 frames after it is down, every 162 frames; the second 42 frames
    later)."""
    until(s, next_phase(s, 162, 81, 22) - 22)


def add_refs(o, **refs):
    """Adds object references to a placed object's properties."""
    o.setdefault("properties", []).extend(
        {"name": k, "type": "object", "value": v["id"]} for k, v in refs.items())


def until(s, frame):
    """Waits until the script's clock reads `frame`."""
    assert frame >= s.t, (frame, s.t)
    s.wait(frame - s.t)


# level number -> the function that writes it
LEVELS = {35: level35, 36: level36, 37: level37, 38: level38, 39: level39,
          40: level40}
