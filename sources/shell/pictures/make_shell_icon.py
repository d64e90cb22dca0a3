#!/usr/bin/env python3
"""Draws the ShellExtension service's icon (214): a folder of the shell
namespace with a picture on its front and a plug-in block at its corner.

make_shell_icon.py

Writes shell.ico beside this script with 16, 24, 32 and 48 pixel images; the
file is kept in the tree, run the script again after changing the drawing.
Standard library only; the icon writer is the program pictures script's.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "appcore",
                                "resources", "pictures"))
from make_pictures import icon_bytes  # noqa: E402  (the program's one icon writer)

FOLDER = (235, 190, 80)
FOLDER_EDGE = (150, 105, 30)
SKY = (110, 170, 230)
HILL = (80, 160, 80)
BLOCK = (70, 110, 200)
BLOCK_EDGE = (30, 50, 110)


def shell_folder(x, y, size):
    """The colour at (x, y) from the top left, or None for transparent."""
    u, v = x / size, y / size
    # The plug-in block over the folder's lower right corner.
    if 0.60 <= u < 0.96 and 0.60 <= v < 0.96:
        if u < 0.64 or u >= 0.92 or v < 0.64 or v >= 0.92:
            return BLOCK_EDGE
        return BLOCK
    # The folder's tab.
    if 0.04 <= u < 0.42 and 0.14 <= v < 0.26:
        return FOLDER_EDGE if v < 0.17 or u < 0.07 or u >= 0.39 else FOLDER
    if not (0.04 <= u < 0.92 and 0.22 <= v < 0.86):
        return None
    if u < 0.07 or u >= 0.89 or v < 0.25 or v >= 0.83:
        return FOLDER_EDGE
    if 0.20 <= u < 0.62 and 0.36 <= v < 0.72:
        return HILL if v > 0.72 - (u - 0.20) * 0.6 else SKY
    return FOLDER


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(folder, "shell.ico"), "wb") as f:
        f.write(icon_bytes([16, 24, 32, 48], shell_folder))


if __name__ == "__main__":
    main()
