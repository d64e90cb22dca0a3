#include "base/core/Platform.h"

#include "mainwindow/address/AddressEdit.h"

#include "base/shell/ShellDrops.h"
#include "mainwindow/address/AddressEditObserver.h"

#include <shellapi.h>

bool CAddressEdit::PreTranslateMessage(MSG* message)
{
    // Tab keeps moving the focus through the normal loop.
    if (message->message == WM_KEYDOWN && message->wParam == VK_TAB)
        return false;
    TranslateMessage(message);
    DispatchMessageW(message);
    return true;
}

LRESULT CAddressEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && m_observer != nullptr)
            m_observer->OnReturn();
        break;
    case WM_MOUSEWHEEL:
        // The edit would hand the wheel to the combo box, which moves the
        // selection and opens another address.
        return 0;
    case WM_DROPFILES: {
        const CDropOwner drop(reinterpret_cast<HDROP>(wParam));
        if (m_observer != nullptr)
            m_observer->OnDropFiles(drop.Get());
        return 1;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = CEdit::HandleMessage(message, wParam, lParam);
        PostMessageW(m_window, kKillFocusMessage, 0, 0);
        return result;
    }
    case kKillFocusMessage:
        if (m_observer != nullptr)
            m_observer->OnKillFocus();
        return 0;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
        m_hover.OnMouseMessage(message, m_window, m_observer);
        break;
    }
    return CEdit::HandleMessage(message, wParam, lParam);
}
