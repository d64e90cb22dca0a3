#include "base/core/Platform.h"

#include "browser/listview/ImageListViewEdit.h"

#include "base/text/String.h"
#include "browser/listview/ImageListView.h"
#include "window/drawing/GuiText.h"

LRESULT CImageListViewEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CEdit::HandleMessage(message, wParam, lParam);
        if (result == -1)
            return -1;
        ::SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultGuiFont()), FALSE);
        ::SetFocus(m_window);
        return result;
    }
    case WM_KEYDOWN:
        if (!OnKeyDown(static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_CHAR:
        // The edit would beep at the Enter and Escape it already acted on.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE)
            return 0;
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | CEdit::HandleMessage(message, wParam, lParam);
    case WM_KILLFOCUS: {
        const LRESULT result = CEdit::HandleMessage(message, wParam, lParam);
        // The window and, through PostNcDestroy, this object are gone after
        // this call.
        OnKillFocus();
        return result;
    }
    }
    return CEdit::HandleMessage(message, wParam, lParam);
}

bool CImageListViewEdit::OnKeyDown(UINT key)
{
    if (key == VK_RETURN) {
        ::SetFocus(m_view.GetHandle());
        return false;
    }
    if (key == VK_ESCAPE) {
        m_cancelled = 1;
        ::SetFocus(m_view.GetHandle());
        return false;
    }
    return true;
}

void CImageListViewEdit::Discard()
{
    m_cancelled = 1;
    if (m_closing || m_window == nullptr)
        return;
    m_closing = 1;
    DestroyWindow();
}

void CImageListViewEdit::OnKillFocus()
{
    if (m_closing)
        return;
    m_closing = 1;
    if (!m_cancelled) {
        CString text;
        GetWindowText(text);
        m_view.SetItemName(m_index, text.GetText());
    }
    DestroyWindow();
}

bool CImageListViewEdit::PreTranslateMessage(MSG* message)
{
    if (message->message == WM_KEYDOWN && message->wParam == VK_TAB)
        return false;
    ::TranslateMessage(message);
    ::DispatchMessageW(message);
    return true;
}

void CImageListViewEdit::PostNcDestroy()
{
    m_view.OnRenameEditGone(this);
}
