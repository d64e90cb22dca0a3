#!/usr/bin/env python3
"""Draws a plug-in library's icon: a disc in the library's colour with a
light mark inside, at 16, 32 and 48 pixels, written as a .ico of 32-bit
images.

make_plugin_icon.py <output.ico> <RRGGBB> <mark>
mark: one of ring, bar, dot, wave, quill.
"""
import math
import struct
import sys


def coverage(distance):
    """Share of a pixel inside an edge at the given signed distance."""
    return max(0.0, min(1.0, 0.5 - distance))


def mark_distance(mark, x, y):
    """Signed distance (negative inside) of the light mark, in units of the
    disc's radius, the disc centred at 0."""
    if mark == 'ring':
        return abs(math.hypot(x, y) - 0.45) - 0.14
    if mark == 'bar':
        return max(abs(x) - 0.55, abs(y) - 0.16)
    if mark == 'dot':
        return math.hypot(x, y) - 0.32
    if mark == 'wave':
        return abs(y - 0.25 * math.sin(x * 4.0)) - 0.13 if abs(x) < 0.62 else 1.0
    if mark == 'quill':
        return abs(x + y) / math.sqrt(2.0) - 0.11 if abs(x - y) < 1.1 else 1.0
    raise SystemExit('unknown mark: ' + mark)


def draw(size, colour, mark):
    red, green, blue = colour
    rows = []
    radius = size / 2.0 - 0.5
    for row in range(size - 1, -1, -1):  # bottom-up, as the format keeps rows
        pixels = bytearray()
        for column in range(size):
            x = column + 0.5 - size / 2.0
            y = row + 0.5 - size / 2.0
            disc = coverage(math.hypot(x, y) - radius)
            inner = coverage(mark_distance(mark, x / radius, y / radius) * radius)
            r = round(red + (255 - red) * inner)
            g = round(green + (255 - green) * inner)
            b = round(blue + (255 - blue) * inner)
            pixels += bytes((b, g, r, round(255 * disc)))
        rows.append(bytes(pixels))
    xor = b''.join(rows)
    mask_stride = ((size + 31) // 32) * 4
    and_mask = bytes(mask_stride * size)  # the alpha channel decides
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    return header + xor + and_mask


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    output, colour_text, mark = sys.argv[1:]
    colour = tuple(int(colour_text[i:i + 2], 16) for i in (0, 2, 4))
    sizes = (16, 32, 48)
    images = [draw(size, colour, mark) for size in sizes]
    data = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        data += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    data += b''.join(images)
    with open(output, 'wb') as handle:
        handle.write(data)


if __name__ == '__main__':
    main()
