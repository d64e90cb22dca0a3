#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/core/Window.h"

// The system "COMBOBOX" control with owner-draw dispatch: the parent reflects
// the owner-draw messages here. Destroys its window with the object.
class CComboBox : public CWindow
{
public:
    ~CComboBox() override;

    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    // Adds WS_CHILD.
    bool Create(DWORD style, const RECT& rect, CWindow* parent, UINT id);

    // The item's text; empty for an index the list does not have.
    CString GetLBText(int index) const;
    int AddString(const wchar_t* text) { return static_cast<int>(Send(CB_ADDSTRING, 0, text)); }
    int GetCount() const { return static_cast<int>(Send(CB_GETCOUNT, 0, nullptr)); }
    int GetCurSel() const { return static_cast<int>(Send(CB_GETCURSEL, 0, nullptr)); }
    int SetCurSel(int index)
    {
        return static_cast<int>(Send(CB_SETCURSEL, static_cast<WPARAM>(index), nullptr));
    }

    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    virtual void DrawItem(DRAWITEMSTRUCT* item) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT* item) {}
    virtual int CompareItem(COMPAREITEMSTRUCT* item) { return 0; }
    virtual void DeleteItem(DELETEITEMSTRUCT* item) {}

private:
    LRESULT Send(UINT message, WPARAM wParam, const void* lParam) const
    {
        return SendMessageW(m_window, message, wParam, reinterpret_cast<LPARAM>(lParam));
    }
};
