#pragma once

#include "image/raster/Image.h"

#include <cstdint>

class Stream;

// One frame of the layered .vqd format (see image/VqdFrameHeader.h for its
// header): a raw DIB, a PNG stream, or a colour JPEG with an optional second,
// grey JPEG that carries the alpha channel, then the optional extra block.
// The frames of a file are found through CFrameContainerReader.
//
// Threads: one object serves one decode on one thread; the PNG and JPEG
// decoders look at the cancel flag before each row.
class CImageVQD : public CImage
{
public:
    CImageVQD() = default;
    ~CImageVQD() override = default;

    // One frame at the stream's position; flag bit 0 applies the header
    // (declared size, resolution, frame fields) and stops. Answers 0, -17 (no
    // stream), -25 (unreadable header, unknown kind, a payload or extra block
    // beyond the end), -20 (a raw payload that cannot be read, no memory for
    // the extra block), -1 (the decoded image or its alpha cannot be taken
    // over) or the PNG or JPEG decoder's code.
    int Decode(Stream* stream, uint32_t flags) override;
};

// Writes image as one frame of the kind (kVqdPayloadRaw, kVqdPayloadPng,
// kVqdPayloadJpeg) at the stream's position; quality is the JPEG quality
// (0 means 90). The image is not changed. 0, or -1 for no stream, no pixels,
// an unknown kind or a short write (which may leave part of a frame behind).
int EncodeVQDFrame(CImage* image, Stream* stream, int kind, int quality);

// Multiplies the alpha of color (raised to 32 bits) by the grey value of
// alpha, pixel by pixel: the rounded a x m / 255. alpha is made 8-bit grey
// first when it is not. False without pixels, for different sizes, or when a
// conversion fails.
bool ApplyAlphaImage(CImage* color, CImage* alpha);
// An 8-bit grey image of the source's size holding its alpha: 0 at
// transparent palette pixels and 255 elsewhere, a 32-bit source's alpha
// bytes, or 255 throughout. The result takes it over; false without pixels.
bool MakeAlphaImage(const CImage* source, CImage* result);
