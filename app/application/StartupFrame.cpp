#include "base/core/Platform.h"

#include "app/application/StartupFrame.h"

CStartupFrame::~CStartupFrame()
{
    DestroyQuietly();
}

bool CStartupFrame::CreateFrame(const CString& caption, bool show)
{
    if (!Create(caption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, nullptr, nullptr,
                nullptr))
        return false;
    if (show) {
        ShowWindow(SW_SHOWNORMAL);
        ::UpdateWindow(m_window);
    }
    return true;
}

void CStartupFrame::SetServiceKeys(const CStringArray& builtIn, const CStringArray& plugins)
{
    m_builtIn = builtIn;
    m_plugins = plugins;
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, TRUE);
}

void CStartupFrame::OpenItems(const CStringArray& items, bool keepOutOfHistory)
{
    for (int i = 0; i < items.GetSize(); ++i)
        OpenAddress(items[i]);
}

void CStartupFrame::OpenAddress(const CString& address)
{
    m_locations.Add(address);
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, TRUE);
}

void CStartupFrame::ScheduleOpenLast(const CString& lastAddress)
{
    if (!lastAddress.IsEmpty())
        OpenAddress(lastAddress);
}

void CStartupFrame::DestroyQuietly()
{
    if (m_window == nullptr)
        return;
    m_quiet = true;
    DestroyWindow();
}

void CStartupFrame::GetLines(CStringArray& lines) const
{
    lines.RemoveAll();
    lines.Add(L"Services:");
    for (int i = 0; i < m_builtIn.GetSize(); ++i)
        lines.Add(CString(L"    ") += m_builtIn[i]);
    lines.Add(L"Plug-ins:");
    for (int i = 0; i < m_plugins.GetSize(); ++i)
        lines.Add(CString(L"    ") += m_plugins[i]);
    lines.Add(L"Location:");
    for (int i = 0; i < m_locations.GetSize(); ++i)
        lines.Add(CString(L"    ") += m_locations[i]);
}

LRESULT CStartupFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    default:
        break;
    }
    return CFrame::HandleMessage(message, wParam, lParam);
}

void CStartupFrame::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_window, &paint);
    if (dc == nullptr)
        return;
    CStringArray lines;
    GetLines(lines);
    CString text;
    lines.Join(text, L"\r\n");
    RECT client;
    ::GetClientRect(m_window, &client);
    ::InflateRect(&client, -8, -8);
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, text, static_cast<int>(text.GetLength()), &client, DT_LEFT | DT_TOP | DT_NOPREFIX);
    ::EndPaint(m_window, &paint);
}

void CStartupFrame::OnDestroy()
{
    // The main window ends the program itself; the loop does not watch it.
    if (!m_quiet)
        ::PostQuitMessage(0);
}
