// From a path or an id list to the folder tree's item, expanding the way
// down and selecting at the end.
#include "base/core/Platform.h"

#include "services/basic/tree/FolderTreeCtrl.h"

#include "base/shell/ShellNamespace.h"
#include "services/basic/tree/FolderTreeShell.h"

using namespace folder_tree_shell;

namespace {

// A root owns a path when the path is the root's path or continues it past a
// separator: "...\Desktop2" is not under "...\Desktop".
bool IsUnderRoot(const wchar_t* path, const CString& root, const wchar_t*& rest)
{
    const size_t length = root.GetLength();
    if (length == 0 || _wcsnicmp(path, root.GetText(), length) != 0)
        return false;
    const wchar_t next = path[length];
    if (next != L'\0' && next != L'\\')
        return false;
    rest = path + length + (next == L'\\' ? 1 : 0);
    return true;
}

// The byte count of a list's first item.
size_t FirstItemSize(LPCITEMIDLIST list)
{
    const auto* next = reinterpret_cast<const BYTE*>(GetIdListItem(list, 1));
    return next != nullptr ? static_cast<size_t>(next - reinterpret_cast<const BYTE*>(list)) : 0;
}

} // namespace

// --- Paths and walks -----------------------------------------------------

bool CFolderTreeCtrl::MakePathIdList(const wchar_t* path, CIdList& list) const
{
    if (path == nullptr || *path == L'\0' || !m_desktop.folder)
        return false;
    const SRoot* roots[] = {&m_desktop, &m_documentsParent, &m_documents};
    for (const SRoot* root : roots) {
        const wchar_t* rest = nullptr;
        if (!root->folder || !root->idList || !IsUnderRoot(path, root->path, rest))
            continue;
        if (*rest == L'\0') {
            list.Reset(CloneIdList(root->idList));
            return static_cast<bool>(list);
        }
        CIdList relative(ParseShellDisplayName(root->folder.Get(), rest));
        if (!relative)
            return false;
        list.Reset(CombineIdLists(root->idList, relative));
        return static_cast<bool>(list);
    }
    list.Reset(ParseShellDisplayName(m_desktop.folder.Get(), path));
    return static_cast<bool>(list);
}

HTREEITEM CFolderTreeCtrl::WalkToIdList(HTREEITEM start, LPCITEMIDLIST list, bool expand, bool select,
                                        bool* exact, bool* pending)
{
    *exact = false;
    *pending = false;
    if (start == nullptr)
        return nullptr;
    if (list == nullptr || GetIdListCount(list) == 0) {
        *exact = true;
        return start;
    }
    HTREEITEM current = start;
    LPCITEMIDLIST rest = list;
    CIdList first(CloneIdList(rest, FirstItemSize(rest)));
    bool moved = true;
    while (moved && first) {
        moved = false;
        for (HTREEITEM child = GetChildItem(current); child != nullptr; child = GetNextSiblingItem(child)) {
            const CFolderTreeItem* record = GetItemRecord(child);
            if (record == nullptr ||
                !IdListsEqual(record->m_parentFolder.Get(), record->m_relativeIdList, first))
                continue;
            current = child;
            rest = GetIdListItem(rest, 1);
            if (rest == nullptr || GetIdListCount(rest) == 0) {
                *exact = true;
                return current;
            }
            if (expand && ItemHasChildren(child) != 0 &&
                (GetItemState(child, TVIS_EXPANDED) & TVIS_EXPANDED) == 0) {
                if (IsExpandedOnce(child)) {
                    Expand(child, TVE_EXPAND);
                } else if (StartChildEnumeration(child, rest, true, select)) {
                    *pending = true;
                    return current;
                } else {
                    // No worker: the user's way, synchronously.
                    Expand(child, TVE_EXPAND);
                }
            }
            first.Reset(CloneIdList(rest, FirstItemSize(rest)));
            moved = true;
            break;
        }
    }
    return current;
}

HTREEITEM CFolderTreeCtrl::FindItemByIdList(LPCITEMIDLIST absolute)
{
    bool exact = false;
    bool pending = false;
    const HTREEITEM item = WalkToIdList(m_rootItem, absolute, false, false, &exact, &pending);
    return exact ? item : nullptr;
}

void CFolderTreeCtrl::SelectByProgram(HTREEITEM item)
{
    ++m_selectingByProgram;
    SelectItem(item);
    SelectSetFirstVisible(item);
    --m_selectingByProgram;
}

bool CFolderTreeCtrl::SelectPath(const wchar_t* path, bool select)
{
    CancelEnumerations();
    if (m_rootItem == nullptr)
        return false;
    CIdList list;
    if (!MakePathIdList(path, list))
        return false;
    bool exact = false;
    bool pending = false;
    const HTREEITEM item = WalkToIdList(m_rootItem, list, true, select, &exact, &pending);
    if (pending || item == nullptr)
        return false;
    if (item == m_rootItem && GetIdListCount(list) != 0)
        return false;
    if (select)
        SelectByProgram(item);
    return true;
}
