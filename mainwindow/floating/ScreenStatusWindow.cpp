#include "base/core/Platform.h"

#include "mainwindow/floating/ScreenStatusWindow.h"

#include "mainwindow/context/MainFrameContext.h"

CScreenStatusWindow::~CScreenStatusWindow()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CScreenStatusWindow::Create(HWND owner, DWORD style, const CMainFrameContext& context)
{
    SetLocked(context.IsBarLocked(CMainFrameContext::kStatusBar));
    SetAutoHide(context.IsBarAutoHide(CMainFrameContext::kStatusBar));
    m_toolSize = context.GetToolSize();
    return CFloatingWindow::Create(L"", style | WS_CLIPCHILDREN, 0, 0, 640, GetBarHeight(), owner, nullptr,
                                   nullptr);
}

void CScreenStatusWindow::ApplyContext(const CMainFrameContext& context)
{
    m_toolSize = context.GetToolSize();
}

void CScreenStatusWindow::SetField(int field, const wchar_t* text, HICON icon)
{
    if (field < 0 || field >= kFieldCount)
        return;
    const wchar_t* shown = text != nullptr ? text : L"";
    // The frame sets every field on each idle pass; the same text without
    // an icon must not cost a repaint, or a browse repaints the bar for each
    // thumbnail it hands over.
    if (icon == nullptr && m_icons[field].Get() == nullptr && m_texts[field] == shown)
        return;
    m_texts[field] = shown;
    m_icons[field].Attach(icon != nullptr ? ::CopyIcon(icon) : nullptr);
    Refresh();
}

void CScreenStatusWindow::SetSearchState(bool busy)
{
    const int searching = busy ? 1 : 0;
    if (searching == m_searching)
        return;
    m_searching = searching;
    Refresh();
}

void CScreenStatusWindow::SetLoadIndicator(bool on)
{
    const int loading = on ? 1 : 0;
    if (loading == m_loading)
        return;
    m_loading = loading;
    Refresh();
}

void CScreenStatusWindow::PushAddress(const wchar_t* address)
{
    SetAddressText(address);
}

const CString& CScreenStatusWindow::GetFieldText(int field) const
{
    static const CString empty;
    return field >= 0 && field < kFieldCount ? m_texts[field] : empty;
}

bool CScreenStatusWindow::HasFieldIcon(int field) const
{
    return field >= 0 && field < kFieldCount && m_icons[field].Get() != nullptr;
}

int CScreenStatusWindow::GetBarHeight() const
{
    return 22 + 4 * (m_toolSize < 0 ? 0 : m_toolSize > 3 ? 3 : m_toolSize);
}

int CScreenStatusWindow::GetTitle(CString& title)
{
    return 0;
}

void CScreenStatusWindow::DrawBody(HDC dc, const RECT& rect)
{
    CFloatingWindow::DrawBody(dc, rect);
    // The fields share the width, the file name taking three shares.
    const int shares = kFieldCount + 2;
    const int width = rect.right - rect.left;
    int left = rect.left;
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(dc, GetTitleTextColor());
    for (int field = 0; field < kFieldCount; ++field) {
        const int share = field == 0 ? 3 : 1;
        RECT cell{left, rect.top, left + width * share / shares, rect.bottom};
        left = cell.right;
        if (m_icons[field].Get() != nullptr) {
            const int size = cell.bottom - cell.top > 16 ? 16 : cell.bottom - cell.top;
            ::DrawIconEx(dc, cell.left + 2, cell.top + (cell.bottom - cell.top - size) / 2,
                         m_icons[field].Get(), size, size, 0, nullptr, DI_NORMAL);
            cell.left += size + 4;
        }
        CString text = m_texts[field];
        if (field == kSearchField && m_searching != 0 && text.IsEmpty())
            text = L"...";
        if (field == kLoadField && m_loading != 0 && text.IsEmpty())
            text = L"...";
        ::DrawTextW(dc, text, text.GetLength(), &cell,
                    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
}

void CScreenStatusWindow::OnClose()
{
    if (m_closeHandler)
        m_closeHandler();
}

void CScreenStatusWindow::Refresh()
{
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, FALSE);
}
