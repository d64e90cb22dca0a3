#!/usr/bin/env python3
"""Draws a plug-in library's tool-bar strip: 24 x 24 glyphs side by side in
one 32-bit bottom-up BMP with straight alpha, in the order given.

make_plugin_toolbar.py <output.bmp> <glyph>...
glyph: one of ok, oksave, redeye, zoomout, zoomin, actualsize, fit, forward,
backward, stop, fullscreen, canvassize, undo, redo, cut, copy, paste,
selectnone.

The bar loads the strip as an ILC_COLOR32 | ILC_MASK list with black as the
mask colour. Where the image list cannot draw alpha, the loader turns every
pixel of partial alpha black and clears the alpha channel, so the mask then
decides: clear pixels are therefore (0, 0, 0, 0), and no glyph colour is pure
black, or it would vanish with them.
"""
import math
import struct
import sys

CELL = 24
SAMPLES = 4  # per side: edges are smoothed by counting sub-pixel samples

GREEN = (38, 150, 60)
BLUE = (44, 98, 186)
RED = (214, 40, 40)
DARK = (64, 66, 76)
LIGHT = (250, 250, 250)
GLASS = (200, 226, 250)
BOARD = (176, 124, 64)


# Signed distances in pixels, negative inside; y grows downwards.
def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def ring(x, y, cx, cy, r, half_width):
    return abs(math.hypot(x - cx, y - cy) - r) - half_width


def box(x, y, left, top, right, bottom):
    dx = max(left - x, x - right)
    dy = max(top - y, y - bottom)
    if dx <= 0 and dy <= 0:
        return max(dx, dy)
    return math.hypot(max(dx, 0.0), max(dy, 0.0))


def frame(x, y, left, top, right, bottom, width):
    """A rectangle's outline, width pixels thick inside its bounds."""
    return max(box(x, y, left, top, right, bottom),
               -box(x, y, left + width, top + width, right - width, bottom - width))


def segment(x, y, ax, ay, bx, by, half_width):
    """A stroke with round ends from (ax, ay) to (bx, by)."""
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - t * dx, py - t * dy) - half_width


def polygon(x, y, points):
    """A convex polygon given clockwise (on screen): the largest distance to
    its edge lines, good enough for an inside test."""
    worst = -1e9
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        ex, ey = bx - ax, by - ay
        length = math.hypot(ex, ey)
        worst = max(worst, ((x - ax) * ey - (y - ay) * ex) / length)
    return worst


def union(*distances):
    return min(distances)


def turn(mirror):
    """A half-circle arrow over the cell's middle that ends in a head
    pointing down at the left (undo), or at the right when mirrored (redo)."""
    def shape(x, y):
        if mirror:
            x = CELL - x
        arc = max(ring(x, y, 12, 14, 6.5, 1.3), y - 14)
        head = polygon(x, y, [(1.5, 13.0), (9.5, 13.0), (5.5, 19.0)])
        return union(arc, head)
    return shape


def dashed(distance, period=4.0):
    """Keeps every other piece of a shape along the diagonals."""
    def shape(x, y):
        inside_dash = ((x + y) % period) < period / 2
        return max(distance(x, y), -0.01 if inside_dash else 1.0)
    return shape


# Each glyph is a list of (distance(x, y), colour) layers, later ones on top.
def check(dx=0.0, dy=0.0, scale=1.0, halo=0.0):
    """The tick, moved and scaled; halo widens its stroke by so many pixels."""
    def mark(x, y):
        x = (x - dx) / scale
        y = (y - dy) / scale
        stroke = union(segment(x, y, 4.5, 12.5, 9.5, 17.5, 2.2), segment(x, y, 9.5, 17.5, 19.5, 6.5, 2.2))
        return stroke * scale - halo
    return mark


def magnifier(extra):
    return [
        (lambda x, y: circle(x, y, 10, 10, 6.2), GLASS),
        (lambda x, y: union(ring(x, y, 10, 10, 6.2, 1.3), segment(x, y, 14.8, 14.8, 20.5, 20.5, 2.0)), DARK),
    ] + extra


def corners():
    """Four L-shaped brackets near the corners of the cell."""
    inset = 3.5
    arm = 5.0
    strokes = []
    for cx, sx in ((inset, 1), (CELL - inset, -1)):
        for cy, sy in ((inset, 1), (CELL - inset, -1)):
            strokes.append((cx, cy, cx + sx * arm, cy))
            strokes.append((cx, cy, cx, cy + sy * arm))
    return lambda x, y: min(segment(x, y, ax, ay, bx, by, 1.2) for ax, ay, bx, by in strokes)


GLYPHS = {
    'ok': [(check(), GREEN)],
    'oksave': [
        (lambda x, y: box(x, y, 2.5, 2.5, 15.5, 15.5), BLUE),
        (lambda x, y: box(x, y, 5.5, 2.5, 12.5, 6.5), LIGHT),
        (lambda x, y: box(x, y, 5.0, 10.0, 13.0, 15.5), LIGHT),
        (check(8.0, 8.0, 0.68, 1.3), LIGHT),
        (check(8.0, 8.0, 0.68), GREEN),
    ],
    'redeye': [
        (lambda x, y: max(circle(x, y, 12, 20, 12.5), circle(x, y, 12, 4, 12.5)), LIGHT),
        (lambda x, y: abs(max(circle(x, y, 12, 20, 12.5), circle(x, y, 12, 4, 12.5))) - 0.8, DARK),
        (lambda x, y: circle(x, y, 12, 12, 4.6), RED),
        (lambda x, y: circle(x, y, 12, 12, 1.8), DARK),
    ],
    'zoomout': magnifier([(lambda x, y: segment(x, y, 7, 10, 13, 10, 1.1), DARK)]),
    'zoomin': magnifier([(lambda x, y: union(segment(x, y, 7, 10, 13, 10, 1.1), segment(x, y, 10, 7, 10, 13, 1.1)),
                          DARK)]),
    'actualsize': [
        (lambda x, y: frame(x, y, 2.5, 4.5, 21.5, 19.5, 1.6), DARK),
        (lambda x, y: union(box(x, y, 6.5, 8.0, 8.5, 16.0), box(x, y, 15.5, 8.0, 17.5, 16.0),
                            circle(x, y, 12, 9.8, 1.2), circle(x, y, 12, 14.2, 1.2)), BLUE),
    ],
    'fit': [
        (lambda x, y: box(x, y, 8.5, 8.5, 15.5, 15.5), BLUE),
        (corners(), DARK),
    ],
    'forward': [(lambda x, y: polygon(x, y, [(7, 4), (19, 12), (7, 20)]), GREEN)],
    'backward': [(lambda x, y: polygon(x, y, [(17, 4), (17, 20), (5, 12)]), GREEN)],
    'stop': [(lambda x, y: box(x, y, 5.5, 5.5, 18.5, 18.5), RED)],
    'canvassize': [
        (lambda x, y: box(x, y, 3.5, 3.5, 15.5, 15.5), LIGHT),
        (lambda x, y: frame(x, y, 3.5, 3.5, 15.5, 15.5, 1.4), DARK),
        (lambda x, y: union(segment(x, y, 12.0, 12.0, 18.5, 18.5, 1.2),
                            polygon(x, y, [(21.5, 14.0), (21.5, 21.5), (14.0, 21.5)])), BLUE),
    ],
    'undo': [(turn(False), BLUE)],
    'redo': [(turn(True), BLUE)],
    'cut': [
        (lambda x, y: union(segment(x, y, 9.5, 14.5, 16.5, 3.0, 1.0), segment(x, y, 14.5, 14.5, 7.5, 3.0, 1.0)),
         DARK),
        (lambda x, y: union(ring(x, y, 7.5, 18.0, 2.8, 1.1), ring(x, y, 16.5, 18.0, 2.8, 1.1)), RED),
    ],
    'copy': [
        (lambda x, y: box(x, y, 3.5, 3.5, 14.5, 15.5), LIGHT),
        (lambda x, y: frame(x, y, 3.5, 3.5, 14.5, 15.5, 1.3), DARK),
        (lambda x, y: box(x, y, 9.5, 8.5, 20.5, 20.5), LIGHT),
        (lambda x, y: frame(x, y, 9.5, 8.5, 20.5, 20.5, 1.3), BLUE),
    ],
    'paste': [
        (lambda x, y: box(x, y, 4.0, 4.5, 20.0, 21.5), BOARD),
        (lambda x, y: box(x, y, 7.5, 8.5, 16.5, 19.0), LIGHT),
        (lambda x, y: box(x, y, 9.0, 2.5, 15.0, 6.5), DARK),
    ],
    'selectnone': [
        (dashed(lambda x, y: frame(x, y, 3.5, 3.5, 20.5, 20.5, 1.3)), DARK),
        (lambda x, y: union(segment(x, y, 8.5, 8.5, 15.5, 15.5, 1.3), segment(x, y, 15.5, 8.5, 8.5, 15.5, 1.3)),
         RED),
    ],
    'fullscreen': [
        (lambda x, y: frame(x, y, 7.5, 7.5, 16.5, 16.5, 1.2), BLUE),
        (corners(), DARK),
    ],
}


def pixel(layers, column, row):
    """(b, g, r, a) of one pixel: each layer's share of the samples, laid
    over the ones below."""
    red = green = blue = alpha = 0.0
    for distance, colour in layers:
        inside = 0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                if distance(column + (sx + 0.5) / SAMPLES, row + (sy + 0.5) / SAMPLES) <= 0:
                    inside += 1
        share = inside / (SAMPLES * SAMPLES)
        # Straight alpha, "over": the colour is the weighted mean.
        out = share + alpha * (1.0 - share)
        if out > 0:
            red = (colour[0] * share + red * alpha * (1.0 - share)) / out
            green = (colour[1] * share + green * alpha * (1.0 - share)) / out
            blue = (colour[2] * share + blue * alpha * (1.0 - share)) / out
        alpha = out
    a = round(255 * alpha)
    if a == 0:
        return bytes((0, 0, 0, 0))
    # Never pure black where something is drawn (see the module's note).
    return bytes((max(1, round(blue)), max(1, round(green)), max(1, round(red)), a))


def draw(glyphs):
    width = CELL * len(glyphs)
    rows = []
    for row in range(CELL - 1, -1, -1):  # bottom-up, as the format keeps rows
        line = bytearray()
        for glyph in glyphs:
            for column in range(CELL):
                line += pixel(GLYPHS[glyph], column, row)
        rows.append(bytes(line))
    bits = b''.join(rows)
    info = struct.pack('<IiiHHIIiiII', 40, width, CELL, 1, 32, 0, len(bits), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(bits), 0, 0, 14 + len(info))
    return header + info + bits


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    output, glyphs = sys.argv[1], sys.argv[2:]
    unknown = [glyph for glyph in glyphs if glyph not in GLYPHS]
    if unknown:
        raise SystemExit('unknown glyph: ' + ', '.join(unknown))
    with open(output, 'wb') as handle:
        handle.write(draw(glyphs))


if __name__ == '__main__':
    main()
