#!/usr/bin/env python3
# Writes the tool-bar strip fixtures of the image-list tests (run once; the
# files are kept beside this script). Cells are square: cell k of a strip is
# filled with CELL_COLORS[k]. In the 32-bit strips column 1 of every cell has
# alpha 128 and the last column alpha 0; every other pixel is opaque.
import struct

CELL_COLORS = [(200, 0, 0), (0, 160, 0), (0, 0, 240)]  # R, G, B


def bmp(width, height, bits, rows, palette=b""):
    stride = (width * bits // 8 + 3) & ~3
    pixels = b"".join(row.ljust(stride, b"\0") for row in reversed(rows))  # bottom-up
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835,
                       len(palette) // 4 if palette else 0, 0)
    return header + info + palette + pixels


def strip32(cell, cells):
    rows = []
    for y in range(cell):
        row = b""
        for x in range(cell * cells):
            r, g, b = CELL_COLORS[x // cell]
            column = x % cell
            alpha = 128 if column == 1 else 0 if column == cell - 1 else 255
            row += bytes((b, g, r, alpha))
        rows.append(row)
    return bmp(cell * cells, cell, 32, rows)


def strip24(cell, cells):
    rows = [b"".join(bytes(reversed(CELL_COLORS[x // cell])) for x in range(cell * cells)) for _ in range(cell)]
    return bmp(cell * cells, cell, 24, rows)


def strip8(cell, cells):
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in CELL_COLORS) + b"\0" * 4 * 253
    rows = [bytes(x // cell for x in range(cell * cells)) for _ in range(cell)]
    return bmp(cell * cells, cell, 8, rows, palette)


for name, data in (("strip16x3-32.bmp", strip32(16, 3)), ("strip16x3-24.bmp", strip24(16, 3)),
                   ("strip24x3-24.bmp", strip24(24, 3)), ("strip16x3-8.bmp", strip8(16, 3))):
    with open(name, "wb") as f:
        f.write(data)
