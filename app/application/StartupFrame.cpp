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
    RECT client;
    ::GetClientRect(m_window, &client);
    m_list = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 8, 8,
                               client.right - 16, client.bottom - 16, m_window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                               ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    UpdateList();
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
    UpdateList();
}

void CStartupFrame::OpenItems(const CStringArray& items, bool keepOutOfHistory)
{
    for (int i = 0; i < items.GetSize(); ++i)
        OpenAddress(items[i]);
}

void CStartupFrame::OpenAddress(const CString& address)
{
    m_locations.Add(address);
    UpdateList();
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
    case WM_SIZE:
        OnSize(LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    default:
        break;
    }
    return CFrame::HandleMessage(message, wParam, lParam);
}

void CStartupFrame::UpdateList()
{
    if (m_list == nullptr)
        return;
    CStringArray lines;
    GetLines(lines);
    CString text;
    lines.Join(text, L"\r\n");
    ::SetWindowTextW(m_list, text);
}

void CStartupFrame::OnSize(int width, int height)
{
    if (m_list != nullptr)
        ::MoveWindow(m_list, 8, 8, width > 16 ? width - 16 : 0, height > 16 ? height - 16 : 0, TRUE);
}

void CStartupFrame::OnDestroy()
{
    m_list = nullptr;
    // The main window ends the program itself; the loop does not watch it.
    if (!m_quiet)
        ::PostQuitMessage(0);
}
