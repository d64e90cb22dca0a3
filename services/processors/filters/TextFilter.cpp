#include "base/core/Platform.h"

#include "services/processors/filters/TextFilter.h"

#include "base/graphics/GdiOwners.h"
#include "base/graphics/RotatedText.h"
#include "image/raster/Image.h"

bool CTextFilter::Run(CImage* image, const wchar_t* text, RECT* rect, UINT flags, uint32_t background,
                      uint32_t textColor, HFONT font, int angle)
{
    if (!rect)
        return false;
    if ((flags & DT_CALCRECT) != 0) {
        const CMemoryDC dc(CreateCompatibleDC(nullptr));
        if (!dc)
            return false;
        RECT measured = {rect->left, rect->top, rect->left, rect->top};
        if (!DrawRotatedText(dc, text, &measured, flags, angle, font))
            return false;
        rect->right = rect->left + (measured.right - measured.left);
        rect->bottom = rect->top + (measured.bottom - measured.top);
        return true;
    }
    if (!HasPixels(image))
        return false;
    CImage textImage;
    if (!textImage.CreateFromText(text, flags, background, textColor, font, angle))
        return false;
    return image->BlendImage(textImage, rect->left, rect->top, 255);
}
