#!/usr/bin/env python3
"""Draws the program's resource pictures and cursors at build time.

make_pictures.py [--plain] OUTPUT_FOLDER [ICON_THEME_FOLDER]

Without --plain the tool-bar and screen-bar strips, the icons, the banner and
the wizard's style pictures come from the Tango icon theme (theme_pictures.py;
the folder defaults to /usr/share/icons/Tango, and a missing theme stops the
build with the package's name). With --plain every one of them is a flat
colour the tests can predict, as below.

Writes into the output folder:
  program.ico     (50) the program's icon, document.ico (51) its documents',
                  16, 32, 48 and 256 pixels (16 and 32 when plain)
  background.vqd  (149) a frame container holding one PNG frame
  about.png       (281) the about picture, transparent at its corners
  banner.jpg      (283) the banner of the about box, wizards and dialogs
  wizard1.jpg     (284), wizard2.jpg (285) the two pictures of a wizard page
  hand.cur        (248) the hand cursor, item.cur (346) the item-picking pointer
  scroll*.cur     (345, 341, 343, 342, 340) the auto-scroll cursors: origin, left, up, right, down
  component.ico   (228) the row icon of an update component, 16 and 32 pixels
  file.ico (219), folder.ico (203), mail.ico (369), newfile.ico (408),
  newfolder.ico (361) the icons of the file system's explorers, 16 and 32 pixels
  searching.ico (201), loading.ico (199) the status bar's activity discs, red
  and green, 16 pixels
  screennav_*.bmp (380, 381, 382, 384), screenhelp_*.bmp (386 to 389) the
                  screen bars' normal, disabled, hot and pressed strips
  carousel_*.bmp  (394, 396, 395, 393) the carousel end bars' normal, disabled,
                  hot and pressed strips
  tableft.ico (370), tabright.ico (371) the explorer tab strip's scroll arrows,
                  12 and 16 pixels
  swap.ico        (368) the image-size dialog's swap button, 16 x 32 pixels
  category.ico (229), property.ico (230), hotkey.ico (231), favorite.ico (245)
                  the settings pages' row icons: a folder with a tag, a page of
                  named values, a keyboard key, a folder with a star; 16 and 32 pixels
  checkchecked.ico (362), checkunchecked.ico (363), checkpartly.ico (364)
                  the File Types tree's check-box marks, 16 and 32 pixels
  visual*.bmp     (370 to 397) the modern look's skin: close button, tabs, tool-button
                  frame, bar backgrounds, title bars, separator, splitter, carousel

Everything is made from the standard library alone: PNG through zlib, JPEG
through the small baseline encoder below (one quantisation table and one pair
of flat Huffman tables for all three components, which every decoder takes).
"""
import math
import os
import struct
import sys
import zlib

# The build imports its sibling module from the source tree: leave no cache
# files there.
sys.dont_write_bytecode = True


def png_bytes(width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); an 8-bit RGBA PNG."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def zigzag_order():
    order = []
    for s in range(15):
        cells = [(i, s - i) for i in range(8) if 0 <= s - i < 8]
        if s % 2 == 0:
            cells.reverse()  # up and to the right: rows descending
        order.extend(r * 8 + c for r, c in cells)
    return order


ZIGZAG = zigzag_order()
QUANT = 6
COS = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]
SCALE = [math.sqrt(0.5) if u == 0 else 1.0 for u in range(8)]
# Flat tables: 12 DC categories of 4 bits, the 162 AC symbols of 8 bits.
DC_SYMBOLS = list(range(12))
AC_SYMBOLS = [0x00, 0xF0] + [(run << 4) | size for run in range(16) for size in range(1, 11)]
DC_CODES = {symbol: (index, 4) for index, symbol in enumerate(DC_SYMBOLS)}
AC_CODES = {symbol: (index, 8) for index, symbol in enumerate(AC_SYMBOLS)}


def dct(block):
    rows = [[0.25 * SCALE[u] * sum(block[y * 8 + x] * COS[u][x] for x in range(8)) for u in range(8)]
            for y in range(8)]
    out = [0.0] * 64
    for v in range(8):
        for u in range(8):
            out[v * 8 + u] = SCALE[v] * sum(rows[y][u] * COS[v][y] for y in range(8))
    return out


class BitWriter:
    def __init__(self):
        self.data = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.data.append(self.acc)
                if self.acc == 0xFF:
                    self.data.append(0)
                self.acc = 0
                self.count = 0

    def flush(self):
        while self.count != 0:
            self.put(1, 1)


def magnitude(value):
    size = abs(value).bit_length()
    bits = value if value >= 0 else value + (1 << size) - 1
    return size, bits


def jpeg_bytes(width, height, pixel):
    """pixel(x, y) -> (r, g, b); a baseline 4:4:4 JPEG."""
    planes = [[0.0] * (width * height) for _ in range(3)]
    for y in range(height):
        for x in range(width):
            r, g, b = pixel(x, y)
            planes[0][y * width + x] = 0.299 * r + 0.587 * g + 0.114 * b - 128
            planes[1][y * width + x] = -0.168736 * r - 0.331264 * g + 0.5 * b
            planes[2][y * width + x] = 0.5 * r - 0.418688 * g - 0.081312 * b
    bits = BitWriter()
    previous = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for c in range(3):
                block = [planes[c][min(by + y, height - 1) * width + min(bx + x, width - 1)] for y in range(8)
                         for x in range(8)]
                coefficients = dct(block)
                quantised = [int(round(coefficients[ZIGZAG[i]] / QUANT)) for i in range(64)]
                size, value = magnitude(quantised[0] - previous[c])
                previous[c] = quantised[0]
                bits.put(*DC_CODES[size])
                bits.put(value, size)
                run = 0
                for k in range(1, 64):
                    if quantised[k] == 0:
                        run += 1
                        continue
                    while run > 15:
                        bits.put(*AC_CODES[0xF0])
                        run -= 16
                    size, value = magnitude(quantised[k])
                    bits.put(*AC_CODES[(run << 4) | size])
                    bits.put(value, size)
                    run = 0
                if run > 0:
                    bits.put(*AC_CODES[0x00])
    bits.flush()

    def segment(marker, body):
        return struct.pack(">HH", marker, len(body) + 2) + body

    def huffman(table_class, symbols, length):
        counts = [0] * 16
        counts[length - 1] = len(symbols)
        return bytes([table_class]) + bytes(counts) + bytes(symbols)

    out = bytearray(b"\xFF\xD8")
    out += segment(0xFFE0, b"JFIF\x00\x01\x01\x01\x00\x60\x00\x60\x00\x00")
    out += segment(0xFFDB, b"\x00" + bytes([QUANT] * 64))
    out += segment(0xFFC0, struct.pack(">BHHB", 8, height, width, 3) + b"\x01\x11\x00\x02\x11\x00\x03\x11\x00")
    out += segment(0xFFC4, huffman(0x00, DC_SYMBOLS, 4) + huffman(0x10, AC_SYMBOLS, 8))
    out += segment(0xFFDA, b"\x03\x01\x00\x02\x00\x03\x00\x00\x3F\x00")
    out += bits.data
    out += b"\xFF\xD9"
    return bytes(out)


def vqd_bytes(width, height, png):
    """A frame container of one frame whose payload is the PNG."""
    header = struct.pack("<IiiiiiiiBBHIIIIII", 60, 1, 0, width, height, 96, 96, -1, 0, 0, 255, 1, 0, len(png), 0, 0,
                         0)
    frame = header + png
    frame_offset = 8
    directory_offset = frame_offset + len(frame)
    directory = struct.pack("<IIIiii", 24, 1, 12, 0, 0, 0) + struct.pack("<III", 12, frame_offset, len(frame))
    total = directory_offset + len(directory) + 12
    return b"QOZM\x00\x00\x00\x00" + frame + directory + b"QOZM" + struct.pack("<II", total, directory_offset)


def dib_bytes(size, inside, height=None):
    """A size x height (square by default) 32-bit icon or cursor image (header, colour, AND mask)."""
    height = size if height is None else height
    colour = bytearray()
    mask = bytearray()
    # Mask rows are padded to 32 bits, whatever the width.
    row_bytes = (size + 31) // 32 * 4
    for y in range(height - 1, -1, -1):  # bottom-up rows
        mask_row = 0
        for x in range(size):
            value = inside(x, y)
            if value is None:
                colour += b"\x00\x00\x00\x00"
                mask_row |= 1 << (row_bytes * 8 - 1 - x)
            else:
                r, g, b = value
                colour += bytes([b, g, r, 255])
        mask += mask_row.to_bytes(row_bytes, "big")
    info = struct.pack("<IiiHHIIiiII", 40, size, height * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return info + colour + mask


def cursor_bytes(hot_x, hot_y, inside):
    """A 32 x 32 32-bit cursor; inside(x, y) -> (r, g, b) or None (clear)."""
    image = dib_bytes(32, inside)
    directory = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, hot_x, hot_y, len(image),
                                                            22)
    return directory + image


def icon_bytes(sizes, inside):
    """A 32-bit icon with one image per size; inside(x, y, size) -> (r, g, b) or None."""
    images = [dib_bytes(size, lambda x, y, size=size: inside(x, y, size)) for size in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        directory += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


def tall_icon_bytes(width, height, inside):
    """A 32-bit icon of one image that is not square; inside(x, y) -> (r, g, b) or None."""
    image = dib_bytes(width, inside, height)
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", width, height, 0, 0, 1, 32, len(image), 22) + image


# The image-size dialog's swap button, 16 x 32 between the width and height
# boxes: a double-headed arrow from one box to the other.
SWAP_COLOUR = (40, 90, 170)


def swap_inside(x, y):
    reach = abs(x - 7.5)
    if y < 8:
        return SWAP_COLOUR if 2 <= y and reach <= y - 1 else None
    if y >= 24:
        return SWAP_COLOUR if y <= 29 and reach <= 30 - y else None
    return SWAP_COLOUR if reach <= 1 else None


# The list view's selection frames: three states stacked top-down (selected,
# hot, selected and hot), each an opaque border as wide as the skin's inset
# around a faint centre.
LIST_FRAME_COLOURS = [(40, 110, 220), (120, 180, 240), (20, 70, 170)]


def list_frame_pixel(width, state_height, inset):
    def pixel(x, y):
        state, row = divmod(y, state_height)
        r, g, b = LIST_FRAME_COLOURS[state]
        if x < inset or x >= width - inset or row < inset or row >= state_height - inset:
            return (r, g, b, 255)
        return (r, g, b, 48)
    return pixel


# The marks at the corners of a thumbnail, one plain colour each.
def mark_inside(colour):
    return lambda x, y, size: colour


def bmp_bytes(width, height, pixel, bits=32):
    """pixel(x, y) -> (r, g, b, a); a bottom-up BMP file of 24 or 32 bits (alpha kept at 32)."""
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b, a = pixel(x, y)
            row += bytes([b, g, r, a]) if bits == 32 else bytes([b, g, r])
        while len(row) % 4:
            row.append(0)
        rows += row
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(rows), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return header + info + rows


CLEAR = (0, 0, 0, 0)


def opaque(colour):
    return colour + (255,)


def frame_pixel(x, y, width, height, border, fill):
    """A filled box with a one-pixel border; None colours are clear."""
    edge = x in (0, width - 1) or y in (0, height - 1)
    colour = border if edge else fill
    return CLEAR if colour is None else opaque(colour)


def rows_of(count, row_height, row_pixel):
    """Equal rows stacked top to bottom; row_pixel(row, x, y) within its row."""
    return lambda x, y: row_pixel(y // row_height, x, y % row_height)


def close_pixel(state, x, y):
    # A light cross on a clear (normal), grey (hot) or dark (pressed) square.
    if 4 <= x <= 11 and (x == y or x == 15 - y or x - 1 == y or x + 1 == 15 - y) and 4 <= y <= 11:
        return opaque((220, 220, 220))
    backs = [None, (90, 90, 96), (30, 30, 34)]
    back = backs[state]
    if back is None or x in (0, 15) or y in (0, 15):
        return CLEAR
    return opaque(back)


def tab_pixel(fills, row, x, y):
    # A tab with rounded top corners and no bottom edge.
    if y < 2 and (x < 2 - y or x > 52 - (2 - y)):
        return CLEAR
    if x in (0, 52) or y == 0:
        return opaque((110, 110, 116))
    return opaque(fills[row])


def title_bar_pixel(band):
    # 2-pixel sides, a 4-pixel top and a 2-pixel bottom around a 28-pixel
    # title band; RGB(1, 1, 1) marks the rounded corners as see-through.
    def pixel(x, y):
        if (x < 2 or x > 132) and y < 2:
            return (1, 1, 1, 255)
        if x < 2 or x > 132 or y < 4 or y > 47:
            return opaque((80, 80, 84))
        if y < 32:
            return opaque(band)
        return opaque((52, 52, 52))
    return pixel


def gripper_pixel(x, y):
    # Three 5 x 20 columns with a dotted line: normal, hot, pressed.
    state, column = x // 5, x % 5
    dots = [(120, 120, 120), (200, 200, 200), (250, 250, 250)][state]
    if column == 2 and 4 <= y < 16 and y % 2 == 0:
        return opaque(dots)
    return CLEAR


def arrow_pixel(x, y):
    # A triangle pointing right.
    return opaque((220, 220, 220)) if x <= min(y, 8 - y) else CLEAR


def carousel_strip_pixel(x, y):
    # Images A, B, the divider, C and D side by side (q = 28).
    edge = y in (0, 21)
    if x < 28:
        fill = (90, 40, 40)
    elif x < 56:
        fill = (40, 90, 40)
    elif x < 57:
        fill = (230, 230, 230)
    elif x < 85:
        fill = (40, 40, 90)
    else:
        fill = (90, 90, 40)
    return opaque((120, 120, 120) if edge and x != 56 else fill)


def visual_bitmaps():
    item_frames = [((70, 70, 70), None), ((150, 150, 150), (60, 60, 60)), ((0, 120, 215), (40, 60, 90)),
                   ((0, 90, 160), (30, 45, 70))]
    tool_frames = [(None, None), ((120, 120, 126), (70, 70, 76)), ((90, 90, 96), (40, 40, 44)),
                   ((60, 60, 60), (60, 60, 60))]
    return {
        "visualclose.bmp": bmp_bytes(16, 48, rows_of(3, 16, close_pixel), 32),
        "visualtabmodern.bmp": bmp_bytes(53, 92, rows_of(4, 23, lambda r, x, y: tab_pixel(
            [(52, 52, 52), (70, 70, 76), (30, 30, 30), (90, 90, 96)], r, x, y)), 32),
        "visualtoolframe.bmp": bmp_bytes(15, 60, rows_of(4, 15, lambda r, x, y: frame_pixel(
            x, y, 15, 15, *tool_frames[r])), 32),
        "visualscreenbar.bmp": bmp_bytes(27, 22, lambda x, y: opaque((20, 20, 20) if y in (0, 21) else
                                                                       (44 + y, 44 + y, 48 + y)), 24),
        "visualpopuptitle.bmp": bmp_bytes(135, 50, title_bar_pixel((45, 45, 48)), 24),
        "visualseparator.bmp": bmp_bytes(3, 25, lambda x, y: opaque([(30, 30, 30), (90, 90, 90), (30, 30, 30)][x]),
                                         24),
        "visualsplitter.bmp": bmp_bytes(6, 22, lambda x, y: opaque((38, 38, 40)), 24),
        "visualgripper.bmp": bmp_bytes(15, 20, gripper_pixel, 32),
        "visualarrow.bmp": bmp_bytes(6, 9, arrow_pixel, 32),
        "visualchildtitle.bmp": bmp_bytes(135, 50, title_bar_pixel((60, 60, 64)), 24),
        "visualnavigation.bmp": bmp_bytes(125, 29, lambda x, y: opaque((64 - y, 64 - y, 68 - y)), 32),
        "visualtabclassic.bmp": bmp_bytes(53, 92, rows_of(4, 23, lambda r, x, y: tab_pixel(
            [(236, 236, 236), (250, 250, 250), (255, 255, 255), (220, 230, 245)], r, x, y)), 32),
        "visualcarousel.bmp": bmp_bytes(113, 22, carousel_strip_pixel, 32),
        "visualitemframe.bmp": bmp_bytes(15, 60, rows_of(4, 15, lambda r, x, y: frame_pixel(
            x, y, 15, 15, *item_frames[r])), 32),
    }


def about_pixel(x, y):
    # Opaque teal with a transparent square in each corner.
    if (x < 8 or x >= 192) and (y < 8 or y >= 92):
        return (0, 0, 0, 0)
    return (0, 128 + (x * 127) // 199, 128, 255)


def background_pixel(x, y):
    return (40 + (x * 3) % 200, 60, 120 + (y * 2) % 100, 255)


def banner_pixel(x, y):
    return (200, 30, 30) if x < 60 else (30, 30, 200)


def hand_inside(x, y):
    if 8 <= x < 14 and 2 <= y < 16 or 8 <= x < 24 and 14 <= y < 28:
        return (250, 250, 250) if 9 <= x < 23 and 3 <= y < 27 else (0, 0, 0)
    return None


def item_inside(x, y):
    if x < 16 and y < 16 and x <= y:
        return (255, 255, 255) if x > 0 and y < 15 and x < y else (0, 0, 0)
    if 18 <= x < 30 and 18 <= y < 30:
        return (0, 120, 215)
    return None


def scroll_inside(direction):
    """The auto-scroll cursors: a ring at the origin, and for a direction
    ("up", "down", "left", "right") an arrowhead pointing that way."""
    def inside(x, y):
        d2 = (x - 16) ** 2 + (y - 16) ** 2
        if d2 <= 4 or 16 <= d2 <= 30:
            return (0, 0, 0)
        if 4 < d2 < 16:
            return (255, 255, 255)
        u, v = {"up": (x, y), "down": (x, 31 - y), "left": (y, x), "right": (y, 31 - x)}.get(direction, (0, -1))
        if 3 <= v <= 11 and abs(u - 16) <= v - 3:
            return (255, 255, 255) if v < 11 and abs(u - 16) < v - 3 else (0, 0, 0)
        return None
    return inside


def component_inside(x, y, size):
    # A blue package with a lighter lid and a white band across it.
    unit = size // 16
    if x < 2 * unit or x >= 14 * unit or y < 3 * unit or y >= 14 * unit:
        return None
    if 7 * unit <= x < 9 * unit:
        return (250, 250, 250)
    return (70, 140, 230) if y < 6 * unit else (20, 80, 180)


def sheet_inside(x, y, size):
    # A white page with a dark outline and a folded corner.
    unit = size // 16
    left, right, top, bottom = 3 * unit, 13 * unit, unit, 15 * unit
    if not (left <= x < right and top <= y < bottom):
        return None
    fold = 4 * unit
    if x - (right - fold) > y - top:
        return None
    if x in (left, right - 1) or y in (top, bottom - 1) or x - (right - fold) == y - top:
        return (40, 40, 40)
    return (250, 250, 250)


def folder_inside(x, y, size):
    # A yellow folder with a tab at its top left.
    unit = size // 16
    if unit <= x < 7 * unit and 2 * unit <= y < 4 * unit:
        return (220, 170, 40)
    if unit <= x < 15 * unit and 4 * unit <= y < 14 * unit:
        return (200, 150, 20) if y == 4 * unit or y == 14 * unit - 1 else (250, 200, 60)
    return None


def mail_inside(x, y, size):
    # An envelope: a light body with the flap's two edges drawn across it.
    unit = size // 16
    left, right, top, bottom = unit, 15 * unit, 3 * unit, 13 * unit
    if not (left <= x < right and top <= y < bottom):
        return None
    middle = (left + right) // 2
    flap = top + (middle - left - abs(x - middle)) * (bottom - top) // (right - left)
    if x in (left, right - 1) or y in (top, bottom - 1) or y == flap:
        return (60, 60, 120)
    return (235, 235, 250)


def with_star(inside):
    # The picture with a green plus in its lower right corner: "new".
    def drawn(x, y, size):
        unit = size // 16
        cx, cy = 12 * unit, 12 * unit
        if abs(x - cx) <= 3 * unit and abs(y - cy) <= 3 * unit and (abs(x - cx) < unit or abs(y - cy) < unit):
            return (30, 160, 60)
        return inside(x, y, size)
    return drawn


def star_at(x, y, cx, cy, outer):
    # Inside a five-pointed star of the given outer radius, one point up.
    corners = []
    for k in range(10):
        radius = outer if k % 2 == 0 else outer * 0.4
        corners.append((cx + radius * math.sin(math.pi * k / 5), cy - radius * math.cos(math.pi * k / 5)))
    u, v = x + 0.5, y + 0.5
    inside = False
    for (ax, ay), (bx, by) in zip(corners, corners[-1:] + corners[:-1]):
        if (ay > v) != (by > v) and u < ax + (v - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def favorite_inside(x, y, size):
    # A folder with a gold star over its lower right.
    unit = size / 16
    if star_at(x, y, 11 * unit, 10.5 * unit, 5 * unit):
        return (250, 190, 0) if star_at(x, y, 11 * unit, 10.8 * unit, 3.2 * unit) else (190, 120, 0)
    return folder_inside(x, y, size)


def category_inside(x, y, size):
    # A folder with a red tag hanging at its lower right, its hole white.
    unit = size // 16
    left, top = 8 * unit, 8 * unit
    u, v = x - left, y - top
    if 0 <= u < 7 * unit and 0 <= v < 7 * unit and u + v < 11 * unit:
        if unit <= u < 3 * unit and unit <= v < 3 * unit:
            return (250, 250, 250)
        return (220, 40, 40) if u + v < 10 * unit else (150, 20, 20)
    return folder_inside(x, y, size)


def property_inside(x, y, size):
    # A page with blue lines of text: a named value on each.
    unit = size // 16
    page = sheet_inside(x, y, size)
    if page == (250, 250, 250) and 5 * unit <= x < 11 * unit and y >= 6 * unit and (y // unit) % 3 == 0 \
            and y % unit == 0:
        return (40, 90, 200)
    return page


def hot_key_inside(x, y, size):
    # A keyboard key: a grey cap with a lighter top face and a dark letter bar.
    unit = size // 16
    left, right, top, bottom = unit, 15 * unit, 2 * unit, 14 * unit
    if not (left <= x < right and top <= y < bottom):
        return None
    if x in (left, right - 1) or y in (top, bottom - 1):
        return (60, 60, 60)
    if 3 * unit <= x < 13 * unit and 3 * unit <= y < 10 * unit:
        if 6 * unit <= x < 10 * unit and 5 * unit <= y < 7 * unit:
            return (30, 30, 30)
        return (235, 235, 235)
    return (170, 170, 170)


def check_mark_inside(kind):
    # The File Types tree's check boxes: a framed white box, empty, checked
    # (a dark tick) or partly checked (a filled square).
    def inside(x, y, size):
        unit = size // 16
        left, right, top, bottom = 2 * unit, 14 * unit, 2 * unit, 14 * unit
        if not (left <= x < right and top <= y < bottom):
            return None
        if x < left + unit or x >= right - unit or y < top + unit or y >= bottom - unit:
            return (90, 90, 90)
        u, v = (x - left) / unit, (y - top) / unit
        if kind == "checked" and ((2 <= u < 5 and abs(v - (u + 4)) < 1.2) or
                                  (4 <= u < 10 and abs(v - (12 - u)) < 1.2)):
            return (20, 20, 20)
        if kind == "partly" and 4 <= u < 8 and 4 <= v < 8:
            return (40, 90, 200)
        return (255, 255, 255)
    return inside


def tab_arrow(left):
    # A filled triangle pointing left or right, centred.
    def inside(x, y, size):
        half = size // 2
        reach = abs(y - (size - 1) / 2)
        column = x if not left else size - 1 - x
        start = size // 4
        return (40, 40, 40) if start <= column < start + half and column - start <= half - 1 - reach else None
    return inside


def disc(color):
    def inside(x, y, size):
        centre = (size - 1) / 2
        return color if (x - centre) ** 2 + (y - centre) ** 2 <= (size / 2 - 1) ** 2 else None
    return inside


# Tool-bar strips: image counts of the ten strips and their bitmap ids by size.
TOOL_STRIP_COUNTS = [19, 11, 4, 2, 2, 2, 2, 3, 4, 5]
TOOL_STRIP_IDS = {
    16: [359, 390, 367, 361, 365, 363, 364, 362, 360, 366],
    24: [109, 391, 210, 358, 213, 333, 209, 354, 355, 356],
    32: [412, 421, 413, 420, 414, 416, 415, 417, 418, 419],
    48: [422, 431, 423, 430, 424, 426, 425, 427, 428, 429],
}


def tool_pixel(strip, size):
    # Each image an opaque square one pixel in from its cell, in a colour of
    # its own (red: strip, green: image), so tests can tell the images apart.
    def pixel(x, y):
        image, cx = divmod(x, size)
        if cx == 0 or y == 0 or cx == size - 1 or y == size - 1:
            return (0, 0, 0, 0)
        return (20 + strip * 20, 10 + image * 12, 200, 255)
    return pixel


def go_pixel(x, y):
    # A green arrow pointing right on a clear ground.
    shaft = 2 <= x <= 8 and 6 <= y <= 9
    head = 8 <= x <= 13 and abs(y - 7.5) <= 13.5 - x
    return (30, 160, 60, 255) if shaft or head else (0, 0, 0, 0)


def globe_inside(x, y, size):
    centre = (size - 1) / 2
    if (x - centre) ** 2 + (y - centre) ** 2 <= (size / 2 - 1) ** 2:
        return (40, 110, 200)
    return None


# The screen bars' own strips: kind -> bitmap id, for the navigation bar
# (27-pixel images of 4 commands), the help bar (18-pixel images of 3) and the
# carousel's end bars (27-pixel images of 4).
SCREEN_STRIPS = [
    ("screennav", 27, 4, {"normal": 380, "disabled": 381, "hot": 384, "pressed": 382}),
    ("screenhelp", 18, 3, {"normal": 387, "disabled": 389, "hot": 388, "pressed": 386}),
    ("carousel", 27, 4, {"normal": 394, "disabled": 396, "hot": 395, "pressed": 393}),
]
SCREEN_KINDS = ["normal", "disabled", "hot", "pressed"]


def screen_pixel(bar, kind, size):
    # A clear one-pixel border around each image; inside, a colour per bar,
    # kind and image, so tests can tell which picture was drawn.
    def pixel(x, y):
        image, cx = divmod(x, size)
        if cx == 0 or y == 0 or cx == size - 1 or y == size - 1:
            return (0, 0, 0, 0)
        return (40 + kind * 50, 30 + image * 40, (90 + bar * 100) % 256, 255)
    return pixel


def picture_bmp(picture):
    """A 32-bit BMP of straight alpha; clear pixels all zero (the image lists'
    mask colour is black, so opaque black is nudged off it)."""
    def pixel(x, y):
        r, g, b, a = picture.straight(x, y)
        if a and (r, g, b) == (0, 0, 0):
            return (1, 1, 1, a)
        return (r, g, b, a)
    return bmp_bytes(picture.width, picture.height, pixel, 32)


def picture_dib(picture):
    """An icon image: 32-bit straight colour and an AND mask set where clear."""
    size = picture.width
    colour = bytearray()
    mask = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = picture.straight(x, y)
            colour += bytes([b, g, r, a])
            if a == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return info + colour + mask


def picture_icon(pictures):
    """An icon with one image per picture; 256-pixel images are kept as PNG."""
    images = []
    for picture in pictures:
        if picture.width >= 256:
            images.append(png_bytes(picture.width, picture.height, picture.straight))
        else:
            images.append(picture_dib(picture))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for picture, image in zip(pictures, images):
        side = picture.width if picture.width < 256 else 0
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


def picture_jpeg(picture):
    # JPEG has no alpha: anything clear shows white.
    def pixel(x, y):
        r, g, b, a = picture.at(x, y)
        return tuple(int(round(255 * (c + 1.0 - a))) for c in (r, g, b))
    return jpeg_bytes(picture.width, picture.height, pixel)


def plain_program_icons():
    frame = lambda x, y, size: (40, 110, 200) if 1 <= x < size - 1 and 1 <= y < size - 1 else (20, 20, 20)
    return {"program.ico": icon_bytes([16, 32], frame), "document.ico": icon_bytes([16, 32], sheet_inside)}


def theme_outputs(theme_folder):
    """The real pictures, from the icon theme."""
    import theme_pictures as tp
    theme = tp.Theme(theme_folder)
    pictures = tp.command_pictures(theme)
    outputs = {}
    for size, ids in TOOL_STRIP_IDS.items():
        for index, commands in enumerate(TOOL_STRIP_COMMANDS):
            outputs["tool%d_%d.bmp" % (size, index + 1)] = picture_bmp(tp.strip(pictures, commands, size))
    for name, size, count, _ in SCREEN_STRIPS:
        commands = SCREEN_STRIP_COMMANDS[name]
        for kind in SCREEN_KINDS:
            outputs["%s_%s.bmp" % (name, kind)] = picture_bmp(tp.screen_strip(pictures, commands, size, kind))
    outputs["go.bmp"] = picture_bmp(theme.icon("actions/go-jump", 16))
    outputs["previewtools.bmp"] = picture_bmp(tp.strip(pictures, PREVIEW_STRIP_COMMANDS, PREVIEW_STRIP_SIZE))
    outputs["previewtoolshot.bmp"] = picture_bmp(
        tp.screen_strip(pictures, PREVIEW_STRIP_COMMANDS, PREVIEW_STRIP_SIZE, "hot"))

    def icon(name, sizes):
        return picture_icon([theme.icon(name, size) for size in sizes])
    outputs["address.ico"] = icon("apps/internet-web-browser", [16, 32])
    outputs["component.ico"] = icon("mimetypes/package-x-generic", [16, 32])
    outputs["file.ico"] = icon("mimetypes/text-x-generic", [16, 32])
    outputs["folder.ico"] = icon("places/folder", [16, 32])
    outputs["mail.ico"] = icon("apps/internet-mail", [16, 32])
    outputs["newfile.ico"] = icon("actions/document-new", [16, 32])
    outputs["newfolder.ico"] = icon("actions/folder-new", [16, 32])
    outputs["searching.ico"] = picture_icon([tp.glossy_disc(tp.SCARLET)(16)])
    outputs["loading.ico"] = picture_icon([tp.glossy_disc(tp.CHAMELEON)(16)])
    outputs["tableft.ico"] = picture_icon([tp.tab_arrow_picture(True)(size) for size in (12, 16)])
    outputs["tabright.ico"] = picture_icon([tp.tab_arrow_picture(False)(size) for size in (12, 16)])
    outputs["program.ico"] = picture_icon([tp.framed_photo(size) for size in (16, 32, 48, 256)])
    outputs["document.ico"] = picture_icon([tp.document_picture(size) for size in (16, 32, 48, 256)])
    outputs["category.ico"] = picture_icon([tp.with_badge(theme, "places/folder", tp.tag_picture)(size)
                                            for size in (16, 32)])
    outputs["property.ico"] = icon("actions/document-properties", [16, 32])
    outputs["hotkey.ico"] = picture_icon([tp.key_picture(size) for size in (16, 32)])
    outputs["favorite.ico"] = picture_icon([tp.with_badge(theme, "places/folder", tp.star_picture)(size)
                                            for size in (16, 32)])
    for kind in ("checked", "unchecked", "partly"):
        outputs["check%s.ico" % kind] = picture_icon([tp.check_box_picture(kind)(size) for size in (16, 32)])
    outputs["banner.jpg"] = picture_jpeg(tp.banner(theme, BANNER_SIZE[0], BANNER_SIZE[1]))
    outputs["wizard1.jpg"] = picture_jpeg(tp.frame_preview(theme, PREVIEW_SIZE[0], PREVIEW_SIZE[1], tp.CLASSIC_LOOK))
    outputs["wizard2.jpg"] = picture_jpeg(tp.frame_preview(theme, PREVIEW_SIZE[0], PREVIEW_SIZE[1], tp.MODERN_LOOK))
    return outputs


# The command of each picture of the ten tool-bar strips, in the order the
# program indexes them, and of the screen bars' strips.
TOOL_STRIP_COMMANDS = [
    [30105, 30373, 30374, 30377, 30104, 30245, 30168, 30172, 30259, 30226, 30177, 30260, 30293, 30403, 30405,
     30454, 30393, 30456, 30477],
    [30444, 30445, 30119, 30359, 30460, 30448, 30449, 30481, 30483, 30486, 30487],
    [30115, 30116, 30123, 30117],
    [30368, 30369],
    [30146, 30147],
    [30106, 30107],
    [30118, 30133],
    [30390, 30392, 30391],
    [30394, 30214, 30165, 30215],
    [30217, 30222, 30199, 30288, 30185],
]
SCREEN_STRIP_COMMANDS = {"screennav": [30447, 30373, 30374, 30377], "screenhelp": [30457, 30455, 30453],
                         "carousel": [30465, 30106, 30107, 30466]}
# The print preview's tool bar (bitmap 173, and 335 under the pointer):
# Print, Print Options, Zoom, Close.
PREVIEW_STRIP_COMMANDS = [30168, 30228, 30187, 30134]
PREVIEW_STRIP_SIZE = 24
# The setup wizard's banner placeholder and style pictures, in pixels at the
# usual dialog font, so they are stretched little.
BANNER_SIZE = (480, 60)
PREVIEW_SIZE = (216, 196)
DEFAULT_THEME = "/usr/share/icons/Tango"


def main():
    arguments = sys.argv[1:]
    plain_only = "--plain" in arguments
    arguments = [a for a in arguments if a != "--plain"]
    if not arguments:
        sys.exit("usage: make_pictures.py [--plain] OUTPUT_FOLDER [ICON_THEME_FOLDER]")
    folder = arguments[0]
    theme_folder = arguments[1] if len(arguments) > 1 else os.environ.get("PIXAVON_ICON_THEME", DEFAULT_THEME)
    os.makedirs(folder, exist_ok=True)
    outputs = {
        "background.vqd": vqd_bytes(64, 48, png_bytes(64, 48, background_pixel)),
        "about.png": png_bytes(200, 100, about_pixel),
        "banner.jpg": jpeg_bytes(120, 40, banner_pixel),
        "wizard1.jpg": jpeg_bytes(48, 48, lambda x, y: (40, 180, 40)),
        "wizard2.jpg": jpeg_bytes(48, 48, lambda x, y: (230, 220, 40)),
        "hand.cur": cursor_bytes(10, 2, hand_inside),
        "item.cur": cursor_bytes(0, 0, item_inside),
        "scroll.cur": cursor_bytes(16, 16, scroll_inside(None)),
        "scrollleft.cur": cursor_bytes(16, 16, scroll_inside("left")),
        "scrollup.cur": cursor_bytes(16, 16, scroll_inside("up")),
        "scrollright.cur": cursor_bytes(16, 16, scroll_inside("right")),
        "scrolldown.cur": cursor_bytes(16, 16, scroll_inside("down")),
        "component.ico": icon_bytes([16, 32], component_inside),
        "file.ico": icon_bytes([16, 32], sheet_inside),
        "folder.ico": icon_bytes([16, 32], folder_inside),
        "mail.ico": icon_bytes([16, 32], mail_inside),
        "newfile.ico": icon_bytes([16, 32], with_star(sheet_inside)),
        "newfolder.ico": icon_bytes([16, 32], with_star(folder_inside)),
        "searching.ico": icon_bytes([16], disc((220, 30, 30))),
        "loading.ico": icon_bytes([16], disc((30, 180, 40))),
        "listframe.bmp": bmp_bytes(24, 66, list_frame_pixel(24, 22, 3), 32),
        "thumbframe.bmp": bmp_bytes(32, 252, list_frame_pixel(32, 84, 4), 32),
        "markmodified.ico": icon_bytes([11], mark_inside((230, 30, 30))),
        "markmetadata.ico": icon_bytes([11], mark_inside((30, 90, 230))),
        "markencrypted.ico": icon_bytes([11], mark_inside((230, 180, 20))),
        "markframes.ico": icon_bytes([11], mark_inside((30, 200, 60))),
    }
    outputs.update(visual_bitmaps())
    for size, ids in TOOL_STRIP_IDS.items():
        for strip, count in enumerate(TOOL_STRIP_COUNTS):
            outputs["tool%d_%d.bmp" % (size, strip + 1)] = bmp_bytes(size * count, size, tool_pixel(strip, size), 32)
    outputs["go.bmp"] = bmp_bytes(16, 16, go_pixel, 32)
    outputs["previewtools.bmp"] = bmp_bytes(PREVIEW_STRIP_SIZE * len(PREVIEW_STRIP_COMMANDS), PREVIEW_STRIP_SIZE,
                                            tool_pixel(len(TOOL_STRIP_COUNTS), PREVIEW_STRIP_SIZE), 32)
    outputs["previewtoolshot.bmp"] = bmp_bytes(PREVIEW_STRIP_SIZE * len(PREVIEW_STRIP_COMMANDS), PREVIEW_STRIP_SIZE,
                                               tool_pixel(len(TOOL_STRIP_COUNTS) + 1, PREVIEW_STRIP_SIZE), 32)
    for bar, (name, size, count, _) in enumerate(SCREEN_STRIPS):
        for kind, kind_name in enumerate(SCREEN_KINDS):
            outputs["%s_%s.bmp" % (name, kind_name)] = bmp_bytes(size * count, size, screen_pixel(bar, kind, size))
    outputs["address.ico"] = icon_bytes([16, 32], globe_inside)
    outputs["tableft.ico"] = icon_bytes([12, 16], tab_arrow(True))
    outputs["tabright.ico"] = icon_bytes([12, 16], tab_arrow(False))
    outputs["swap.ico"] = tall_icon_bytes(16, 32, swap_inside)
    outputs["category.ico"] = icon_bytes([16, 32], category_inside)
    outputs["property.ico"] = icon_bytes([16, 32], property_inside)
    outputs["hotkey.ico"] = icon_bytes([16, 32], hot_key_inside)
    outputs["favorite.ico"] = icon_bytes([16, 32], favorite_inside)
    for kind in ("checked", "unchecked", "partly"):
        outputs["check%s.ico" % kind] = icon_bytes([16, 32], check_mark_inside(kind))
    outputs.update(plain_program_icons())
    if not plain_only:
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import theme_pictures
        try:
            outputs.update(theme_outputs(theme_folder))
        except theme_pictures.PictureError as error:
            sys.exit("make_pictures.py: %s" % error)
    for name, data in outputs.items():
        with open(os.path.join(folder, name), "wb") as file:
            file.write(data)


if __name__ == "__main__":
    main()
