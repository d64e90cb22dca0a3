#include "base/core/Platform.h"

#include "dialogs/categories/DialogModifyCategory.h"

#include "appcore/settings/AppContext.h"
#include "base/files/Path.h"
#include "browser/categories/CategoryMgr.h"
#include "window/dialogs/DlgTemplate.h"
#include "window/dialogs/FolderDialog.h"

namespace {

constexpr WORD kButton = 0x80;
constexpr WORD kEdit = 0x81;
constexpr WORD kStatic = 0x82;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

bool ShowSystemFolderChooser(HWND owner, CString& folder)
{
    CString start = folder;
    if (start.IsEmpty()) {
        if (CAppContext* settings = GetAppContext())
            start = settings->GetCurrentDirectory();
    }
    CString chosen;
    if (!ShowFolderDialog(owner, start, CString(L"Select a folder:"), chosen) || chosen.IsEmpty())
        return false;
    folder = chosen;
    return true;
}

} // namespace

CDialogModifyCategory::CDialogModifyCategory(HWND parent) : CDialog(nullptr, kTemplateId, parent, false) {}

bool CDialogModifyCategory::NormalizeKey(const CString& typed, CString& key)
{
    if (typed.IsEmpty()) {
        key.Assign(L"");
        return true;
    }
    wchar_t first = typed.GetText()[0];
    if (first >= L'a' && first <= L'z')
        first = static_cast<wchar_t>(first - L'a' + L'A');
    if (!((first >= L'0' && first <= L'9') || (first >= L'A' && first <= L'Z')))
        return false;
    const wchar_t text[2] = {first, L'\0'};
    key.Assign(text);
    return true;
}

int CDialogModifyCategory::DoModal()
{
    CDlgTemplate dialogTemplate;
    dialogTemplate.SetHeader(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, 250,
                             94);
    dialogTemplate.SetTitle(L"Category");
    dialogTemplate.SetFont(8, L"MS Shell Dlg");
    const DWORD tab = kChild | WS_TABSTOP;
    const DWORD edit = tab | WS_BORDER | ES_AUTOHSCROLL;
    const bool items =
        dialogTemplate.AddItem(7, 9, 60, 8, WORD(-1), kChild | SS_LEFT, kStatic, L"&Name:") &&
        dialogTemplate.AddItem(70, 7, 173, 12, kNameId, edit, kEdit, L"") &&
        dialogTemplate.AddItem(7, 27, 60, 8, WORD(-1), kChild | SS_LEFT, kStatic, L"&Folder:") &&
        dialogTemplate.AddItem(70, 25, 151, 12, kFolderId, edit, kEdit, L"") &&
        dialogTemplate.AddItem(225, 25, 18, 12, kBrowseId, tab, kButton, L"...") &&
        dialogTemplate.AddItem(7, 45, 60, 8, WORD(-1), kChild | SS_LEFT, kStatic, L"&Shortcut key:") &&
        dialogTemplate.AddItem(70, 43, 20, 12, kKeyId, edit, kEdit, L"") &&
        dialogTemplate.AddItem(139, 73, 50, 14, IDOK, tab | BS_DEFPUSHBUTTON, kButton, L"OK") &&
        dialogTemplate.AddItem(193, 73, 50, 14, IDCANCEL, tab, kButton, L"Cancel");
    const DLGTEMPLATE* built = items ? dialogTemplate.Build() : nullptr;
    if (built == nullptr)
        return IDCANCEL;
    const int result = DoModalIndirect(built);
    dialogTemplate.Release();
    return result == IDOK ? IDOK : IDCANCEL;
}

int CDialogModifyCategory::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    ::SendDlgItemMessageW(m_window, kKeyId, EM_LIMITTEXT, 1, 0);
    SetDlgItemText(kNameId, m_name);
    SetDlgItemText(kFolderId, m_folder);
    SetDlgItemText(kKeyId, m_key);
    UpdateOkButton();
    return TRUE;
}

void CDialogModifyCategory::UpdateOkButton()
{
    CString name;
    CString folder;
    CString typedKey;
    CString key;
    GetDlgItemText(kNameId, name);
    GetDlgItemText(kFolderId, folder);
    GetDlgItemText(kKeyId, typedKey);
    const bool ready =
        !name.IsEmpty() && !folder.IsEmpty() && NormalizeKey(typedKey, key) && !FileExists(folder);
    ::EnableWindow(::GetDlgItem(m_window, IDOK), ready ? TRUE : FALSE);
}

void CDialogModifyCategory::OnBrowse()
{
    CString folder;
    GetDlgItemText(kFolderId, folder);
    const bool chosen = m_chooser ? m_chooser(m_window, folder) : ShowSystemFolderChooser(m_window, folder);
    if (chosen)
        SetDlgItemText(kFolderId, folder);
}

void CDialogModifyCategory::OnOk()
{
    CString name;
    CString folder;
    CString typedKey;
    CString key;
    GetDlgItemText(kNameId, name);
    GetDlgItemText(kFolderId, folder);
    GetDlgItemText(kKeyId, typedKey);
    // Enter reaches here even while the button is disabled on some systems.
    if (name.IsEmpty() || folder.IsEmpty() || !NormalizeKey(typedKey, key) || FileExists(folder))
        return;
    CCategoryMgr* categories = m_categories != nullptr ? m_categories : GetCategoryManager();
    if (categories != nullptr && categories->IsKeyUsed(key.GetText(), m_category))
        return;
    if (!FolderExists(folder) && !CreateDirectoryTree(folder.GetText()))
        return;
    m_name = std::move(name);
    m_folder = std::move(folder);
    m_key = std::move(key);
    ::EndDialog(m_window, IDOK);
}

LRESULT CDialogModifyCategory::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND)
        return CDialog::HandleMessage(message, wParam, lParam);
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case kNameId:
    case kFolderId:
    case kKeyId:
        if (code == EN_CHANGE)
            UpdateOkButton();
        return 0;
    case kBrowseId:
        if (code == BN_CLICKED)
            OnBrowse();
        return 0;
    case IDOK:
        OnOk();
        return 0;
    case IDCANCEL:
        ::EndDialog(m_window, IDCANCEL);
        return 0;
    default:
        return CDialog::HandleMessage(message, wParam, lParam);
    }
}
