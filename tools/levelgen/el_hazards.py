"""Level-tool helpers that place the hazards prefabs (mixed into common.Level).

Positions are map units, y pointing down (a floor's top at floor_y); each helper makes the
markers its hazard needs in the "Markers" layer and the hazard in the "Hazards" layer.
`kills` is "both" (tag black), "ice" (tag Fire) or "fire" (tag watter).
"""
from tmj import Ref


class HazardsMixin:
    def _marker(self, name, x, y):
        return self.point("Markers", "", name, x, y)

    def saw(self, x1, y1, x2, y2, speed=3, radius=0.6, start=None, kills="both", name="saw"):
        """A saw running back and forth between (x1, y1) and (x2, y2): horizontal when the
        two y are equal, vertical when the two x are (give one or the other). It starts at
        `start` (x, y), by default on the first end. Leave a character a gap of 1 unit under
        a horizontal track's blade (its centre at least radius + 1.6 above the floor to walk
        under, or low enough to jump over)."""
        if y1 != y2 and x1 != x2:
            raise ValueError("a saw's track is horizontal or vertical")
        a = self._marker(name + " end 1", x1, y1)
        b = self._marker(name + " end 2", x2, y2)
        sx, sy = start if start else (x1, y1)
        return self.point("Hazards", "Saw", name, sx, sy, pos1=Ref(a), pos2=Ref(b),
                          speedMove=int(speed), moveY=(x1 == x2 and y1 != y2),
                          radius=float(radius), kills=kills)

    def path_saw(self, points, start_index=0, delay=0.0, speed=2.0, radius=0.6, clockwise=True,
                 kills="both", name="path saw"):
        """A saw going round the closed loop of `points` [(x, y), ...] (1 to 8), from
        points[start_index], setting off after `delay` seconds."""
        if not 1 <= len(points) <= 8:
            raise ValueError("a path saw takes 1 to 8 points")
        refs = {}
        for i, (x, y) in enumerate(points):
            refs["waypoint%d" % (i + 1)] = Ref(self._marker("%s point %d" % (name, i + 1), x, y))
        x, y = points[start_index]
        return self.point("Hazards", "PathSaw", name, x, y, startIndex=int(start_index),
                          startDelay=float(delay), speedMove=float(speed), radius=float(radius),
                          directionRotate=-1 if clockwise else 1, kills=kills, **refs)

    def blade(self, x, y, arm=1.5, z=3, radius=0.5, kills="both", name="blade"):
        """A blade orbiting (x, y) at `arm` units, `z` degrees a frame (negative: clockwise);
        arm 0 spins it in place."""
        return self.point("Hazards", "Blade", name, x, y, arm=float(arm), z=int(z),
                          radius=float(radius), kills=kills)

    def shuttle_blade(self, x1, y1, x2, y2, speed=1.0, radius=0.5, kills="both", name="blade"):
        """A blade sliding between (x1, y1) and (x2, y2) and back, starting toward the first;
        it is put back on the second when a character revives."""
        a = self._marker(name + " end 1", x1, y1)
        b = self._marker(name + " end 2", x2, y2)
        return self.point("Hazards", "Blade", name, x2, y2, pos1=Ref(a), pos2=Ref(b),
                          speed=float(speed), radius=float(radius), kills=kills)

    def spike_row(self, x, floor_y, w, h=0.8, kills="both", name="spike row"):
        """A row of spikes on the floor from x to x + w (one every 0.5 units) striking up in
        turn from the left: cross after the last has struck (every 3.2 s)."""
        return self.add("Hazards", "SpikeRow", name, x, floor_y - h, w, h, kills=kills)

    def falling_spikes(self, x, ceiling_y, floor_y, width=1.0, gravity=3.0, kills="both",
                       name="falling spikes"):
        """Spikes hanging under a ceiling at ceiling_y, centred on x, that drop when a
        character walks below (down to the floor at floor_y)."""
        reach = max(1.0, floor_y - ceiling_y - 0.6)
        return self.point("Hazards", "FallingSpikes", name, x, ceiling_y, width=float(width),
                          reach=float(reach), gravity=float(gravity), kills=kills)

    def falling_rock(self, x, y, trigger_x, floor_y, trigger_w=2.0, delay=3.0, size=1.2,
                     name="rock"):
        """A rock hanging with its centre at (x, y) and the zone that drops it: trigger_w
        wide, centred on trigger_x, standing 2 units high on the floor at floor_y. It shakes
        `delay` seconds and falls straight down; it rests where it lands (solid, `size`
        square): a step, a block or a bridge over a gap narrower than it."""
        rock = self.point("Hazards", "FallingRock", name, x, y, delay=float(delay),
                          size=float(size))
        self.add("Hazards", "RockTrigger", name + " trigger", trigger_x - trigger_w / 2,
                 floor_y - 2.0, trigger_w, 2.0, rock=Ref(rock))
        return rock

    def spider(self, x, top_y, bottom_y, kills="both", name="spider"):
        """A spider on a thread from top_y going down to bottom_y and back up (1 unit/s)."""
        low = self._marker(name + " low", x, bottom_y)
        high = self._marker(name + " high", x, top_y)
        return self.point("Hazards", "Spider", name, x, top_y, pos1=Ref(low), pos2=Ref(high),
                          kills=kills)

    def patrol_enemy(self, x1, x2, floor_y, speed=1.0, kills="both", name="enemy"):
        """A creature walking the floor at floor_y between x1 and x2, starting toward x1."""
        y = floor_y - 0.36
        a = self._marker(name + " end 1", x1, y)
        b = self._marker(name + " end 2", x2, y)
        return self.point("Hazards", "PatrolEnemy", name, x2, y, pos1=Ref(a), pos2=Ref(b),
                          speed=float(speed), faceRight=x1 > x2, kills=kills)

    def dropping_enemy(self, x, top_y, floor_y, w=2.0, kills="both", name="dropper"):
        """A creature hanging at top_y over x that drops (2 units/s) once a character walks
        under it, into the w wide zone from top_y down to the floor."""
        return self.add("Hazards", "DroppingEnemy", name, x - w / 2, top_y - 0.4, w,
                        floor_y - top_y + 0.4, kills=kills)

    def bomb(self, x, floor_y, blast=1.5, name="bomb"):
        """A bomb on the floor; whatever touches it sets it off (a pushed box, a falling
        rock): everyone within `blast` units dies."""
        return self.point("Hazards", "Bomb", name, x, floor_y, blast=float(blast))

    def updraft(self, x, floor_y, w=2.0, h=6.0, name="updraft"):
        """A column of rising air w wide from the floor up h units: it lifts whoever walks in
        at 3 units/s to its top."""
        return self.add("Hazards", "Updraft", name, x, floor_y - h, w, h)

    def torch(self, x, floor_y, blinking=True, time=2.0, name="torch"):
        """A torch on the floor whose flame kills the ice girl: blinking every `time` seconds
        (out for the first `time`), or always lit."""
        return self.point("Hazards", "Torch", name, x, floor_y, isAuto=bool(blinking),
                          time=float(time))

    def scroller(self, x, y, w, h, look="conveyor", speed=0.5, name="scroller"):
        """A moving strip with its sound over the rectangle (top-left x, y): "conveyor" (lay
        it on a floor's top) or "lavafall" (a falling curtain of lava over a Lava pool)."""
        return self.add("Hazards", "Scroller", name, x, y, w, h, look=look,
                        scrollSpeed=float(speed))


def samples():
    """One small scene per hazard prefab, for its picture."""
    return {
        "Saw": lambda m: m.saw(7, 5.2, 12, 5.2, start=(9, 5.2)),
        "PathSaw": lambda m: m.path_saw([(7, 5.5), (12, 5.5), (9.5, 2.5)]),
        "Blade": lambda m: m.blade(9.5, 4.5, arm=1.6),
        "SpikeRow": lambda m: m.spike_row(8, 7.0, 3),
        "FallingSpikes": lambda m: (m.solid("ceiling", 7, 1.5, 6, 0.5),
                                    m.falling_spikes(8.5, 2.0, 7.0),
                                    m.falling_spikes(10.5, 2.0, 7.0, width=1.5)),
        "FallingRock": lambda m: (m.solid("ceiling", 8, 1.0, 5, 0.5),
                                  m.falling_rock(10.5, 2.1, 6.5, 7.0)),
        "RockTrigger": lambda m: (m.solid("ceiling", 8, 1.0, 5, 0.5),
                                  m.falling_rock(10.5, 2.1, 8.5, 7.0, trigger_w=3)),
        "Spider": lambda m: (m.solid("ceiling", 7, 1.0, 6, 0.5),
                             m.spider(9.5, 2.5, 5.5)),
        "PatrolEnemy": lambda m: m.patrol_enemy(8, 12, 7.0),
        "DroppingEnemy": lambda m: m.dropping_enemy(9.5, 2.5, 7.0),
        "Bomb": lambda m: m.bomb(9.5, 7.0),
        "Updraft": lambda m: m.updraft(8.5, 7.0, w=2, h=5),
        "Torch": lambda m: (m.torch(8.5, 7.0, blinking=False), m.torch(11, 7.0, blinking=False)),
        "Scroller": lambda m: (m.scroller(7, 6.5, 5, 0.5),
                               m.pool("Lava", "lava", 11, 7.0, 1.5),
                               m.scroller(11.25, 1.0, 1.0, 5.6, look="lavafall")),
    }
