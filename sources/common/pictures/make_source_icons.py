#!/usr/bin/env python3
"""Draws the built-in sources' service icons into their areas' pictures
folders: the Clipboard service's (246, a clipboard holding a picture), the
List service's (225, a sheet of lines with small pictures) and the Icon
service's New Icon (407, an icon sheet with a star).

make_source_icons.py

Writes clipboard/pictures/clipboard.ico, list/pictures/list.ico and
icon/pictures/newicon.ico under sources/, each with 16, 24, 32 and 48 pixel
images; the files are kept in the tree, run the script again after changing
a drawing. Standard library only; the icon writer is the program pictures
script's.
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


LINE = (90, 90, 100)
SHEET_EDGE = (60, 60, 70)
STAR = (250, 200, 40)


def image_list(x, y, size):
    """A sheet with three lines, each led by a small picture."""
    u, v = x / size, y / size
    if not (0.14 <= u < 0.86 and 0.06 <= v < 0.94):
        return None
    if u < 0.17 or u >= 0.83 or v < 0.09 or v >= 0.91:
        return SHEET_EDGE
    for top in (0.18, 0.44, 0.70):
        if top <= v < top + 0.16:
            if 0.24 <= u < 0.40:
                return HILL if v > top + 0.16 - (u - 0.24) * 0.6 else SKY
            if 0.46 <= u < 0.76 and top + 0.05 <= v < top + 0.11:
                return LINE
    return PAPER


def new_icon(x, y, size):
    """A framed picture with a star at its top right corner."""
    u, v = x / size, y / size
    du, dv = u - 0.74, v - 0.26
    if abs(du) + abs(dv) < 0.22 and (abs(du) < 0.05 or abs(dv) < 0.05 or abs(du) + abs(dv) < 0.12):
        return STAR
    if not (0.08 <= u < 0.80 and 0.22 <= v < 0.92):
        return None
    if u < 0.11 or u >= 0.77 or v < 0.25 or v >= 0.89:
        return SHEET_EDGE
    return HILL if v > 0.89 - (u - 0.11) * 0.5 else SKY


def main():
    sources = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    for area, name, draw in (("clipboard", "clipboard.ico", clipboard), ("list", "list.ico", image_list),
                             ("icon", "newicon.ico", new_icon)):
        folder = os.path.join(sources, area, "pictures")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(icon_bytes([16, 24, 32, 48], draw))


if __name__ == "__main__":
    main()
