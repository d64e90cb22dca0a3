#!/usr/bin/env python3
"""Draws the Clipboard service's icon (246, a clipboard holding a picture)
into this folder.

make_clipboard_icon.py

Writes clipboard.ico with 16, 24, 32 and 48 pixel images; the file is kept in
the tree, run the script again after changing the drawing. Standard library
only; the icon writer is the program pictures script's.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "appcore",
                                "resources", "pictures"))
from make_pictures import icon_bytes  # noqa: E402  (the program's one icon writer)

BOARD = (160, 110, 60)
EDGE = (70, 45, 20)
PAPER = (250, 250, 245)
CLIP = (150, 155, 165)
SKY = (110, 170, 230)
HILL = (80, 160, 80)


def clipboard(x, y, size):
    """The colour at (x, y) from the top left, or None for transparent."""
    u, v = x / size, y / size
    if 0.34 <= u < 0.66 and 0.04 <= v < 0.18:
        return EDGE if v < 0.07 or u < 0.37 or u >= 0.63 else CLIP
    if not (0.12 <= u < 0.88 and 0.10 <= v < 0.96):
        return None
    if u < 0.15 or u >= 0.85 or v < 0.13 or v >= 0.93:
        return EDGE
    if 0.22 <= u < 0.78 and 0.22 <= v < 0.86:
        if 0.28 <= u < 0.72 and 0.30 <= v < 0.70:
            return HILL if v > 0.70 - (u - 0.28) * 0.6 else SKY
        return PAPER
    return BOARD


def main():
    data = icon_bytes([16, 24, 32, 48], clipboard)
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "clipboard.ico"), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
