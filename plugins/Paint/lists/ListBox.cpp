#include "base/core/Platform.h"

#include "plugins/Paint/lists/ListBox.h"

#include <memory>
#include <new>

namespace paint {

CListBox::~CListBox()
{
    if (m_window != nullptr && IsWindow(m_window))
        DestroyWindow();
}

bool CListBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id)
{
    return CreateEx(0, L"LISTBOX", nullptr, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                    nullptr);
}

int CListBox::GetText(int index, CString& text) const
{
    text.Assign(nullptr);
    const int length = GetTextLen(index);
    // LB_ERR for an index the list does not have: nothing to read.
    if (length < 0)
        return length;
    std::unique_ptr<wchar_t[]> buffer(new (std::nothrow) wchar_t[static_cast<size_t>(length) + 1]);
    if (!buffer)
        return LB_ERR;
    buffer[0] = L'\0';
    const int copied = GetText(index, buffer.get());
    if (copied > 0 && copied <= length)
        text.Assign(buffer.get(), static_cast<size_t>(copied));
    return copied;
}

int CListBox::ItemFromPoint(POINT point, bool& outside) const
{
    const DWORD result = static_cast<DWORD>(
        Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
    outside = HIWORD(result) != 0;
    return LOWORD(result);
}

int CListBox::SelectItemRange(bool select, int first, int last)
{
    if (select)
        return SendInt(LB_SELITEMRANGEEX, static_cast<WPARAM>(first), static_cast<LPARAM>(last));
    return SendInt(LB_SELITEMRANGEEX, static_cast<WPARAM>(last), static_cast<LPARAM>(first));
}

int CListBox::DeleteAllItems()
{
    int result = GetCount();
    for (int index = result - 1; index >= 0; --index)
        result = DeleteString(index);
    return result;
}

} // namespace paint
