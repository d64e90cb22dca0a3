#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include <cstdint>

class Stream;

// Photoshop document reader ("8BPS", version 1): the merged image only, never
// the layers. Bitmap, grayscale, duotone, indexed, RGB, CMYK, multichannel and
// Lab documents at 1, 8 or 16 bits per channel, with raw, run-length
// (PackBits), zip or zip-with-prediction image data. The result is a 24-bit
// image, or a 32-bit one when the document carries alpha (an extra channel
// that no alpha-channel resource claims) and for indexed documents, whose
// transparent index and out-of-table indices become alpha 0. 16-bit samples
// keep their high byte. There is no writer.
//
// Everything a reading needs (colour table, channel records, planes,
// compressed data) lives for one Decode and is freed whatever the outcome.
//
// Threads: one object serves one decode on one thread. Another thread may set
// the cancel flag; it is looked at before each section of the file, during
// decompression and before each converted row.
class CImagePSD : public CImage
{
public:
    CImagePSD() = default;
    ~CImagePSD() override = default;

    // The stream's current position is the start of the file. Flag bit 0
    // reads the header only (declared size). Answers 0, -3 (cancelled), -17
    // (no stream), -20 (a buffer or the image cannot be had), -25 (anything
    // refused) or -1 (an allocation threw). Decompressed data that stop short
    // of the channel planes leave the rest of the picture zero; data that
    // would run past the planes or past their own end are refused. After a
    // failure during the conversion (a cancel) the image holds the rows done,
    // the others zero.
    int Decode(Stream* stream, uint32_t flags) override;
};
