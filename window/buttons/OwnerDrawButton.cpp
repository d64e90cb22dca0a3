#include "base/core/Platform.h"

#include "window/buttons/OwnerDrawButton.h"

namespace {
// Part and states of push buttons and tool-bar buttons in the theme classes.
constexpr int kPartButton = 1;
constexpr int kStateNormal = 1;
constexpr int kStateHot = 2;
constexpr int kStatePressed = 3;
constexpr int kStateDisabled = 4;
constexpr int kStateDefault = 5;

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    // One pixel wide, so a fill gives exactly the pixels a pen would.
    RECT r{x1, y1, x2 == x1 ? x1 + 1 : x2, y2 == y1 ? y1 + 1 : y2};
    SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void Edges(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    Line(dc, r.left, r.top, r.right, r.top, topLeft);
    Line(dc, r.left, r.top, r.left, r.bottom, topLeft);
    Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1, bottomRight);
    Line(dc, r.right - 1, r.top, r.right - 1, r.bottom, bottomRight);
}
} // namespace

COwnerDrawButton::COwnerDrawButton() : m_theme(std::make_unique<CThemeAPI>()) {}

COwnerDrawButton::COwnerDrawButton(std::unique_ptr<CThemeAPI> theme) : m_theme(std::move(theme))
{
    if (m_theme == nullptr)
        m_theme = std::make_unique<CThemeAPI>(CThemeAPI::Table{});
}

void COwnerDrawButton::PreSubclassWindow()
{
    // The button type is a value in the low bits, not a flag: the old type
    // must go for BS_OWNERDRAW to take.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

bool COwnerDrawButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CButton::OnChildNotify(message, wParam, lParam, result);
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item != nullptr && DrawThemed(*item) == 0)
        DrawClassic(*item);
    if (result != nullptr)
        *result = 1;
    return true;
}

LRESULT COwnerDrawButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        if (m_hot == 0) {
            m_hot = 1;
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_window, 0};
            TrackMouseEvent(&track);
            InvalidateRect(m_window, nullptr, FALSE);
        }
        break;
    case WM_MOUSELEAVE:
        m_hot = 0;
        InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    }
    return CButton::HandleMessage(message, wParam, lParam);
}

int COwnerDrawButton::DrawThemed(const DRAWITEMSTRUCT& item)
{
    bool toolbarStyled = false;
    HTHEME theme = nullptr;
    if (m_toolbarLook != 0) {
        theme = m_theme->OpenThemeData(m_window, L"Toolbar");
        toolbarStyled = theme != nullptr;
    }
    if (theme == nullptr)
        theme = m_theme->OpenThemeData(m_window, L"BUTTON");
    if (theme == nullptr)
        return 0;

    int state = kStateNormal;
    if (item.itemState & ODS_DISABLED)
        state = kStateDisabled;
    else if (item.itemState & ODS_SELECTED)
        state = kStatePressed;
    else if (m_hot != 0)
        state = kStateHot;
    else if (item.itemState & ODS_DEFAULT)
        state = kStateDefault;

    if (m_theme->IsThemeBackgroundPartiallyTransparent(theme, kPartButton, state))
        m_theme->DrawThemeParentBackground(m_window, item.hDC, &item.rcItem);
    m_theme->DrawThemeBackground(theme, item.hDC, kPartButton, state, &item.rcItem, nullptr);
    RECT content = item.rcItem;
    m_theme->GetThemeBackgroundContentRect(theme, item.hDC, kPartButton, state, &item.rcItem, &content);
    DrawContent(item, theme, content);
    m_theme->CloseThemeData(theme);
    if (!toolbarStyled && (item.itemState & ODS_FOCUS))
        DrawFocusRect(item.hDC, &content);
    return 1;
}

int COwnerDrawButton::DrawClassic(const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const COLORREF oldBk = GetBkColor(dc);
    if (item.itemState & ODS_SELECTED) {
        Edges(dc, r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DDKSHADOW));
        InflateRect(&r, -1, -1);
        Edges(dc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    } else {
        if (item.itemState & (ODS_FOCUS | ODS_DEFAULT)) {
            Edges(dc, r, RGB(0, 0, 0), RGB(0, 0, 0));
            InflateRect(&r, -1, -1);
        }
        Edges(dc, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        InflateRect(&r, -1, -1);
        Edges(dc, r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }
    SetBkColor(dc, oldBk);
    RECT content = item.rcItem;
    InflateRect(&content, -2, -2);
    DrawContent(item, nullptr, content);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(dc, &content);
    return 1;
}

void COwnerDrawButton::SetToolbarLook(bool toolbarLook)
{
    m_toolbarLook = toolbarLook ? 1 : 0;
    RedrawNow();
}

void COwnerDrawButton::RedrawNow()
{
    if (m_window != nullptr && IsWindow(m_window))
        RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
