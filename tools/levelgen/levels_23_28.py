"""Levels 23 to 28 (see levels.py for how a level is written and checked)."""

# level number -> the function that writes it
LEVELS = {}
