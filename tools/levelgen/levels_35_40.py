"""Levels 35 to 40 (see levels.py for how a level is written and checked)."""

# level number -> the function that writes it
LEVELS = {}
