#!/usr/bin/env python3
"""Draws the Acquire service's icon (365, a flatbed scanner) into this folder.

make_acquire_icon.py

Writes acquire.ico with 16, 24, 32 and 48 pixel images; the file is kept in
the tree, run the script again after changing the drawing. Standard library
only.
"""
import os
import struct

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


def dib_bytes(size, inside):
    colour = bytearray()
    mask = bytearray()
    row_bytes = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):
        bits = 0
        for x in range(size):
            value = inside(x, y)
            if value is None:
                colour += b"\x00\x00\x00\x00"
                bits |= 1 << (row_bytes * 8 - 1 - x)
            else:
                r, g, b = value
                colour += bytes([b, g, r, 255])
        mask += bits.to_bytes(row_bytes, "big")
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return info + colour + mask


def main():
    sizes = (16, 24, 32, 48)
    images = [dib_bytes(s, scanner(s)) for s in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(sizes)))
    offset = 6 + 16 * len(sizes)
    for size, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "acquire.ico"), "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
