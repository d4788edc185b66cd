"""Levels 17 to 22 (see levels.py for how a level is written and checked)."""
from common import Level, save
from script import Script


RAFT_PERIOD = 430  # frames for a raft() to go over and back


def raft(m, x, floor_y=12.0, name="raft", leftward=False):
    """A tar pit 7 wide from x sunk into the floor at floor_y (the floor left out there) and a
    moving platform over it, starting on the near stop (the left one, or with `leftward` the
    right one) and going over first (3.6 s each way). Cross it with ride()."""
    m.solid(name + " pit bottom", x, floor_y + 1.5, 7, 0.5)
    m.pool("Black", name + " tar", x, floor_y + 1.5, 7, depth=0.5)
    near, far = (x + 1.35, floor_y + 0.25), (x + 5.65, floor_y + 0.25)
    if leftward:
        near, far = far, near
    m.platform(name, near[0] - 1.25, floor_y, 2.5, 0.5, p1=near, p2=far, speed=1.2)


def ride(s, lead=15, leftward=False):
    """From the edge of a raft()'s pit: waits for the raft's next stop on the near side, steps
    on and rides over; the character is left about 4.3 units on, still on the raft."""
    now = s.t - 1
    k = -(-(now + lead) // RAFT_PERIOD)
    s.wait(k * RAFT_PERIOD - lead - now)
    s.walk(-1.5 if leftward else 1.5)
    s.wait(k * RAFT_PERIOD + RAFT_PERIOD // 2 + 10 - (s.t - 1))


def up_step(s, to_step, on):
    """Walks `to_step` units into the side of a step up, jumps straight up past its top (a
    jump pushed into its side rubs to a stop) and walks `on` units over it."""
    s.walk(to_step).wait(10)
    s.jump().wait(10)
    s.walk(on)


def walls(m):
    """The walls at both ends, 12 units high, for a map whose floor is laid in pieces."""
    m.solid("left wall", 0, 0, 1, 12)
    m.solid("right wall", m.width - 1, 0, 1, 12)


def start_on_plank(m, x=7.0):
    """The fire boy starts on the floor at x and the ice girl on a plank above him, so that
    neither stands in the other's way when one runs back to what lies behind the start."""
    m.one_way(x + 0.5, 10.0, 4.0, name="start plank")
    m.chars(fire_x=x, ice_x=x + 2.5, ice_y=10.0)


def level17():
    """Timer button (teach): a green button behind the start holds the gate open for a race
    through it; a carrier takes each character over a tar pit where the keys hang."""
    m = Level(46, theme=1)
    m.solid("floor", 0, 12, 24, 2)
    m.solid("pit bottom", 24, 13.5, 7, 0.5)
    m.pool("Black", "tar pit", 24, 13.5, 7, depth=0.5)
    m.solid("far floor", 31, 12, 15, 2)
    walls(m)
    start_on_plank(m)
    m.hint("The green button holds its gate open for a while: run!", 1, 12, 11)
    m.timer_button("timer button", 3, 12, m.gate("gate", 17, 12, w=0.5, h=3.5), hold=4.0)
    m.coins([5, 13], 11.2)
    m.checkpoint(20.5, 12)
    m.letter(19, 11.2)
    m.hint("The carrier takes you over the pit", 18, 12, 6)
    # Starts on the near stop and goes to the far one first (3.3 s each way).
    m.carrier("carrier", 24.25, 12, 2.5, (25.5, 12.25), (29.5, 12.25), h=0.5, speed=1.2)
    m.key(True, 27, 12)
    m.key(False, 28.5, 12)
    m.coins([26.2, 29.8], 11.2)
    m.letter(35, 11.2)
    m.door(False, 38, 12)
    m.door(True, 44.2, 12)

    s = Script("level 17: fire steps back onto the timer button, races through the gate to "
               "the pit, rides the carrier over it (his key on the way) to his door; swap; "
               "ice does the same on the carrier's next trip")
    s.walk(-4)            # fire 7 -> the button at 3
    s.wait(135)           # the gate rises while the button is held
    s.walk(20.5)          # through the gate (17) to the pit's edge at 23.5
    s.wait(385 - s.t)     # the carrier is back on the near stop at frame 400
    s.walk(1.5)           # onto it
    s.wait(610 - s.t)     # over the pit, on the far stop at frame 600
    s.walk(19.2)          # fire ~25 -> 44.2 (by the wall)
    s.wait(10)
    s.swap()
    s.walk(-6.5)          # ice 9.5 -> off the plank, down to the button
    s.wait(135)
    s.walk(20.5)
    s.wait(1585 - s.t)    # near stop at frame 1600
    s.walk(1.5)
    s.wait(1810 - s.t)    # far stop at frame 1800
    s.walk(13)            # ice ~25 -> 38
    save(m, s, 17)


def level18():
    """Blue beam and mirror (teach): a beam from the right meets a mirror over a water pool;
    pushing the mirror's handle behind the start tilts it, and the beam freezes the pool for
    the fire boy. Past the keys a raft crosses a tar pit."""
    m = Level(54, theme=1)
    walls(m)
    # The pool lies in a dip of the floor, so that its ice is flush with the floor.
    m.solid("floor", 0, 12, 16, 2)
    m.solid("dip", 16, 12.5, 9, 1.5)
    m.solid("far floor", 25, 12, 8, 2)
    raft(m, 33)
    # A step up past the ice girl's door: she walks into it and stops in her door.
    m.solid("floor past the pit", 40, 12, 6.8, 2)
    m.solid("step", 46.8, 11, 7.2, 3)
    start_on_plank(m)
    m.hint("Push the handle to turn the mirror", 1, 12, 11)
    mirror = m.mirror("mirror", 20.5, 6.0, length=1.6)
    m.mirror_handle("mirror handle", 2.75, 12, mirror, angle=30.0, rail=1.5)
    m.beam("blue beam", 31, 6.0, angle=180.0, color="blue")
    m.coins([4.5, 13.5], 11.2)
    m.checkpoint(14, 12)
    m.freezing_pool("water", 16, 12.5, 9)
    m.coins([18.5, 22.5], 11.2)
    m.letter(20.5, 11.2)
    m.key(True, 27.5, 12)
    m.key(False, 29.5, 12)
    m.checkpoint(31, 12)
    m.coins([36.5], 11.2)
    m.door(False, 46, 12)
    m.door(True, 52.2, 11)

    s = Script("level 18: fire pushes the mirror handle to the left, the beam freezes the "
               "water, fire walks the ice, rides the raft over the tar to his door; swap; ice "
               "follows to hers on the raft's next trip", fire=True)
    s.walk(-6)            # fire 7 -> the wall, pushing the knob to the rail's end there
    s.wait(60)
    s.walk(31.2)          # fire 1.3 -> 32.5 over the ice, at the pit's edge
    ride(s)
    up_step(s, 9, 7)      # fire ~38.7 -> up the step at 46.8 to his door, into the wall
    s.wait(10)
    s.swap()
    s.walk(23)            # ice 9.5 -> off the plank, over the ice, to 32.5
    ride(s)
    s.walk(8.5)           # ice ~38.7 -> her door at 46, into the step
    save(m, s, 18)


def level19():
    """Breather: a spring behind the start throws each character up to a long shelf; falling
    spikes hang over it (keep running under them) and a saw goes round a loop across it."""
    m = Level(52, theme=1)
    m.frame()
    m.solid("shelf", 5, 7, 46, 0.6)
    m.solid("shelf wall", 12, 7.6, 1, 4.4)
    m.chars(fire_x=7.5, ice_x=9)
    m.hint("Spikes drop when you walk under them: keep running", 1, 12, 11, h=4.4)
    m.spring(2.5, 12, jump=12.0)
    m.coins([4, 6], 11.2)
    m.solid("ceiling", 14, 1.5, 7, 0.5)
    m.falling_spikes(16.5, 2.0, 7.0, width=1.0, gravity=1.0)
    m.falling_spikes(18.5, 2.0, 7.0, width=1.0, gravity=1.0)
    m.coins([17.5, 19.5], 6.2)
    m.checkpoint(23, 7)
    m.letter(22, 6.2)
    m.hint("Saws go round their track: wait for yours to pass", 21.5, 7, 3.5)
    m.path_saw([(26, 6.4), (32, 6.4), (32, 3.5), (26, 3.5)], speed=3.0)
    m.solid("second ceiling", 36, 1.5, 6, 0.5)
    m.falling_spikes(37.5, 2.0, 7.0, width=1.0, gravity=1.0, name="second spikes")
    m.falling_spikes(39.5, 2.0, 7.0, width=1.0, gravity=1.0, name="second spikes 2")
    m.key(True, 43.5, 7)
    m.key(False, 44.5, 7)
    m.door(False, 46, 7)
    m.door(True, 50.2, 7)

    s = Script("level 19: fire jumps onto the spring behind the start, lands on the shelf, runs "
               "under the falling spikes, waits for the saw to climb and runs under its loop to "
               "his door; swap; ice the same way")
    run19(s, 7.5, 50.2)
    s.swap()
    run19(s, 9, 46)
    save(m, s, 19)


SAW_PERIOD = 356  # frames round the loop of level 19 (17.8 units at 3 a second)


def run19(s, x, door):
    """One character from x on the floor to its door on level 19's shelf."""
    s.walk(-(x - 2.5))    # onto the spring
    s.wait(40)            # thrown up past the shelf's edge
    s.walk(22)            # over the shelf to 24.5, under the spikes
    # the saw is off the walkway from frame 2.6 s to 4.5 s of each round
    late = (s.t - 1) % SAW_PERIOD
    s.wait((156 - late) % SAW_PERIOD)
    s.walk(door - 24.5)   # under the loop and the second spikes to the door


TURN_FRAMES = 120  # standing on level 20's gold button


def level20():
    """Hard: a counterweight lift balanced by a box. The ice girl waits on the lift; the fire
    boy, thrown up by a spring in lava she cannot wade, pushes a box down the shaft onto the
    lift's other platform, and she rises. Up there a gold button turns a mirror until the blue
    beam freezes the water before his door."""
    m = Level(58, theme=1, fire=False)
    m.solid("floor", 0, 12, 16, 2)
    m.solid("lift pit", 16, 12.3, 2.2, 1.7)
    m.solid("floor under the ledge", 18.2, 12, 39.8, 2)
    walls(m)
    m.solid("ledge", 18.2, 7, 5.8, 5)
    m.solid("ledge past the shaft", 26.2, 7, 6.3, 5)
    m.solid("pool dip", 32.5, 7.5, 4, 4.5)
    m.solid("far ledge", 36.5, 7, 7.5, 5)
    m.solid("under the raft's pit", 44, 9, 7, 3)
    raft(m, 44, floor_y=7)
    # A step up past the ice girl's door: she walks into it and stops in her door.
    m.solid("door ledge", 51, 7, 2.8, 5)
    m.solid("door step", 53.8, 6, 3.2, 6)
    m.chars(fire_x=6.5, ice_x=8.3)
    m.hint("The more weight sinks its side of the lift", 1, 12, 15)
    m.pool("Lava", "lava", 10, 12, 3)
    m.spring(11.5, 12, jump=12.0)
    m.coins([11.5], 9.6)
    # The lift (left) rests in its pit, flush with the floor; the other platform hangs in a
    # shaft through the ledge, 0.5 below its top, where the box falls onto it.
    m.elevator("lift", 17.1, 25.1, 12, 1.5, w=2.0, right_y=7.5)
    m.add("Elements", "Box", "box", 22.4, 6, 1, 1)
    m.key(False, 23.1, 7)
    m.key(True, 21.8, 7)
    m.coins([15], 11.2)
    m.checkpoint(20.5, 7)
    m.letter(29.5, 6.2)
    m.hint("Stand on the gold button to turn the mirror", 28.8, 7, 3.7)
    mirror = m.mirror("mirror", 36.0, 2.5, length=1.6, angle=60.0)
    m.turn_button("turn button", 31, 7, mirror)
    m.beam("blue beam", 44, 2.5, angle=180.0, color="blue")
    m.freezing_pool("water", 32.5, 7.5, 4)
    m.coins([34.5], 6.2)
    m.checkpoint(42, 7)
    m.door(False, 53, 7)
    m.door(True, 56.2, 6)

    s = Script("level 20: ice jumps the lava and waits on the lift; swap; fire wades the lava "
               "onto the spring, lands on the ledge, pushes the box down the shaft onto the "
               "lift's other platform (she rises), jumps the shaft, stands on the gold button "
               "until the beam freezes the water, walks over the ice and rides the raft to "
               "his door; swap; ice steps up onto the ledge, jumps the shaft and follows", fire=False)
    s.walk(8.8, jumps=[0.3])    # ice 8.3 -> the lift at 17.1, jumping the lava at 8.6
    s.wait(10)
    s.swap()
    s.walk(16.7)                # fire 6.5 -> the spring, thrown onto the ledge, box to the shaft
    s.wait(60)                  # the box falls onto the lift's other platform; she rises
    s.walk(8.4, jumps=[0.4])    # fire 22.6 -> the gold button at 31, jumping the shaft
    s.wait(TURN_FRAMES)         # the mirror turns until the beam freezes the water
    s.walk(12.5)                # fire -> 43.5 over the ice, at the raft's pit
    ride(s)
    up_step(s, 5, 4)            # fire ~49.7 -> up the step at 53.8 to his door, into the wall
    s.wait(10)
    s.swap()
    s.jump().walk(1.2)          # ice hops up off the lift onto the ledge's edge
    s.wait(40)
    s.walk(13.2, jumps=[5.0])   # ice 18.6 -> over the shaft at 23.6, landing about 31.8
    s.walk(11.7)                # over the ice to the raft's pit
    ride(s)
    s.walk(5)                   # ice ~49.7 -> her door at 53, into the step
    save(m, s, 20)


TORCH_PERIOD = 240  # frames: level 21's first torches are out 2 s, then lit 2 s
SLOW_TORCH_PERIOD = 360  # and its second ones 3 s each


def level21():
    """Breather: rising air behind the start lifts each character to a long shelf; two pairs
    of torches on it, blinking at their own pace, burn the ice girl while lit."""
    m = Level(50, theme=2)
    m.frame()
    m.solid("shelf", 5, 6, 44, 0.6)
    m.solid("shelf wall", 14, 6.6, 1, 5.4)
    m.chars(fire_x=7.5, ice_x=9.5)
    m.hint("Rising air lifts you up", 1, 12, 13, h=5.0)
    m.updraft(1.2, 12, w=3.0, h=6.8)
    m.coins([5.5, 6.5], 11.2)
    m.letter(4.8, 11.2)
    m.checkpoint(16.5, 6)
    m.hint("A lit torch burns the ice girl", 15.5, 6, 4)
    m.torch(21, 6, blinking=True, time=2.0)
    m.torch(22.5, 6, blinking=True, time=2.0, name="torch 2")
    m.coins([21.75], 5.2)
    # Two more torches, blinking slower: out 3 s, then lit 3 s.
    m.torch(31, 6, blinking=True, time=3.0, name="slow torch")
    m.torch(32.5, 6, blinking=True, time=3.0, name="slow torch 2")
    m.coins([31.75], 5.2)
    m.key(True, 38, 6)
    m.key(False, 40, 6)
    m.door(False, 44, 6)
    m.door(True, 48.2, 6)

    s = Script("level 21: fire walks back into the rising air, steps off its top onto the "
               "shelf and walks through the torches to his door; swap; ice the same way, "
               "passing the torches while they are out")
    s.walk(-5.5)          # fire 7.5 -> 2 in the rising air
    s.wait(150)           # lifted to its top
    s.walk(46.2)          # fire 2 -> 48.2 (by the wall)
    s.wait(10)
    s.swap()
    s.walk(-7.5)          # ice 9.5 -> 2
    s.wait(150)
    s.walk(15.5)          # to about 19, before the torches (the air leaves her near 3.5)
    s.wait((5 - (s.t - 1)) % TORCH_PERIOD)  # until they have just gone out
    s.walk(10)            # ice -> about 29, before the slow torches
    s.wait((5 - (s.t - 1)) % SLOW_TORCH_PERIOD)
    s.walk(15.9)          # ice -> 44
    save(m, s, 21)


def level22():
    """Red beam (teach): a red beam from the right meets a mirror over a snow wall on the ice
    girl's way. Pushed to the left, the mirror's handle tilts it down onto the snow, which
    melts into water she swims; pushed to the right, it sends the beam up onto a lamp that
    opens the gate on the fire boy's way back to a raft and his door. Past the snow she jumps
    lava and rides a raft of her own."""
    m = Level(60, theme=2)
    walls(m)
    m.solid("door floor", 0, 12, 4, 2)
    raft(m, 4, name="fire raft", leftward=True)
    m.solid("floor", 11, 12, 29, 2)
    raft(m, 40, name="ice raft")
    # A step up past the ice girl's door: she walks into it and stops in her door.
    m.solid("floor past the pit", 47, 12, 7.8, 2)
    m.solid("step", 54.8, 11, 5.2, 3)
    start_on_plank(m, x=17.0)
    m.hint("A red beam melts snow", 11, 12, 6)
    m.hint("Light the lamp to open its gate", 17, 12, 4.5, h=4.0)
    gate = m.gate("gate", 14.5, 12, w=0.5, h=3.5)
    # The lamp hangs over the mirror: tilted to the right, the mirror sends the beam up to it.
    m.receiver("lamp", 26.1, 2.5, gate[0], (14.5, 10.25), (14.5, 6.75))
    m.key(True, 13, 12)
    m.checkpoint(12, 12, who="fire")
    m.coins([7.5], 11.2)
    m.door(True, 1.8, 12)
    mirror = m.mirror("mirror", 26.0, 4.0, length=1.6)
    # 45 degrees a unit: a knob pushed a unit or more from the middle tilts the mirror fully.
    m.mirror_handle("mirror handle", 22, 12, mirror, angle=45.0, rail=1.5)
    m.beam("red beam", 40, 4.0, angle=180.0, color="red")
    m.melting_snow("snow wall", 25.25, 12, 1.5, 3.0)
    m.coins([20.5, 24.5], 11.2)
    m.letter(28.5, 11.2)
    m.pool("Lava", "lava", 31, 12, 2.5)
    m.coins([32.25], 9.6)
    m.key(False, 38.6, 12)  # past where her jump over the lava lands
    m.checkpoint(37.5, 12, who="ice")
    m.door(False, 54, 12)

    s = Script("level 22: fire pushes the mirror's handle to the right: the beam goes up "
               "onto the lamp, and the gate opens; he walks back through it and rides the "
               "raft over the tar to his door; swap; ice walks past the knob and pushes it "
               "back to the left: the beam melts the snow wall, she swims through, jumps the "
               "lava and rides her raft over the tar to her door")
    s.walk(5.9)           # fire 17 -> 22.9, the knob pushed to the rail's right end
    s.wait(150)           # the lamp lit, the gate rises
    s.walk(-11.4)         # fire -> 11.5 through the gate, at the pit's edge
    ride(s, leftward=True)
    s.walk(-4.5)          # fire ~6.5 -> his door at 1.8 (by the wall)
    s.wait(10)
    s.swap()
    s.walk(5.2)           # ice 19.5 -> off the plank, through the knob to 24.7
    s.wait(20)
    s.walk(-3.5)          # pushes the knob back to the rail's left end
    s.wait(200)           # the mirror swings down onto the snow, which melts into water
    s.walk(18.3, jumps=[7.8])  # ice 21.2 through the water, over the lava at 29, to 39.5
    ride(s)
    s.walk(10)            # ice ~45.7 -> her door at 54, into the step
    save(m, s, 22)


LEVELS = {17: level17, 18: level18, 19: level19, 20: level20, 21: level21,
          22: level22}
