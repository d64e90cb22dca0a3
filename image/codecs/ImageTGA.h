#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include <cstdint>

class Stream;

// Truevision TGA reader and writer. Reads colour-mapped, true-colour and grey
// files, uncompressed or run-length encoded, of 8, 15, 16, 24 and 32 bits
// with any origin corner; 15- and 16-bit pixels become 24-bit images, 16-bit
// grey files (a grey and an alpha byte) 32-bit images with alpha, and 32-bit
// files keep their alpha. Colour map entries of 15, 16, 24 or 32 bits are
// read at their declared size. Writes uncompressed files: 8 bits with a
// 256-entry colour map, 24 bits, or 32 bits with alpha, bottom row first.
//
// Threads: one object serves one decode or encode on one thread. Another
// thread may set the cancel flag; the reader looks at it before each row.
class CImageTGA : public CImage
{
public:
    CImageTGA() = default;
    ~CImageTGA() override = default;

    // The stream's current position is the start of the file. Flag bit 0 reads
    // the header only (declared size). Answers 0, -3 (cancelled), -17 (no
    // stream), -20 (out of memory) or -25 (anything else refused, a truncated
    // file included). Rows never reached stay zero.
    int Decode(Stream* stream, uint32_t flags) override;

    // Writes this image and leaves it unchanged: images under 8 bits are
    // widened to 8, a palette image with a transparent index becomes 32 bits
    // with alpha 0 there. Answers 0 or -1.
    int Encode(Stream* stream) const;
    // As Encode, answering true when the whole file was written.
    bool Write(Stream* stream) const;
};
