#!/usr/bin/env python3
"""Draws the option pickers' cell skin: four bands of equal height stacked
top to bottom (normal, selected or pressed, hot, hot and selected or
pressed), each a rounded frame inside a 3-pixel border around a plain
centre, so a nine-grid stretch keeps the corners and spreads the centre.
Written as OptionSkin.bmp, 32 bits per pixel with straight alpha.

make_option_skin.py <output folder>
"""
import os
import struct
import sys

WIDTH = 16
BAND_HEIGHT = 16
BORDER = 3

# Per band: the outer line, the inner line and the centre, each (red, green,
# blue, alpha). The normal band only hints at a cell; selection sinks the
# cell into a blue well; hover lights the frame.
BANDS = (
    ((128, 128, 128, 64), (255, 255, 255, 48), (255, 255, 255, 0)),
    ((40, 84, 160, 255), (120, 160, 220, 160), (200, 220, 248, 200)),
    ((70, 130, 210, 220), (255, 255, 255, 160), (230, 240, 252, 120)),
    ((30, 70, 150, 255), (90, 140, 215, 200), (170, 200, 240, 230)),
)


def band_pixel(band, x, y):
    """The straight BGRA pixel at (x, y) of a band, y from its top."""
    outer, inner, centre = BANDS[band]
    edge = min(x, y, WIDTH - 1 - x, BAND_HEIGHT - 1 - y)
    corner = min(x, WIDTH - 1 - x) == 0 and min(y, BAND_HEIGHT - 1 - y) == 0
    if corner:
        colour = (0, 0, 0, 0)  # rounded: the very corner stays clear
    elif edge == 0:
        colour = outer
    elif edge == 1:
        colour = inner
    else:
        colour = centre  # the third border pixel already matches the centre
    red, green, blue, alpha = colour
    return bytes((blue, green, red, alpha))


def draw():
    height = BAND_HEIGHT * len(BANDS)
    rows = []
    for y in range(height):
        band, inside = divmod(y, BAND_HEIGHT)
        rows.append(b''.join(band_pixel(band, x, inside) for x in range(WIDTH)))
    rows.reverse()  # the format keeps the bottom row first
    pixels = b''.join(rows)
    info = struct.pack('<IiiHHIIiiII', 40, WIDTH, height, 1, 32, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    assert BORDER * 2 < min(WIDTH, BAND_HEIGHT)
    with open(os.path.join(sys.argv[1], 'OptionSkin.bmp'), 'wb') as output:
        output.write(draw())


if __name__ == '__main__':
    main()
