"""Level-tool helpers that place the hazards prefabs (mixed into common.Level)."""


class HazardsMixin:
    pass
