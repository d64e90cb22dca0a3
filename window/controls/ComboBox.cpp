#include "base/core/Platform.h"

#include "window/controls/ComboBox.h"

#include <memory>
#include <new>

CComboBox::~CComboBox()
{
    if (m_window != nullptr && IsWindow(m_window))
        DestroyWindow();
}

bool CComboBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id)
{
    return CreateEx(0, L"COMBOBOX", nullptr, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                    nullptr);
}

bool CComboBox::Create(DWORD style, const RECT& rect, CWindow* parent, UINT id)
{
    return Create(style | WS_CHILD, rect, parent != nullptr ? parent->GetHandle() : nullptr, id);
}

CString CComboBox::GetLBText(int index) const
{
    CString text;
    const LRESULT length = Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index), nullptr);
    // CB_ERR (-1) for an index the list does not have: nothing to read.
    if (length <= 0)
        return text;
    std::unique_ptr<wchar_t[]> buffer(new (std::nothrow) wchar_t[static_cast<size_t>(length) + 1]);
    if (!buffer)
        return text;
    buffer[0] = L'\0';
    const LRESULT copied = Send(CB_GETLBTEXT, static_cast<WPARAM>(index), buffer.get());
    if (copied > 0 && copied <= length)
        text.Assign(buffer.get(), static_cast<size_t>(copied));
    return text;
}

bool CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return true;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return true;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        return true;
    case WM_COMPAREITEM: {
        const int order = CompareItem(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam));
        if (result != nullptr)
            *result = order;
        return true;
    }
    }
    return CWindow::OnChildNotify(message, wParam, lParam, result);
}
