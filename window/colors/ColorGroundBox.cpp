#include "base/core/Platform.h"

#include "window/colors/ColorGroundBox.h"

#include "image/color/ColorMath.h"
#include "window/colors/ColorBox.h"
#include "window/drawing/Fills.h"
#include "window/drawing/Metrics.h"
#include "window/gdi/DC.h"

namespace {

// The swap icon's pixels: runs of x from first to last on one storage row.
struct IconRun
{
    int row;
    int firstX;
    int lastX;
};

constexpr IconRun kSwapIconRuns[] = {
    // The left-pointing head and shaft at the top.
    {9, 3, 8},
    {8, 4, 4},
    {9, 4, 4},
    {10, 4, 4},
    {7, 5, 5},
    {8, 5, 5},
    {9, 5, 5},
    {10, 5, 5},
    {11, 5, 5},
    {8, 9, 9},
    // The shaft down the right and its downward head.
    {2, 10, 10},
    {3, 10, 10},
    {4, 10, 10},
    {5, 10, 10},
    {6, 10, 10},
    {7, 10, 10},
    {4, 8, 12},
    {3, 9, 11},
};

} // namespace

CColorGroundBox::CColorGroundBox()
{
    // GetIconMetrics already answers 32 when the system gives no size.
    m_squareSize = GetIconMetrics(false).cx;
}

CColorGroundBox::~CColorGroundBox()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CColorGroundBox::Create()
{
    if (m_owner == nullptr)
        return false;
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                    m_owner->GetHandle(), nullptr, nullptr);
}

void CColorGroundBox::SetForeColor(uint32_t color)
{
    if (color == m_foreColor)
        return;
    m_foreColor = color;
    InvalidatePart(kForeground);
}

void CColorGroundBox::SetBackColor(uint32_t color)
{
    if (color == m_backColor)
        return;
    m_backColor = color;
    InvalidatePart(kBackground);
}

int CColorGroundBox::SetActiveIndex(int index)
{
    if (index == m_activeIndex || (index != kForeground && index != kBackground))
        return 0;
    InvalidatePart(m_activeIndex);
    InvalidatePart(index);
    m_activeIndex = index;
    return 1;
}

int CColorGroundBox::Activate(int index)
{
    if (!SetActiveIndex(index))
        return 0;
    if (m_owner != nullptr)
        m_owner->OnActiveChanged(index);
    return 1;
}

void CColorGroundBox::SetColor(int index, uint32_t color)
{
    if (m_owner == nullptr) {
        if (index == kBackground)
            SetBackColor(color);
        else
            SetForeColor(color);
        return;
    }
    if (index == kBackground)
        m_owner->SetBackColor(color);
    else
        m_owner->SetForeColor(color);
}

void CColorGroundBox::SwapColors()
{
    const uint32_t oldFore = m_foreColor;
    const uint32_t oldBack = m_backColor;
    SetColor(kForeground, oldBack);
    SetColor(kBackground, oldFore);
}

int CColorGroundBox::EditActiveColor()
{
    const uint32_t active = m_activeIndex == kBackground ? m_backColor : m_foreColor;
    COLORREF color = SwapRedBlue(active);
    if (!CColorBox::ShowColorDialog(m_window, color))
        return 0;
    SetColor(m_activeIndex, ColorRefToOpaqueQuad(color));
    return 1;
}

bool CColorGroundBox::GetPartRect(int part, RECT& rect) const
{
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    const int left = client.left + 10;
    const int top = client.top + 5;
    const int s = m_squareSize;
    const int half = s / 2;
    switch (part) {
    case kForeground:
        rect = RECT{left, top, left + s, top + s};
        return true;
    case kBackground:
        rect = RECT{left + half, top + half, left + half + s, top + half + s};
        return true;
    case kSwap:
        rect = RECT{left + s, top, left + s + half, top + half};
        return true;
    }
    rect = RECT{};
    return false;
}

bool CColorGroundBox::CreateSwapIcon(CBGRAImage& icon, int side)
{
    if (!icon.Create(side, side))
        return false;
    icon.FillAll(0);
    // The pattern needs 13 pixels; a smaller large-icon size would put part
    // of it past the image's rows, so those pixels are left out.
    for (const IconRun& run : kSwapIconRuns) {
        for (int x = run.firstX; x <= run.lastX; ++x) {
            if (icon.Contains(x, run.row))
                icon.SetPixel(x, run.row, 0xFF000000u);
        }
    }
    return true;
}

int CColorGroundBox::HitTest(POINT point)
{
    for (int part = kForeground; part <= kSwap; ++part) {
        RECT rect{};
        if (GetPartRect(part, rect) && PtInRect(&rect, point))
            return part;
    }
    return -1;
}

void CColorGroundBox::OnPressed(POINT point, int item)
{
    if (item == kSwap)
        SwapColors();
    else if (item == kForeground || item == kBackground)
        Activate(item);
}

void CColorGroundBox::OnHotChanged(int oldItem, int newItem, LPARAM extra)
{
    if (oldItem == kSwap && newItem != kSwap) {
        SetCursor(m_savedCursor);
        m_savedCursor = nullptr;
    } else if (newItem == kSwap && oldItem != kSwap) {
        m_savedCursor = SetCursor(LoadCursorW(nullptr, IDC_HAND));
    }
}

void CColorGroundBox::InvalidatePart(int part)
{
    RECT rect{};
    if (m_window != nullptr && GetPartRect(part, rect))
        InvalidateRect(m_window, &rect, TRUE);
}

void CColorGroundBox::DrawSquare(HDC dc, int part, uint32_t color)
{
    RECT rect{};
    GetPartRect(part, rect);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    if (part == GetHotItem())
        DrawFocusFrame(dc, rect);
    else
        DrawShadowFrame(dc, rect);
    InflateRect(&rect, -1, -1);
    if (part == m_activeIndex)
        DrawShadowFrame(dc, rect);
    else
        Draw3dRect(dc, rect, window, window, 1);
    InflateRect(&rect, -1, -1);
    Draw3dRect(dc, rect, window, window, 1);
    InflateRect(&rect, -1, -1);
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    if (!m_square.Create(rect.right - rect.left, rect.bottom - rect.top) ||
        !FillCheckerboard(m_square, color))
        return;
    const bool managed = m_owner != nullptr && m_owner->GetColorManagement() != 0;
    // The square's image is opaque: with a background the draw need not read
    // the device back.
    const uint32_t face = SwapRedBlue(GetSysColor(COLOR_BTNFACE));
    m_square.DrawInRect(dc, rect, nullptr, &face, managed ? uint32_t{CImage::kDrawColorManaged} : 0u);
}

void CColorGroundBox::Paint(HDC dc)
{
    RECT fore{};
    GetPartRect(kForeground, fore);
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, fore.left, fore.top, fore.right, fore.bottom);
    DrawSquare(dc, kBackground, m_backColor);
    RestoreDC(dc, saved);
    DrawSquare(dc, kForeground, m_foreColor);
    if (m_swapIcon.IsValid()) {
        RECT swap{};
        GetPartRect(kSwap, swap);
        FillRect(dc, &swap, GetSysColorBrush(COLOR_BTNFACE));
        // Over the face colour just filled, without reading it back.
        const uint32_t face = SwapRedBlue(GetSysColor(COLOR_BTNFACE));
        m_swapIcon.DrawInRect(dc, swap, nullptr, &face);
    }
}

void CColorGroundBox::EraseBackground(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    RECT parts[3]{};
    for (int part = kForeground; part <= kSwap; ++part)
        GetPartRect(part, parts[part]);
    FillRectExcluding(dc, client, GetSysColorBrush(COLOR_BTNFACE), parts, 3);
}

LRESULT CColorGroundBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        CreateSwapIcon(m_swapIcon, m_squareSize / 2);
        return 0;
    case WM_ERASEBKGND:
        EraseBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PAINT: {
        gdi::CPaintDC dc(this);
        Paint(dc.GetSafeHdc());
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const int part = HitTest(point);
        if (part == kForeground || part == kBackground)
            EditActiveColor();
        return 0;
    }
    case WM_SETCURSOR:
        // The class cursor would replace the hand at the next move.
        if (LOWORD(lParam) == HTCLIENT && GetHotItem() == kSwap) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return 1;
        }
        break;
    }
    return CControlBar::HandleMessage(message, wParam, lParam);
}
