#include "base/core/Platform.h"

#include "dialogs/listconfig/DialogListConfigure.h"

#include "appcore/controls/DialogPrompts.h"
#include "appcore/lists/ListFile.h"
#include "appcore/messages/MessageBoxes.h"
#include "appcore/resources/ResourcePictures.h"
#include "appcore/settings/FileReplacer.h"
#include "base/files/Path.h"
#include "base/shell/ShellDrops.h"
#include "dialogs/about/DialogAbout.h"
#include "dialogs/common/ListNotifications.h"
#include "dialogs/common/SettingDialogModule.h"
#include "dialogs/listconfig/DialogListConfigureIds.h"
#include "services/basic/LocationAddress.h"
#include "window/controls/WindowDpi.h"
#include "window/dialogs/FolderDialog.h"
#include "window/drawing/Fills.h"
#include "window/gdi/DC.h"

#include <shellapi.h>

#include <algorithm>

namespace {

// The list's one small icon.
constexpr UINT kListIconId = 229;
constexpr int kAddressColumnWidth = 500;

} // namespace

bool BuildSourceUrisFromPaths(HWND owner, const std::vector<CString>& paths, std::vector<CString>& entries)
{
    const bool anyFolder =
        std::any_of(paths.begin(), paths.end(), [](const CString& path) { return FolderExists(path); });
    int answer = IDNO;
    if (anyFolder) {
        answer = AppMessageBoxEx(owner, kListSubfolderQuestion, nullptr, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer != IDYES && answer != IDNO)
            return false;
    }
    std::vector<CString> made;
    made.reserve(paths.size());
    for (const CString& path : paths) {
        if (path.IsEmpty())
            continue;
        CString entry;
        if (FolderExists(path)) {
            if (answer == IDYES)
                MakeFoldersUri(path, entry);
            else
                MakeFilesUri(path, entry);
        } else {
            entry = path;
        }
        made.push_back(entry);
    }
    entries.insert(entries.end(), made.begin(), made.end());
    return true;
}

CDialogListConfigure::CDialogListConfigure(HWND parent, const wchar_t* title, const wchar_t* listFile,
                                           bool showAbout)
    : CResizableDialog(GetSettingDialogModule(), IDD_LIST_CONFIGURE, parent), m_title(title),
      m_file(listFile), m_showAbout(showAbout)
{
    // A missing picture leaves the banner area blank.
    LoadBitmapIntoDC(kBannerPicture, m_banner);
}

int CDialogListConfigure::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    SetDialogIcons(m_window);
    if (!m_title.IsEmpty())
        ::SetWindowTextW(m_window, m_title);
    if (!m_showAbout)
        ::ShowWindow(::GetDlgItem(m_window, IDC_LIST_CONFIGURE_ABOUT), SW_HIDE);
    ::DragAcceptFiles(m_window, TRUE);

    const int iconSize = ::GetSystemMetrics(SM_CXSMICON);
    if (m_images.Create(iconSize, ::GetSystemMetrics(SM_CYSMICON), ILC_COLOR32 | ILC_MASK, 1, 1))
        ImageListAddResourceIcon(::GetModuleHandleW(nullptr), kListIconId, iconSize, m_images);
    m_list.SubclassDlgItem(IDC_LIST_CONFIGURE_LIST, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(L"Address");
    column.cx = MulDiv(kAddressColumnWidth, static_cast<int>(GetWindowDpiPercent(m_window)), 100);
    m_list.InsertColumn(0, column);
    ListView_SetImageList(m_list.GetHandle(), m_images.GetHandle(), LVSIL_SMALL);

    LoadList();
    UpdateButtons();
    CResizableDialog::OnInitDialog(wParam, lParam);
    return TRUE;
}

void CDialogListConfigure::InitLayout()
{
    CResizableDialog::InitLayout();
    m_layout.SetAnchorById(IDC_LIST_CONFIGURE_HINT, CResizeLayout::kStretch, CResizeLayout::kStay);
    m_layout.SetAnchorById(IDC_LIST_CONFIGURE_LIST, CResizeLayout::kStretch, CResizeLayout::kStretch);
    for (int id : {IDC_LIST_CONFIGURE_ADD, IDC_LIST_CONFIGURE_DELETE, IDC_LIST_CONFIGURE_ABOUT})
        m_layout.SetAnchorById(id, CResizeLayout::kStay, CResizeLayout::kMove);
    for (int id : {IDOK, IDCANCEL})
        m_layout.SetAnchorById(id, CResizeLayout::kMove, CResizeLayout::kMove);
}

bool CDialogListConfigure::GetMinTrackSize(CSize& size)
{
    size = CSize(kMinWidth, kMinHeight);
    return true;
}

void CDialogListConfigure::LoadList()
{
    m_entries.clear();
    if (!m_file.IsEmpty() && FileExists(m_file)) {
        std::vector<CString> read;
        if (ReadListFile(m_file, read, m_utf16)) {
            m_entries = std::move(read);
        } else {
            // A list that cannot be read shows empty, and nothing may be
            // written over what could not be shown.
            m_unreadable = true;
            for (int id : {IDOK, IDC_LIST_CONFIGURE_ADD})
                ::EnableWindow(::GetDlgItem(m_window, id), FALSE);
            ::DragAcceptFiles(m_window, FALSE);
        }
    }
    for (size_t i = 0; i < m_entries.size(); ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<wchar_t*>(m_entries[i].GetText());
        m_list.InsertItem(item);
    }
}

void CDialogListConfigure::AppendEntries(const std::vector<CString>& entries)
{
    int last = -1;
    for (const CString& entry : entries) {
        if (entry.IsEmpty())
            continue;
        m_entries.push_back(entry);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = m_list.GetItemCount();
        item.pszText = const_cast<wchar_t*>(entry.GetText());
        last = m_list.InsertItem(item);
    }
    if (last < 0)
        return;
    m_list.SetItemState(-1, 0, LVIS_SELECTED);
    m_list.SetItemState(last, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(last, false);
    m_modified = true;
    UpdateButtons();
}

void CDialogListConfigure::DeleteSelection()
{
    std::vector<int> rows;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_list.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        m_list.DeleteItem(*it);
        if (static_cast<size_t>(*it) < m_entries.size())
            m_entries.erase(m_entries.begin() + *it);
    }
    const int count = m_list.GetItemCount();
    if (count > 0) {
        const int next = std::min(rows.front(), count - 1);
        m_list.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(next, false);
    }
    m_modified = true;
    UpdateButtons();
}

void CDialogListConfigure::AddFolder()
{
    CString folder;
    if (!ShowFolderDialog(m_window, CString(), CString(L"Choose a folder"), folder))
        return;
    std::vector<CString> entries;
    if (BuildSourceUrisFromPaths(m_window, {folder}, entries))
        AppendEntries(entries);
}

void CDialogListConfigure::OnDropFiles(HDROP drop)
{
    std::vector<CString> paths;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0)
            continue;
        std::vector<wchar_t> path(length + 1, L'\0');
        if (::DragQueryFileW(drop, i, path.data(), length + 1) != 0)
            paths.emplace_back(path.data());
    }
    std::vector<CString> entries;
    if (BuildSourceUrisFromPaths(m_window, paths, entries))
        AppendEntries(entries);
}

void CDialogListConfigure::UpdateButtons()
{
    ::EnableWindow(::GetDlgItem(m_window, IDC_LIST_CONFIGURE_DELETE),
                   m_list.GetNextItem(-1, LVNI_SELECTED) >= 0 ? TRUE : FALSE);
}

bool CDialogListConfigure::WriteList()
{
    if (m_unreadable)
        return false;
    // An untouched list is left byte for byte as it is.
    if (!m_modified)
        return true;
    if (m_entries.empty()) {
        // No entry is no list: the file goes rather than staying as an
        // empty list that the slider and the screen saver would read as one.
        if (!m_file.IsEmpty())
            ForceDeleteFile(m_file);
        m_changed = true;
        return true;
    }
    CFileReplacer& replacer = m_replacer != nullptr ? *m_replacer : CFileReplacer::GetDefault();
    if (!WriteListFile(m_file, m_entries, m_utf16, replacer))
        return false;
    m_changed = true;
    return true;
}

LRESULT CDialogListConfigure::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            if (WriteList())
                ::EndDialog(m_window, IDOK);
            return 0;
        case IDCANCEL:
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        case IDC_LIST_CONFIGURE_ADD:
            AddFolder();
            return 0;
        case IDC_LIST_CONFIGURE_DELETE:
            DeleteSelection();
            return 0;
        case IDC_LIST_CONFIGURE_ABOUT: {
            CDialogAbout about(nullptr);
            about.DoModal();
            return 0;
        }
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->idFrom == IDC_LIST_CONFIGURE_LIST && IsSelectionChange(header))
            UpdateButtons();
        break;
    }
    case WM_DROPFILES: {
        const CDropOwner drop(reinterpret_cast<HDROP>(wParam));
        OnDropFiles(drop.Get());
        return 0;
    }
    case WM_PAINT:
        if (m_banner.IsValid()) {
            gdi::CPaintDC dc(this);
            DrawMemDCInDlgItem(m_window, IDC_LIST_CONFIGURE_BANNER, dc.GetSafeHdc(), m_banner, 0);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        m_list.Detach();
        break;
    }
    return CResizableDialog::HandleMessage(message, wParam, lParam);
}
