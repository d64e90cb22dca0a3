#include "base/core/Platform.h"

#include "dialogs/filetypes/DialogPageFileType.h"

#include "dialogs/filetypes/FileTypePageIds.h"

#include <commctrl.h>

namespace {

const wchar_t* const kOptionLabels[] = {nullptr, L"Show context menu", L"Open with this program by default",
                                        L"Associate icon"};

LPARAM GetItemData(HWND tree, HTREEITEM item)
{
    TVITEMW data{};
    data.mask = TVIF_PARAM | TVIF_HANDLE;
    data.hItem = item;
    TreeView_GetItem(tree, &data);
    return data.lParam;
}

bool IsOptionData(LPARAM data)
{
    return data >= CDialogPageFileType::kOptionShowContextMenu &&
           data <= CDialogPageFileType::kOptionDefaultIcon;
}

HTREEITEM Insert(HWND tree, HTREEITEM parent, const wchar_t* text, LPARAM data)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text);
    insert.item.lParam = data;
    return TreeView_InsertItem(tree, &insert);
}

} // namespace

CDialogPageFileType::CDialogPageFileType(CModule* module, UINT templateId, HWND parent,
                                         const CAssociationEnvironment* environment)
    : CPropertyPage(module, templateId, parent),
      m_helper(environment != nullptr ? std::make_unique<CFileTypeRegisterHelper>(*environment)
                                      : std::make_unique<CFileTypeRegisterHelper>())
{
    EnsureLoaded();
}

CDialogPageFileType::~CDialogPageFileType() = default;

bool CDialogPageFileType::EnsureLoaded()
{
    if (m_loaded == 0 && m_helper->BuildWorkingList())
        m_loaded = 1;
    return m_loaded != 0;
}

bool CDialogPageFileType::ApplyRegistry()
{
    return EnsureLoaded() && m_helper->ApplyWorkingList();
}

bool CDialogPageFileType::ApplyPortable()
{
    return EnsureLoaded() && m_helper->SaveWorkingListOnly();
}

void CDialogPageFileType::RestoreDefaults()
{
    m_helper->ResetWorkingList();
    m_changed = 1;
    if (Tree() != nullptr)
        RefreshMarks();
}

bool CDialogPageFileType::IsOptionOffered(const CFileTypeRegister& record, int option)
{
    switch (option) {
    case kOptionShowContextMenu:
        return true;
    case kOptionDefaultMenu:
        return !record.IsFolderType();
    case kOptionDefaultIcon:
        return record.HasIcon();
    default:
        return false;
    }
}

bool CDialogPageFileType::GetOptionCheck(const CFileTypeRegister& record, int option)
{
    switch (option) {
    case kOptionShowContextMenu:
        return record.GetShowContextMenu() != 0;
    case kOptionDefaultMenu:
        return record.GetShowContextMenu() != 0 && record.GetDefaultMenu() != 0;
    case kOptionDefaultIcon:
        return record.GetDefaultIcon() != 0;
    default:
        return false;
    }
}

void CDialogPageFileType::SetOption(CFileTypeRegister& record, int option, bool checked)
{
    switch (option) {
    case kOptionShowContextMenu:
        record.SetShowContextMenu(checked ? 1 : 0);
        if (!checked)
            record.SetDefaultMenu(0);
        break;
    case kOptionDefaultMenu:
        record.SetDefaultMenu(checked && !record.IsFolderType() && record.GetShowContextMenu() != 0 ? 1 : 0);
        break;
    case kOptionDefaultIcon:
        record.SetDefaultIcon(checked ? 1 : 0);
        break;
    default:
        break;
    }
}

void CDialogPageFileType::SetAllOptions(CFileTypeRegister& record, bool checked)
{
    // The verb first, so that the default can follow it.
    for (int option = kOptionShowContextMenu; option <= kOptionDefaultIcon; ++option) {
        if (IsOptionOffered(record, option))
            SetOption(record, option, checked);
    }
}

HWND CDialogPageFileType::Tree() const
{
    return GetHandle() != nullptr ? ::GetDlgItem(GetHandle(), IDC_FILETYPE_TREE) : nullptr;
}

int CDialogPageFileType::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    const int result = CPropertyPage::OnInitDialog(wParam, lParam);
    if (HWND tree = Tree()) {
        ::SetWindowLongPtrW(tree, GWL_STYLE, ::GetWindowLongPtrW(tree, GWL_STYLE) | TVS_CHECKBOXES);
        FillTree();
    }
    CheckDlgButton(IDC_FILETYPE_AUTO_CREATE, m_autoCreate != 0 ? BST_CHECKED : BST_UNCHECKED);
    UpdateEnabling();
    return result;
}

void CDialogPageFileType::FillTree()
{
    HWND tree = Tree();
    EnsureLoaded();
    m_filling = true;
    TreeView_DeleteAllItems(tree);
    CFileTypeRegisterArray& list = m_helper->GetWorkingList();
    for (int i = 0; i < list.GetCount(); ++i) {
        CFileTypeRegister* record = list[i];
        // Types that share a description share a group.
        HTREEITEM group = TreeView_GetRoot(tree);
        wchar_t text[260];
        for (; group != nullptr; group = TreeView_GetNextSibling(tree, group)) {
            TVITEMW item{};
            item.mask = TVIF_TEXT | TVIF_HANDLE;
            item.hItem = group;
            item.pszText = text;
            item.cchTextMax = 260;
            if (TreeView_GetItem(tree, &item) && record->GetName() == text)
                break;
        }
        if (group == nullptr)
            group = Insert(tree, TVI_ROOT, record->GetName(), 0);
        CString label = record->GetExtension();
        if (!record->IsClassKey())
            label = label.Mid(1);
        ::CharUpperW(const_cast<wchar_t*>(label.GetText()));
        HTREEITEM type = Insert(tree, group, label, reinterpret_cast<LPARAM>(record));
        for (int option = kOptionShowContextMenu; option <= kOptionDefaultIcon; ++option) {
            if (IsOptionOffered(*record, option))
                Insert(tree, type, kOptionLabels[option], option);
        }
    }
    RefreshMarks();
    if (HTREEITEM first = TreeView_GetRoot(tree))
        TreeView_Expand(tree, first, TVE_EXPAND);
    m_filling = false;
}

void CDialogPageFileType::RefreshMarks()
{
    m_filling = true;
    RefreshMarks(TVI_ROOT);
    m_filling = false;
}

// Sets every mark below parent from the records; a node is checked when all
// its children are. Answers whether all of parent's children are checked.
bool CDialogPageFileType::RefreshMarks(HTREEITEM parent)
{
    HWND tree = Tree();
    HTREEITEM child = parent == TVI_ROOT ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, parent);
    if (child == nullptr)
        return false;
    bool all = true;
    for (; child != nullptr; child = TreeView_GetNextSibling(tree, child)) {
        bool checked;
        const LPARAM data = GetItemData(tree, child);
        if (IsOptionData(data)) {
            const LPARAM typeData = GetItemData(tree, parent);
            checked = GetOptionCheck(*reinterpret_cast<CFileTypeRegister*>(typeData), static_cast<int>(data));
        } else {
            checked = RefreshMarks(child);
        }
        TreeView_SetCheckState(tree, child, checked ? TRUE : FALSE);
        all = all && checked;
    }
    return all;
}

void CDialogPageFileType::ApplyMark(HTREEITEM item)
{
    HWND tree = Tree();
    if (tree == nullptr || item == nullptr)
        return;
    const bool checked = TreeView_GetCheckState(tree, item) == 1;
    const LPARAM data = GetItemData(tree, item);
    if (IsOptionData(data)) {
        auto* record =
            reinterpret_cast<CFileTypeRegister*>(GetItemData(tree, TreeView_GetParent(tree, item)));
        SetOption(*record, static_cast<int>(data), checked);
    } else if (data != 0) {
        SetAllOptions(*reinterpret_cast<CFileTypeRegister*>(data), checked);
    } else {
        for (HTREEITEM type = TreeView_GetChild(tree, item); type != nullptr;
             type = TreeView_GetNextSibling(tree, type))
            SetAllOptions(*reinterpret_cast<CFileTypeRegister*>(GetItemData(tree, type)), checked);
    }
    m_changed = 1;
    RefreshMarks();
}

bool CDialogPageFileType::OnOK()
{
    m_autoCreate = IsDlgButtonChecked(IDC_FILETYPE_AUTO_CREATE) ? 1 : 0;
    return true;
}

LRESULT CDialogPageFileType::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr || header->idFrom != IDC_FILETYPE_TREE)
            break;
        if (header->code == NM_CLICK) {
            // The control toggles the mark after the click; the change is read
            // when the posted message arrives.
            TVHITTESTINFO hit{};
            ::GetCursorPos(&hit.pt);
            ::ScreenToClient(header->hwndFrom, &hit.pt);
            HTREEITEM item = TreeView_HitTest(header->hwndFrom, &hit);
            if (item != nullptr && (hit.flags & TVHT_ONITEMSTATEICON) != 0)
                ::PostMessageW(GetHandle(), kApplyMarkMessage, 0, reinterpret_cast<LPARAM>(item));
        } else if (header->code == TVN_KEYDOWN &&
                   reinterpret_cast<const NMTVKEYDOWN*>(lParam)->wVKey == VK_SPACE) {
            ::PostMessageW(GetHandle(), kApplyMarkMessage, 0,
                           reinterpret_cast<LPARAM>(TreeView_GetSelection(header->hwndFrom)));
        }
        break;
    }
    case kApplyMarkMessage:
        ApplyMark(reinterpret_cast<HTREEITEM>(lParam));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_FILETYPE_RESTORE && HIWORD(wParam) == BN_CLICKED) {
            RestoreDefaults();
            return 0;
        }
        break;
    default:
        break;
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}
