#include "base/core/Platform.h"

#include "mainwindow/carousel/CarouselToolBar.h"

#include "controls/visual/VisualManager.h"

namespace {

const UINT_PTR kStripIds[] = {CCarouselToolBar::kScrollBack, CCarouselToolBar::kPrevious,
                              CCarouselToolBar::kNext, CCarouselToolBar::kScrollForward};
// Tool sizes 0 and 1 share the small pictures.
const CScreenImageBarLayout kLayout = {{27, 27, 32, 36}, {0, 0, 0, 0}, {0, 0}};
const CScreenImageStrips kStrips = {kStripIds, 4, 394, 396, 395, 393};

} // namespace

const CScreenImageBarLayout& CCarouselToolBar::GetImageLayout() const
{
    return kLayout;
}

const CScreenImageStrips& CCarouselToolBar::GetImageStrips() const
{
    return kStrips;
}

bool CCarouselToolBar::OnCreateBar()
{
    CScreenImageToolBar::OnCreateBar();
    if (m_environment.visual != nullptr)
        m_environment.visual->LoadCarouselStrip();
    return true;
}

int CCarouselToolBar::CellSizeFor(int imageSize)
{
    return imageSize >= kLayout.imageSizes[2] ? imageSize + 4 : imageSize;
}

bool CCarouselToolBar::CreateButtonsFromTable(const CCoolToolBarEntry* table, int count, UINT autoRepeat)
{
    if (m_imageSize <= 0)
        m_imageSize = kLayout.imageSizes[0];
    const CScreenImageStrips& strips = GetImageStrips();
    if (!LoadImageStrips(m_imageSize, strips.ids, strips.count, strips.normal, strips.disabled, strips.hot,
                         strips.pressed, kListFlags))
        return false;
    SetMargins(kLayout.margins);
    SetItemSpacing(kLayout.spacing);
    const int cell = CellSizeFor(m_imageSize);
    SetItemSize(SIZE{cell, cell});
    if (!SetImageButtons(table, count, &m_imageMgr))
        return false;
    const int repeat = FindButton(autoRepeat);
    if (repeat >= 0)
        GetButton(repeat)->m_data = kRepeatInterval;
    return true;
}
