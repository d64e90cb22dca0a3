#pragma once

#include "base/core/Platform.h"

#include <cstdint>

class CImage;
class Stream;

// The 1/8-scale picture of a progressive (Huffman-coded) JPEG file, read from
// its DC coefficients alone: one pixel per 8 x 8 block, the block's mean. The
// AC scans are stepped over without decoding, so neither the work nor the
// memory grows with the coefficients the library would keep for the whole
// picture; a thumbnail of a tiny file claiming a huge grey picture costs
// what its 1/8 picture costs.
//
// Reads from the stream's position (the start-of-image marker) only as far
// as the DC scans go: once every component has its DC coefficients to the
// last bit, the rest of the file is left unread. The image becomes
// ceil(width / 8) x ceil(height / 8), 8-bit grey for one component and 24-bit
// blue-green-red for three (YCbCr, or RGB where an Adobe marker or the
// component names say so); its declared size is the file's own.
//
// memoryLimit bounds the coefficients kept (two bytes per block) plus the
// picture itself; 0 means no limit beyond the fixed cap of 64 megapixels of
// 1/8 picture.
//
// Answers:
// - 0: the picture;
// - -7 (not supported): a file this reader leaves to the library (not
//   progressive Huffman coding, 12-bit samples, two or four components, a
//   component that never got DC coefficients), so the caller falls back;
// - -10 (too large): past the memory limit or the cap, or a file that goes on
//   past 256 MiB before its DC scans are complete;
// - -20: no memory for the picture;
// - -25 (unreadable): a broken file: bad markers, hostile Huffman tables,
//   unknown components, a DC scan whose restart markers are missing, or
//   bytes that end before every component's first DC scan completed;
// - -3: the image's cancel flag went up.
// A file whose bytes end in its AC scans or in a DC refinement scan still
// gives its picture: the DC of every block is known, only to fewer bits. A
// scan whose data stops at a marker before its last block is read as the
// library reads it: the blocks left keep the last value (no difference).
// After a failure the image is left as it was, or empty.
int DecodeJpegDcPreview(Stream* stream, CImage* image, uint64_t memoryLimit);
