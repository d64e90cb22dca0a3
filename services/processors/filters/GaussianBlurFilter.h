#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

#include <cstdint>
#include <vector>

// A separable Gaussian blur, rows and then columns, in place. The kernel is
// integrated numerically over each pixel's width (50 samples) and kept
// beside a table of every weight times every byte value, so the middle of a
// line costs one table read and one addition per kernel entry; positions
// whose window is cut by the line's end rescale by the weights that took
// part, so a uniform picture stays uniform. Every byte of a pixel is
// blurred (alpha too); 24-bit, 32-bit and grey-ramp 8-bit images keep
// their depth, others become 24-bit (32 with a transparent index) first and
// stay so even when the blur then fails. The cancel flag is read before
// each row of both passes.
class CGaussianBlurFilter : public CImageFilter
{
public:
    bool Apply(CImage* image) override;
    // False for no pixels, a radius that is not a finite number, a failed
    // conversion or allocation, or a cancel.
    bool Run(CImage* image, float radiusValue);

    // The normalised weights for a radius, centre in the middle; empty for a
    // radius that is not finite. Lines never reach further than their own
    // length, so entries beyond maxReach from the centre are left out: a
    // line that long rescales by the weights it used, and the rest never
    // counts.
    static std::vector<float> BuildKernel(float radiusValue, int maxReach = 0x3FFFFFFF);
    // 24, 32 and grey-ramp 8 bits stay; anything else becomes 24 bits (32
    // with a transparent index). False when that conversion fails.
    static bool PrepareDepth(CImage& image);
    // Blurs work in place, reading the cancel flag of flagSource.
    bool Blur(CImage& work, float radiusValue, const CImage& flagSource) const;

    float radius = 1.0f;
};
