#!/usr/bin/env python3
"""Draws the icons of the tool option pickers (draw and paint modes,
selection modes, arrow heads, curve, freeform and polygon styles,
smoothing, picking modes, arc styles) as .ico files of one 32-bit image
each: 16 x 16 pixels, the arrow heads 24 x 16.

make_option_pictures.py <output folder>

Every shape is a coverage function sampled 4 x 4 times per pixel, so the
drawings are anti-aliased where they should be; the "non anti-aliasing"
icon samples once per pixel on purpose.
"""
import math
import os
import struct
import sys

SAMPLES = 4

INK = (40, 40, 40)
BLUE = (38, 110, 210)
LIGHT_BLUE = (150, 195, 245)
RED = (215, 60, 50)
GREEN = (40, 150, 60)
ORANGE = (235, 140, 30)


class Canvas:
    """Straight-alpha RGBA pixels, rows top-down while drawing."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[(0.0, 0.0, 0.0, 0.0) for _ in range(width)] for _ in range(height)]

    def paint(self, inside, colour, alpha=1.0, samples=SAMPLES):
        """Puts colour over every pixel by the share of its samples for
        which inside(x, y) holds (x, y in pixel units, 0 at the top-left)."""
        for row in range(self.height):
            for column in range(self.width):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(column + (sx + 0.5) / samples, row + (sy + 0.5) / samples):
                            hits += 1
                share = alpha * hits / (samples * samples)
                if share > 0:
                    self.pixels[row][column] = over(self.pixels[row][column], colour, share)

    def erase(self, inside):
        """Clears the pixels inside, by their share, to transparent."""
        for row in range(self.height):
            for column in range(self.width):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(column + (sx + 0.5) / SAMPLES, row + (sy + 0.5) / SAMPLES):
                            hits += 1
                share = hits / (SAMPLES * SAMPLES)
                r, g, b, a = self.pixels[row][column]
                self.pixels[row][column] = (r, g, b, a * (1.0 - share))

    def to_icon_image(self):
        """The BITMAPINFOHEADER, bottom-up BGRA rows and an empty AND mask."""
        rows = []
        for row in range(self.height - 1, -1, -1):
            line = bytearray()
            for r, g, b, a in self.pixels[row]:
                line += bytes((round(b), round(g), round(r), round(a * 255)))
            rows.append(bytes(line))
        xor = b''.join(rows)
        mask_stride = ((self.width + 31) // 32) * 4
        and_mask = bytes(mask_stride * self.height)  # the alpha channel decides
        header = struct.pack('<IiiHHIIiiII', 40, self.width, self.height * 2, 1, 32, 0,
                             len(xor) + len(and_mask), 0, 0, 0, 0)
        return header + xor + and_mask


def over(pixel, colour, share):
    r, g, b, a = pixel
    out_a = share + a * (1.0 - share)
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    mix = [(c * share + p * a * (1.0 - share)) / out_a for c, p in zip(colour, (r, g, b))]
    return (mix[0], mix[1], mix[2], out_a)


def write_icon(path, canvas):
    image = canvas.to_icon_image()
    width = canvas.width if canvas.width < 256 else 0
    height = canvas.height if canvas.height < 256 else 0
    data = struct.pack('<HHH', 0, 1, 1)
    data += struct.pack('<BBBBHHII', width, height, 0, 0, 1, 32, len(image), 6 + 16)
    data += image
    with open(path, 'wb') as handle:
        handle.write(data)


# ---- shapes (coverage tests) ----

def rect(left, top, right, bottom):
    return lambda x, y: left <= x < right and top <= y < bottom


def rect_outline(left, top, right, bottom, width=1.0):
    outer = rect(left, top, right, bottom)
    inner = rect(left + width, top + width, right - width, bottom - width)
    return lambda x, y: outer(x, y) and not inner(x, y)


def dashed_rect(left, top, right, bottom, dash=2):
    """A one-pixel frame whose pixels alternate in runs of dash along it."""
    outline = rect_outline(left, top, right, bottom)
    return lambda x, y: outline(x, y) and (int(x) + int(y)) // dash % 2 == 0


def segment_distance(x, y, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy))


def line(x0, y0, x1, y1, width=1.4):
    return lambda x, y: segment_distance(x, y, x0, y0, x1, y1) <= width / 2


def polyline(points, width=1.4, closed=False):
    pairs = list(zip(points, points[1:]))
    if closed:
        pairs.append((points[-1], points[0]))
    return lambda x, y: any(segment_distance(x, y, a[0], a[1], b[0], b[1]) <= width / 2 for a, b in pairs)


def polygon(points):
    """Even-odd fill."""
    def inside(x, y):
        result = False
        count = len(points)
        for i in range(count):
            x0, y0 = points[i]
            x1, y1 = points[(i + 1) % count]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                result = not result
        return result
    return inside


def disc(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) <= radius


def ring(cx, cy, radius, width=1.4):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) <= width / 2


def angle_between(x, y, cx, cy, start, end):
    """Whether the point's angle (degrees, counter-clockwise from +x with y
    up) lies from start to end."""
    angle = math.degrees(math.atan2(cy - y, x - cx)) % 360.0
    return start <= angle <= end if start <= end else angle >= start or angle <= end


def curve_points(function, steps=48):
    return [function(i / steps) for i in range(steps + 1)]


def bezier(p0, p1, p2, p3):
    def at(t):
        u = 1 - t
        return tuple(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d
                     for a, b, c, d in zip(p0, p1, p2, p3))
    return at


def regular_points(cx, cy, radius, count, rotation=-90.0, step=1):
    points = []
    for i in range(count):
        angle = math.radians(rotation + 360.0 * (i * step) / count)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


# ---- the icons ----

def draw_mode(kind):
    """Two overlapping squares: the front one replaces, blends over or
    erases the back one."""
    canvas = Canvas(16, 16)
    canvas.paint(rect(1, 1, 10, 10), RED)
    front = rect(6, 6, 15, 15)
    if kind == 'replace':
        canvas.paint(front, BLUE)
    elif kind == 'blend':
        canvas.paint(front, BLUE, alpha=0.55)
    else:
        canvas.erase(front)
        canvas.paint(dashed_rect(6, 6, 15, 15, 1), INK)
    return canvas


def paint_mode(kind):
    canvas = Canvas(16, 16)
    if kind == 'draw':
        # A pencil lying from the top-right to the bottom-left.
        body = polygon([(13.5, 1.0), (15.0, 2.5), (5.5, 12.0), (4.0, 10.5)])
        canvas.paint(body, ORANGE)
        canvas.paint(polygon([(4.0, 10.5), (5.5, 12.0), (1.5, 14.5)]), (235, 205, 160))
        canvas.paint(polygon([(2.3, 13.1), (2.9, 13.7), (1.5, 14.5)]), INK)
        canvas.paint(polyline([(13.5, 1.0), (15.0, 2.5), (5.5, 12.0), (1.5, 14.5), (4.0, 10.5), (13.5, 1.0)],
                              width=0.8), INK)
    else:
        canvas.paint(rect(2, 2, 14, 14), LIGHT_BLUE, alpha=0.6)
        canvas.paint(dashed_rect(2, 2, 14, 14), INK)
    return canvas


def selection_mode(kind):
    canvas = Canvas(16, 16)
    if kind == 'replace':
        canvas.paint(rect(2, 2, 14, 14), LIGHT_BLUE, alpha=0.7)
        canvas.paint(dashed_rect(2, 2, 14, 14), INK)
        return canvas
    first = rect(1, 1, 10, 10)
    second = rect(6, 6, 15, 15)
    if kind == 'add':
        area = lambda x, y: first(x, y) or second(x, y)
        sign = lambda x, y: rect(10, 2, 15, 3)(x, y) or rect(12, 0, 13, 5)(x, y)
    else:
        area = lambda x, y: first(x, y) and not second(x, y)
        sign = rect(10, 2, 15, 3)
    canvas.paint(area, LIGHT_BLUE, alpha=0.7)
    outline = lambda x, y: area(x, y) and not (area(x - 1, y) and area(x + 1, y) and area(x, y - 1)
                                               and area(x, y + 1))
    canvas.paint(lambda x, y: outline(x, y) and (int(x) + int(y)) // 2 % 2 == 0, INK)
    canvas.paint(sign, GREEN if kind == 'add' else RED)
    return canvas


def arrow_style(style):
    """A line running to the right with head style 0 none, 1 open, 2 closed
    (outlined), 3 solid, drawn as at the end of a line; the start-of-line
    picker mirrors these."""
    canvas = Canvas(24, 16)
    tip = 22.0
    end = tip if style in (0, 1) else 16.0
    canvas.paint(line(2, 8, end, 8), INK)
    head = [(15.0, 3.5), (tip, 8.0), (15.0, 12.5)]
    if style == 1:
        canvas.paint(polyline(head), INK)
    elif style == 2:
        canvas.paint(polygon(head), (255, 255, 255))
        canvas.paint(polyline(head, width=1.2, closed=True), INK)
    elif style == 3:
        canvas.paint(polygon(head), INK)
        canvas.paint(polyline(head, width=1.2, closed=True), INK)
    return canvas


def polygon_style(kind):
    canvas = Canvas(16, 16)
    if kind == 'simple':
        points = regular_points(8, 8.5, 6.8, 5)
    else:
        points = regular_points(8, 8.5, 7.0, 5, step=2)
    canvas.paint(polyline(points, width=1.3, closed=True), BLUE)
    return canvas


def smoothing(smooth):
    canvas = Canvas(16, 16)
    shape = line(2, 13, 14, 3, width=2.0)
    canvas.paint(shape, INK, samples=SAMPLES if smooth else 1)
    return canvas


def freeform_style(kind):
    canvas = Canvas(16, 16)
    if kind == 'free':
        points = curve_points(lambda t: (1.5 + 13 * t, 8 - 5 * math.sin(t * 2 * math.pi) * (1 - 0.3 * t)))
        canvas.paint(polyline(points), INK)
    elif kind == 'polygon':
        points = [(2, 13), (5, 3), (10, 9), (14, 2)]
        canvas.paint(polyline(points), INK)
        for x, y in points:
            canvas.paint(rect(x - 1, y - 1, x + 1, y + 1), BLUE)
    else:
        for x0, y0, x1, y1 in ((2, 4, 9, 2), (4, 9, 14, 6), (2, 14, 12, 12)):
            canvas.paint(line(x0, y0, x1, y1), INK)
    return canvas


def curve_style(kind):
    canvas = Canvas(16, 16)
    if kind == 'cardinal':
        # A smooth curve through its three points.
        through = [(2.0, 12.0), (8.0, 4.0), (14.0, 11.0)]
        points = curve_points(lambda t: (2 + 12 * t, 12 - 8 * math.sin(t * math.pi) - t * 0.5 * (1 - t) * 4))
        canvas.paint(polyline(points), INK)
        for x, y in through:
            canvas.paint(disc(x, y, 1.4), BLUE)
    else:
        p0, p1, p2, p3 = (2.0, 13.0), (3.0, 2.0), (13.0, 2.0), (14.0, 13.0)
        canvas.paint(line(*p0, *p1, width=0.9), LIGHT_BLUE)
        canvas.paint(line(*p3, *p2, width=0.9), LIGHT_BLUE)
        canvas.paint(polyline(curve_points(bezier(p0, p1, p2, p3))), INK)
        for x, y in (p1, p2):
            canvas.paint(rect(x - 1, y - 1, x + 1, y + 1), BLUE)
    return canvas


def picking_mode(kind):
    canvas = Canvas(16, 16)
    if kind == 'repeat':
        # A circling arrow: the picker stays.
        canvas.paint(lambda x, y: ring(8, 8, 5.2, 1.6)(x, y) and not angle_between(x, y, 8, 8, 60, 110), BLUE)
        canvas.paint(polygon([(9.0, 0.8), (13.6, 3.0), (9.4, 6.2)]), BLUE)
    else:
        # Two arrows back and forth: the picker hands back to the last tool.
        canvas.paint(line(2, 5, 12, 5), BLUE)
        canvas.paint(polygon([(11.0, 1.5), (15.0, 5.0), (11.0, 8.5)]), BLUE)
        canvas.paint(line(4, 11, 14, 11), GREEN)
        canvas.paint(polygon([(5.0, 7.5), (1.0, 11.0), (5.0, 14.5)]), GREEN)
    return canvas


def arc_style(kind):
    canvas = Canvas(16, 16)
    if kind == 'arc':
        canvas.paint(lambda x, y: ring(8, 9, 6, 1.5)(x, y) and angle_between(x, y, 8, 9, 0, 180), INK)
    else:
        canvas.paint(lambda x, y: disc(8, 8, 6.5)(x, y) and angle_between(x, y, 8, 8, 30, 300), ORANGE)
        edge = lambda x, y: ring(8, 8, 6.5, 1.2)(x, y) and angle_between(x, y, 8, 8, 30, 300)
        canvas.paint(edge, INK)
        for angle in (30, 300):
            radians = math.radians(angle)
            canvas.paint(line(8, 8, 8 + 6.5 * math.cos(radians), 8 - 6.5 * math.sin(radians), 1.2), INK)
    return canvas


ICONS = {
    'OptionSelectionReplace.ico': lambda: selection_mode('replace'),
    'OptionSelectionAdd.ico': lambda: selection_mode('add'),
    'OptionSelectionSubtract.ico': lambda: selection_mode('subtract'),
    'OptionArrowNone.ico': lambda: arrow_style(0),
    'OptionArrowOpen.ico': lambda: arrow_style(1),
    'OptionArrowClosed.ico': lambda: arrow_style(2),
    'OptionArrowSolid.ico': lambda: arrow_style(3),
    'OptionPolygonSimple.ico': lambda: polygon_style('simple'),
    'OptionPolygonStar.ico': lambda: polygon_style('star'),
    'OptionSmoothingOff.ico': lambda: smoothing(False),
    'OptionSmoothingOn.ico': lambda: smoothing(True),
    'OptionDrawErase.ico': lambda: draw_mode('erase'),
    'OptionDrawReplace.ico': lambda: draw_mode('replace'),
    'OptionDrawBlend.ico': lambda: draw_mode('blend'),
    'OptionFreeformPolygon.ico': lambda: freeform_style('polygon'),
    'OptionFreeformFreeLine.ico': lambda: freeform_style('free'),
    'OptionCurveBezier.ico': lambda: curve_style('bezier'),
    'OptionCurveCardinal.ico': lambda: curve_style('cardinal'),
    'OptionPickingRepeat.ico': lambda: picking_mode('repeat'),
    'OptionPickingAlternate.ico': lambda: picking_mode('alternate'),
    'OptionFreeformLines.ico': lambda: freeform_style('lines'),
    'OptionArcArc.ico': lambda: arc_style('arc'),
    'OptionArcPie.ico': lambda: arc_style('pie'),
    'OptionPaintSelect.ico': lambda: paint_mode('select'),
    'OptionPaintDraw.ico': lambda: paint_mode('draw'),
}


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, draw in ICONS.items():
        write_icon(os.path.join(folder, name), draw())


if __name__ == '__main__':
    main()
