#include "base/core/Platform.h"

#include "window/colors/ColorPicker.h"

#include "window/colors/ColorBox.h"
#include "image/color/ColorMath.h"
#include "window/drawing/Fills.h"
#include "window/drawing/Metrics.h"

#include "base/graphics/GdiOwners.h"

namespace {

// Alpha in the top byte over a COLORREF (0x00BBGGRR).
uint32_t g_swatches[CColorPicker::kSwatchCount] = {
    // clang-format off
    0xFFFFFFFF, 0xFFE0E0E0, 0xFFC0C0C0, 0xFFA0A0A0, 0xFF808080, 0xFF606060, 0xFF404040, 0xFF000000,
    0xFFC0C0FF, 0xFF8080FF, 0xFF4040FF, 0xFF0000FF, 0xFF0000CC, 0xFF0000C0, 0xFF000080, 0xFF000040,
    0xFFC0E0FF, 0xFF80E0FF, 0xFF3DCEFF, 0xFF00C0FF, 0xFF0080FF, 0xFF005CC4, 0xFF004080, 0xFF404080,
    0xFFC0FFFF, 0xFF80FFFF, 0xFF40FFFF, 0xFF00FFFF, 0xFF00C0C0, 0xFF008080, 0xFF006060, 0xFF004040,
    0xFFC0FFC0, 0xFF80FF80, 0xFF40FF40, 0xFF00FF00, 0xFF00C000, 0xFF008000, 0xFF006000, 0xFF004000,
    0xFFFFFFC0, 0xFFFFFF80, 0xFFFFFF40, 0xFFFFFF00, 0xFFC0C000, 0xFF808000, 0xFF606000, 0xFF404000,
    0xFFFFC0C0, 0xFFFF8080, 0xFFFF4040, 0xFFFF0000, 0xFFC00000, 0xFF800000, 0xFF600000, 0xFF400000,
    0xFFFFC0FF, 0xFFFF80FF, 0xFFFF40FF, 0xFFFF00FF, 0xFFC000C0, 0xFF800080, 0xFF600060, 0xFF400040,
    0x00000000,
    // clang-format on
};

bool IsSwatch(int index)
{
    return index >= 0 && index < CColorPicker::kSwatchCount;
}

} // namespace

CColorPicker::~CColorPicker()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CColorPicker::Create()
{
    if (m_owner == nullptr)
        return false;
    const SIZE icon = GetIconMetrics(true);
    SetItemCount(kSwatchCount);
    SetMargins(RECT{5, 5, 5, 5});
    SetItemSize(SIZE{icon.cx + 4, icon.cy + 4});
    SetItemSpacing(SIZE{2, 2});
    SetItemsPerLine(8);
    SetOrientation(1);
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                    m_owner->GetHandle(), nullptr, nullptr);
}

uint32_t CColorPicker::GetSwatchColor(int index)
{
    if (!IsSwatch(index))
        return 0;
    const uint32_t entry = g_swatches[index];
    return (entry & 0xFF00FF00u) | ((entry & 0xFF) << 16) | ((entry >> 16) & 0xFF);
}

COLORREF CColorPicker::GetSwatchColorRef(int index)
{
    return IsSwatch(index) ? (g_swatches[index] & 0xFFFFFF) : 0;
}

void CColorPicker::SetSwatch(int index, COLORREF color)
{
    if (!IsSwatch(index))
        return;
    g_swatches[index] = 0xFF000000u | (color & 0xFFFFFF);
    InvalidateItem(index);
    if (m_owner != nullptr)
        m_owner->SetActiveColor(GetSwatchColor(index));
}

int CColorPicker::EditSwatch(int index)
{
    if (!IsSwatch(index))
        return 0;
    COLORREF color = GetSwatchColorRef(index);
    if (!CColorBox::ShowColorDialog(m_window, color))
        return 0;
    SetSwatch(index, color);
    return 1;
}

bool CColorPicker::OnItemDoubleClick(int index)
{
    EditSwatch(index);
    return true;
}

bool CColorPicker::ClickItem(int index)
{
    if (!CItemPicker::ClickItem(index))
        return false;
    // The item picker refuses no index below the count, but the count and
    // the palette are separate things: only a real swatch is handed on.
    if (m_owner != nullptr && IsSwatch(index))
        m_owner->SetActiveColor(GetSwatchColor(index));
    return true;
}

void CColorPicker::DrawItem(HDC dc, int index, const RECT& rect)
{
    if (!IsSwatch(index))
        return;
    if (index == GetHotItem() || index == GetPressedItem() || index == GetSelection())
        DrawFocusFrame(dc, rect);
    else
        DrawShadowFrame(dc, rect);
    RECT inner = rect;
    InflateRect(&inner, -1, -1);
    const uint32_t color = GetSwatchColor(index);
    const bool managed = m_owner != nullptr && m_owner->GetColorManagement() != 0;
    if ((color >> 24) != 255 || managed) {
        // The checkerboard is opaque: with a background the draw need not
        // read the device back.
        const uint32_t face = SwapRedBlue(GetSysColor(COLOR_BTNFACE));
        if (m_checker.Create(inner.right - inner.left, inner.bottom - inner.top) &&
            FillCheckerboard(m_checker, color))
            m_checker.DrawInRect(dc, inner, nullptr, &face,
                                 managed ? uint32_t{CImage::kDrawColorManaged} : 0u);
        return;
    }
    CGdiObject<HBRUSH> brush(CreateSolidBrush(GetSwatchColorRef(index)));
    FillRect(dc, &inner, brush.Get());
}

LRESULT CColorPicker::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return CItemPicker::HandleMessage(message, wParam, lParam) == -1 ? -1 : 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && GetHotItem() != -1) {
            SetCursor(m_cursor != nullptr ? m_cursor : LoadCursorW(nullptr, IDC_HAND));
            return 1;
        }
        break;
    }
    return CItemPicker::HandleMessage(message, wParam, lParam);
}
