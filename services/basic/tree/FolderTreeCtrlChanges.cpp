// The folder tree kept in step with the shell: items refreshed or reloaded,
// and folders created, removed and renamed as the change notifications say.
#include "base/core/Platform.h"

#include "services/basic/tree/FolderTreeCtrl.h"

#include "base/shell/ShellNamespace.h"
#include "services/basic/tree/FolderTreeShell.h"

#include <new>
#include <utility>

using namespace folder_tree_shell;

// --- Refreshes -----------------------------------------------------------

bool CFolderTreeCtrl::RefreshItem(HTREEITEM item, UINT flags)
{
    CFolderTreeItem* record = GetItemRecord(item);
    if (record == nullptr || !record->m_parentFolder)
        return false;
    SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_STREAM;
    if (item != m_rootItem) {
        if (!QueryChildAttributes(record->m_parentFolder.Get(), record->m_relativeIdList, attributes))
            return false;
    } else {
        attributes |= SFGAO_HASSUBFOLDER;
    }
    if ((flags & kRefreshIcons) != 0)
        SetItemIcons(item, *record);
    if ((flags & kRefreshButton) != 0 && !IsExpandedOnce(item))
        SetItemChildren(item, (attributes & SFGAO_HASSUBFOLDER) != 0 ? 1 : 0);
    if ((flags & kRefreshNames) != 0 && item != m_rootItem) {
        CString displayName;
        CString parsingName;
        if (ReadNames(record->m_parentFolder.Get(), record->m_relativeIdList, displayName, parsingName)) {
            record->m_displayName = std::move(displayName);
            if ((attributes & SFGAO_FILESYSTEM) != 0)
                record->m_path = std::move(parsingName);
            else
                MakeShellItemAddress(m_desktop.folder.Get(), parsingName, record->m_absoluteIdList,
                                     record->m_path);
            DecodeName(*record, nullptr);
            SetItemText(item, record->GetShownText());
        }
    }
    return true;
}

void CFolderTreeCtrl::RefreshIcons()
{
    struct SWalker
    {
        static void Walk(CFolderTreeCtrl& tree, HTREEITEM parent)
        {
            for (HTREEITEM item = tree.GetChildItem(parent); item != nullptr;
                 item = tree.GetNextSiblingItem(item)) {
                if (CFolderTreeItem* record = tree.GetItemRecord(item))
                    tree.SetItemIcons(item, *record);
                Walk(tree, item);
            }
        }
    };
    SWalker::Walk(*this, TVI_ROOT);
}

bool CFolderTreeCtrl::ReloadItem(HTREEITEM item)
{
    CancelEnumerations();
    if (item == nullptr)
        return false;
    if (item == m_rootItem) {
        Populate();
        return m_rootItem != nullptr;
    }
    if (GetItemRecord(item) == nullptr)
        return false;
    if (!IsExpandedOnce(item))
        return RefreshItem(item, kRefreshAll);
    const bool open = (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    DeleteChildren(item);
    SetItemState(item, 0, TVIS_EXPANDED | TVIS_EXPANDEDONCE);
    if (!RefreshItem(item, kRefreshIcons | kRefreshButton))
        return false;
    if (open)
        Expand(item, TVE_EXPAND);
    return true;
}

void CFolderTreeCtrl::SetSingleExpand(int singleExpand)
{
    m_singleExpand = singleExpand;
    if (m_window != nullptr)
        ModifyStyle(singleExpand ? 0 : TVS_SINGLEEXPAND, singleExpand ? TVS_SINGLEEXPAND : 0);
}

void CFolderTreeCtrl::SetClientEdge(int noEdge)
{
    m_clientEdge = noEdge;
    if (m_window != nullptr) {
        if (noEdge)
            ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        else
            ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    }
}

// --- Change notifications ------------------------------------------------

void CFolderTreeCtrl::OnShellChange(WPARAM wParam, LPARAM lParam)
{
    const auto* lists = reinterpret_cast<const LPCITEMIDLIST*>(wParam);
    if (m_rootItem == nullptr || lists == nullptr)
        return;
    const LONG event = static_cast<LONG>(lParam);
    switch (event) {
    case SHCNE_MKDIR:
    case SHCNE_DRIVEADD:
        if (lists[0] != nullptr)
            OnFolderCreated(lists[0], false);
        break;
    case SHCNE_RMDIR:
    case SHCNE_DRIVEREMOVED:
        if (lists[0] != nullptr)
            OnFolderRemoved(lists[0], nullptr);
        break;
    case SHCNE_MEDIAINSERTED:
    case SHCNE_MEDIAREMOVED:
    case SHCNE_SERVERDISCONNECT:
    case SHCNE_UPDATEIMAGE:
        if (lists[0] != nullptr) {
            if (const HTREEITEM item = FindItemByIdList(lists[0]))
                RefreshItem(item, kRefreshAll);
        }
        break;
    case SHCNE_RENAMEFOLDER:
        if (lists[0] != nullptr && lists[1] != nullptr)
            OnFolderRenamed(lists[0], lists[1]);
        break;
    }
}

void CFolderTreeCtrl::OnFolderCreated(LPCITEMIDLIST absolute, bool selectNew)
{
    if (GetIdListCount(absolute) == 0)
        return;
    CIdList parentList(CloneIdListParent(absolute));
    CIdList last(CloneIdListLast(absolute));
    if (!parentList || !last)
        return;
    const HTREEITEM parent = FindItemByIdList(parentList);
    CFolderTreeItem* parentRecord = GetItemRecord(parent);
    if (parentRecord == nullptr)
        return;
    if (!IsExpandedOnce(parent)) {
        RefreshItem(parent, kRefreshButton);
        return;
    }
    if (!EnsureItemFolder(parentRecord))
        return;
    IShellFolder* folder = parentRecord->m_folder.Get();
    // The notification's item may be a simple id list; the folder's own
    // parse gives the one its enumeration would.
    CString inFolderName;
    CIdList relative;
    if (GetShellDisplayName(folder, last, SHGDN_INFOLDER | SHGDN_FORPARSING, inFolderName))
        relative.Reset(ParseShellDisplayName(folder, inFolderName));
    if (!relative)
        return;
    for (HTREEITEM child = GetChildItem(parent); child != nullptr; child = GetNextSiblingItem(child)) {
        const CFolderTreeItem* record = GetItemRecord(child);
        if (record != nullptr && IdListsEqual(folder, record->m_relativeIdList, relative)) {
            RefreshItem(child, kRefreshAll);
            if (selectNew)
                SelectByProgram(child);
            return;
        }
    }
    SFGAOF attributes = 0;
    if (!QueryChildAttributes(folder, relative, attributes))
        return;
    std::unique_ptr<CFolderTreeItem> made(new (std::nothrow) CFolderTreeItem);
    if (made == nullptr || !FillRecord(*made, folder, parentRecord->m_absoluteIdList, relative, nullptr))
        return;
    made->m_parentFolder = parentRecord->m_folder;
    const HTREEITEM item = InsertFolderItem(parent, std::move(made), attributes, TVI_LAST);
    if (item == nullptr)
        return;
    SetItemChildren(parent, 1);
    if (selectNew)
        SelectByProgram(item);
}

void CFolderTreeCtrl::OnFolderRemoved(LPCITEMIDLIST absolute, bool* wasSelected)
{
    const HTREEITEM item = FindItemByIdList(absolute);
    if (item == nullptr || item == m_rootItem)
        return;
    CancelEnumerations();
    const bool selected = GetSelectedItem() == item;
    if (wasSelected != nullptr)
        *wasSelected = selected;
    const HTREEITEM parent = GetParentItem(item);
    ++m_deleting;
    DeleteChildren(item);
    std::unique_ptr<CFolderTreeItem> record(GetItemRecord(item));
    SetItemData(item, 0);
    if (item == m_myComputerItem)
        m_myComputerItem = nullptr;
    DeleteItem(item);
    --m_deleting;
    if (parent != nullptr && GetChildItem(parent) == nullptr)
        SetItemChildren(parent, 0);
}

void CFolderTreeCtrl::OnFolderRenamed(LPCITEMIDLIST oldList, LPCITEMIDLIST newList)
{
    CIdList oldParent(CloneIdListParent(oldList));
    CIdList newParent(CloneIdListParent(newList));
    const HTREEITEM item = FindItemByIdList(oldList);
    if (item == nullptr || item == m_rootItem || !oldParent || !newParent)
        return;
    if (IdListsEqual(m_desktop.folder.Get(), oldParent, newParent)) {
        CFolderTreeItem* record = GetItemRecord(item);
        if (record == nullptr || !record->m_parentFolder)
            return;
        IShellFolder* folder = record->m_parentFolder.Get();
        CIdList last(CloneIdListLast(newList));
        CString inFolderName;
        CIdList relative;
        if (last && GetShellDisplayName(folder, last, SHGDN_INFOLDER | SHGDN_FORPARSING, inFolderName))
            relative.Reset(ParseShellDisplayName(folder, inFolderName));
        if (!relative)
            relative = std::move(last);
        if (!relative)
            return;
        CIdList parentAbsolute(CloneIdListParent(record->m_absoluteIdList));
        CFolderTreeItem renamed;
        if (!FillRecord(renamed, folder, parentAbsolute, relative, nullptr))
            return;
        record->m_relativeIdList = std::move(renamed.m_relativeIdList);
        record->m_absoluteIdList = std::move(renamed.m_absoluteIdList);
        record->m_displayName = std::move(renamed.m_displayName);
        record->m_path = std::move(renamed.m_path);
        record->m_decodedName = std::move(renamed.m_decodedName);
        // The item's own folder was bound to the old name.
        record->m_folder.Reset();
        SetItemText(item, record->GetShownText());
        return;
    }
    bool wasSelected = false;
    OnFolderRemoved(oldList, &wasSelected);
    OnFolderCreated(newList, wasSelected);
}
