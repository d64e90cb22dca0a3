#!/usr/bin/env python3
"""Draws the capture window's tool icons and cross cursor into this folder.

make_capture_pictures.py

Writes: handtool.ico (249), crosstool.ico (251), emptytool.ico (252),
capture.ico (254), cross.cur (250). The files are kept in the tree; run the
script again after changing a drawing. Standard library only; the icon
writer is the program pictures script's.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "appcore",
                                "resources", "pictures"))
from make_pictures import cursor_bytes, icon_bytes  # noqa: E402  (the program's one icon writer)


def on_unit_square(draw):
    """draw(u, v, size) over 0..1 as the writer's inside(x, y, size)."""
    return lambda x, y, size: draw(x / size, y / size, size)


DARK = (30, 30, 30)
SKIN = (240, 200, 150)
BLUE = (40, 110, 220)


def hand(u, v, size):
    """An open hand: four fingers and a thumb over a palm, outlined."""
    fingers = [(0.30, 0.15), (0.43, 0.08), (0.56, 0.10), (0.69, 0.18)]
    inside = 0.28 <= u <= 0.80 and 0.45 <= v <= 0.90
    for left, top in fingers:
        if left <= u <= left + 0.10 and top <= v <= 0.55:
            inside = True
    if 0.12 <= u <= 0.32 and 0.45 <= v <= 0.62 and v >= 0.45 + (0.32 - u) * 0.4:
        inside = True
    if not inside:
        return None
    edge = 1.5 / size
    near = any(not probe for probe in [
        hand_core(u - edge, v), hand_core(u + edge, v), hand_core(u, v - edge), hand_core(u, v + edge)])
    return DARK if near else SKIN


def hand_core(u, v):
    fingers = [(0.30, 0.15), (0.43, 0.08), (0.56, 0.10), (0.69, 0.18)]
    if 0.28 <= u <= 0.80 and 0.45 <= v <= 0.90:
        return True
    if 0.12 <= u <= 0.32 and 0.45 <= v <= 0.62 and v >= 0.45 + (0.32 - u) * 0.4:
        return True
    return any(left <= u <= left + 0.10 and top <= v <= 0.55 for left, top in fingers)


def cross(u, v, size):
    """Cross hairs through a ring."""
    line = 1.0 / size
    centre = abs(u - 0.5) <= line or abs(v - 0.5) <= line
    radius = ((u - 0.5) ** 2 + (v - 0.5) ** 2) ** 0.5
    ring = abs(radius - 0.3) <= line
    if centre and 0.08 <= u <= 0.92 and 0.08 <= v <= 0.92:
        return DARK
    if ring:
        return BLUE
    return None


def empty(u, v, size):
    """A sunken, empty slot."""
    edge = 1.0 / size
    if u < edge or v < edge:
        return (128, 128, 128)
    if u > 1 - 2 * edge or v > 1 - 2 * edge:
        return (255, 255, 255)
    return (220, 220, 220)


def capture(u, v, size):
    """A screen with a dashed crop frame."""
    edge = 1.0 / size
    if 0.05 <= u <= 0.95 and 0.12 <= v <= 0.80:
        if u < 0.05 + 2 * edge or u > 0.95 - 2 * edge or v < 0.12 + 2 * edge or v > 0.80 - 2 * edge:
            return DARK
        frame = (abs(u - 0.3) <= edge or abs(u - 0.75) <= edge) and 0.3 <= v <= 0.65
        frame = frame or ((abs(v - 0.3) <= edge or abs(v - 0.65) <= edge) and 0.3 <= u <= 0.75)
        if frame and int((u + v) * size) % 3 != 0:
            return (250, 250, 250)
        return BLUE
    if 0.40 <= u <= 0.60 and 0.80 < v <= 0.92:
        return DARK
    return None


def cross_cursor(x, y):
    if (x == 15 or y == 15) and (abs(x - 15) >= 3 or abs(y - 15) >= 3) and 2 <= x <= 28 and 2 <= y <= 28:
        return (0, 0, 0)
    if (x in (14, 16) or y in (14, 16)) and 1 <= x <= 29 and 1 <= y <= 29 and (abs(x - 15) >= 2 or abs(y - 15) >= 2):
        if x in (14, 15, 16) or y in (14, 15, 16):
            return (255, 255, 255)
    return None


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    sizes = [16, 24, 32]
    outputs = {
        "handtool.ico": icon_bytes(sizes, on_unit_square(hand)),
        "crosstool.ico": icon_bytes(sizes, on_unit_square(cross)),
        "emptytool.ico": icon_bytes(sizes, on_unit_square(empty)),
        "capture.ico": icon_bytes(sizes, on_unit_square(capture)),
        "cross.cur": cursor_bytes(15, 15, cross_cursor),
    }
    for name, data in outputs.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
