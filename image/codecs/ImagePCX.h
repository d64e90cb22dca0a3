#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include <cstdint>

class Stream;

// ZSoft PCX reader and writer. Reads run-length encoded files of one to four
// bit planes: 1, 2, 4 and 8 bits in one plane, 16 colours as four planes of
// one bit, 24 and 32 bits as three or four planes of eight. Writes 1 bit in
// one plane, 4 bits as four planes, 8 bits with the trailing 256-entry
// palette, 24 bits as three planes and 32 bits as four (alpha in the last).
//
// Threads: one object serves one decode or encode on one thread. Another
// thread may set the cancel flag; the reader looks at it before each line.
class CImagePCX : public CImage
{
public:
    CImagePCX() = default;
    ~CImagePCX() override = default;

    // The stream's current position is the start of the file. Flag bit 0 reads
    // the header only (declared size and resolution). Answers 0, -3
    // (cancelled), -17 (no stream), -20 (out of memory) or -25 (anything
    // else refused, a truncated file included). Lines never reached stay
    // zero.
    int Decode(Stream* stream, uint32_t flags) override;

    // Writes this image and leaves it unchanged. A palette image with a
    // transparent index is written as 32 bits with alpha 0 there. Answers 0
    // or -1; -1, with nothing written, for a picture whose line does not fit
    // the 16-bit bytes-per-line field (8 bits and more per pixel at 65,535
    // pixels wide and over), and -1 when the stream's final Flush fails.
    int Encode(Stream* stream) const;
    // As Encode, answering true when the whole file was written.
    bool Write(Stream* stream) const;
};
