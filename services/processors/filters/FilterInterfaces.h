#pragma once

#include "base/core/Platform.h"

class CImage;

// A pixel filter: changes the pixels of one image with the parameters it
// holds. Answers true when the image was processed, false when it was not
// (no image, no pixels, exhausted memory, a cancel); a filter never shows a
// message, its caller decides what to say.
class IImageFilter
{
public:
    virtual bool Apply(CImage* image) = 0;

protected:
    ~IImageFilter() = default;
};

// Told by a filter as it starts each row of its pixel loop, after the cancel
// flag was read for that row. Tests use it to cancel from another thread at
// a known row.
class IFilterRowObserver
{
public:
    virtual void OnRow(int row) = 0;

protected:
    ~IFilterRowObserver() = default;
};
