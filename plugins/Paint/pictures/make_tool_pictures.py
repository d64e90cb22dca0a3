#!/usr/bin/env python3
"""Draws the paint tools' pictures: the 27 tool-box icons (24 x 24, one
32-bit image with alpha each, Tool*.ico) and the 14 pointer shapes the tools
show over the image (32 x 32, 32-bit with alpha, ToolCursor*.cur, each with
its hot spot where the tool acts).

make_tool_pictures.py <output folder>

Every shape is a coverage test sampled 4 x 4 times per pixel inside its
bounding box, so edges are smooth and the whole set draws in a few seconds.
The pointers are black strokes on a white rim, readable on any picture.
"""
import math
import os
import struct
import sys

SAMPLES = 4

INK = (35, 35, 40)
WHITE = (255, 255, 255)
BLUE = (45, 115, 215)
LIGHT_BLUE = (165, 205, 245)
RED = (210, 55, 45)
GREEN = (50, 150, 70)
YELLOW = (245, 200, 40)
ORANGE = (235, 140, 35)
WOOD = (190, 130, 70)
STEEL = (160, 165, 175)
PINK = (240, 140, 160)
SKIN = (250, 215, 180)
SKIN_EDGE = (150, 100, 60)
GREY = (120, 120, 125)


class Shape:
    """A coverage test over a bounding box (left, top, right, bottom) in
    pixel units, 0 at the top-left corner of the picture."""

    def __init__(self, inside, box):
        self.inside = inside
        self.box = box


class Canvas:
    """Straight-alpha RGBA pixels with values 0..1, rows top-down."""

    def __init__(self, size):
        self.size = size
        self.pixels = [[(0.0, 0.0, 0.0, 0.0) for _ in range(size)] for _ in range(size)]

    def paint(self, shape, colour, alpha=1.0):
        """Puts colour (an RGB triple, or a function of (x, y) giving one)
        over the pixels by the share of their samples inside the shape."""
        left, top, right, bottom = shape.box
        first_column = max(0, int(math.floor(left)))
        last_column = min(self.size - 1, int(math.ceil(right)))
        first_row = max(0, int(math.floor(top)))
        last_row = min(self.size - 1, int(math.ceil(bottom)))
        step = 1.0 / SAMPLES
        for row in range(first_row, last_row + 1):
            for column in range(first_column, last_column + 1):
                hits = 0
                for sy in range(SAMPLES):
                    y = row + (sy + 0.5) * step
                    for sx in range(SAMPLES):
                        if shape.inside(column + (sx + 0.5) * step, y):
                            hits += 1
                if hits:
                    rgb = colour(column + 0.5, row + 0.5) if callable(colour) else colour
                    self.pixels[row][column] = over(self.pixels[row][column], rgb,
                                                    alpha * hits / (SAMPLES * SAMPLES))


def over(pixel, colour, share):
    """Straight-alpha source over destination."""
    red, green, blue, alpha = pixel
    out_alpha = share + alpha * (1.0 - share)
    if out_alpha <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    keep = alpha * (1.0 - share)

    def mix(source, destination):
        return (source / 255.0 * share + destination * keep) / out_alpha

    return (mix(colour[0], red), mix(colour[1], green), mix(colour[2], blue), out_alpha)


# Shapes -------------------------------------------------------------------

def rect(left, top, right, bottom):
    return Shape(lambda x, y: left <= x < right and top <= y < bottom, (left, top, right, bottom))


def round_rect(left, top, right, bottom, radius):
    def inside(x, y):
        if not (left <= x < right and top <= y < bottom):
            return False
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return Shape(inside, (left, top, right, bottom))


def ellipse(cx, cy, rx, ry):
    return Shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def ellipse_ring(cx, cy, rx, ry, width):
    half = width / 2.0

    def inside(x, y):
        outer = ((x - cx) / (rx + half)) ** 2 + ((y - cy) / (ry + half)) ** 2 <= 1.0
        inner = ((x - cx) / (rx - half)) ** 2 + ((y - cy) / (ry - half)) ** 2 < 1.0
        return outer and not inner
    return Shape(inside, (cx - rx - half, cy - ry - half, cx + rx + half, cy + ry + half))


def segment_distance(x, y, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy))


def stroke(points, width, closed=False):
    """Round-capped strokes along the points."""
    half = width / 2.0
    pairs = list(zip(points, points[1:]))
    if closed:
        pairs.append((points[-1], points[0]))

    def inside(x, y):
        return any(segment_distance(x, y, a[0], a[1], b[0], b[1]) <= half for a, b in pairs)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(inside, (min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half))


def line(x0, y0, x1, y1, width):
    return stroke([(x0, y0), (x1, y1)], width)


def polygon(points):
    """Even-odd fill."""
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(inside, (min(xs), min(ys), max(xs), max(ys)))


def dashed(shape, dash, phase=0):
    """The part of a shape on every other diagonal band of dash pixels:
    marching-ants style dashes that work on any outline."""
    def inside(x, y):
        return int((x + y) // dash + phase) % 2 == 0 and shape.inside(x, y)
    return Shape(inside, shape.box)


def outline_rect(left, top, right, bottom, width):
    return stroke([(left, top), (right, top), (right, bottom), (left, bottom)], width, closed=True)


def curve_points(function, steps=40):
    return [function(i / steps) for i in range(steps + 1)]


def bezier(p0, p1, p2, p3):
    def at(t):
        a = (1 - t) ** 3
        b = 3 * t * (1 - t) ** 2
        c = 3 * t * t * (1 - t)
        d = t ** 3
        return (a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1])
    return curve_points(at)


def arc_points(cx, cy, rx, ry, start, end, steps=32):
    """Degrees, clockwise on the screen from the positive x axis."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def regular_points(cx, cy, radius, count, rotation=-90.0):
    return [(cx + radius * math.cos(math.radians(rotation + 360.0 * i / count)),
             cy + radius * math.sin(math.radians(rotation + 360.0 * i / count))) for i in range(count)]


def along(origin, direction, points):
    """Points given in a frame along a unit direction (u forward, v to the
    left of it) placed at origin: draws tilted tools upright."""
    ux, uy = direction
    length = math.hypot(ux, uy)
    ux, uy = ux / length, uy / length
    vx, vy = uy, -ux
    return [(origin[0] + u * ux + v * vx, origin[1] + u * uy + v * vy) for u, v in points]


def filled(canvas, points, fill, edge=INK, width=1.0):
    canvas.paint(polygon(points), fill)
    canvas.paint(stroke(points, width, closed=True), edge)


def arrow_head(canvas, tip, direction, length, half_width, colour):
    dx, dy = direction
    norm = math.hypot(dx, dy)
    dx, dy = dx / norm, dy / norm
    base = (tip[0] - dx * length, tip[1] - dy * length)
    canvas.paint(polygon([tip, (base[0] - dy * half_width, base[1] + dx * half_width),
                          (base[0] + dy * half_width, base[1] - dx * half_width)]), colour)


# Pieces shared by icons and pointers -------------------------------------

def marquee(canvas, left, top, right, bottom, width=1.0):
    canvas.paint(outline_rect(left, top, right, bottom, width), WHITE)
    canvas.paint(dashed(outline_rect(left, top, right, bottom, width), 2), INK)


def four_arrows(canvas, cx, cy, reach, colour, width=1.6, head=3.2):
    canvas.paint(line(cx - reach + 1, cy, cx + reach - 1, cy, width), colour)
    canvas.paint(line(cx, cy - reach + 1, cx, cy + reach - 1, width), colour)
    for direction in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        arrow_head(canvas, (cx + direction[0] * reach, cy + direction[1] * reach), direction, head + 0.5, head,
                   colour)


def pointer_arrow(scale, x, y):
    """The usual pointer outline, tip at (x, y)."""
    shape = [(0, 0), (0, 15), (3.6, 11.6), (6.2, 17.4), (8.6, 16.4), (6.0, 10.8), (10.8, 10.8)]
    return [(x + px * scale, y + py * scale) for px, py in shape]


def pencil_points(tip, direction, length, half):
    return {
        'point': along(tip, direction, [(0, 0), (2.2, half * 0.45), (2.2, -half * 0.45)]),
        'cone': along(tip, direction, [(0, 0), (5, half), (5, -half)]),
        'body': along(tip, direction, [(5, half), (length - 3, half), (length - 3, -half), (5, -half)]),
        'end': along(tip, direction, [(length - 3, half), (length, half), (length, -half), (length - 3, -half)]),
    }


def draw_pencil(canvas, tip, direction, length, half):
    parts = pencil_points(tip, direction, length, half)
    filled(canvas, parts['body'], YELLOW)
    filled(canvas, parts['end'], PINK)
    filled(canvas, parts['cone'], SKIN)
    canvas.paint(polygon(parts['point']), INK)


def dropper_points(tip, direction):
    return {
        'tube': along(tip, direction, [(0, 0), (2, 1.4), (11, 1.8), (11, -1.8), (2, -1.4)]),
        'collar': along(tip, direction, [(11, 3.2), (13, 3.2), (13, -3.2), (11, -3.2)]),
        'bulb': along(tip, direction, [(13, 2.6), (17, 2.6), (19, 1.2), (19, -1.2), (17, -2.6), (13, -2.6)]),
    }


def draw_dropper(canvas, tip, direction, liquid=BLUE):
    parts = dropper_points(tip, direction)
    filled(canvas, parts['tube'], LIGHT_BLUE)
    canvas.paint(polygon(along(tip, direction, [(0.6, 0), (2, 0.9), (6, 1.1), (6, -1.1), (2, -0.9)])), liquid)
    filled(canvas, parts['collar'], STEEL)
    filled(canvas, parts['bulb'], INK, INK)


def bucket_points(cx, cy, scale):
    """The bucket tipped to the left, its open side first (upper rim
    corner, then the lower one the paint runs over)."""
    body = [(5, -4), (-5, -4), (-4, 6), (4, 6)]
    turn = -0.55
    return [(cx + (x * math.cos(turn) - y * math.sin(turn)) * scale,
             cy + (x * math.sin(turn) + y * math.cos(turn)) * scale) for x, y in body]


def pour_drop(cx, cy, scale):
    """Where the paint running over the rim ends: the bucket's hot spot."""
    lip = bucket_points(cx, cy, scale)[1]
    return (lip[0] - 0.5 * scale, lip[1] + 8.0 * scale)


def draw_bucket(canvas, cx, cy, scale, paint_colour):
    body = bucket_points(cx, cy, scale)
    handle_a, lip = body[0], body[1]
    canvas.paint(stroke(arc_points((handle_a[0] + lip[0]) / 2, (handle_a[1] + lip[1]) / 2, 5.2 * scale,
                                   5.2 * scale, 150, 330), 1.0), INK)
    filled(canvas, body, STEEL)
    canvas.paint(stroke([body[0], body[1]], 1.6 * scale), paint_colour)
    drop = pour_drop(cx, cy, scale)
    canvas.paint(stroke([(lip[0], lip[1]), (lip[0] - 1.2 * scale, lip[1] + 2.5 * scale),
                         (drop[0], drop[1] - 1.5 * scale)], 1.6 * scale), paint_colour)
    canvas.paint(ellipse(drop[0], drop[1] - 1.2 * scale, 1.3 * scale, 1.6 * scale), paint_colour)


def magnifier(canvas, cx, cy, radius, sign):
    canvas.paint(line(cx + radius * 0.7, cy + radius * 0.7, cx + radius * 1.75, cy + radius * 1.75, 3.4), INK)
    canvas.paint(ellipse(cx, cy, radius, radius), LIGHT_BLUE, 0.75)
    canvas.paint(ellipse_ring(cx, cy, radius, radius, 1.8), INK)
    if sign in ('+', '-'):
        canvas.paint(line(cx - radius * 0.5, cy, cx + radius * 0.5, cy, 1.6), INK)
    if sign == '+':
        canvas.paint(line(cx, cy - radius * 0.5, cx, cy + radius * 0.5, 1.6), INK)


def hand(canvas, cx, cy, scale, closed):
    """An open hand (four fingers up, thumb aside) or a closed one
    (knuckles only), palm centred near (cx, cy)."""
    def at(x, y):
        return (cx + x * scale, cy + y * scale)
    finger_width = 2.6 * scale
    fingers = [(-3.9, -2.0), (-1.3, -2.8), (1.3, -2.8), (3.9, -2.0)]
    for index, (fx, top) in enumerate(fingers):
        reach = -4.0 if closed else (-8.5 if index in (1, 2) else -7.5)
        start = at(fx, top + 2)
        end = at(fx, reach if not closed else top - 1)
        canvas.paint(line(start[0], start[1], end[0], end[1], finger_width + 1.4), SKIN_EDGE)
        canvas.paint(line(start[0], start[1], end[0], end[1], finger_width - 0.2), SKIN)
    thumb_start = at(-4.2, 2.5)
    thumb_end = at(-7.5, -0.5) if not closed else at(-6.0, 1.0)
    canvas.paint(line(thumb_start[0], thumb_start[1], thumb_end[0], thumb_end[1], finger_width + 1.4), SKIN_EDGE)
    canvas.paint(line(thumb_start[0], thumb_start[1], thumb_end[0], thumb_end[1], finger_width - 0.2), SKIN)
    palm = round_rect(cx - 5.3 * scale, cy - 2.5 * scale, cx + 5.3 * scale, cy + 6.5 * scale, 2.5 * scale)
    canvas.paint(round_rect(cx - 6.0 * scale, cy - 3.0 * scale, cx + 6.0 * scale, cy + 7.2 * scale, 3.0 * scale),
                 SKIN_EDGE)
    canvas.paint(palm, SKIN)
    for fx, top in fingers[:3]:
        x = cx + (fx + 1.3) * scale
        canvas.paint(line(x, cy - 2.0 * scale, x, cy - 0.6 * scale, 0.7), SKIN_EDGE)


# Tool icons (24 x 24) -----------------------------------------------------

def icon_rectangle_selection(c):
    marquee(c, 3.5, 5.5, 20.5, 18.5, 1.2)


def icon_ellipse_selection(c):
    c.paint(ellipse_ring(12, 12, 9, 7, 1.2), WHITE)
    c.paint(dashed(ellipse_ring(12, 12, 9, 7, 1.2), 2), INK)


def icon_lasso(c):
    loop = [(12 + 8.5 * math.cos(math.radians(a)) + 0.8 * math.sin(math.radians(3 * a)),
             9 + 5.5 * math.sin(math.radians(a))) for a in range(0, 361, 10)]
    c.paint(stroke(loop, 1.6), WOOD)
    tail = bezier((7, 13.5), (5, 17), (9, 18), (6, 22))
    c.paint(stroke(tail, 1.6), WOOD)
    c.paint(ellipse(7, 13.8, 1.6, 1.6), INK)


def icon_magic_wand(c):
    c.paint(line(4, 20, 14, 10, 3.0), INK)
    c.paint(line(4.6, 19.4, 13.6, 10.4, 1.2), WHITE)
    star = []
    for i in range(10):
        radius = 5.0 if i % 2 == 0 else 2.0
        angle = math.radians(-90 + 36 * i)
        star.append((17 + radius * math.cos(angle), 7 + radius * math.sin(angle)))
    filled(c, star, YELLOW, ORANGE, 0.8)
    for x, y in ((9, 4), (21, 14), (12, 2.5)):
        c.paint(ellipse(x, y, 0.9, 0.9), ORANGE)


def icon_move_selection(c):
    marquee(c, 2.5, 2.5, 17.5, 15.5, 1.2)
    points = pointer_arrow(0.95, 10, 7)
    filled(c, points, INK, WHITE, 1.0)


def icon_move(c):
    four_arrows(c, 12, 12, 10, INK, 1.8, 3.4)


def icon_color_picker(c):
    draw_dropper(c, (3.5, 20.5), (1, -1))


def icon_pencil(c):
    draw_pencil(c, (3, 21), (1, -1), 24, 2.6)


def icon_brush(c):
    # Handle up to the right, bristles with paint down to the left.
    tip = (3, 21)
    direction = (1, -1)
    c.paint(polygon(along(tip, direction, [(0, 0), (4.5, 2.6), (7, 2.2), (7, -2.2), (4.5, -2.6)])), BLUE)
    c.paint(stroke(along(tip, direction, [(0, 0), (4.5, 2.6), (7, 2.2), (7, -2.2), (4.5, -2.6)]), 0.9,
                   closed=True), INK)
    filled(c, along(tip, direction, [(7, 2.4), (10.5, 2.0), (10.5, -2.0), (7, -2.4)]), STEEL)
    filled(c, along(tip, direction, [(10.5, 1.6), (23, 1.1), (24, 0), (23, -1.1), (10.5, -1.6)]), WOOD)


def icon_eraser(c):
    block = [(3, 16), (12, 7), (21, 12), (12, 21)]
    sleeve = [(7.5, 11.5), (12, 7), (21, 12), (16.5, 16.5)]
    filled(c, block, PINK)
    filled(c, sleeve, LIGHT_BLUE)
    c.paint(line(3, 22, 21, 22, 1.0), GREY)


def icon_fill(c):
    draw_bucket(c, 14, 10.5, 1.1, BLUE)


def icon_clone_stamp(c):
    c.paint(ellipse(12, 5, 3.5, 3.5), WOOD)
    c.paint(ellipse_ring(12, 5, 3.5, 3.5, 1.0), INK)
    filled(c, [(10.5, 8), (13.5, 8), (14, 14), (10, 14)], WOOD)
    filled(c, [(4, 14), (20, 14), (20, 17.5), (4, 17.5)], STEEL)
    c.paint(rect(5, 18.5, 19, 21), RED)


def icon_image(c):
    filled(c, [(2.5, 4.5), (21.5, 4.5), (21.5, 19.5), (2.5, 19.5)], LIGHT_BLUE)
    c.paint(ellipse(16.5, 8.5, 2.2, 2.2), YELLOW)
    c.paint(polygon([(3, 19), (9, 10), (14, 16), (16.5, 13), (21, 19)]), GREEN)
    c.paint(stroke([(2.5, 4.5), (21.5, 4.5), (21.5, 19.5), (2.5, 19.5)], 1.2, closed=True), INK)


def icon_text(c):
    c.paint(polygon([(4, 3), (20, 3), (20, 7.5), (18.5, 7.5), (17.5, 5.5), (13.8, 5.5), (13.8, 18.5), (16, 19.5),
                     (16, 21), (8, 21), (8, 19.5), (10.2, 18.5), (10.2, 5.5), (6.5, 5.5), (5.5, 7.5),
                     (4, 7.5)]), INK)


def icon_line(c):
    c.paint(line(4, 20, 20, 4, 2.0), INK)
    for x, y in ((4, 20), (20, 4)):
        c.paint(rect(x - 1.8, y - 1.8, x + 1.8, y + 1.8), BLUE)


def icon_curve(c):
    c.paint(stroke(bezier((3, 18), (8, 0), (16, 24), (21, 6)), 2.0), INK)


def icon_rectangle(c):
    c.paint(rect(4, 6, 20, 18), LIGHT_BLUE)
    c.paint(outline_rect(4, 6, 20, 18, 1.8), INK)


def icon_round_rectangle(c):
    c.paint(round_rect(3, 5, 21, 19, 5), INK)
    c.paint(round_rect(4.8, 6.8, 19.2, 17.2, 3.2), LIGHT_BLUE)


def icon_ellipse(c):
    c.paint(ellipse(12, 12, 9, 6.5), LIGHT_BLUE)
    c.paint(ellipse_ring(12, 12, 9, 6.5, 1.8), INK)


def icon_arc(c):
    c.paint(stroke(arc_points(12, 15, 9, 9, 180, 360), 2.0), INK)
    for x, y in ((3, 15), (21, 15)):
        c.paint(rect(x - 1.6, y - 1.6, x + 1.6, y + 1.6), BLUE)


def icon_free_shape(c):
    outline = [(4, 10), (8, 4), (13, 7), (19, 3), (21, 11), (17, 15), (20, 20), (10, 21), (6, 16), (3, 15)]
    filled(c, outline, LIGHT_BLUE, INK, 1.6)


def icon_regular_polygon(c):
    filled(c, regular_points(12, 12.8, 9, 5), LIGHT_BLUE, INK, 1.6)


def icon_arrow(c):
    c.paint(line(3, 21, 16, 8, 2.2), INK)
    arrow_head(c, (21, 3), (1, -1), 8, 4.5, INK)


def icon_gradient(c):
    def shade(x, y):
        share = max(0.0, min(1.0, (x - 3) / 18.0))
        return tuple(round(a + (b - a) * share) for a, b in zip(BLUE, WHITE))
    c.paint(rect(3, 5, 21, 19), shade)
    c.paint(outline_rect(3, 5, 21, 19, 1.0), INK)


def icon_perspective(c):
    quad = [(7, 4), (17, 4), (22, 20), (2, 20)]
    c.paint(polygon(quad), LIGHT_BLUE, 0.7)
    c.paint(stroke(quad, 1.2, closed=True), INK)
    for x, y in quad:
        c.paint(rect(x - 1.7, y - 1.7, x + 1.7, y + 1.7), WHITE)
        c.paint(outline_rect(x - 1.7, y - 1.7, x + 1.7, y + 1.7, 0.8), INK)


def icon_drag(c):
    hand(c, 12.5, 13, 1.0, False)


def icon_zoom(c):
    magnifier(c, 10, 10, 6.5, '')


# Pointers (32 x 32) -------------------------------------------------------

def rimmed_line(c, x0, y0, x1, y1, width=1.0):
    c.paint(line(x0, y0, x1, y1, width + 2.0), WHITE)
    c.paint(line(x0, y0, x1, y1, width), INK)


def crosshair(c, cx, cy, reach=9, gap=2):
    """Four rimmed arms round the centre pixel (cx, cy)."""
    x, y = cx + 0.5, cy + 0.5
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        c.paint(line(x + dx * gap, y + dy * gap, x + dx * reach, y + dy * reach, 3.0), WHITE)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        c.paint(line(x + dx * gap, y + dy * gap, x + dx * reach, y + dy * reach, 1.0), INK)
    c.paint(rect(cx, cy, cx + 1, cy + 1), INK)


def cursor_crosshair(c):
    crosshair(c, 15, 15, 11)
    return (15, 15)


def cursor_pencil(c):
    tip = (1.5, 30.5)
    parts = pencil_points(tip, (1, -1), 26, 3.0)
    c.paint(stroke(parts['cone'] + parts['body'][1:3] + parts['end'][1:3], 2.4, closed=False), WHITE)
    for name in ('body', 'end', 'cone'):
        c.paint(stroke(parts[name], 2.4, closed=True), WHITE)
    draw_pencil(c, tip, (1, -1), 26, 3.0)
    return (1, 30)


def cursor_move(c):
    four_arrows(c, 15.5, 15.5, 12, WHITE, 3.6, 4.6)
    four_arrows(c, 15.5, 15.5, 11, INK, 1.6, 3.4)
    return (15, 15)


def cursor_eraser(c):
    block = [(2, 25), (12, 15), (22, 20), (12, 30)]
    c.paint(stroke(block, 3.0, closed=True), WHITE)
    filled(c, block, PINK)
    filled(c, [(7, 20), (12, 15), (22, 20), (17, 25)], LIGHT_BLUE)
    crosshair(c, 2, 25, 4, 0)
    return (2, 25)


def cursor_color_picker(c):
    tip = (1.5, 30.5)
    parts = dropper_points(tip, (1, -1))
    for name in ('tube', 'collar', 'bulb'):
        c.paint(stroke(parts[name], 2.6, closed=True), WHITE)
    draw_dropper(c, tip, (1, -1), INK)
    return (1, 30)


def cursor_open_hand(c):
    hand(c, 16, 17, 1.25, False)
    return (15, 15)


def cursor_closed_hand(c):
    hand(c, 16, 17, 1.25, True)
    return (15, 15)


def cursor_gradient(c):
    crosshair(c, 9, 9, 8)

    def shade(x, y):
        share = max(0.0, min(1.0, (x - 16) / 13.0))
        return tuple(round(a + (b - a) * share) for a, b in zip(INK, WHITE))
    c.paint(rect(15, 19, 30, 29), WHITE)
    c.paint(rect(16, 20, 29, 28), shade)
    c.paint(outline_rect(16, 20, 29, 28, 0.8), INK)
    return (9, 9)


def cursor_fill(c):
    body = bucket_points(18, 13, 1.4)
    c.paint(stroke(body, 3.0, closed=True), WHITE)
    drop = pour_drop(18, 13, 1.4)
    c.paint(line(body[1][0], body[1][1], drop[0], drop[1] - 1.5, 4.4), WHITE)
    c.paint(ellipse(drop[0], drop[1] - 1.7, 2.8, 3.2), WHITE)
    draw_bucket(c, 18, 13, 1.4, INK)
    # The hot spot is the drop at the end of the running paint.
    return (int(drop[0]), int(drop[1]))


def cursor_magic_wand(c):
    rimmed_line(c, 7, 7, 28, 28, 2.6)
    star = []
    for i in range(10):
        radius = 5.5 if i % 2 == 0 else 2.2
        angle = math.radians(-90 + 36 * i)
        star.append((6.5 + radius * math.cos(angle), 6.5 + radius * math.sin(angle)))
    c.paint(stroke(star, 2.4, closed=True), WHITE)
    filled(c, star, INK, INK, 0.6)
    c.paint(rect(6, 6, 7, 7), WHITE)
    return (6, 6)


def cursor_move_selection(c):
    points = pointer_arrow(1.1, 1.5, 1.5)
    filled(c, points, INK, WHITE, 1.2)
    marquee(c, 14.5, 18.5, 29.5, 29.5, 1.2)
    return (1, 1)


def cursor_magnifier(sign):
    def draw(c):
        c.paint(line(17, 17, 27, 27, 6.0), WHITE)
        c.paint(ellipse(12, 12, 10, 10), WHITE)
        magnifier(c, 12, 12, 8, sign)
        return (12, 12)
    return draw


# Writing ------------------------------------------------------------------

def dib(canvas):
    """One 32-bit image of an .ico or .cur file: header with the doubled
    height, pixels bottom-up, then the AND mask (set where the picture is
    clear, for the rare reader that ignores alpha)."""
    size = canvas.size
    colour_rows = []
    mask_stride = ((size + 31) // 32) * 4
    mask_rows = []
    for row in range(size - 1, -1, -1):
        pixels = bytearray()
        mask = bytearray(mask_stride)
        for column, (red, green, blue, alpha) in enumerate(canvas.pixels[row]):
            a = round(alpha * 255)
            if a == 0:
                pixels += bytes(4)
                mask[column // 8] |= 0x80 >> (column % 8)
            else:
                pixels += bytes((round(blue * 255), round(green * 255), round(red * 255), a))
        colour_rows.append(bytes(pixels))
        mask_rows.append(bytes(mask))
    xor = b''.join(colour_rows)
    and_mask = b''.join(mask_rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    return header + xor + and_mask


def write_picture(path, canvas, hotspot=None):
    """An .ico (hotspot None) or .cur file of one image."""
    image = dib(canvas)
    size = canvas.size
    if hotspot is None:
        entry = struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), 22)
        kind = 1
    else:
        entry = struct.pack('<BBBBHHII', size, size, 0, 0, hotspot[0], hotspot[1], len(image), 22)
        kind = 2
    with open(path, 'wb') as handle:
        handle.write(struct.pack('<HHH', 0, kind, 1) + entry + image)


ICONS = [
    ('ToolRectangleSelection.ico', icon_rectangle_selection),
    ('ToolEllipseSelection.ico', icon_ellipse_selection),
    ('ToolLasso.ico', icon_lasso),
    ('ToolMagicWand.ico', icon_magic_wand),
    ('ToolMoveSelection.ico', icon_move_selection),
    ('ToolMove.ico', icon_move),
    ('ToolColorPicker.ico', icon_color_picker),
    ('ToolPencil.ico', icon_pencil),
    ('ToolBrush.ico', icon_brush),
    ('ToolEraser.ico', icon_eraser),
    ('ToolFill.ico', icon_fill),
    ('ToolCloneStamp.ico', icon_clone_stamp),
    ('ToolImage.ico', icon_image),
    ('ToolText.ico', icon_text),
    ('ToolLine.ico', icon_line),
    ('ToolCurve.ico', icon_curve),
    ('ToolRectangle.ico', icon_rectangle),
    ('ToolRoundRectangle.ico', icon_round_rectangle),
    ('ToolEllipse.ico', icon_ellipse),
    ('ToolArc.ico', icon_arc),
    ('ToolFreeShape.ico', icon_free_shape),
    ('ToolRegularPolygon.ico', icon_regular_polygon),
    ('ToolArrow.ico', icon_arrow),
    ('ToolGradient.ico', icon_gradient),
    ('ToolPerspective.ico', icon_perspective),
    ('ToolDrag.ico', icon_drag),
    ('ToolZoom.ico', icon_zoom),
]

CURSORS = [
    ('ToolCursorCrosshair.cur', cursor_crosshair),
    ('ToolCursorPencil.cur', cursor_pencil),
    ('ToolCursorMove.cur', cursor_move),
    ('ToolCursorEraser.cur', cursor_eraser),
    ('ToolCursorColorPicker.cur', cursor_color_picker),
    ('ToolCursorOpenHand.cur', cursor_open_hand),
    ('ToolCursorGradient.cur', cursor_gradient),
    ('ToolCursorFill.cur', cursor_fill),
    ('ToolCursorMagicWand.cur', cursor_magic_wand),
    ('ToolCursorMoveSelection.cur', cursor_move_selection),
    ('ToolCursorClosedHand.cur', cursor_closed_hand),
    ('ToolCursorMagnifier.cur', cursor_magnifier('')),
    ('ToolCursorZoomIn.cur', cursor_magnifier('+')),
    ('ToolCursorZoomOut.cur', cursor_magnifier('-')),
]


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, draw in ICONS:
        canvas = Canvas(24)
        draw(canvas)
        write_picture(os.path.join(folder, name), canvas)
    for name, draw in CURSORS:
        canvas = Canvas(32)
        hotspot = draw(canvas)
        write_picture(os.path.join(folder, name), canvas, hotspot)


if __name__ == '__main__':
    main()
