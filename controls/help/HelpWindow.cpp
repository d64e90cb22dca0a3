#include "base/core/Platform.h"

#include "controls/help/HelpWindow.h"

#include "base/streams/Stream.h"
#include "window/drawing/IconConversions.h"
#include "window/drawing/Metrics.h"

#include <memory>
#include <new>

bool CHelpWindow::ShowHelpWindow(HWND owner, const wchar_t* title, UINT iconId, Stream* rtf, HMODULE module)
{
    if (owner == nullptr)
        return false;
    std::unique_ptr<CHelpWindow> help(new (std::nothrow) CHelpWindow);
    if (!help)
        return false;
    return help->RunHelp(owner, title, iconId, rtf, module);
}

bool CHelpWindow::RunHelp(HWND owner, const wchar_t* title, UINT iconId, Stream* rtf, HMODULE module)
{
    m_owner = owner;
    if (!Create(title, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr, nullptr))
        return false;

    HANDLE big = LoadImageW(module, MAKEINTRESOURCEW(iconId), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
    const SIZE small = GetIconMetrics(true);
    HICON little = LoadIconImage(module, iconId, small.cx, small.cy);
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little));

    if (rtf != nullptr) {
        rtf->Seek(0, 0, nullptr);
        m_text.StreamInRtf(rtf);
    }
    SetFocus(m_text.GetHandle());

    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (GetWindowPlacement(m_owner, &placement))
        SetWindowPlacement(m_window, &placement);
    ::ShowWindow(m_owner, SW_HIDE);

    SetMainWindow(this);
    Run();
    SetMainWindow(nullptr);
    return true;
}

bool CHelpWindow::Close()
{
    if (m_owner != nullptr) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        if (GetWindowPlacement(m_window, &placement))
            SetWindowPlacement(m_owner, &placement);
    }
    DestroyWindow();
    return true;
}

bool CHelpWindow::PreTranslateMessage(MSG* message)
{
    if (CWindow::PreTranslateMessage(message))
        return true;
    if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE && m_window != nullptr &&
        (message->hwnd == m_window || IsChild(m_window, message->hwnd))) {
        Close();
        return true;
    }
    return false;
}

LRESULT CHelpWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        RECT client{};
        GetClientRect(m_window, &client);
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_WANTRETURN;
        return m_text.Create(style, client, m_window, 0) ? 0 : -1;
    }
    case WM_SIZE:
        if (m_text.GetHandle() != nullptr) {
            RECT client{};
            GetClientRect(m_window, &client);
            m_text.SetWindowPos(nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER);
        }
        break;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_NCDESTROY: {
        CWindow::HandleMessage(message, wParam, lParam);
        // A quit would end the loops around this one too (a nested loop
        // posts it again), closing the program with its help. The WM_NULL
        // wakes the loop when the window went away outside its dispatch.
        EndLoop();
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
        return 0;
    }
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}
