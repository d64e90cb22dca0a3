#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include <cstdint>

class Stream;

// Windows bitmap reader and writer. Reads files with the 14-byte "BM" header
// and bare device-independent bitmaps (a packed DIB as the clipboard holds
// it): core (OS/2 1.x), 40-byte, 64-byte OS/2 2.x and v4/v5 headers; 1, 4, 8,
// 16, 24 and 32 bits; uncompressed, RLE8, RLE4 and bit fields. 16-bit and
// bit-field pixels become 24-bit images; 32-bit files keep their fourth byte
// as alpha only when the caller asks and the file is uncompressed. Writes
// uncompressed files with the 40-byte header.
//
// A picture of more than 2^24 pixels is made only when the file could fill a
// fair part of it (a sixteenth of its uncompressed rows, or one byte of RLE
// data per 16256 pixels); bit-field rows are converted one at a time.
//
// Threads: one object serves one decode or encode on one thread. Another
// thread may set the cancel flag; the 16- and 32-bit conversion looks at it
// before each row.
class CImageBMP : public CImage
{
public:
    CImageBMP() = default;
    ~CImageBMP() override = default;

    // Read with keep alpha off.
    int Decode(Stream* stream, uint32_t flags) override;

    // The stream's current position is the start of the file. Flag bit 0 reads
    // the header only (declared size and resolution). Answers 0, -3
    // (cancelled), -17 (no stream), -20 (the image or a buffer cannot be had:
    // also for a zero, negative or oversized width or height) or -25 (anything
    // else refused, also a file far too short for the picture it declares). A
    // truncated file of 1-, 4-, 8- or 16-bit rows, RLE data or 32-bit rows
    // read without alpha is not a failure; the rows it never reached are zero. After a failure the image may
    // hold a partly filled block, again zero where nothing was read.
    int Read(Stream* stream, uint32_t flags, bool keepAlpha);

    // Writes this image as a bitmap file and leaves it unchanged. An image
    // with transparency (a transparent index or 32 bits) is flattened onto
    // background (blue in the low byte; the default is white) unless
    // keepAlpha is set, in which case it is written as a 32-bit bitmap whose
    // fourth byte is alpha. Answers 0 or -1.
    int Encode(Stream* stream, bool keepAlpha, uint32_t background = kWhite) const;
    // As Encode, answering true when the whole file was written.
    bool Write(Stream* stream, bool keepAlpha, uint32_t background = kWhite) const;

    static constexpr uint32_t kWhite = 0x00FFFFFFu;
};
