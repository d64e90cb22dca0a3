#include "base/core/Platform.h"

#include "window/buttons/HyperLink.h"

#include "base/shell/SystemUtilities.h"

void CHyperLink::PreSubclassWindow()
{
    // Without SS_NOTIFY a static control is transparent to the mouse and
    // never sees the click.
    ModifyStyle(0, SS_NOTIFY);
    CString text;
    GetWindowText(text);
    if (m_target.IsEmpty())
        m_target = text;
    if (text.IsEmpty() && !m_target.IsEmpty())
        SetWindowTextW(m_window, m_target.GetText());

    HFONT font = reinterpret_cast<HFONT>(SendMessageW(m_window, WM_GETFONT, 0, 0));
    if (font == nullptr)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (font == nullptr)
        font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    LOGFONTW logFont{};
    if (font != nullptr && GetObjectW(font, sizeof(logFont), &logFont) != 0) {
        logFont.lfUnderline = FALSE;
        m_normalFont.Attach(CreateFontIndirectW(&logFont));
        logFont.lfUnderline = TRUE;
        m_underlinedFont.Attach(CreateFontIndirectW(&logFont));
    }
    SetUnderlineMode(m_underlineMode);
}

void CHyperLink::Invalidate()
{
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

void CHyperLink::SetLinkFont(HFONT font)
{
    if (m_window != nullptr && font != nullptr)
        SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void CHyperLink::SetColors(COLORREF link, COLORREF visited, COLORREF hover)
{
    m_linkColor = link;
    if (visited != static_cast<COLORREF>(-1))
        m_visitedColor = visited;
    if (hover != static_cast<COLORREF>(-1))
        m_hoverColor = hover;
    Invalidate();
}

void CHyperLink::SetVisited(bool visited)
{
    m_visited = visited ? 1 : 0;
    Invalidate();
}

void CHyperLink::SetUnderlineMode(int mode)
{
    m_underlineMode = mode;
    HFONT font = mode == kUnderlineAlways ? m_underlinedFont.Get() : m_normalFont.Get();
    if (m_window != nullptr && font != nullptr) {
        SetLinkFont(font);
        Invalidate();
    }
}

COLORREF CHyperLink::GetCurrentColor() const
{
    if (m_hover != 0)
        return m_hoverColor;
    return m_visited != 0 ? m_visitedColor : m_linkColor;
}

bool CHyperLink::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_CTLCOLORSTATIC)
        return CStatic::OnChildNotify(message, wParam, lParam, result);
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, GetCurrentColor());
    SetBkMode(dc, TRANSPARENT);
    if (result != nullptr)
        *result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    return true;
}

LRESULT CHyperLink::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: {
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = SEE_MASK_FLAG_NO_UI;
        info.hwnd = m_window;
        info.lpFile = m_target.GetText();
        info.nShow = SW_SHOWNORMAL;
        SetVisited(CallShellExecute(&info) != FALSE);
        break;
    }
    case WM_SETCURSOR: {
        HCURSOR cursor = m_cursor.Get() != nullptr ? m_cursor.Get() : LoadCursorW(nullptr, IDC_HAND);
        if (cursor == nullptr)
            return 0;
        SetCursor(cursor);
        return 1;
    }
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(m_window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_MOUSEMOVE:
        if (m_hover == 0) {
            m_hover = 1;
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_window, 0};
            TrackMouseEvent(&track);
            if (m_underlineMode == kUnderlineHover)
                SetLinkFont(m_underlinedFont.Get());
            Invalidate();
        }
        break;
    case WM_MOUSELEAVE:
        m_hover = 0;
        if (m_underlineMode != kUnderlineAlways)
            SetLinkFont(m_normalFont.Get());
        Invalidate();
        return 0;
    }
    return CStatic::HandleMessage(message, wParam, lParam);
}
