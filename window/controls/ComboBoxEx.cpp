#include "base/core/Platform.h"

#include "window/controls/ComboBoxEx.h"

bool CComboBoxEx::Create(DWORD exStyle, DWORD style, const RECT& rect, HWND parent, UINT id)
{
    return CreateEx(exStyle, WC_COMBOBOXEXW, nullptr, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                    nullptr);
}

LRESULT CComboBoxEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CWindow::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        m_combo = reinterpret_cast<HWND>(SendMessageW(m_window, CBEM_GETCOMBOCONTROL, 0, 0));
        m_edit = reinterpret_cast<HWND>(SendMessageW(m_window, CBEM_GETEDITCONTROL, 0, 0));
        return 0;
    case WM_DESTROY:
        m_combo = nullptr;
        m_edit = nullptr;
        break;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}
