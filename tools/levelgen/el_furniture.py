"""Level-tool helpers that place the furniture prefabs (mixed into common.Level)."""


class FurnitureMixin:
    pass
