#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/core/Window.h"

namespace paint {

// The system "LISTBOX" control. Each member sends one list-box message and
// answers its result (LB_ERR, LB_ERRSPACE and the like included), except
// GetText, ItemFromPoint, SelectItemRange and DeleteAllItems, which say
// what they add. Unrelated to the program's list views.
//
// Destroys its window, when it still has one, with the object. Window
// thread only.
class CListBox : public CWindow
{
public:
    CListBox() = default;
    ~CListBox() override;

    // A "LISTBOX" child with no title and no extended style.
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);

    int AddString(const wchar_t* text) { return SendInt(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
    int DeleteString(int index) { return SendInt(LB_DELETESTRING, static_cast<WPARAM>(index), 0); }
    int Dir(UINT attributes, const wchar_t* pattern)
    {
        return SendInt(LB_DIR, attributes, reinterpret_cast<LPARAM>(pattern));
    }
    int FindString(int startAfter, const wchar_t* text) const
    {
        return SendInt(LB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text));
    }
    int FindStringExact(int startAfter, const wchar_t* text) const
    {
        return SendInt(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text));
    }
    int GetAnchorIndex() const { return SendInt(LB_GETANCHORINDEX, 0, 0); }
    int GetCaretIndex() const { return SendInt(LB_GETCARETINDEX, 0, 0); }
    int GetCount() const { return SendInt(LB_GETCOUNT, 0, 0); }
    int GetCurSel() const { return SendInt(LB_GETCURSEL, 0, 0); }
    int GetHorizontalExtent() const { return SendInt(LB_GETHORIZONTALEXTENT, 0, 0); }
    LRESULT GetItemData(int index) const { return Send(LB_GETITEMDATA, static_cast<WPARAM>(index), 0); }
    int GetItemHeight(int index) const { return SendInt(LB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0); }
    int GetItemRect(int index, RECT* rect) const
    {
        return SendInt(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
    }
    LCID GetLocale() const { return static_cast<LCID>(Send(LB_GETLOCALE, 0, 0)); }
    int GetSel(int index) const { return SendInt(LB_GETSEL, static_cast<WPARAM>(index), 0); }
    int GetSelCount() const { return SendInt(LB_GETSELCOUNT, 0, 0); }
    int GetSelItems(int maximum, int* items) const
    {
        return SendInt(LB_GETSELITEMS, static_cast<WPARAM>(maximum), reinterpret_cast<LPARAM>(items));
    }
    // The raw form: buffer must hold GetTextLen + 1 characters.
    int GetText(int index, wchar_t* buffer) const
    {
        return SendInt(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    }
    // The item's text, read into a buffer of its own length; LB_ERR (and
    // text emptied) for an index the list does not have.
    int GetText(int index, CString& text) const;
    int GetTextLen(int index) const { return SendInt(LB_GETTEXTLEN, static_cast<WPARAM>(index), 0); }
    int GetTopIndex() const { return SendInt(LB_GETTOPINDEX, 0, 0); }
    int InitStorage(int items, UINT bytes)
    {
        return SendInt(LB_INITSTORAGE, static_cast<WPARAM>(items), static_cast<LPARAM>(bytes));
    }
    int InsertString(int index, const wchar_t* text)
    {
        return SendInt(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    }
    void ResetContent() { Send(LB_RESETCONTENT, 0, 0); }
    int SelectString(int startAfter, const wchar_t* text)
    {
        return SendInt(LB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text));
    }
    int SetAnchorIndex(int index) { return SendInt(LB_SETANCHORINDEX, static_cast<WPARAM>(index), 0); }
    int SetCaretIndex(int index, bool scroll = true)
    {
        return SendInt(LB_SETCARETINDEX, static_cast<WPARAM>(index), MAKELPARAM(scroll ? TRUE : FALSE, 0));
    }
    void SetColumnWidth(int width) { Send(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(width), 0); }
    int SetCurSel(int index) { return SendInt(LB_SETCURSEL, static_cast<WPARAM>(index), 0); }
    void SetHorizontalExtent(int extent) { Send(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0); }
    int SetItemData(int index, LPARAM data)
    {
        return SendInt(LB_SETITEMDATA, static_cast<WPARAM>(index), data);
    }
    int SetItemHeight(int index, int height)
    {
        return SendInt(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(height, 0));
    }
    LCID SetLocale(LCID locale) { return static_cast<LCID>(Send(LB_SETLOCALE, locale, 0)); }
    int SetSel(int index, bool select = true)
    {
        return SendInt(LB_SETSEL, select ? TRUE : FALSE, static_cast<LPARAM>(index));
    }
    // The default stops (every 2 dialog template units x 4).
    bool SetTabStops() { return Send(LB_SETTABSTOPS, 0, 0) != FALSE; }
    // One stop every stop dialog units.
    bool SetTabStops(const int& stop)
    {
        return Send(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop)) != FALSE;
    }
    bool SetTabStops(int count, const int* stops)
    {
        return Send(LB_SETTABSTOPS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(stops)) != FALSE;
    }
    int SetTopIndex(int index) { return SendInt(LB_SETTOPINDEX, static_cast<WPARAM>(index), 0); }

    // The item nearest to the client point; outside is set when the point
    // lies outside every item's rectangle.
    int ItemFromPoint(POINT point, bool& outside) const;
    // Selects first to last, or deselects them, in a multiple-selection list.
    int SelectItemRange(bool select, int first, int last);
    // Deletes the items one by one from the last, so the owner hears of each
    // (WM_DELETEITEM); the last deletion's answer, or the count (0) when
    // there was nothing to delete.
    int DeleteAllItems();

protected:
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return SendMessageW(m_window, message, wParam, lParam);
    }
    int SendInt(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return static_cast<int>(Send(message, wParam, lParam));
    }
};

} // namespace paint
