"""Makes the pictures the resource test libraries are built from, with no
image program: icon and cursor files (DIB entries of several depths, one
256-pixel PNG entry), bitmaps, a PNG and a small baseline JPEG, and the
script of the benchmark's library of many icon groups.

usage: make_resource_files.py OUTPUT_FOLDER
"""
import os
import struct
import sys
import zlib


def png(width, height, pixel):
    """An RGBA PNG whose pixel(x, y) gives (r, g, b, a)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(rows), 9)) +
            chunk(b'IEND', b''))


def dib(width, height, depth, pixel, palette=None):
    """An icon image: the info header with the doubled height, the colour
    table, the bottom-up colour rows and an all-opaque mask."""
    colours = len(palette) if palette else 0
    header = struct.pack('<IiiHHIIiiII', 40, width, height * 2, 1, depth, 0, 0, 0, 0, colours, 0)
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in (palette or []))
    row_bytes = (depth * width + 31) // 32 * 4
    rows = bytearray()
    for y in reversed(range(height)):
        row = bytearray(row_bytes)
        for x in range(width):
            value = pixel(x, y)
            if depth == 32:
                row[x * 4:x * 4 + 4] = bytes(value)
            elif depth == 24:
                row[x * 3:x * 3 + 3] = bytes(value)
            elif depth == 8:
                row[x] = value
            elif depth == 4:
                row[x // 2] |= value << (4 if x % 2 == 0 else 0)
            elif depth == 1:
                row[x // 8] |= value << (7 - x % 8)
        rows.extend(row)
    mask = bytes((width + 31) // 32 * 4 * height)
    return header + table + bytes(rows) + mask


def icon_file(kind, images):
    """An icon (kind 1) or cursor (kind 2) file; images are (width, height,
    colour count, planes or hot-spot x, bit count or hot-spot y, data)."""
    out = struct.pack('<HHH', 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for width, height, colours, planes, bits, data in images:
        out += struct.pack('<BBBBHHII', width % 256, height % 256, colours, 0, planes, bits, len(data), offset)
        offset += len(data)
    return out + b''.join(data for *_, data in images)


def bmp(width, height, pixel):
    """A 24-bit bottom-up bitmap file."""
    row_bytes = (24 * width + 31) // 32 * 4
    rows = bytearray()
    for y in reversed(range(height)):
        row = bytearray(row_bytes)
        for x in range(width):
            r, g, b = pixel(x, y)
            row[x * 3:x * 3 + 3] = bytes((b, g, r))
        rows.extend(row)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + len(info) + len(rows), 0, 0, 14 + len(info)) + info + bytes(rows)


def jpeg_grey_8x8():
    """A baseline JPEG of one flat grey 8 x 8 block: every coefficient 0,
    coded with one-symbol Huffman tables."""
    out = b'\xff\xd8'
    out += b'\xff\xdb' + struct.pack('>H', 67) + b'\x00' + bytes([1] * 64)
    out += b'\xff\xc0' + struct.pack('>HBHHB', 11, 8, 8, 8, 1) + b'\x01\x11\x00'
    # DC table 0: one code of length 1 for category 0; AC table 0: one code
    # of length 1 for end of block.
    out += b'\xff\xc4' + struct.pack('>H', 20) + b'\x00' + bytes([1] + [0] * 15) + b'\x00'
    out += b'\xff\xc4' + struct.pack('>H', 20) + b'\x10' + bytes([1] + [0] * 15) + b'\x00'
    out += b'\xff\xda' + struct.pack('>HB', 8, 1) + b'\x01\x00' + b'\x00\x3f\x00'
    # DC "0" then EOB "0", padded with ones.
    out += b'\x3f'
    return out + b'\xff\xd9'


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)

    def write(name, data):
        path = os.path.join(folder, name)
        with open(path, 'wb') as f:
            f.write(data)

    palette16 = [(i * 17, 255 - i * 17, (i * 40) % 256) for i in range(16)]
    icon = icon_file(1, [
        (16, 16, 0, 1, 32, dib(16, 16, 32, lambda x, y: (x * 16, y * 16, 128, 255))),
        (32, 32, 16, 1, 4, dib(32, 32, 4, lambda x, y: (x + y) % 16, palette16)),
        (0, 0, 0, 1, 32, png(256, 256, lambda x, y: (x, y, 200, 255))),
    ])
    write('multi.ico', icon)
    write('single.ico', icon_file(1, [(16, 16, 0, 1, 32, dib(16, 16, 32, lambda x, y: (40, 80, 120, 255)))]))
    write('arrow.cur', icon_file(2, [
        (32, 32, 0, 5, 7, dib(32, 32, 1, lambda x, y: (x ^ y) & 1, [(0, 0, 0), (255, 255, 255)])),
        (16, 16, 0, 3, 4, dib(16, 16, 32, lambda x, y: (0, 0, 255, 255))),
    ]))
    write('logo.bmp', bmp(20, 10, lambda x, y: (x * 12, y * 25, 60)))
    write('numbered.bmp', bmp(7, 5, lambda x, y: (255, x * 30, y * 50)))
    write('picture.png', png(8, 6, lambda x, y: (x * 30, y * 40, 90, 255)))
    write('photo.jpg', jpeg_grey_8x8())

    # The benchmark's library: 500 icon groups of one small icon each.
    with open(os.path.join(folder, 'ManyGroups.rc'), 'w') as f:
        for i in range(1, 501):
            f.write('%d ICON "single.ico"\n' % i)


if __name__ == '__main__':
    main()
