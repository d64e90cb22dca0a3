#!/usr/bin/env python3
"""Draws the paint editor's side-pane pictures:
- PanesLayerButtons.bmp: the layer tool bar's seven 16 x 16 buttons in one
  112 x 16 strip (new, delete, duplicate, merge down, move up, move down,
  properties), 32 bits with straight alpha; transparent pixels are white so
  the image list's white mask agrees with the alpha.
- PanesCloseButton.bmp: the pane close button, three 16 x 16 states stacked
  top to bottom (normal, hot, pressed), 32 bits with straight alpha.
- PanesLayerEye.ico (18 x 18): the eye of a visible layer.
- PanesLayerMarker.ico (16 x 16): the mark of the current layer's row.

make_panes_pictures.py <output folder>
"""
import math
import os
import struct
import sys

SAMPLES = 4

INK = (45, 45, 45)
SHEET = (250, 250, 245)
SHEET_EDGE = (90, 110, 140)
BLUE = (38, 110, 210)
RED = (205, 55, 45)
GREEN = (40, 150, 60)
GREY = (120, 120, 120)


class Canvas:
    """Straight-alpha RGBA pixels, rows top-down while drawing."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[(0.0, 0.0, 0.0, 0.0) for _ in range(width)] for _ in range(height)]

    def paint(self, inside, colour, alpha=1.0, left=0, top=0, width=None, height=None):
        """Puts colour over every pixel of the area by the share of its
        samples for which inside(x, y) holds (x, y relative to the area)."""
        width = self.width - left if width is None else width
        height = self.height - top if height is None else height
        for row in range(height):
            for column in range(width):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(column + (sx + 0.5) / SAMPLES, row + (sy + 0.5) / SAMPLES):
                            hits += 1
                share = alpha * hits / (SAMPLES * SAMPLES)
                if share > 0:
                    y, x = top + row, left + column
                    self.pixels[y][x] = over(self.pixels[y][x], colour, share)

    def bgra_rows(self, transparent_white):
        """Bottom-up rows of BGRA bytes."""
        rows = []
        for row in range(self.height - 1, -1, -1):
            line = bytearray()
            for r, g, b, a in self.pixels[row]:
                if a <= 0 and transparent_white:
                    line += bytes((255, 255, 255, 0))
                else:
                    line += bytes((round(b), round(g), round(r), round(a * 255)))
            rows.append(bytes(line))
        return rows


def over(pixel, colour, share):
    r, g, b, a = pixel
    out_a = share + a * (1.0 - share)
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    mix = [(c * share + p * a * (1.0 - share)) / out_a for c, p in zip(colour, (r, g, b))]
    return (mix[0], mix[1], mix[2], out_a)


def write_bitmap(path, canvas, transparent_white=False):
    pixels = b''.join(canvas.bgra_rows(transparent_white))
    info = struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height, 1, 32, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, 'wb') as handle:
        handle.write(header + info + pixels)


def write_icon(path, canvas):
    xor = b''.join(canvas.bgra_rows(False))
    mask_stride = ((canvas.width + 31) // 32) * 4
    and_mask = bytes(mask_stride * canvas.height)  # the alpha channel decides
    image = struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height * 2, 1, 32, 0, len(xor) + len(and_mask),
                        0, 0, 0, 0) + xor + and_mask
    data = struct.pack('<HHH', 0, 1, 1)
    data += struct.pack('<BBBBHHII', canvas.width, canvas.height, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, 'wb') as handle:
        handle.write(data + image)


# ---- shapes (coverage tests) ----

def rect(left, top, right, bottom):
    return lambda x, y: left <= x < right and top <= y < bottom


def rect_outline(left, top, right, bottom, width=1.0):
    outer = rect(left, top, right, bottom)
    inner = rect(left + width, top + width, right - width, bottom - width)
    return lambda x, y: outer(x, y) and not inner(x, y)


def segment_distance(x, y, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy))


def line(x0, y0, x1, y1, width=1.6):
    return lambda x, y: segment_distance(x, y, x0, y0, x1, y1) <= width / 2


def triangle(points):
    (ax, ay), (bx, by), (cx, cy) = points

    def side(px, py, qx, qy, x, y):
        return (qx - px) * (y - py) - (qy - py) * (x - px)

    def inside(x, y):
        d1 = side(ax, ay, bx, by, x, y)
        d2 = side(bx, by, cx, cy, x, y)
        d3 = side(cx, cy, ax, ay, x, y)
        return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)
    return inside


def disc(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


# ---- the layer buttons ----

def sheet(canvas, left, dx, dy, colour=SHEET, edge=SHEET_EDGE):
    """A layer drawn as a small sheet of 10 x 8 at (dx, dy) in the cell."""
    canvas.paint(rect(dx, dy, dx + 10, dy + 8), colour, left=left, width=16)
    canvas.paint(rect_outline(dx, dy, dx + 10, dy + 8), edge, left=left, width=16)


def plus(canvas, left, cx, cy, colour):
    canvas.paint(rect(cx - 3.5, cy - 1, cx + 3.5, cy + 1), colour, left=left, width=16)
    canvas.paint(rect(cx - 1, cy - 3.5, cx + 1, cy + 3.5), colour, left=left, width=16)


def arrow(canvas, left, up, colour):
    tip, base = (2.0, 8.0) if up else (14.0, 8.0)
    canvas.paint(triangle(((8.0, tip), (3.0, base), (13.0, base))), colour, left=left, width=16)
    stem_top, stem_bottom = (8.0, 14.0) if up else (2.0, 8.0)
    canvas.paint(rect(6.0, stem_top, 10.0, stem_bottom), colour, left=left, width=16)


def layer_buttons():
    canvas = Canvas(16 * 7, 16)
    # New Layer: a sheet with a green plus.
    sheet(canvas, 0, 1, 6)
    plus(canvas, 0, 11.5, 4.5, GREEN)
    # Delete Layer: a sheet with a red cross.
    sheet(canvas, 16, 1, 6)
    canvas.paint(line(8, 1.5, 14.5, 8, 2.0), RED, left=16, width=16)
    canvas.paint(line(14.5, 1.5, 8, 8, 2.0), RED, left=16, width=16)
    # Duplicate Layer: two sheets, one over the other.
    sheet(canvas, 32, 1, 7)
    sheet(canvas, 32, 5, 2)
    # Merge Down Layer: a sheet, an arrow into a second sheet.
    sheet(canvas, 48, 3, 9)
    canvas.paint(triangle(((8.0, 8.5), (4.5, 4.5), (11.5, 4.5))), BLUE, left=48, width=16)
    canvas.paint(rect(6.5, 0.5, 9.5, 5.0), BLUE, left=48, width=16)
    # Move Layer Up and Down.
    arrow(canvas, 64, True, BLUE)
    arrow(canvas, 80, False, BLUE)
    # Layer Properties: a sheet with three text lines.
    canvas.paint(rect(2, 1, 14, 15), SHEET, left=96, width=16)
    canvas.paint(rect_outline(2, 1, 14, 15), SHEET_EDGE, left=96, width=16)
    for y in (4, 7, 10):
        canvas.paint(rect(4, y, 12, y + 1), INK, left=96, width=16)
    return canvas


# ---- the close button ----

def close_button():
    canvas = Canvas(16, 48)
    # Normal: the cross alone. Hot: a light rounded cell. Pressed: a darker,
    # sunken cell.
    cells = (None, ((225, 235, 250), (110, 150, 210)), ((180, 200, 230), (60, 90, 150)))
    for state, cell in enumerate(cells):
        top = state * 16
        if cell is not None:
            fill, edge = cell
            canvas.paint(rect(1, 1, 15, 15), fill, top=top, height=16)
            canvas.paint(rect_outline(0.5, 0.5, 15.5, 15.5), edge, top=top, height=16)
        shift = 0.5 if state == 2 else 0.0
        canvas.paint(line(4.5 + shift, 4.5 + shift, 11.5 + shift, 11.5 + shift, 1.8), INK, top=top, height=16)
        canvas.paint(line(11.5 + shift, 4.5 + shift, 4.5 + shift, 11.5 + shift, 1.8), INK, top=top, height=16)
    return canvas


# ---- the row icons ----

def eye():
    canvas = Canvas(18, 18)
    canvas.paint(ellipse(9, 9, 8, 4.6), (255, 255, 255))
    outline = lambda x, y: ellipse(9, 9, 8, 4.6)(x, y) and not ellipse(9, 9, 6.8, 3.6)(x, y)
    canvas.paint(outline, INK)
    canvas.paint(disc(9, 9, 3.0), BLUE)
    canvas.paint(disc(9, 9, 1.3), INK)
    canvas.paint(disc(8.0, 8.0, 0.6), (255, 255, 255))
    return canvas


def marker():
    canvas = Canvas(16, 16)
    # A pencil tip pointing left: the row painted on.
    canvas.paint(triangle(((2.0, 8.0), (7.0, 5.0), (7.0, 11.0))), (235, 200, 150))
    canvas.paint(triangle(((2.0, 8.0), (3.7, 7.0), (3.7, 9.0))), INK)
    canvas.paint(rect(7.0, 5.0, 14.0, 11.0), (240, 170, 40))
    canvas.paint(rect(12.0, 5.0, 14.0, 11.0), RED)
    canvas.paint(rect_outline(7.0, 5.0, 14.0, 11.0, 0.8), GREY)
    return canvas


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    folder = sys.argv[1]
    write_bitmap(os.path.join(folder, 'PanesLayerButtons.bmp'), layer_buttons(), transparent_white=True)
    write_bitmap(os.path.join(folder, 'PanesCloseButton.bmp'), close_button())
    write_icon(os.path.join(folder, 'PanesLayerEye.ico'), eye())
    write_icon(os.path.join(folder, 'PanesLayerMarker.ico'), marker())


if __name__ == '__main__':
    main()
