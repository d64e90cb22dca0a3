#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

#include <commctrl.h>

// The common control "SysHeader32" with owner-drawn items; destroys its
// window with the object.
class CHeaderCtrl : public CWindow
{
public:
    ~CHeaderCtrl() override
    {
        if (m_window != nullptr && IsWindow(m_window))
            DestroyWindow();
    }

    // Adds WS_CHILD.
    bool Create(DWORD style, const RECT& rect, CWindow* parent, UINT id)
    {
        return CreateEx(0, WC_HEADERW, nullptr, style | WS_CHILD, rect, parent, id, nullptr);
    }

    int GetItemCount() const { return static_cast<int>(SendMessageW(m_window, HDM_GETITEMCOUNT, 0, 0)); }
    int InsertItem(int index, const HDITEMW& item)
    {
        return static_cast<int>(SendMessageW(m_window, HDM_INSERTITEMW, static_cast<WPARAM>(index),
                                             reinterpret_cast<LPARAM>(&item)));
    }
    // count -1 reads every item's place (the array must hold GetItemCount
    // entries); 0 when the count cannot be read.
    BOOL GetOrderArray(int* order, int count) const
    {
        if (count == -1) {
            count = GetItemCount();
            if (count < 0)
                return FALSE;
        }
        return static_cast<BOOL>(SendMessageW(m_window, HDM_GETORDERARRAY, static_cast<WPARAM>(count),
                                              reinterpret_cast<LPARAM>(order)));
    }
    BOOL SetOrderArray(int count, const int* order)
    {
        return static_cast<BOOL>(SendMessageW(m_window, HDM_SETORDERARRAY, static_cast<WPARAM>(count),
                                              reinterpret_cast<LPARAM>(order)));
    }

    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message == WM_DRAWITEM) {
            DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return true;
        }
        return CWindow::OnChildNotify(message, wParam, lParam, result);
    }
    virtual void DrawItem(DRAWITEMSTRUCT* item) {}
};
