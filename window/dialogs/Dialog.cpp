#include "base/core/Platform.h"

#include "window/dialogs/Dialog.h"

#include "base/system/Module.h"
#include "window/core/StateService.h"

CDialog::CDialog(CModule* module, UINT templateId, HWND parent, bool ownerless)
    : m_module(module), m_templateId(templateId), m_parent(parent)
{
    if (m_parent == nullptr && !ownerless)
        m_parent = GetActiveWindow();
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallDefaultProc(message, wParam, lParam);
}

LRESULT CDialog::CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_superWndProc != nullptr)
        return CallWindowProcW(m_superWndProc, m_window, message, wParam, lParam);
    WNDPROC* cell = GetSuperWndProcAddr();
    if (cell != nullptr && *cell != nullptr)
        return CallWindowProcW(*cell, m_window, message, wParam, lParam);
    return DefDlgProcW(m_window, message, wParam, lParam);
}

INT_PTR CALLBACK CDialog::StubDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    // Declining every message makes the dialog class run its default
    // processing after the object has had its turn.
    return FALSE;
}

LRESULT CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCDESTROY:
        return OnNcDestroy(wParam, lParam);
    case WM_INITDIALOG:
        return static_cast<LRESULT>(OnInitDialog(wParam, lParam));
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

int CDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    return static_cast<int>(CallDefaultProc(WM_INITDIALOG, wParam, lParam));
}

LRESULT CDialog::OnNcDestroy(WPARAM wParam, LPARAM lParam)
{
    const LONG_PTR procedure = GetWindowLongPtrW(m_window, GWLP_WNDPROC);
    CThreadState* state = GetThreadState();
    const LRESULT result = state != nullptr
                               ? DefWindowProc(state->m_currentMessage.message,
                                               state->m_currentMessage.wParam, state->m_currentMessage.lParam)
                               : DefWindowProc(WM_NCDESTROY, wParam, lParam);
    WNDPROC* cell = GetSuperWndProcAddr();
    // Somebody who subclassed the window after us keeps their procedure:
    // ours goes back only while ours is still the window's.
    if (GetWindowLongPtrW(m_window, GWLP_WNDPROC) == procedure &&
        procedure == reinterpret_cast<LONG_PTR>(&CommonWindowProc) && cell != nullptr && *cell != nullptr)
        SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*cell));
    Detach();
    m_modal = 0;
    // A subclass may delete the object here.
    PostNcDestroy();
    return result;
}

void CDialog::BeginModal()
{
    m_modal = 1;
    ArmCreationHook(this);
}

void CDialog::EndModal()
{
    DisarmCreationHook();
    m_modal = 0;
}

int CDialog::DoModal()
{
    if (m_module == nullptr)
        return IDCANCEL;
    return DoModalIndirect(m_module->LoadDialogTemplate(m_templateId));
}

int CDialog::DoModalIndirect(const DLGTEMPLATE* dialogTemplate)
{
    // The system answers -1 for a null template; not every implementation
    // checks before reading it, so the answer is given here.
    if (dialogTemplate == nullptr)
        return -1;
    BeginModal();
    const INT_PTR result =
        DialogBoxIndirectParamW(GetFrameworkInstance(), dialogTemplate, m_parent, &StubDialogProc, 0);
    EndModal();
    return static_cast<int>(result);
}

bool CDialog::Create()
{
    if (m_module == nullptr)
        return false;
    return CreateIndirect(m_module->LoadDialogTemplate(m_templateId));
}

bool CDialog::CreateIndirect(const DLGTEMPLATE* dialogTemplate)
{
    m_modal = 0;
    if (dialogTemplate == nullptr || !ArmCreationHook(this))
        return false;
    HWND window =
        CreateDialogIndirectParamW(GetFrameworkInstance(), dialogTemplate, m_parent, &StubDialogProc, 0);
    DisarmCreationHook();
    return window != nullptr;
}

bool CDialog::GetDlgItemText(int id, CString& text) const
{
    return GetWindowTextOf(::GetDlgItem(m_window, id), text);
}

BOOL CDialog::SetDlgItemText(int id, const CString& text)
{
    HWND control = ::GetDlgItem(m_window, id);
    if (control == nullptr)
        return FALSE;
    return SetWindowTextW(control, text.IsEmpty() ? L"" : text.GetText());
}

LRESULT CDialog::CheckDlgButton(int id, int check)
{
    return SendDlgItemMessageW(m_window, id, BM_SETCHECK, check != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CDialog::IsDlgButtonChecked(int id) const
{
    HWND control = ::GetDlgItem(m_window, id);
    return control != nullptr && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CDialog::ExchangeRadioGroup(int firstId, int save, int& index)
{
    ExchangeRadioGroupFrom(::GetDlgItem(m_window, firstId), save, index);
}

void CDialog::ExchangeRadioGroupFrom(HWND first, int save, int& index)
{
    if (save)
        index = -1;
    int number = 0;
    for (HWND control = first; control != nullptr;) {
        if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (save) {
                if (SendMessageW(control, BM_GETCHECK, 0, 0) != 0)
                    index = number;
            } else {
                SendMessageW(control, BM_SETCHECK, number == index ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++number;
        }
        control = GetWindow(control, GW_HWNDNEXT);
        if (control != nullptr && (GetWindowLongW(control, GWL_STYLE) & WS_GROUP))
            break;
    }
}
