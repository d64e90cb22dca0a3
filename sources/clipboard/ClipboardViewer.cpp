#include "base/core/Platform.h"

#include "sources/clipboard/ClipboardViewer.h"

bool CClipboardViewer::Create(CHandler* handler)
{
    if (handler == nullptr || GetHandle() != nullptr)
        return false;
    m_handler = handler;
    m_next = nullptr;
    if (!CWindow::Create(nullptr, WS_MINIMIZE, 0, 0, 0, 0, nullptr, nullptr, nullptr))
        return false;
    m_postTarget.store(GetHandle());
    return true;
}

int CClipboardViewer::RequestClose()
{
    const HWND window = m_postTarget.load();
    if (window == nullptr)
        return 0;
    return PostMessageW(window, kCloseMessage, 0, 0) ? 1 : 0;
}

LRESULT CClipboardViewer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_DRAWCLIPBOARD:
        OnDrawClipboard(wParam, lParam);
        return 0;
    case WM_CHANGECBCHAIN:
        OnChangeChain(reinterpret_cast<HWND>(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case kCloseMessage:
        DestroyWindow();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    default:
        return CWindow::HandleMessage(message, wParam, lParam);
    }
}

LRESULT CClipboardViewer::OnCreate()
{
    // The system announces the clipboard to a new viewer at once, so the
    // watch captures what is already there; that first announcement may
    // come before SetClipboardViewer returns, when there is no next window
    // to pass it to yet.
    m_next = SetClipboardViewer(GetHandle());
    return 0;
}

void CClipboardViewer::OnDrawClipboard(WPARAM wParam, LPARAM lParam)
{
    if (m_handler != nullptr)
        m_handler->OnClipboardChanged();
    if (m_next != nullptr)
        SendMessageW(m_next, WM_DRAWCLIPBOARD, wParam, lParam);
}

void CClipboardViewer::OnChangeChain(HWND removed, HWND next)
{
    if (removed == m_next)
        m_next = next;
    else if (m_next != nullptr)
        SendMessageW(m_next, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(removed),
                     reinterpret_cast<LPARAM>(next));
}

void CClipboardViewer::OnDestroy()
{
    m_postTarget.store(nullptr);
    ChangeClipboardChain(GetHandle(), m_next);
    m_next = nullptr;
    PostQuitMessage(0);
}
