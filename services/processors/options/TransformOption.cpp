#include "base/core/Platform.h"

#include "services/processors/options/TransformOption.h"

#include "image/raster/Image.h"

void CTransformOption::Assign(const CTransformOption& other)
{
    if (this == &other)
        return;
    m_interpolation = other.m_interpolation;
    m_background = other.m_background;
    m_keepSize = other.m_keepSize;
}

int CTransformOption::GetEdgeMode() const
{
    switch (m_background) {
    case kBackgroundTransparent:
        return kEdgeTransparent;
    case kBackgroundWrap:
        return kEdgeWrap;
    case kBackgroundRepeat:
        return kEdgeRepeat;
    case kBackgroundMirror:
        return kEdgeMirror;
    default:
        return kEdgeTransparentOrColor;
    }
}

bool CTransformOption::GetBackgroundColor(const CImage* image, uint32_t* color) const
{
    uint32_t chosen = 0;
    switch (m_background) {
    case kBackgroundSmartColor:
        // Rows count from the bottom, so row 0 holds the bottom-left pixel;
        // the checked read answers 0 for an image without pixels.
        chosen = image != nullptr && image->IsValid() && image->GetWidth() > 0 && image->GetHeight() > 0
                     ? image->GetPixelColorChecked(0, 0, true)
                     : 0;
        break;
    case kBackgroundBlack:
        chosen = 0xFF000000u;
        break;
    case kBackgroundWhite:
        chosen = 0xFFFFFFFFu;
        break;
    default:
        return false;
    }
    if (color != nullptr)
        *color = chosen;
    return true;
}
