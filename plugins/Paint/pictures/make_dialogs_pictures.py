#!/usr/bin/env python3
"""Draws the pictures of the paint editor's dialogs: the about box's picture
(DialogsAbout.png, 96 x 96, a palette and a brush stroke on a rounded tile,
decoded at run time through the host's codecs) and the anchor mark of the
canvas-size dialog (DialogsAnchor.ico, 16 x 16, a filled square with four
arrows pointing out).

make_dialogs_pictures.py <output folder>

Shapes are coverage functions sampled 4 x 4 times per pixel.
"""
import math
import os
import struct
import sys
import zlib

SAMPLES = 4


def coverage(shape, x, y):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            if shape(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES):
                hits += 1
    return hits / (SAMPLES * SAMPLES)


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def fill(self, shape, colour):
        for y in range(self.height):
            for x in range(self.width):
                share = coverage(shape, x, y)
                if share > 0:
                    self.pixels[y][x] = over(self.pixels[y][x], colour, share)

    def rows_rgba(self):
        for row in self.pixels:
            yield bytes(v for r, g, b, a in row for v in (round(r), round(g), round(b), round(a * 255)))


def over(pixel, colour, share):
    r, g, b, a = pixel
    out_a = share + a * (1.0 - share)
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    mix = [(c * share + p * a * (1.0 - share)) / out_a for c, p in zip(colour, (r, g, b))]
    return (mix[0], mix[1], mix[2], out_a)


def rect(left, top, right, bottom):
    return lambda x, y: left <= x < right and top <= y < bottom


def round_rect(left, top, right, bottom, radius):
    def inside(x, y):
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return left <= x < right and top <= y < bottom and (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    return inside


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def polygon(points):
    def inside(x, y):
        result = False
        count = len(points)
        for i in range(count):
            x0, y0 = points[i]
            x1, y1 = points[(i + 1) % count]
            if (y0 > y) != (y1 > y) and x < (x1 - x0) * (y - y0) / (y1 - y0) + x0:
                result = not result
        return result
    return inside


def stroke(points, width):
    half = width / 2.0

    def distance(x, y, x0, y0, x1, y1):
        dx, dy = x1 - x0, y1 - y0
        length = dx * dx + dy * dy
        t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy))

    def inside(x, y):
        return any(distance(x, y, *points[i], *points[i + 1]) <= half for i in range(len(points) - 1))
    return inside


def write_png(path, canvas):
    raw = b''.join(b'\x00' + row for row in canvas.rows_rgba())

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    data = b'\x89PNG\r\n\x1a\n'
    data += chunk(b'IHDR', struct.pack('>IIBBBBB', canvas.width, canvas.height, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(raw, 9))
    data += chunk(b'IEND', b'')
    with open(path, 'wb') as handle:
        handle.write(data)


def write_icon(path, canvas):
    rows = []
    for row in range(canvas.height - 1, -1, -1):
        line = bytearray()
        for r, g, b, a in canvas.pixels[row]:
            line += bytes((round(b), round(g), round(r), round(a * 255)))
        rows.append(bytes(line))
    xor = b''.join(rows)
    and_mask = bytes(((canvas.width + 31) // 32) * 4 * canvas.height)  # the alpha channel decides
    image = struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height * 2, 1, 32, 0,
                        len(xor) + len(and_mask), 0, 0, 0, 0) + xor + and_mask
    data = struct.pack('<HHH', 0, 1, 1)
    data += struct.pack('<BBBBHHII', canvas.width, canvas.height, 0, 0, 1, 32, len(image), 6 + 16)
    data += image
    with open(path, 'wb') as handle:
        handle.write(data)


def about_picture():
    canvas = Canvas(96, 96)
    canvas.fill(round_rect(2, 2, 94, 94, 16), (58, 123, 213))
    canvas.fill(round_rect(6, 6, 90, 90, 13), (236, 242, 250))
    # A palette with five wells and a thumb hole.
    canvas.fill(ellipse(44, 50, 32, 26), (214, 178, 120))
    canvas.fill(ellipse(56, 62, 7, 6), (236, 242, 250))
    for (cx, cy), colour in zip(((26, 44), (38, 32), (54, 30), (68, 40), (30, 60)),
                                ((220, 50, 47), (250, 190, 40), (60, 170, 80), (40, 110, 220), (140, 60, 170))):
        canvas.fill(ellipse(cx, cy, 5, 5), colour)
    # A brush across the palette, its tip in the blue well.
    canvas.fill(stroke([(86, 10), (66, 40)], 5), (120, 72, 40))
    canvas.fill(polygon([(66, 36), (70, 42), (62, 50), (60, 46)]), (50, 50, 50))
    # A stroke of paint underneath.
    points = [(14 + i * 2, 82 - 5 * math.sin(i / 4.0)) for i in range(34)]
    canvas.fill(stroke(points, 4), (40, 110, 220))
    return canvas


def anchor_icon():
    canvas = Canvas(16, 16)
    ink = (40, 40, 40)
    canvas.fill(rect(5, 5, 11, 11), (58, 123, 213))
    canvas.fill(stroke([(8, 4), (8, 0.5)], 1.2), ink)
    canvas.fill(stroke([(8, 12), (8, 15.5)], 1.2), ink)
    canvas.fill(stroke([(4, 8), (0.5, 8)], 1.2), ink)
    canvas.fill(stroke([(12, 8), (15.5, 8)], 1.2), ink)
    canvas.fill(polygon([(8, 0), (5.5, 2.5), (10.5, 2.5)]), ink)
    canvas.fill(polygon([(8, 16), (5.5, 13.5), (10.5, 13.5)]), ink)
    canvas.fill(polygon([(0, 8), (2.5, 5.5), (2.5, 10.5)]), ink)
    canvas.fill(polygon([(16, 8), (13.5, 5.5), (13.5, 10.5)]), ink)
    return canvas


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, 'DialogsAbout.png'), about_picture())
    write_icon(os.path.join(folder, 'DialogsAnchor.ico'), anchor_icon())


if __name__ == '__main__':
    main()
