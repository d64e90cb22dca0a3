#include "base/core/Platform.h"

#include "window/colors/ColorModeBox.h"

#include "window/colors/ColorBox.h"
#include "window/drawing/Fills.h"
#include "window/drawing/GuiText.h"
#include "window/gdi/DC.h"

namespace {

const wchar_t* const kModeLabels[2] = {L"RGB", L"HSV"};

} // namespace

CColorModeBox::CColorModeBox()
{
    m_fontHeight = GetFontLineHeight(nullptr, GetDefaultGuiFont());
}

CColorModeBox::~CColorModeBox()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CColorModeBox::Create()
{
    if (m_owner == nullptr)
        return false;
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                    m_owner->GetHandle(), nullptr, nullptr);
}

int CColorModeBox::SetMode(int mode)
{
    if (mode == m_mode || (mode != 0 && mode != 1))
        return 0;
    InvalidateOption(m_mode);
    InvalidateOption(mode);
    m_mode = mode;
    if (m_owner != nullptr)
        m_owner->OnModeChanged(mode);
    return 1;
}

bool CColorModeBox::GetRowRect(int index, RECT& rect) const
{
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    const int line = LineHeight();
    if (index == 0) {
        rect = RECT{client.left + 20, client.top + 10, client.right - 4, client.top + 10 + line};
        return true;
    }
    if (index == 1) {
        rect = RECT{client.left + 20, client.top + 14 + line, client.right - 4, client.top + 14 + 2 * line};
        return true;
    }
    rect = RECT{};
    return false;
}

bool CColorModeBox::GetOptionRect(int index, RECT& rect) const
{
    RECT row{};
    if (!GetRowRect(index, row))
        return false;
    const int offset = m_fontHeight > 13 ? (m_fontHeight - 14) / 2 : 0;
    rect = RECT{row.left, row.top + offset, row.left + 14, row.top + offset + 14};
    return true;
}

void CColorModeBox::InvalidateOption(int index)
{
    RECT rect{};
    if (m_window != nullptr && GetOptionRect(index, rect))
        InvalidateRect(m_window, &rect, TRUE);
}

int CColorModeBox::HitTest(POINT point)
{
    for (int index = 0; index < 2; ++index) {
        RECT row{};
        if (GetRowRect(index, row) && PtInRect(&row, point))
            return index;
    }
    return -1;
}

void CColorModeBox::Paint(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    for (int index = 0; index < 2; ++index) {
        RECT row{}, option{};
        GetRowRect(index, row);
        GetOptionRect(index, option);
        if (index == GetHotItem())
            DrawFocusFrame(dc, option);
        else
            DrawShadowFrame(dc, option);
        if (index == m_mode) {
            RECT mark = option;
            InflateRect(&mark, -3, -3);
            FillSolidRect(dc, mark, RGB(0, 0, 0));
        }
        RECT label{option.right + 4, row.top, client.right - 4, row.top + m_fontHeight};
        if (m_fontHeight < 14)
            OffsetRect(&label, 0, (14 - m_fontHeight) / 2);
        DrawTextDefaultFont(dc, CString(kModeLabels[index]), label, GetSysColor(COLOR_WINDOWTEXT),
                            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

LRESULT CColorModeBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(m_window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_PAINT: {
        gdi::CPaintDC dc(this);
        Paint(dc.GetSafeHdc());
        return 0;
    }
    }
    return CControlBar::HandleMessage(message, wParam, lParam);
}
