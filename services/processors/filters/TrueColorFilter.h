#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

// A filter that works on true-colour pixels. Apply converts what it is given
// when it must and hands the true-colour image to Process:
// - an image without a palette, at 32 bits or with force32Bit clear, goes to
//   Process as it is;
// - anything else goes as a copy: widened to 32 bits when force32Bit is set,
//   else a palette copy made true colour (24 bits, 32 with a transparent
//   index). The result then lands in the target, else in the image given,
//   so a palette image comes back as a true-colour one.
// Process of this base only moves the source into the target.
class CTrueColorFilter : public CImageFilter
{
public:
    CTrueColorFilter() = default;

    bool Apply(CImage* image) override;
    // False for no image or no pixels, or when the copy cannot be made;
    // else the answer of Process.
    virtual bool ApplyConverted(CImage* image, bool force32Bit, CImage* target);
    // source holds true-colour pixels; the result replaces target when it is
    // given, else source.
    virtual bool Process(CImage& source, CImage* target);

    // Non-zero: every input is made 32-bit first.
    int force32Bit = 0;
};
