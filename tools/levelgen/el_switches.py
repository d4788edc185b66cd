"""Level-tool helpers that place the switches prefabs (mixed into common.Level)."""


class SwitchesMixin:
    pass
