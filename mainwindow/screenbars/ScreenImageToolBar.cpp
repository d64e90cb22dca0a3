#include "base/core/Platform.h"

#include "mainwindow/screenbars/ScreenImageToolBar.h"

#include "base/graphics/GdiOwners.h"
#include "window/drawing/IconConversions.h"

namespace {

// Nothing the strips draw is this colour, so the mask takes no pixel away.
constexpr COLORREF kMaskColor = RGB(255, 0, 255);

} // namespace

int CScreenImageToolBar::ImageSizeFor(int sizeIndex) const
{
    const CScreenImageBarLayout& layout = GetImageLayout();
    return sizeIndex >= 0 && sizeIndex <= 3 ? layout.imageSizes[sizeIndex] : layout.imageSizes[0];
}

int CScreenImageToolBar::LoadImageStrips(int size, const UINT_PTR* ids, int count, UINT normal, UINT disabled,
                                         UINT hot, UINT pressed, UINT flags)
{
    m_imageMgr.Destroy();
    if (size <= 0 || !m_imageMgr.Create(CSize(size, size), flags))
        return 0;
    const UINT kinds[4][2] = {{CToolBarImageMgr::Normal, normal},
                              {CToolBarImageMgr::Disabled, disabled},
                              {CToolBarImageMgr::Hot, hot},
                              {CToolBarImageMgr::Pressed, pressed}};
    for (const auto& kind : kinds) {
        if (kind[1] == 0 || m_environment.resources == nullptr)
            continue;
        CGdiObject<HBITMAP> strip(static_cast<HBITMAP>(LoadImageW(
            m_environment.resources, MAKEINTRESOURCEW(kind[1]), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        if (strip.Get() == nullptr)
            continue;
        BITMAP info{};
        if (GetObjectW(strip.Get(), sizeof(info), &info) == 0 || info.bmHeight <= 0)
            continue;
        if (info.bmHeight != size) {
            HBITMAP scaled = ResizeImageStrip(strip.Get(), size, size, false);
            if (scaled == nullptr)
                continue;
            if (scaled != strip.Get())
                strip = CGdiObject<HBITMAP>(scaled);
        }
        m_imageMgr.AddBitmap(static_cast<int>(kind[0]), ids, count, strip.Get(), kMaskColor);
    }
    return 1;
}

bool CScreenImageToolBar::SetImageButtons(const CCoolToolBarEntry* table, int count, CToolBarImageMgr* images)
{
    if (table == nullptr || images == nullptr || !SetButtonsFromTable(table, count, images))
        return false;
    m_images.SetLists(images->GetImageList(CToolBarImageMgr::Normal),
                      images->GetImageList(CToolBarImageMgr::Hot),
                      images->GetImageList(CToolBarImageMgr::Disabled),
                      images->GetImageList(CToolBarImageMgr::Pressed), false);
    return true;
}

bool CScreenImageToolBar::CreateButtons()
{
    const CScreenImageBarLayout& layout = GetImageLayout();
    if (m_imageSize <= 0)
        m_imageSize = layout.imageSizes[0];
    const CScreenImageStrips& strips = GetImageStrips();
    LoadImageStrips(m_imageSize, strips.ids, strips.count, strips.normal, strips.disabled, strips.hot,
                    strips.pressed, kListFlags);
    SetMargins(layout.margins);
    SetItemSpacing(layout.spacing);
    SetItemSize(SIZE{m_imageSize, m_imageSize});
    std::vector<CCoolToolBarEntry> table;
    GetButtonTable(table);
    return SetImageButtons(table.data(), static_cast<int>(table.size()), &m_imageMgr);
}

bool CScreenImageToolBar::ClearButtons()
{
    // The bar's lists are the manager's, borrowed: forget them before the
    // manager destroys them.
    m_images.Clear();
    m_imageMgr.Destroy();
    return CScreenToolBar::ClearButtons();
}

bool CScreenImageToolBar::DrawButtonImage(HDC dc, int index, const RECT& rect, int image)
{
    int kind = CToolBarImageMgr::Normal;
    if ((GetButtonState(index) & kDisabled) != 0)
        kind = CToolBarImageMgr::Disabled;
    else if (index == GetPressedItem() || index == GetOpenMenuButton())
        kind = CToolBarImageMgr::Pressed;
    else if (index == GetHotItem())
        kind = CToolBarImageMgr::Hot;
    HIMAGELIST list = m_imageMgr.GetImageList(kind);
    // The kind's own index: a kind whose strip is missing has none.
    const int at = IsValid(index) ? m_imageMgr.GetImageIndex(kind, GetButtonID(index)) : -1;
    int width = 0;
    int height = 0;
    if (list == nullptr || at < 0 || !ImageList_GetIconSize(list, &width, &height))
        return false;
    (void)image;
    return ImageList_Draw(list, at, dc, rect.left + (rect.right - rect.left - width) / 2,
                          rect.top + (rect.bottom - rect.top - height) / 2, ILD_TRANSPARENT) != FALSE;
}

void CScreenImageToolBar::SetSizeIndex(int sizeIndex)
{
    const int size = ImageSizeFor(sizeIndex);
    if (size == m_imageSize)
        return;
    m_imageSize = size;
    RecreateButtons();
}
