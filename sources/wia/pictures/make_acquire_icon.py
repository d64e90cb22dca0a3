#!/usr/bin/env python3
"""Draws the Acquire service's icon (365, a flatbed scanner) into this folder.

make_acquire_icon.py

Writes acquire.ico with 16, 24, 32 and 48 pixel images; the file is kept in
the tree, run the script again after changing the drawing. Standard library
only; the icon writer is the program pictures script's.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "appcore",
                                "resources", "pictures"))
from make_pictures import icon_bytes  # noqa: E402  (the program's one icon writer)

LID = (70, 90, 120)
BODY = (150, 160, 175)
GLASS = (120, 200, 235)
LIGHT = (250, 240, 140)
EDGE = (40, 45, 55)


def scanner(size):
    """The colour at (x, y) from the top left, or None for transparent."""
    def inside(x, y):
        u, v = x / size, y / size
        if not (0.06 <= u < 0.94 and 0.30 <= v < 0.84):
            return None
        if u < 0.10 or u >= 0.90 or v >= 0.80:
            return EDGE
        if v < 0.42:
            return LID
        if 0.48 <= v < 0.56 and 0.16 <= u < 0.84:
            return LIGHT
        if v < 0.70 and 0.16 <= u < 0.84:
            return GLASS
        return BODY
    return inside


def main():
    data = icon_bytes([16, 24, 32, 48], lambda x, y, size: scanner(size)(x, y))
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "acquire.ico"), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
