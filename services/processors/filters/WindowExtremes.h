#pragma once

#include "base/core/Platform.h"

class CImage;
class CImageFilter;

// The shared body of dilate, erode and edge: per channel (blue, green, red)
// the maximum and minimum over the size x size window of every pixel, found
// by rows and then by columns (the extremes of a square are those of its
// rows' extremes). The window of size s around (x, row) spans columns
// x - s/2 to x - s/2 + s - 1 and the rows alike, clipped to the image; a
// size below 1 holds no pixel.
namespace window_extremes {

enum class Kind
{
    Dilate, // the maximum; 0 for an empty window
    Erode,  // the minimum; 255 for an empty window
    Edge,   // 255 - (maximum - minimum); 0 for an empty window
};

// Works on a copy and hands it to the target, else the image. Alpha and
// depth stay; palette pixels take the nearest entry. False for no pixels,
// no memory or a cancel (the image unchanged).
bool Run(const CImageFilter& filter, CImage* image, int size, CImage* target, Kind kind);

} // namespace window_extremes
