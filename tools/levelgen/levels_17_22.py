"""Levels 17 to 22 (see levels.py for how a level is written and checked)."""

# level number -> the function that writes it
LEVELS = {}
