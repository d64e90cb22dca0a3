#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

#include <commctrl.h>

// The common control "ComboBoxEx32"; records its inner combo box and edit
// while its window exists.
class CComboBoxEx : public CWindow
{
public:
    bool Create(DWORD exStyle, DWORD style, const RECT& rect, HWND parent, UINT id);

    HWND GetComboControl() const { return m_combo; }
    HWND GetEditControl() const { return m_edit; }
    bool SetCurSel(int index)
    {
        return SendMessageW(m_window, CB_SETCURSEL, static_cast<WPARAM>(index), 0) != CB_ERR;
    }
    LRESULT InsertItem(const COMBOBOXEXITEMW& item)
    {
        return SendMessageW(m_window, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    LRESULT SetItem(const COMBOBOXEXITEMW& item)
    {
        return SendMessageW(m_window, CBEM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    LRESULT GetItem(COMBOBOXEXITEMW& item) const
    {
        return SendMessageW(m_window, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND m_combo = nullptr;
    HWND m_edit = nullptr;
};
