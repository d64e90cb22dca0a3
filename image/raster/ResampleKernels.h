#pragma once

#include "base/core/Platform.h"

#include <cstddef>
#include <cstdint>

class CImage;
class CSharedBufferHolder;

// The integer scaling kernels behind CImage::Resample and CImage::Draw. Each
// maps a rectangle of a 24- or 32-bit image onto a destination of any size
// and computes only a window of that destination (the visible part, for a
// draw; everything, for a resample) into rows the caller owns.
//
// Geometry is bottom-up throughout: the source rectangle is given by its
// first column and first storage row (its bottom edge), the destination
// window by its offsets from the destination's left and bottom edges, and the
// caller's rows are addressed from the bottom window row upwards.
//
// Depths: a 24-bit source fills 24-bit rows; a 32-bit source fills 32-bit
// rows with straight (not premultiplied) colour and alpha, or, given 24-bit
// rows, is composited over what those rows already hold (alpha 0 keeps the
// background, alpha 255 writes the colour, else (c * a + bg * (255 - a)) >> 8).
// Other combinations answer false.
//
// Scratch: the per-column tables and row sums come from the scratch holder
// when one is given (it grows as needed and is never shrunk, so a caller that
// keeps it allocates once), else from a private buffer.
//
// All kernels answer false when the arguments do not describe a rectangle
// inside the source and a window inside the destination, when scratch memory
// cannot be had, or, with checkCancel, as soon as the source's cancel flag is
// seen before a row. Nothing outside the source rectangle is read.

struct ResampleSource
{
    const CImage* image = nullptr;
    int left = 0;   // first column
    int bottom = 0; // first storage row (row 0 is the picture's bottom)
    int width = 0;
    int height = 0;
};

struct ResampleTarget
{
    int width = 0; // full destination size the source rectangle maps onto
    int height = 0;
    int windowLeft = 0;   // first computed column, counted from the destination's left
    int windowBottom = 0; // first computed row, counted from the destination's bottom
    int windowWidth = 0;
    int windowHeight = 0;
    int bitCount = 24;       // of the rows below: 24 or 32
    uint8_t* bits = nullptr; // the bottom window row
    ptrdiff_t stride = 0;    // bytes from one row to the next one up
};

// Bilinear in 8-bit fixed point. Destination pixel (i, j) samples the source
// at (left + i * sw / dw, bottom + j * sh / dh), the lower-left corner of the
// pixel. Past the last column (row) whose right (upper) neighbour lies inside
// the source, only the other direction is interpolated; where both apply the
// pixel is copied. 32-bit sources weight the colours by alpha so that
// transparent pixels do not bleed their colour.
bool ScaleBilinear(const ResampleSource& source, const ResampleTarget& target, CSharedBufferHolder* scratch,
                   bool checkCancel);

// Area averaging for reductions (dw <= sw and dh <= sh): every destination
// pixel is the average of the source area it covers, a source column or row
// straddling two destination pixels being split by its covered fraction in
// 1/1024 units. 32-bit sources average alpha like the colours.
bool ScaleAreaAverage(const ResampleSource& source, const ResampleTarget& target,
                      CSharedBufferHolder* scratch, bool checkCancel);

// Box averaging for reductions (dw <= sw and dh <= sh): source columns and
// rows are dealt out to destination columns and rows by an integer
// accumulator (destination column j takes the source columns
// ceil(j * sw / dw) to ceil((j + 1) * sw / dw) - 1), and every destination
// pixel is the plain average (sum / count) of its block, alpha included.
bool ScaleBoxAverage(const ResampleSource& source, const ResampleTarget& target, CSharedBufferHolder* scratch,
                     bool checkCancel);

// One of the kernels above.
using ResampleKernel = bool (*)(const ResampleSource&, const ResampleTarget&, CSharedBufferHolder*, bool);

// Runs the kernel over the target's window in bands of rows on several
// threads at once when the source is large enough to be worth the threads (a
// full-size photo fitted to a screen), else in one call on this thread. The
// pixels are those of one call: every destination pixel depends only on its
// own place. The scratch holder serves the first band; the others use
// scratch of their own. False when any band fails.
bool ScaleInBands(ResampleKernel kernel, const ResampleSource& source, const ResampleTarget& target,
                  CSharedBufferHolder* scratch, bool checkCancel);
// How many bands ScaleInBands would use for these arguments; for tests.
int ResampleBandCount(const ResampleSource& source, const ResampleTarget& target);

// The interpolation kernel K(x) of GetPixelColorInterpolated modes 3 to 17
// (3 is the cubic B-spline that bicubic resampling also uses), evaluated in
// single precision; 0 for any other mode.
float InterpolationKernel(int mode, float x);
