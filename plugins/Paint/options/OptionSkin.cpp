#include "base/core/Platform.h"

#include "plugins/Paint/options/OptionSkin.h"

#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintOptionResources.h"

namespace paint {

int COptionSkin::ChooseBand(bool selected, bool hot)
{
    return (selected ? kSelected : kNormal) + (hot ? kHot : 0);
}

bool COptionSkin::Load()
{
    // A failed load of a missing resource would keep the old pixels.
    m_image.Destroy();
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr)
        return false;
    // Pictures stay in the library itself; the language packs carry strings.
    if (!m_image.LoadFromResource(application->GetInstance(), MAKEINTRESOURCEW(IDB_OPTION_SKIN), RT_BITMAP,
                                  true) ||
        !m_image.HasAlpha() || m_image.GetSize().cy < kBandCount) {
        m_image.Destroy();
        return false;
    }
    m_image.Premultiply(true);
    m_image.SetPremultipliedFlag(true);
    return true;
}

RECT COptionSkin::GetBandRect(int band) const
{
    if (m_image.IsEmpty() || band < 0 || band >= kBandCount)
        return RECT{};
    const CSize size = m_image.GetSize();
    const int height = size.cy / kBandCount;
    return RECT{0, band * height, size.cx, (band + 1) * height};
}

bool COptionSkin::DrawBand(HDC dc, const RECT& rect, int band)
{
    const RECT source = GetBandRect(band);
    if (source.bottom <= source.top)
        return false;
    const RECT margins{kBorder, kBorder, kBorder, kBorder};
    // Mode 2 stretches the centre and the edges between the corners.
    return m_image.DrawNineGridAlpha(dc, rect, source, margins, 2, true, false, 255);
}

} // namespace paint
