#!/usr/bin/env python3
"""Draws the text input window's pictures:

- TextFrameToolbar.bmp: the tool bar strip, seven 16 x 16 pictures side by
  side (Bold, Italic, Underline, Align Left, Align Center, Align Right,
  Text Angle), 24 bits per pixel on white, which the tool bar takes as
  transparent; so no drawn pixel is pure white.
- TextFrame.ico: the window's icon, 16 x 16 and 32 x 32 images of 32 bits
  with straight alpha.

make_textframe_pictures.py <output folder>

Shapes are coverage functions sampled 4 x 4 times per pixel.
"""
import math
import os
import struct
import sys

SAMPLES = 4
CELL = 16
INK = (30, 30, 30)
BLUE = (38, 110, 210)
RED = (200, 50, 40)


def rect(left, top, right, bottom):
    return lambda x, y: left <= x < right and top <= y < bottom


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def segment(x0, y0, x1, y1, width):
    """A thick line from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length_squared = dx * dx + dy * dy

    def inside(x, y):
        t = 0.0 if length_squared == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length_squared))
        px, py = x0 + t * dx, y0 + t * dy
        return math.hypot(x - px, y - py) <= width / 2

    return inside


def letter_b():
    stem = rect(3, 2, 6, 14)
    top = union(rect(3, 2, 10, 5), rect(9, 3, 12, 7), rect(3, 6.5, 10, 9))
    bottom = union(rect(3, 11, 11, 14), rect(10, 8, 13, 13))
    return union(stem, top, bottom)


def letter_i():
    return union(segment(9.5, 2.5, 6.5, 13.5, 2.2), rect(6, 2, 12, 3.5), rect(4, 12.5, 10, 14))


def letter_u():
    return union(rect(4, 2, 6.5, 11), rect(9.5, 2, 12, 11), rect(4, 9.5, 12, 12), rect(2, 13.5, 14, 15))


def lines(offsets):
    """Four text lines of the given left offsets and widths."""
    shapes = []
    for row, (left, width) in enumerate(offsets):
        top = 2 + row * 3.5
        shapes.append(rect(left, top, left + width, top + 2))
    return union(*shapes)


def align_left():
    return lines([(1, 14), (1, 9), (1, 12), (1, 7)])


def align_center():
    return lines([(1, 14), (3.5, 9), (2, 12), (4.5, 7)])


def align_right():
    return lines([(1, 14), (6, 9), (3, 12), (8, 7)])


def text_angle():
    """A slanted letter A with an arc showing the angle."""
    a = union(segment(3, 14, 7.5, 3, 1.8), segment(7.5, 3, 12, 14, 1.8), rect(5, 9, 10, 10.6))
    return a


def arc():
    def inside(x, y):
        radius = math.hypot(x - 2, y - 14)
        angle = math.atan2(14 - y, x - 2)
        return 9.5 <= radius <= 11 and 0.15 < angle < 0.9

    return inside


def sample(shape, x, y):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            if shape(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES):
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def blend(under, colour, share):
    return tuple(round(u + (c - u) * share) for u, c in zip(under, colour))


def strip():
    """Rows top-down of (r, g, b), white background."""
    cells = [
        [(letter_b(), INK)],
        [(letter_i(), INK)],
        [(letter_u(), INK)],
        [(align_left(), INK)],
        [(align_center(), INK)],
        [(align_right(), INK)],
        [(text_angle(), INK), (arc(), RED)],
    ]
    width = CELL * len(cells)
    rows = [[(255, 255, 255)] * width for _ in range(CELL)]
    for index, layers in enumerate(cells):
        for y in range(CELL):
            for x in range(CELL):
                pixel = (255, 255, 255)
                for shape, colour in layers:
                    share = sample(shape, x, y)
                    if share > 0:
                        pixel = blend(pixel, colour, share)
                # Pure white would vanish as the transparent colour.
                if pixel != (255, 255, 255) and min(pixel) >= 254:
                    pixel = (253, 253, 253)
                rows[y][index * CELL + x] = pixel
    return rows


def write_bmp(path, rows):
    height = len(rows)
    width = len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        pixels += line
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, 'wb') as handle:
        handle.write(header + info + pixels)


def icon_image(size):
    """A 32-bit icon image: a blue page with a black T, straight alpha."""
    scale = size / 16.0
    page = rect(1 * scale, 1 * scale, 15 * scale, 15 * scale)
    bar = rect(3.5 * scale, 3 * scale, 12.5 * scale, 5.5 * scale)
    stem = rect(6.75 * scale, 3 * scale, 9.25 * scale, 13 * scale)
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            page_share = sample(page, x, y)
            ink_share = sample(union(bar, stem), x, y)
            colour = blend((225, 236, 250), INK, ink_share)
            if page_share < 1:
                colour = blend(BLUE, colour, 1) if page_share > 0 else colour
            row.append(colour + (round(255 * page_share),))
        pixels.append(row)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    data = bytearray(header)
    for row in reversed(pixels):
        for r, g, b, a in row:
            data += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    data += bytes(mask_stride * size)
    return bytes(data)


def write_icon(path, sizes):
    images = [icon_image(size) for size in sizes]
    data = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        data += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    for image in images:
        data += image
    with open(path, 'wb') as handle:
        handle.write(data)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write_bmp(os.path.join(folder, 'TextFrameToolbar.bmp'), strip())
    write_icon(os.path.join(folder, 'TextFrame.ico'), [16, 32])


if __name__ == '__main__':
    main()
