#include "base/core/Platform.h"

#include "plugins/Paint/options/EditConfigItem.h"

#include "plugins/Paint/options/ToolConfigWindow.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/Metrics.h"

#include <commctrl.h>

namespace paint {

void CEditConfigItem::Configure(const CString& label, int width, bool spin, int minimum, int maximum)
{
    m_label = label;
    m_height = GetTextCaptionHeight();
    m_width = width > 0 ? width : 2 * m_height;
    m_spinFlag = spin;
    m_minimum = minimum;
    m_maximum = maximum;
}

void CEditConfigItem::GetText(CString& text) const
{
    if (m_edit.GetHandle() != nullptr)
        m_edit.GetWindowText(text);
    else
        text = m_text;
}

void CEditConfigItem::SetText(const CString& text)
{
    if (m_edit.GetHandle() != nullptr)
        SetWindowTextW(m_edit, text);
    else
        m_text = text;
}

bool CEditConfigItem::PreTranslateMessage(MSG* message)
{
    // Handled here, the message never reaches the frame's accelerator table,
    // where a letter would switch tools instead of going into the field.
    TranslateMessage(message);
    DispatchMessageW(message);
    return true;
}

LRESULT CEditConfigItem::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

int CEditConfigItem::OnCreate()
{
    RECT client{};
    GetClientRect(m_window, &client);
    if (!m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, client, m_window, kEditId))
        return -1;
    SendMessageW(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultGuiFont()), FALSE);
    if (m_spinFlag) {
        const INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&classes);
        // Without its arrows the field still takes typed numbers.
        if (m_spin.CreateEx(0, UPDOWN_CLASSW, nullptr,
                            WS_CHILD | WS_VISIBLE | UDS_HOTTRACK | UDS_ARROWKEYS | UDS_ALIGNRIGHT |
                                UDS_SETBUDDYINT,
                            0, 0, 0, 0, m_window, nullptr, nullptr)) {
            SendMessageW(m_spin, UDM_SETRANGE32, static_cast<WPARAM>(m_minimum),
                         static_cast<LPARAM>(m_maximum));
            SendMessageW(m_spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_edit.GetHandle()), 0);
        }
    }
    SetWindowTextW(m_edit, m_text);
    return 0;
}

void CEditConfigItem::OnSize()
{
    if (m_edit.GetHandle() == nullptr)
        return;
    RECT client{};
    GetClientRect(m_window, &client);
    m_edit.MoveWindow(client);
    // Attaching the buddy again makes the arrows take their room at the
    // edit's new right edge.
    if (m_spin.GetHandle() != nullptr)
        SendMessageW(m_spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_edit.GetHandle()), 0);
}

void CEditConfigItem::OnDestroy()
{
    // The option box reads the value after its window went (saving the
    // settings, showing the box again), so what was typed stays here.
    if (m_edit.GetHandle() != nullptr)
        m_edit.GetWindowText(m_text);
}

bool CEditConfigItem::CreateIn(HWND parent, const RECT& rect, CToolConfigItemObserver* observer)
{
    if (m_window != nullptr)
        return false;
    m_observer = observer;
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr);
}

bool CEditConfigItem::CreateItem(CToolConfigWindow* parent, const RECT& rect,
                                 CToolConfigItemObserver* observer)
{
    return parent != nullptr && CreateIn(parent->GetHandle(), rect, observer);
}

} // namespace paint
