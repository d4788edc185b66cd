"""Level-tool helpers that place the beams prefabs (mixed into common.Level)."""


class BeamsMixin:
    pass
