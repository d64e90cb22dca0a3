#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/TrueColorFilter.h"

#include <cstdint>

// A filter that sees the whole picture at once as a flat buffer. Process
// copies the 32-bit image into a buffer of width x height BGRA words, top
// row first and without the rows' padding, lets FilterPixels write a second
// buffer of the same size, and copies that back (into the target when one
// is given, made at the source's size and depth). Every input is widened to
// 32 bits first, so a 24-bit image comes back with 32.
//
// The cancel flag is not read: FilterPixels works on buffers and has no
// image to ask.
class CWholeImageFilter : public CTrueColorFilter
{
public:
    CWholeImageFilter() { force32Bit = 1; }

    // False when the source is not 32-bit, a buffer cannot be allocated or
    // FilterPixels answers false; the image is then unchanged.
    bool Process(CImage& source, CImage* target) override;
    // in and out hold width * height pixels each, row 0 at the top; in is
    // never written. The base copies in to out.
    virtual bool FilterPixels(int width, int height, const uint32_t* in, uint32_t* out);
};
