"""The build script that makes the program's pictures from the icon theme:
its PNG reader (known pixels back, every row filter, palettes, and hostile
files failing with a clear error), its resampler (flat colours stay flat,
clear pixels never darken an edge), its choice of the theme size to start
from, and the message that names the package when the theme is missing.

Run by CTest: python3 -m unittest, with the script's folder on the path.
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "..", "appcore", "resources", "pictures"))
sys.path.insert(0, SCRIPTS)

import make_pictures  # noqa: E402
import theme_pictures as tp  # noqa: E402


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, colour, depth, raw, interlace=0, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + chunk(b"IDAT", zlib.compress(raw)) +
            chunk(b"IEND", b""))


def filtered_rows(rows, step, kind):
    """Encodes RGBA rows with one filter type, as an encoder would."""
    out = bytearray()
    previous = bytes(len(rows[0]))
    for row in rows:
        out.append(kind)
        for i, value in enumerate(row):
            left = row[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            predictor = [0, left, up, (left + up) >> 1, tp._paeth(left, up, corner)][kind]
            out.append((value - predictor) & 0xFF)
        previous = row
    return bytes(out)


def straight(picture, x, y):
    return picture.straight(x, y)


class PngReading(unittest.TestCase):
    def test_the_builds_own_png_writer_reads_back_pixel_for_pixel(self):
        pixel = lambda x, y: (x * 40, y * 50, 200, 255 if (x + y) % 2 else 0)
        picture = tp.decode_png(make_pictures.png_bytes(5, 4, pixel))
        self.assertEqual((picture.width, picture.height), (5, 4))
        for y in range(4):
            for x in range(5):
                expected = pixel(x, y) if pixel(x, y)[3] else (0, 0, 0, 0)
                self.assertEqual(straight(picture, x, y), expected, (x, y))

    def test_every_row_filter_gives_the_same_pixels(self):
        rows = [bytes([(x * 37 + y * 11 + c * 5) & 0xFF if c < 3 else 255 for x in range(6) for c in range(4)])
                for y in range(5)]
        for kind in range(5):
            picture = tp.decode_png(png(6, 5, 6, 8, filtered_rows(rows, 4, kind)))
            for y in range(5):
                for x in range(6):
                    self.assertEqual(straight(picture, x, y), tuple(rows[y][x * 4:x * 4 + 4]), (kind, x, y))

    def test_palettes_greys_and_sixteen_bit_samples_read_as_colours(self):
        cases = [
            # colour type, depth, raw rows, extra chunks, expected (r, g, b, a) at (0, 0) and (1, 0)
            (3, 8, b"\x00\x00\x01", chunk(b"PLTE", b"\xff\x00\x00\x00\x00\xff") + chunk(b"tRNS", b"\x80"),
             (255, 0, 0, 128), (0, 0, 255, 255)),
            (3, 1, b"\x00\x40", chunk(b"PLTE", b"\x10\x20\x30\xa0\xb0\xc0"), (16, 32, 48, 255), (160, 176, 192, 255)),
            (0, 8, b"\x00\x00\xff", b"", (0, 0, 0, 255), (255, 255, 255, 255)),
            (4, 8, b"\x00\x80\xff\x40\x00", b"", (128, 128, 128, 255), (64, 64, 64, 0)),
            (2, 16, b"\x00" + bytes([1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0]), b"", (1, 2, 3, 255), (4, 5, 6, 255)),
        ]
        for colour, depth, raw, extra, first, second in cases:
            picture = tp.decode_png(png(2, 1, colour, depth, raw, extra=extra))
            self.assertEqual(straight(picture, 0, 0), first, (colour, depth))
            expected = second if second[3] else (0, 0, 0, 0)
            self.assertEqual(straight(picture, 1, 0), expected, (colour, depth))

    def test_hostile_files_fail_with_a_clear_error_and_nothing_else(self):
        good = make_pictures.png_bytes(4, 4, lambda x, y: (1, 2, 3, 255))
        one_row = b"\x00" + bytes(16)
        cases = {
            "empty": b"",
            "not a PNG": b"GIF89a" + bytes(40),
            "cut in the header": good[:20],
            "cut in the pixels": good[:45],
            "no header chunk": b"\x89PNG\r\n\x1a\n" + chunk(b"IEND", b""),
            "short header chunk": b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", b"\x00\x00\x00\x04"),
            "interlaced": png(4, 1, 6, 8, one_row, interlace=1),
            "unknown colour type": png(4, 1, 5, 8, one_row),
            "bad depth": png(4, 1, 6, 3, one_row),
            "zero width": png(0, 1, 6, 8, b"\x00"),
            "huge size": png(65535, 65535, 6, 8, one_row),
            "too few rows": png(4, 3, 6, 8, one_row),
            "bad row filter": png(4, 1, 6, 8, b"\x07" + bytes(16)),
            "palette index past the palette": png(1, 1, 3, 8, b"\x00\x05", extra=chunk(b"PLTE", b"\x00\x00\x00")),
            "broken compressed data": good[:41] + b"\xff\xff\xff\xff" + good[45:],
        }
        for name, data in cases.items():
            with self.assertRaises(tp.PictureError, msg=name):
                tp.decode_png(data, name)


def flat(width, height, rgba):
    r, g, b, a = [c / 255.0 for c in rgba]
    return tp.Picture(width, height, [r * a, g * a, b * a, a] * (width * height))


class Resampling(unittest.TestCase):
    def test_a_flat_opaque_picture_stays_flat_inside_at_every_size(self):
        source = flat(32, 32, (52, 101, 164, 255))
        for size in (16, 18, 24, 27, 48):
            picture = tp.resample(source, size, size)
            self.assertEqual((picture.width, picture.height), (size, size))
            # Away from the edges, which fade into the clear outside as far
            # as the filter reaches: three source pixels.
            margin = int(3 * max(1.0, size / 32)) + 1
            for y in range(margin, size - margin):
                for x in range(margin, size - margin):
                    r, g, b, a = straight(picture, x, y)
                    self.assertEqual(a, 255, (size, x, y))
                    self.assertLessEqual(max(abs(r - 52), abs(g - 101), abs(b - 164)), 1, (size, x, y))

    def test_clear_pixels_never_darken_the_edge_of_what_shows(self):
        # Red on the left, clear black on the right: a filter on straight
        # colour would blend the clear pixels' black into the edge.
        source = tp.Picture(32, 32)
        for y in range(32):
            for x in range(16):
                source.data[(y * 32 + x) * 4:(y * 32 + x) * 4 + 4] = [1.0, 0.0, 0.0, 1.0]
        for size in (16, 24, 48):
            picture = tp.resample(source, size, size)
            for y in range(size):
                for x in range(size):
                    r, g, b, a = straight(picture, x, y)
                    if a > 16:
                        self.assertGreaterEqual(r, 240, (size, x, y, a))
                        self.assertLessEqual(max(g, b), 8, (size, x, y))
                    values = picture.at(x, y)
                    self.assertTrue(all(0.0 <= c <= values[3] + 1e-9 for c in values[:3]), (size, x, y))

    def test_a_one_pixel_line_keeps_its_weight_when_halved(self):
        # An area filter keeps the total coverage: a 2-pixel line of a
        # 32-pixel picture becomes about one opaque pixel of 16.
        source = tp.Picture(32, 32)
        for y in range(32):
            for x in (14, 15):
                source.data[(y * 32 + x) * 4:(y * 32 + x) * 4 + 4] = [0.0, 0.0, 1.0, 1.0]
        picture = tp.resample(source, 16, 16)
        total = sum(picture.at(x, 8)[3] for x in range(16))
        self.assertAlmostEqual(total, 1.0, delta=0.05)


class ThemeLookup(unittest.TestCase):
    def make_theme(self, folder, sizes):
        with open(os.path.join(folder, "index.theme"), "w") as file:
            file.write("[Icon Theme]\nName=Test\n")
        for size in sizes:
            os.makedirs(os.path.join(folder, "%dx%d" % (size, size), "actions"))
            data = make_pictures.png_bytes(size, size, lambda x, y: (size, 0, 0, 255))
            with open(os.path.join(folder, "%dx%d" % (size, size), "actions", "go.png"), "wb") as file:
                file.write(data)

    def test_a_size_starts_from_itself_else_the_smallest_larger_else_the_largest(self):
        with tempfile.TemporaryDirectory() as folder:
            self.make_theme(folder, (16, 22, 32))
            theme = tp.Theme(folder)
            cases = [(16, 16), (18, 22), (22, 22), (24, 32), (27, 32), (32, 32), (48, 32), (12, 16)]
            for size, source in cases:
                self.assertEqual(theme.source("actions/go", size), source, size)
                icon = theme.icon("actions/go", size)
                self.assertEqual((icon.width, icon.height), (size, size))
                # The red channel tells which file was read.
                self.assertEqual(straight(icon, size // 2, size // 2)[0], source, size)

    def test_a_picture_the_theme_lacks_is_an_error_naming_it(self):
        with tempfile.TemporaryDirectory() as folder:
            self.make_theme(folder, (16,))
            with self.assertRaisesRegex(tp.PictureError, "actions/missing"):
                tp.Theme(folder).icon("actions/missing", 16)

    def test_a_missing_theme_stops_the_build_with_the_package_name(self):
        with tempfile.TemporaryDirectory() as folder:
            result = subprocess.run([sys.executable, os.path.join(SCRIPTS, "make_pictures.py"),
                                     os.path.join(folder, "out"), os.path.join(folder, "no-theme")],
                                    capture_output=True, text=True)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("tango-icon-theme", result.stderr)
            self.assertFalse(os.path.exists(os.path.join(folder, "out", "tool16_1.bmp")))


class Icons(unittest.TestCase):
    def test_an_icon_keeps_small_sizes_as_bitmaps_and_256_as_png(self):
        pictures = [flat(size, size, (200, 100, 50, 255)) for size in (16, 48, 256)]
        data = make_pictures.picture_icon(pictures)
        reserved, kind, count = struct.unpack("<HHH", data[:6])
        self.assertEqual((reserved, kind, count), (0, 1, 3))
        for k, size in enumerate((16, 48, 256)):
            width, height, _, _, planes, bits, length, offset = struct.unpack("<BBBBHHII", data[6 + 16 * k:22 + 16 * k])
            self.assertEqual((width, height), (size % 256, size % 256))
            self.assertEqual((planes, bits), (1, 32))
            image = data[offset:offset + length]
            self.assertEqual(len(image), length)
            if size == 256:
                self.assertEqual(image[:8], b"\x89PNG\r\n\x1a\n")
                self.assertEqual(straight(tp.decode_png(image), 100, 100), (200, 100, 50, 255))
            else:
                header = struct.unpack("<IiiHH", image[:16])
                self.assertEqual(header, (40, size, size * 2, 1, 32))
                mask_stride = ((size + 31) // 32) * 4
                self.assertEqual(length, 40 + size * size * 4 + size * mask_stride)

    def test_a_strip_bitmap_keeps_clear_pixels_black_and_shown_black_off_the_mask_colour(self):
        picture = tp.Picture(2, 1, [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0])
        data = make_pictures.picture_bmp(picture)
        offset = struct.unpack("<I", data[10:14])[0]
        self.assertEqual(data[offset:offset + 8], bytes([0, 0, 0, 0, 1, 1, 1, 255]))


if __name__ == "__main__":
    unittest.main()
