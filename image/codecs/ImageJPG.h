#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include <cstddef>
#include <cstdint>

class Stream;

// JPEG reader and writer over libjpeg-turbo's libjpeg 6b interface. Reads give
// 24-bit images for colour and CMYK files and 8-bit grey-palette images for
// greyscale ones, optionally reduced by the library's DCT scaling; writes are
// baseline files with a JFIF density in dots per inch.
//
// Threads: one object serves one decode or encode on one thread. Another
// thread may set the cancel flag; the reader looks at it before each row.
class CImageJPG : public CImage
{
public:
    CImageJPG() = default;
    ~CImageJPG() override = default;

    // Read without a target box.
    int Decode(Stream* stream, uint32_t flags) override;

    // Flag bit 0 reads the header only (declared size and resolution). With a
    // target box (both sides above 0) the image is decoded at 1/2, 1/4 or 1/8
    // of its size, as small as possible while still covering the box on the
    // axis that needs less reduction; at 1/8 a progressive file is read from
    // its DC coefficients alone (DecodeJpegDcPreview), which costs what the
    // small picture costs, and the library only reads what that declines.
    // Answers 0, -3 (cancelled), -17 (no stream), -20 (no memory for the
    // image, or a multi-scan file whose coefficients pass the library's
    // memory cap), -10 (a progressive file whose 1/8 picture passes that cap,
    // or whose DC scans go on past what the DC reader reads) or -25 (anything
    // else the library or this reader refuses). After a failure, rows not
    // yet decoded are zero.
    int Read(Stream* stream, uint32_t flags, int targetWidth, int targetHeight);

    // Lowers the library's working memory for the reads that follow (0 or
    // anything above the default of 1 GiB keeps the default). A multi-scan
    // file keeps the coefficients of the whole picture whatever the scale,
    // so a caller that wants a small picture cheaply sets a small cap and a
    // file past it answers -20 before anything of its size is allocated.
    void SetMemoryLimit(uint64_t bytes) { m_memoryLimit = bytes; }

    // Writes this image, leaving it unchanged: transparency is composited over
    // background (blue in the low byte; 0xFFFFFFFF, that is -1, is white),
    // grey palettes give a one-component file and colour palettes a colour
    // one. quality 0 means 90; above 100 means 100. Answers 0, -17 (no stream
    // or no pixels) or -1.
    int Encode(Stream* stream, int quality, uint32_t background = 0xFFFFFFFFu) const;

    // Writes this image as it is; only images without transparency that have
    // no palette or the 8-bit grey palette qualify. Answers 0 or -1.
    int Compress(Stream* stream, int quality) const;

private:
    uint64_t m_memoryLimit = 0;
};

// True when the bytes hold a JPEG header the library accepts.
bool IsJpegData(const void* bytes, size_t length);
