#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

#include <cstdint>

// Draws text onto a picture, or measures it. Lines are cut at line feeds (a
// final line feed starts no further line, and an empty text has no lines)
// and aligned by DT_CENTER or DT_RIGHT; the block is turned by angle degrees
// counter-clockwise. Its parameters are call arguments, so Apply keeps the
// base's false.
class CTextFilter : public CImageFilter
{
public:
    CTextFilter() = default;

    // With DT_CALCRECT in flags only measures: rect keeps its left and top
    // and its right and bottom become left + width and top + height of the
    // text's box, which holds the ink and 2 pixels of margin on each side
    // (an empty text measures 4 x 4); the image is untouched and may be
    // null. Otherwise draws the text's box, filled with background when
    // that has any alpha, the text in textColor at textColor's alpha, over
    // the image with its top-left corner at rect's. False for no pixels
    // (when drawing), no rect, or text that cannot be laid out or drawn.
    static bool Run(CImage* image, const wchar_t* text, RECT* rect, UINT flags, uint32_t background,
                    uint32_t textColor, HFONT font, int angle);
};
