#include "base/core/Platform.h"

#include "window/dialogs/FolderDialog.h"

#include "base/core/ComPtr.h"

#include <cstring>

namespace {

CFolderDialog::BrowseFunction g_browse = &SHBrowseForFolderW;

} // namespace

CFolderDialog::CFolderDialog(HWND owner, const wchar_t* initialFolder, const wchar_t* title, UINT flags)
    : m_initialFolder(initialFolder != nullptr ? initialFolder : L""), m_title(title != nullptr ? title : L"")
{
    std::memset(&m_browseInfo, 0, sizeof(m_browseInfo));
    m_displayName[0] = L'\0';
    m_path[0] = L'\0';
    m_browseInfo.hwndOwner = owner;
    m_browseInfo.pszDisplayName = m_displayName;
    m_browseInfo.lpszTitle = m_title;
    m_browseInfo.ulFlags = flags;
    m_browseInfo.lpfn = &BrowseCallback;
    m_browseInfo.lParam = reinterpret_cast<LPARAM>(this);
}

CFolderDialog::BrowseFunction CFolderDialog::SetBrowseFunction(BrowseFunction function)
{
    BrowseFunction old = g_browse;
    g_browse = function != nullptr ? function : &SHBrowseForFolderW;
    return old;
}

int CALLBACK CFolderDialog::BrowseCallback(HWND window, UINT message, LPARAM lParam, LPARAM data)
{
    CFolderDialog* self = reinterpret_cast<CFolderDialog*>(data);
    return self != nullptr ? self->OnCallback(window, message, lParam) : 0;
}

int CFolderDialog::DoModal()
{
    m_selectedPath = m_initialFolder;
    PIDLIST_ABSOLUTE item = g_browse(&m_browseInfo);
    if (item == nullptr)
        return IDCANCEL;
    int result = IDCANCEL;
    m_path[0] = L'\0';
    if (SHGetPathFromIDListW(item, m_path)) {
        m_selectedPath = m_path;
        result = IDOK;
    }
    IMalloc* raw = nullptr;
    if (SUCCEEDED(SHGetMalloc(&raw)) && raw != nullptr) {
        CComPtr<IMalloc> allocator(raw);
        allocator->Free(item);
    }
    return result;
}

bool CFolderDialog::OnInitialized()
{
    SendMessageW(m_window, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(m_initialFolder.GetText()));
    return true;
}

void CFolderDialog::OnSelChanged(PCIDLIST_ABSOLUTE item)
{
    // A virtual folder has no path: the status shows none rather than the
    // previous folder's.
    m_path[0] = L'\0';
    if (item == nullptr || !SHGetPathFromIDListW(item, m_path))
        m_path[0] = L'\0';
    m_selectedPath = m_path;
    SendMessageW(m_window, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(m_selectedPath.GetText()));
}

int CFolderDialog::OnValidateFailed(const wchar_t*)
{
    return 1;
}

int CFolderDialog::OnCallback(HWND window, UINT message, LPARAM lParam)
{
    m_window = window;
    switch (message) {
    case BFFM_INITIALIZED:
        OnInitialized();
        return 0;
    case BFFM_SELCHANGED:
        OnSelChanged(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam));
        return 0;
    case BFFM_VALIDATEFAILEDW:
        return OnValidateFailed(reinterpret_cast<const wchar_t*>(lParam));
    default:
        return 0;
    }
}

LRESULT CFolderDialog::EnableOK(bool enable)
{
    return SendMessageW(m_window, BFFM_ENABLEOK, 0, enable ? 1 : 0);
}

LRESULT CFolderDialog::SetSelection(const wchar_t* path)
{
    return SendMessageW(m_window, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path));
}

LRESULT CFolderDialog::SetSelection(PCIDLIST_ABSOLUTE item)
{
    return SendMessageW(m_window, BFFM_SETSELECTIONW, FALSE, reinterpret_cast<LPARAM>(item));
}

bool ShowFolderDialog(HWND owner, const CString& initialFolder, const CString& title, CString& folder)
{
    CFolderDialog dialog(owner, initialFolder, title,
                         BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_EDITBOX | BIF_VALIDATE |
                             BIF_NEWDIALOGSTYLE);
    // A cancelled run must not read as success because the caller's folder
    // already held a path.
    if (dialog.DoModal() != IDOK || dialog.GetFolderPath().IsEmpty())
        return false;
    folder = dialog.GetFolderPath();
    return true;
}
