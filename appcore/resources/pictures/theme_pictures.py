"""The program's real pictures, made at build time from the Tango icon theme.

Tool-bar strips, the screen bars' strips, menu pictures (the menus take the
strips), the explorers' icons, the program and document icons, the wizard's
banner and its two style previews. Pictures the theme has are read from its
PNG files; commands it has no picture for are composed from theme pieces
(a picture with a smaller one as a badge) or drawn with shapes that copy the
theme's look: a one-pixel dark outline, a vertical gradient and a soft inner
highlight.

Sizes the theme lacks are resampled with a Lanczos-3 filter over
premultiplied alpha (so clear pixels never bleed their colour into edges);
the source is the exact size when the theme has it, else the smallest larger
one, else the largest.

Standard library only: PNG through zlib, everything else by hand.
"""
import math
import os
import struct
import zlib

THEME_PACKAGE = "tango-icon-theme"
THEME_SIZES = (16, 22, 24, 32)


class PictureError(Exception):
    pass


class Picture:
    """Premultiplied RGBA, floats 0..1, rows top-down, four values a pixel."""

    def __init__(self, width, height, data=None):
        self.width = width
        self.height = height
        self.data = data if data is not None else [0.0] * (width * height * 4)

    def at(self, x, y):
        i = (y * self.width + x) * 4
        return self.data[i:i + 4]

    def straight(self, x, y):
        """(r, g, b, a) as 0..255 integers, colour not premultiplied."""
        r, g, b, a = self.at(x, y)
        if a <= 0.0:
            return (0, 0, 0, 0)
        alpha = min(255, int(round(a * 255)))
        if alpha == 0:
            return (0, 0, 0, 0)
        return tuple(min(255, max(0, int(round(c / a * 255)))) for c in (r, g, b)) + (alpha,)


# ---------------------------------------------------------------------------
# PNG reading

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    with open(path, "rb") as file:
        data = file.read()
    return decode_png(data, path)


def decode_png(data, name="PNG"):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PictureError("%s: not a PNG file" % name)
    pos = 8
    header = None
    palette = b""
    transparency = b""
    compressed = []
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise PictureError("%s: cut-off chunk" % name)
        pos += 12 + length
        if kind == b"IHDR":
            if length != 13:
                raise PictureError("%s: bad header" % name)
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            compressed.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise PictureError("%s: no header" % name)
    width, height, depth, colour, _, _, interlace = header
    if interlace != 0:
        raise PictureError("%s: interlaced PNG files are not read" % name)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if channels is None or depth not in (1, 2, 4, 8, 16) or width == 0 or height == 0 or width * height > 1 << 22:
        raise PictureError("%s: unsupported PNG layout" % name)
    try:
        raw = zlib.decompress(b"".join(compressed))
    except zlib.error as error:
        raise PictureError("%s: broken pixel data (%s)" % (name, error))
    bits = channels * depth
    stride = (width * bits + 7) // 8
    step = max(1, bits // 8)
    if len(raw) < height * (stride + 1):
        raise PictureError("%s: too little pixel data" % name)
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + _paeth(left, up, corner)) & 0xFF
            elif kind != 0:
                raise PictureError("%s: bad row filter" % name)
        rows.append(row)
        previous = row

    def samples(row):
        if depth == 8:
            return list(row)
        if depth == 16:
            return [row[i] for i in range(0, len(row), 2)]  # the high byte
        per_byte = 8 // depth
        mask = (1 << depth) - 1
        out = []
        for byte in row:
            for k in range(per_byte):
                out.append((byte >> (8 - depth * (k + 1))) & mask)
        return out

    picture = Picture(width, height)
    scale = 255 // ((1 << depth) - 1) if depth < 8 else 1
    for y, row in enumerate(rows):
        values = samples(row)
        for x in range(width):
            if colour == 6:
                r, g, b, a = values[x * 4:x * 4 + 4]
            elif colour == 2:
                r, g, b = values[x * 3:x * 3 + 3]
                a = 255
            elif colour == 4:
                r = g = b = values[x * 2]
                a = values[x * 2 + 1]
            elif colour == 0:
                r = g = b = values[x] * scale
                a = 255
            else:
                index = values[x]
                if index * 3 + 3 > len(palette):
                    raise PictureError("%s: palette index out of range" % name)
                r, g, b = palette[index * 3:index * 3 + 3]
                a = transparency[index] if index < len(transparency) else 255
            i = (y * width + x) * 4
            alpha = a / 255.0
            picture.data[i:i + 4] = [r / 255.0 * alpha, g / 255.0 * alpha, b / 255.0 * alpha, alpha]
    return picture


# ---------------------------------------------------------------------------
# Resampling

def _lanczos(x, lobes=3):
    if x == 0.0:
        return 1.0
    if abs(x) >= lobes:
        return 0.0
    px = math.pi * x
    return lobes * math.sin(px) * math.sin(px / lobes) / (px * px)


def _taps(source, target):
    """For each target sample: (source index, weight) pairs. Taps falling
    outside the picture count as clear, so edges fade rather than smear."""
    scale = target / source
    stretch = min(scale, 1.0)
    support = 3.0 / stretch
    out = []
    for i in range(target):
        centre = (i + 0.5) / scale
        lo = int(math.floor(centre - support))
        hi = int(math.ceil(centre + support))
        weights = [(j, _lanczos((j + 0.5 - centre) * stretch)) for j in range(lo, hi + 1)]
        total = sum(w for _, w in weights)
        out.append([(j, w / total) for j, w in weights if 0 <= j < source and w != 0.0])
    return out


def resample(picture, width, height):
    if (width, height) == (picture.width, picture.height):
        return Picture(width, height, list(picture.data))
    columns = _taps(picture.width, width)
    rows = _taps(picture.height, height)
    middle = [0.0] * (width * picture.height * 4)
    src = picture.data
    for y in range(picture.height):
        base = y * picture.width
        for x, taps in enumerate(columns):
            acc = [0.0, 0.0, 0.0, 0.0]
            for j, w in taps:
                k = (base + j) * 4
                acc[0] += src[k] * w
                acc[1] += src[k + 1] * w
                acc[2] += src[k + 2] * w
                acc[3] += src[k + 3] * w
            middle[(y * width + x) * 4:(y * width + x) * 4 + 4] = acc
    out = Picture(width, height)
    for y, taps in enumerate(rows):
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for j, w in taps:
                k = (j * width + x) * 4
                acc[0] += middle[k] * w
                acc[1] += middle[k + 1] * w
                acc[2] += middle[k + 2] * w
                acc[3] += middle[k + 3] * w
            # The filter's negative lobes can overshoot: keep the result a
            # valid premultiplied colour.
            a = min(1.0, max(0.0, acc[3]))
            if a < 1.0 / 512:
                a = 0.0
            out.data[(y * width + x) * 4:(y * width + x) * 4 + 4] = [min(a, max(0.0, c)) for c in acc[:3]] + [a]
    return out


# ---------------------------------------------------------------------------
# Composition

def over(target, source, left=0, top=0, opacity=1.0):
    for y in range(source.height):
        ty = top + y
        if not 0 <= ty < target.height:
            continue
        for x in range(source.width):
            tx = left + x
            if not 0 <= tx < target.width:
                continue
            s = (y * source.width + x) * 4
            a = source.data[s + 3] * opacity
            if a <= 0.0:
                continue
            t = (ty * target.width + tx) * 4
            keep = 1.0 - a
            for c in range(4):
                target.data[t + c] = source.data[s + c] * opacity + target.data[t + c] * keep


def filled(width, height, colour_at):
    """colour_at(x, y) -> (r, g, b) in 0..255; an opaque picture."""
    picture = Picture(width, height)
    for y in range(height):
        for x in range(width):
            r, g, b = colour_at(x, y)
            picture.data[(y * width + x) * 4:(y * width + x) * 4 + 4] = [r / 255.0, g / 255.0, b / 255.0, 1.0]
    return picture


def map_colours(picture, change):
    """change(r, g, b, a) on straight 0..1 values -> (r, g, b, a)."""
    out = Picture(picture.width, picture.height)
    for i in range(0, len(picture.data), 4):
        a = picture.data[i + 3]
        if a <= 0.0:
            continue
        r, g, b, a = change(picture.data[i] / a, picture.data[i + 1] / a, picture.data[i + 2] / a, a)
        out.data[i:i + 4] = [r * a, g * a, b * a, a]
    return out


def greyed(picture):
    # Luminance, lifted and faded, like a disabled button.
    def change(r, g, b, a):
        grey = 0.35 + 0.5 * (0.299 * r + 0.587 * g + 0.114 * b)
        return grey, grey, grey, a * 0.5
    return map_colours(picture, change)


def lightened(picture, amount):
    return map_colours(picture, lambda r, g, b, a: (r + (1 - r) * amount, g + (1 - g) * amount,
                                                    b + (1 - b) * amount, a))


def darkened(picture, amount):
    return map_colours(picture, lambda r, g, b, a: (r * amount, g * amount, b * amount, a))


def shifted(picture, dx, dy):
    out = Picture(picture.width, picture.height)
    over(out, picture, dx, dy)
    return out


# ---------------------------------------------------------------------------
# Drawn shapes in the theme's manner. Shapes are signed distances in a 32-unit
# box (negative inside); a picture of any size samples them per pixel.

def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


# The theme's palette.
BUTTER = [hex_colour(c) for c in ("#fce94f", "#edd400", "#c4a000")]
ORANGE = [hex_colour(c) for c in ("#fcaf3e", "#f57900", "#ce5c00")]
CHAMELEON = [hex_colour(c) for c in ("#8ae234", "#73d216", "#4e9a06")]
SKY = [hex_colour(c) for c in ("#729fcf", "#3465a4", "#204a87")]
PLUM = [hex_colour(c) for c in ("#ad7fa8", "#75507b", "#5c3566")]
SCARLET = [hex_colour(c) for c in ("#ef2929", "#cc0000", "#a40000")]
ALUMINIUM = [hex_colour(c) for c in ("#eeeeec", "#d3d7cf", "#babdb6", "#888a85", "#555753", "#2e3436")]


def box(cx, cy, half_w, half_h, radius=0.0):
    def distance(x, y):
        qx = abs(x - cx) - (half_w - radius)
        qy = abs(y - cy) - (half_h - radius)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return distance


def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def polygon(points):
    def distance(x, y):
        best = float("inf")
        inside = False
        count = len(points)
        for i in range(count):
            ax, ay = points[i]
            bx, by = points[i - 1]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            length = ex * ex + ey * ey
            t = 0.0 if length == 0 else max(0.0, min(1.0, (wx * ex + wy * ey) / length))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    return distance


def union(*shapes):
    return lambda x, y: min(shape(x, y) for shape in shapes)


def cut(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def shape_picture(size, shape, top, bottom, outline, units=32.0, highlight=0.35, height=None):
    """A shape filled with a vertical gradient from top to bottom (0..1 RGB),
    a one-pixel outline and a soft inner highlight."""
    height = height or size
    picture = Picture(size, height)
    scale = units / size
    for y in range(height):
        for x in range(size):
            d = shape((x + 0.5) * scale, (y + 0.5) * scale) / scale  # in pixels
            coverage = max(0.0, min(1.0, 0.5 - d))
            if coverage <= 0.0:
                continue
            t = (y + 0.5) / height
            colour = [top[c] + (bottom[c] - top[c]) * t for c in range(3)]
            shine = max(0.0, 1.0 - abs(d + 1.8)) * highlight
            colour = [c + (1.0 - c) * shine for c in colour]
            edge = max(0.0, min(1.0, d + 1.5))
            colour = [colour[c] + (outline[c] - colour[c]) * edge for c in range(3)]
            i = (y * size + x) * 4
            picture.data[i:i + 4] = [colour[0] * coverage, colour[1] * coverage, colour[2] * coverage, coverage]
    return picture


def layered(size, *layers):
    picture = Picture(size, size)
    for layer in layers:
        over(picture, layer)
    return picture


# ---------------------------------------------------------------------------
# The theme

class Theme:
    def __init__(self, folder):
        if not os.path.isfile(os.path.join(folder, "index.theme")):
            raise PictureError("the Tango icon theme is not installed at %s: install the Debian package %s "
                               "(scripts/install-packages.sh does)" % (folder, THEME_PACKAGE))
        self.folder = folder
        self.cache = {}

    def source(self, name, size):
        have = [s for s in THEME_SIZES
                if os.path.isfile(os.path.join(self.folder, "%dx%d" % (s, s), name + ".png"))]
        if not have:
            raise PictureError("the icon theme has no picture %s (package %s)" % (name, THEME_PACKAGE))
        larger = [s for s in have if s >= size]
        return min(larger) if larger else max(have)

    def icon(self, name, size):
        key = (name, size)
        if key not in self.cache:
            source = self.source(name, size)
            picture = read_png(os.path.join(self.folder, "%dx%d" % (source, source), name + ".png"))
            self.cache[key] = resample(picture, size, size)
        return self.cache[key]


def badge_size(size):
    return max(8, (size * 5 + 4) // 8)


def with_badge(theme, base, badge):
    """A theme picture with a smaller one at its lower right."""
    def make(size):
        picture = Picture(size, size)
        over(picture, theme.icon(base, size) if isinstance(base, str) else base(size))
        small = badge_size(size)
        over(picture, theme.icon(badge, small) if isinstance(badge, str) else badge(small), size - small,
             size - small)
        return picture
    return make


def plain(theme, name):
    return lambda size: theme.icon(name, size)


def thumbnail_grid(theme):
    # Four pictures in a grid: the thumbnail view.
    def make(size):
        picture = Picture(size, size)
        half = size // 2
        for row in range(2):
            for column in range(2):
                over(picture, theme.icon("mimetypes/image-x-generic", half), column * (size - half),
                     row * (size - half))
        return picture
    return make


def stacked_pictures(theme):
    # Two pictures, one behind the other: many images at once.
    def make(size):
        picture = Picture(size, size)
        inner = max(8, size * 3 // 4)
        over(picture, theme.icon("mimetypes/image-x-generic", inner), size - inner, 0)
        over(picture, theme.icon("mimetypes/image-x-generic", inner), 0, size - inner)
        return picture
    return make


def double_arrow(vertical):
    # A green two-headed arrow, across or up and down.
    points = [(2, 16), (10, 7), (10, 12.5), (22, 12.5), (22, 7), (30, 16), (22, 25), (22, 19.5), (10, 19.5),
              (10, 25)]
    if vertical:
        points = [(y, x) for x, y in points]

    def make(size):
        return shape_picture(size, polygon(points), CHAMELEON[0], CHAMELEON[2], hex_colour("#2e5e04"))
    return make


def scroll_arrow(left):
    # A green arrow head pointing left or right: the carousel's scroll
    # buttons, lighter than the skip buttons beside them.
    points = [(9, 6), (23, 16), (9, 26), (9, 20.5), (3, 20.5), (3, 11.5), (9, 11.5)]
    points = [(x + 4, y) for x, y in points]
    if left:
        points = [(32 - x, y) for x, y in points]

    def make(size):
        return shape_picture(size, polygon(points), CHAMELEON[0], CHAMELEON[2], hex_colour("#2e5e04"))
    return make


def with_arrow(theme, vertical):
    def make(size):
        return layered(size, theme.icon("mimetypes/image-x-generic", size), double_arrow(vertical)(size))
    return make


def sort_bars(theme):
    # Bars of growing length beside a downward arrow: a sorted list.
    def make(size):
        bars = union(*[box(5 + 4 * k, 6 + 9 * k, 3 + 4 * k, 3.2, 1) for k in range(3)])
        picture = shape_picture(size, bars, SKY[0], SKY[2], SKY[2])
        arrow = max(8, (size * 5 + 4) // 8)
        over(picture, theme.icon("actions/go-down", arrow), size - arrow, (size - arrow) // 2)
        return picture
    return make


def landscape(width, height, frame=True):
    """The program's motif: a sunny landscape, optionally in a light frame."""
    def colour(x, y):
        u, v = (x + 0.5) / width, (y + 0.5) / height
        hill = 0.62 + 0.10 * math.sin(u * 5.5 + 0.6)
        far = 0.55 + 0.08 * math.sin(u * 3.1 + 2.0)
        sun = math.hypot((u - 0.72) * width, (v - 0.3) * height) / min(width, height)
        if v > hill:
            return tuple(int(255 * c) for c in CHAMELEON[2 if v > hill + 0.15 else 1])
        if v > far:
            return tuple(int(255 * c) for c in CHAMELEON[2])
        if sun < 0.14:
            return tuple(int(255 * c) for c in BUTTER[0 if sun < 0.1 else 1])
        sky = [SKY[1][c] + (ALUMINIUM[0][c] - SKY[1][c]) * v / far for c in range(3)]
        return tuple(int(255 * c) for c in sky)
    return filled(width, height, colour)


def framed_photo(size):
    """The program icon: a framed landscape photo."""
    picture = Picture(size, size)
    outer = box(16, 16.5, 14.5, 12.5, 1.5)
    over(picture, shape_picture(size, outer, ALUMINIUM[0], ALUMINIUM[2], ALUMINIUM[4], highlight=0.6))
    inset = max(2, (size * 4 + 16) // 32)
    top = (size * 4) // 32 + inset
    width = size - 2 * inset - max(1, size // 32)
    height = size - top - inset - max(1, size // 16)
    if width > 2 and height > 2:
        scene = landscape(width, height)
        over(picture, scene, inset + max(0, size // 64), top)
    return picture


def document_picture(size):
    """The document icon: a page with a folded corner holding the landscape."""
    page = polygon([(6, 1.5), (20, 1.5), (27, 8.5), (27, 30.5), (6, 30.5)])
    picture = shape_picture(size, page, (1, 1, 1), ALUMINIUM[1], ALUMINIUM[3], highlight=0.0)
    fold = shape_picture(size, polygon([(20, 1.5), (20, 8.5), (27, 8.5)]), ALUMINIUM[1], ALUMINIUM[2],
                         ALUMINIUM[3])
    over(picture, fold)
    left, top = (size * 9) // 32, (size * 12) // 32
    width, height = max(3, (size * 15) // 32), max(3, (size * 14) // 32)
    over(picture, landscape(width, height), left, top)
    return picture


def glossy_disc(colours):
    def make(size):
        return shape_picture(size, circle(16, 16, 14.5), colours[0], colours[2],
                             tuple(c * 0.7 for c in colours[2]), highlight=0.5)
    return make


def tab_arrow_picture(left):
    points = [(22, 5), (22, 27), (8, 16)] if left else [(10, 5), (10, 27), (24, 16)]
    return lambda size: shape_picture(size, polygon(points), ALUMINIUM[4], ALUMINIUM[5], ALUMINIUM[5],
                                      highlight=0.2)


def tag_picture(size):
    """A red luggage tag, its hole punched through, pointing up left."""
    outline = polygon([(4, 4), (18, 4), (30, 16), (16, 30), (4, 18)])
    return shape_picture(size, cut(outline, circle(10, 10, 3)), SCARLET[0], SCARLET[2],
                         tuple(c * 0.7 for c in SCARLET[2]))


def star_points(cx, cy, outer, inner):
    """The ten corners of a five-pointed star, one point up."""
    points = []
    for k in range(10):
        radius = outer if k % 2 == 0 else inner
        angle = math.pi * k / 5
        points.append((cx + radius * math.sin(angle), cy - radius * math.cos(angle)))
    return points


def star_picture(size):
    """A gold star."""
    return shape_picture(size, polygon(star_points(16, 17, 15, 6.5)), BUTTER[0], BUTTER[2],
                         tuple(c * 0.8 for c in BUTTER[2]), highlight=0.4)


def key_picture(size):
    """A keyboard key: a grey cap seen from above with its lighter top face."""
    cap = shape_picture(size, box(16, 17, 14, 12, 4), ALUMINIUM[2], ALUMINIUM[3], ALUMINIUM[5], highlight=0.2)
    face = shape_picture(size, box(16, 14, 10, 8, 3), ALUMINIUM[0], ALUMINIUM[1], ALUMINIUM[3], highlight=0.4)
    letter = shape_picture(size, box(16, 14, 4, 1.5, 0.5), ALUMINIUM[4], ALUMINIUM[5], ALUMINIUM[5],
                           highlight=0.0)
    return layered(size, cap, face, letter)


def check_box_picture(kind):
    """A check box: white, and ticked (checked) or holding a blue square (partly)."""
    def make(size):
        layers = [shape_picture(size, box(16, 16, 12, 12, 2), (1, 1, 1), ALUMINIUM[0], ALUMINIUM[4],
                                highlight=0.0)]
        if kind == "checked":
            tick = polygon([(8, 15), (13, 20), (24, 8), (27, 11), (13, 26), (5, 18)])
            layers.append(shape_picture(size, tick, ALUMINIUM[4], ALUMINIUM[5], ALUMINIUM[5], highlight=0.1))
        elif kind == "partly":
            layers.append(shape_picture(size, box(16, 16, 6, 6, 1), SKY[0], SKY[2], SKY[2]))
        return layered(size, *layers)
    return make


# ---------------------------------------------------------------------------
# The frame's two looks, drawn as small layouts for the wizard and the style
# commands' pictures.

CLASSIC_LOOK = {
    "title": SKY[1], "title_end": SKY[0], "chrome": ALUMINIUM[1], "bar": ALUMINIUM[0], "pane": (1, 1, 1),
    "view": (1, 1, 1), "line": ALUMINIUM[3], "status": ALUMINIUM[1], "tabs": False,
}
MODERN_LOOK = {
    "title": ALUMINIUM[5], "title_end": ALUMINIUM[4], "chrome": (0.17, 0.17, 0.18), "bar": (0.22, 0.22, 0.24),
    "pane": (0.25, 0.25, 0.27), "view": (0.13, 0.13, 0.14), "line": (0.35, 0.35, 0.38), "status": SKY[2],
    "tabs": True,
}


def _rect(picture, left, top, right, bottom, colour, alpha=1.0):
    for y in range(max(0, int(top)), min(picture.height, int(bottom))):
        for x in range(max(0, int(left)), min(picture.width, int(right))):
            i = (y * picture.width + x) * 4
            keep = 1.0 - alpha
            for c in range(3):
                picture.data[i + c] = colour[c] * alpha + picture.data[i + c] * keep
            picture.data[i + 3] = alpha + picture.data[i + 3] * keep


def frame_preview(theme, width, height, look, icons=True):
    """The main window in a look: title, menu and tool bars (the modern look
    has tabs and dark bars), folder tree, thumbnails and the status bar."""
    picture = Picture(width, height)
    unit = max(1.0, height / 48.0)
    _rect(picture, 0, 0, width, height, look["line"])
    _rect(picture, 1, 1, width - 1, height - 1, look["chrome"])
    title = max(2, int(4 * unit))
    for x in range(1, width - 1):
        t = x / max(1, width - 2)
        _rect(picture, x, 1, x + 1, 1 + title, [look["title"][c] + (look["title_end"][c] - look["title"][c]) * t
                                                 for c in range(3)])
    y = 1 + title
    if look["tabs"]:
        tab_height = max(2, int(3 * unit))
        tab_width = max(3, width // 5)
        for k in range(3):
            colour = look["view"] if k == 0 else look["bar"]
            _rect(picture, 2 + k * (tab_width + 1), y + 1, 2 + k * (tab_width + 1) + tab_width, y + tab_height,
                  colour)
        y += tab_height
    else:
        menu = max(1, int(3 * unit))
        for k in range(4):
            word = max(2, width // 10)
            _rect(picture, 3 + k * (word + max(1, width // 24)), y + menu // 3, 3 + k * (word + width // 24) + word,
                  y + menu - menu // 3, look["line"])
        y += menu
    tool = max(3, int(6 * unit))
    _rect(picture, 1, y, width - 1, y + tool, look["bar"])
    icon = tool - 2 if tool >= 10 else 0
    if icons and icon >= 8:
        names = ["actions/go-previous", "actions/go-next", "actions/go-up", "actions/document-open",
                 "actions/document-save", "actions/document-print", "actions/view-fullscreen"]
        for k, name in enumerate(names):
            left = 3 + k * (icon + 3)
            if left + icon > width - 3:
                break
            over(picture, theme.icon(name, icon), left, y + 1)
    else:
        for k in range(6):
            left = 3 + k * max(3, width // 9)
            _rect(picture, left, y + tool // 4, left + max(2, width // 14), y + tool - tool // 4, SKY[1])
    y += tool
    _rect(picture, 1, y, width - 1, y + 1, look["line"])
    y += 1
    status = max(2, int(3 * unit))
    bottom = height - 1 - status
    tree = max(3, width * 3 // 10)
    _rect(picture, 1, y, 1 + tree, bottom, look["pane"])
    _rect(picture, 1 + tree, y, 2 + tree, bottom, look["line"])
    if icons and height >= 64:
        row = 0
        line = max(6, int(4 * unit))
        folder = min(line - 1, 16)
        while y + 2 + (row + 1) * line < bottom and row < 12:
            indent = 3 + (row % 3) * max(2, folder // 2)
            over(picture, theme.icon("places/folder", folder), indent, y + 2 + row * line)
            _rect(picture, indent + folder + 2, y + 2 + row * line + folder // 3, min(tree, indent + folder + 2 +
                                                                                   tree // 3),
                  y + 2 + row * line + folder - folder // 3, look["line"])
            row += 1
    else:
        for k in range(max(1, (bottom - y) // 3)):
            _rect(picture, 3, y + 2 + k * 3, 1 + tree - 2, y + 3 + k * 3, look["line"])
    _rect(picture, 2 + tree, y, width - 1, bottom, look["view"])
    area_left, area_width = 2 + tree, width - 3 - tree
    gap = max(1, area_width // 40)
    cell = max(4, min((area_width - 4 * gap) // 3, (bottom - y - 3 * gap) // 2))
    columns = max(1, (area_width - gap) // (cell + gap))
    rows = max(1, (bottom - y - gap) // (cell + gap))
    for row in range(rows):
        for column in range(columns):
            left = area_left + gap + column * (cell + gap)
            top = y + gap + row * (cell + gap)
            _rect(picture, left, top, left + cell, top + cell, look["line"])
            inner = cell - 2
            if inner >= 2:
                over(picture, landscape(inner, inner), left + 1, top + 1)
    _rect(picture, 1, bottom, width - 1, height - 1, look["status"])
    return picture


# ---------------------------------------------------------------------------
# What each command shows, in the order the program indexes its strips.

def command_pictures(theme):
    return {
        30105: plain(theme, "actions/system-log-out"),
        30373: plain(theme, "actions/go-previous"),
        30374: plain(theme, "actions/go-next"),
        30377: plain(theme, "actions/go-up"),
        30104: plain(theme, "actions/document-open"),
        30245: plain(theme, "actions/document-save"),
        30168: plain(theme, "actions/document-print"),
        # The print preview's own buttons: Print Options, Zoom and Close.
        30228: plain(theme, "actions/document-properties"),
        30187: plain(theme, "actions/system-search"),
        30134: plain(theme, "actions/process-stop"),
        30172: plain(theme, "actions/edit-delete"),
        30259: plain(theme, "apps/preferences-system-windows"),
        30226: thumbnail_grid(theme),
        30177: plain(theme, "actions/document-properties"),
        30260: plain(theme, "mimetypes/image-x-generic"),
        30293: plain(theme, "mimetypes/x-office-presentation"),
        30403: sort_bars(theme),
        30405: plain(theme, "apps/preferences-desktop-theme"),
        30454: plain(theme, "devices/video-display"),
        30393: plain(theme, "apps/accessories-text-editor"),
        30456: plain(theme, "actions/system-search"),
        30477: plain(theme, "actions/go-jump"),
        30444: lambda size: frame_preview(theme, size, size, CLASSIC_LOOK, icons=False),
        30445: lambda size: frame_preview(theme, size, size, MODERN_LOOK, icons=False),
        30119: plain(theme, "actions/view-fullscreen"),
        30359: plain(theme, "actions/go-first"),
        30460: plain(theme, "devices/video-display"),
        30448: with_badge(theme, "mimetypes/image-x-generic", "actions/go-jump"),
        30449: with_badge(theme, thumbnail_grid(theme), "actions/go-jump"),
        30481: plain(theme, "actions/list-remove"),
        30483: plain(theme, "actions/list-add"),
        30486: plain(theme, "devices/input-mouse"),
        30487: plain(theme, "status/audio-volume-muted"),
        30115: with_badge(theme, "actions/system-search", "actions/list-remove"),
        30116: with_badge(theme, "actions/system-search", "actions/list-add"),
        30123: with_badge(theme, "mimetypes/image-x-generic", "actions/system-search"),
        30117: with_badge(theme, "mimetypes/image-x-generic", "actions/view-fullscreen"),
        30368: with_arrow(theme, False),
        30369: with_arrow(theme, True),
        30146: with_badge(theme, "mimetypes/image-x-generic", "actions/edit-undo"),
        30147: with_badge(theme, "mimetypes/image-x-generic", "actions/edit-redo"),
        30106: plain(theme, "actions/media-skip-backward"),
        30107: plain(theme, "actions/media-skip-forward"),
        30118: plain(theme, "actions/media-playback-start"),
        30133: plain(theme, "actions/media-playback-stop"),
        30390: plain(theme, "actions/document-save-as"),
        30392: with_badge(theme, "places/folder", "actions/edit-copy"),
        30391: with_badge(theme, "places/folder", "actions/edit-cut"),
        30394: with_badge(theme, "actions/document-open", "mimetypes/application-x-executable"),
        30214: plain(theme, "actions/edit-cut"),
        30165: plain(theme, "actions/edit-copy"),
        30215: plain(theme, "actions/edit-paste"),
        30217: with_badge(theme, stacked_pictures(theme), "actions/view-refresh"),
        30222: with_badge(theme, stacked_pictures(theme), "apps/accessories-text-editor"),
        30199: with_badge(theme, "apps/preferences-desktop-wallpaper", "actions/media-playback-start"),
        30288: plain(theme, "apps/preferences-desktop-wallpaper"),
        30185: plain(theme, "categories/preferences-system"),
        # The screen bars' own commands.
        30447: plain(theme, "places/start-here"),
        30457: plain(theme, "emblems/emblem-favorite"),
        30455: plain(theme, "categories/applications-system"),
        30453: plain(theme, "apps/help-browser"),
        # The carousel's end bars: scroll left and right.
        30465: scroll_arrow(True),
        30466: scroll_arrow(False),
    }


def strip(pictures, ids, size):
    picture = Picture(size * len(ids), size)
    for k, command in enumerate(ids):
        over(picture, pictures[command](size), k * size, 0)
    return picture


SCREEN_KIND_LOOKS = {
    "normal": lambda p: p,
    "disabled": greyed,
    "hot": lambda p: lightened(p, 0.25),
    "pressed": lambda p: shifted(darkened(p, 0.8), 1, 1),
}


def screen_strip(pictures, ids, size, kind):
    look = SCREEN_KIND_LOOKS[kind]
    picture = Picture(size * len(ids), size)
    for k, command in enumerate(ids):
        over(picture, look(pictures[command](size)), k * size, 0)
    return picture


def banner(theme, width, height):
    """A sky gradient with the program's photo at the left and the theme's
    image pictures fading out to the right."""
    def sky(x, y):
        t = x / (width - 1)
        v = y / (height - 1)
        return tuple(int(255 * (SKY[2][c] + (ALUMINIUM[0][c] - SKY[2][c]) * min(1.0, t * 1.2) +
                                (ALUMINIUM[0][c] - SKY[2][c]) * 0.1 * v)) for c in range(3))
    picture = filled(width, height, lambda x, y: [min(255, c) for c in sky(x, y)])
    icon = height - 8
    over(picture, framed_photo(icon), 8, 4)
    names = ["devices/camera-photo", "mimetypes/image-x-generic", "apps/preferences-desktop-wallpaper",
             "places/folder", "mimetypes/x-office-presentation", "emblems/emblem-photos", "actions/view-fullscreen"]
    small = min(32, height - 12)
    left = width - 12 - small
    for k, name in enumerate(names):
        x = left - k * (small + 10)
        if x < icon + 24:
            break
        over(picture, theme.icon(name, small), x, (height - small) // 2, opacity=max(0.25, 1.0 - k * 0.12))
    return picture
