// The folder tree's items: their records, filling a folder's children on the
// window thread or through the task thread, sorting and deleting them.
#include "base/core/Platform.h"

#include "services/basic/tree/FolderTreeCtrl.h"

#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/shell/ShellNamespace.h"
#include "base/text/Compare.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/tree/FolderTreeShell.h"

#include <new>
#include <utility>

using namespace folder_tree_shell;

// The per-enumeration cache of folder key records, so a password is asked at
// most once per folder while one folder is filled.
class CFolderTreeCtrl::CNameCache
{
public:
    CNameCache() = default;
    ~CNameCache() { CCryptoStreamHelper::FreeMetaCache(m_cache); }
    CNameCache(const CNameCache&) = delete;
    CNameCache& operator=(const CNameCache&) = delete;

    CCryptoStreamHelper::CMetaCache m_cache;
};

// --- Items -----------------------------------------------------------------

CFolderTreeItem* CFolderTreeCtrl::GetItemRecord(HTREEITEM item) const
{
    if (item == nullptr || m_window == nullptr)
        return nullptr;
    return reinterpret_cast<CFolderTreeItem*>(GetItemData(item));
}

bool CFolderTreeCtrl::GetItemPath(HTREEITEM item, CString& path) const
{
    const CFolderTreeItem* record = GetItemRecord(item);
    if (record == nullptr)
        return false;
    path = record->m_path;
    return true;
}

bool CFolderTreeCtrl::GetItemIdList(HTREEITEM item, LPCITEMIDLIST& list) const
{
    const CFolderTreeItem* record = GetItemRecord(item);
    if (record == nullptr || !record->m_absoluteIdList)
        return false;
    list = record->m_absoluteIdList;
    return true;
}

bool CFolderTreeCtrl::IsExpandedOnce(HTREEITEM item) const
{
    return (GetItemState(item, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE) != 0;
}

bool CFolderTreeCtrl::EnsureItemFolder(CFolderTreeItem* record)
{
    if (record->m_folder)
        return true;
    if (!record->m_parentFolder)
        return false;
    record->m_folder.Attach(BindToShellFolder(record->m_parentFolder.Get(), record->m_relativeIdList));
    return static_cast<bool>(record->m_folder);
}

void CFolderTreeCtrl::DecodeName(CFolderTreeItem& record, CNameCache* cache)
{
    record.m_decodedName.Assign(L"");
    if (m_service == nullptr || record.m_path.IsEmpty())
        return;
    CString clear;
    if (m_service->DecryptItemName(record.m_path, record.m_displayName, this, clear,
                                   cache != nullptr ? &cache->m_cache : nullptr) == 1)
        record.m_decodedName = std::move(clear);
}

bool CFolderTreeCtrl::FillRecord(CFolderTreeItem& record, IShellFolder* parentFolder,
                                 LPCITEMIDLIST parentAbsolute, LPCITEMIDLIST relative, CNameCache* cache)
{
    CString parsingName;
    if (!ReadNames(parentFolder, relative, record.m_displayName, parsingName))
        return false;
    record.m_relativeIdList.Reset(CloneIdList(relative));
    record.m_absoluteIdList.Reset(CombineIdLists(parentAbsolute, relative));
    if (!record.m_relativeIdList || !record.m_absoluteIdList)
        return false;
    SFGAOF attributes = SFGAO_FILESYSTEM;
    if (SUCCEEDED(parentFolder->GetAttributesOf(1, &relative, &attributes)) &&
        (attributes & SFGAO_FILESYSTEM) != 0)
        record.m_path = std::move(parsingName);
    else
        MakeShellItemAddress(m_desktop.folder.Get(), parsingName, record.m_absoluteIdList, record.m_path);
    if (record.m_parentFolder.Get() != parentFolder) {
        parentFolder->AddRef();
        record.m_parentFolder.Attach(parentFolder);
    }
    record.m_isFolder = 1;
    DecodeName(record, cache);
    return true;
}

void CFolderTreeCtrl::SetItemIcons(HTREEITEM item, CFolderTreeItem& record)
{
    // Asked again when the item is next drawn.
    record.m_iconAsked = false;
    SetItemImage(item, I_IMAGECALLBACK, I_IMAGECALLBACK);
}

bool CFolderTreeCtrl::ShowsPlainFolderIcon(HTREEITEM item, const CFolderTreeItem& record) const
{
    if (!record.m_isFolder || item == m_rootItem || item == m_myComputerItem)
        return false;
    // A folder below a drive's root; drives, shares and places outside the
    // file system have icons of their own.
    const wchar_t* path = record.m_path.GetText();
    const int length = record.m_path.GetLength();
    if (length <= 3 || path[1] != L':' || path[2] != L'\\')
        return false;
    if (_wcsicmp(path, m_desktop.path) == 0 || _wcsicmp(path, m_documents.path) == 0)
        return false;
    // The shell reads a folder's own icon from its desktop.ini only when the
    // folder is marked read-only or system; a link may lead anywhere.
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_REPARSE_POINT)) ==
               0;
}

int CFolderTreeCtrl::PlainFolderIcon(bool open)
{
    // Without the task thread the window thread asks the shell itself.
    if (m_taskService == nullptr)
        return m_imageList.AddFolderIcon(true, open);
    if (m_plainIcons[0] < 0 && (!m_plainIconsAsked || m_plainIconsRound != m_generation))
        StartIconLookup(nullptr, nullptr);
    return m_plainIcons[open ? 1 : 0];
}

void CFolderTreeCtrl::OnGetDisplayInfo(NMTVDISPINFOW& info)
{
    auto* record = reinterpret_cast<CFolderTreeItem*>(info.item.lParam);
    if (record == nullptr || (info.item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) == 0)
        return;
    // Asking the shell for one folder's icon costs milliseconds under Wine (a
    // dozen registry reads), and its first question loads the shell's icon
    // machinery, half a second; a tree first painted beside a busy folder
    // would hold the window thread for all of it while the browse waits.
    // So the shell is asked on the task thread only: once for the plain
    // folder icon, which every folder without an icon of its own shows, and
    // for each other item's own, while the plain icon (or nothing, before
    // it is known) stands in.
    const bool plain = ShowsPlainFolderIcon(info.item.hItem, *record);
    bool standIn = false;
    if (!plain && (!record->m_iconAsked || record->m_iconRound != m_generation))
        standIn = StartIconLookup(info.item.hItem, record);
    else if (!plain)
        standIn = true;
    const bool shared = plain || standIn;
    int image = shared ? PlainFolderIcon(false) : AddItemIcon(record->m_absoluteIdList, false);
    int open = shared ? PlainFolderIcon(true) : AddItemIcon(record->m_absoluteIdList, true);
    // The plain icon not known yet: asked for again once it is.
    if (shared && image < 0)
        standIn = true;
    if (image < 0)
        image = shared ? I_IMAGENONE : 0;
    if ((info.item.mask & TVIF_IMAGE) != 0)
        info.item.iImage = image;
    if ((info.item.mask & TVIF_SELECTEDIMAGE) != 0)
        info.item.iSelectedImage = open < 0 ? image : open;
    // A stand-in is asked for again until the lookup sets the item's own.
    if (!standIn)
        info.item.mask |= TVIF_DI_SETITEM;
}

bool CFolderTreeCtrl::StartIconLookup(HTREEITEM item, CFolderTreeItem* record)
{
    if (m_taskService == nullptr || (record != nullptr && !record->m_absoluteIdList))
        return false;
    std::unique_ptr<CFolderEnumTask> task = MakeTask();
    if (task == nullptr)
        return false;
    if (record != nullptr) {
        task->m_result->m_absoluteIdList.Reset(CloneIdList(record->m_absoluteIdList));
        if (!task->m_result->m_absoluteIdList)
            return false;
    }
    task->m_iconLookup = true;
    task->m_item = item;
    task->m_generation = m_generation;
    if (!QueueTask(std::move(task)))
        return false;
    if (record != nullptr) {
        record->m_iconAsked = true;
        record->m_iconRound = m_generation;
    } else {
        m_plainIconsAsked = true;
        m_plainIconsRound = m_generation;
    }
    return true;
}

void CFolderTreeCtrl::OnIconsLookedUp(CFolderEnumTask& task)
{
    const int image = m_imageList.AddIcon(task.m_systemIndex[0], task.m_icons[0].Detach());
    const int open = m_imageList.AddIcon(task.m_systemIndex[1], task.m_icons[1].Detach());
    if (task.m_item == nullptr) {
        m_plainIcons[0] = image;
        m_plainIcons[1] = open >= 0 ? open : image;
        // The stand-ins drawn without it ask again.
        if (image >= 0 && m_window != nullptr)
            ::InvalidateRect(m_window, nullptr, FALSE);
        return;
    }
    if (GetItemRecord(task.m_item) == nullptr)
        return;
    // Without an icon of its own the item keeps the plain folder's.
    const int shown = image >= 0 ? image : m_plainIcons[0];
    if (shown >= 0)
        SetItemImage(task.m_item, shown, open >= 0 ? open : shown);
}

HTREEITEM CFolderTreeCtrl::InsertFolderItem(HTREEITEM parent, std::unique_ptr<CFolderTreeItem> record,
                                            SFGAOF attributes, HTREEITEM after)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<wchar_t*>(record->GetShownText().GetText());
    insert.item.lParam = reinterpret_cast<LPARAM>(record.get());
    insert.item.cChildren = (attributes & SFGAO_HASSUBFOLDER) != 0 ? 1 : 0;
    if (insert.item.cChildren == 0) {
        insert.item.mask |= TVIF_STATE;
        insert.item.stateMask = TVIS_STATEIMAGEMASK;
    }
    // Icons are asked for when an item is first drawn: asking the shell
    // costs milliseconds an item, and a folder may hold thousands.
    insert.item.iImage = I_IMAGECALLBACK;
    insert.item.iSelectedImage = I_IMAGECALLBACK;
    const HTREEITEM item = InsertItem(insert);
    if (item == nullptr)
        return nullptr;
    record.release();
    return item;
}

bool CFolderTreeCtrl::EnumerateChildren(HTREEITEM parent, CFolderTreeItem* record)
{
    if (record == nullptr || !record->m_folder)
        return false;
    CComPtr<IEnumIDList> enumerator;
    if (record->m_folder->EnumObjects(m_window, kEnumFlags, enumerator.Out()) != S_OK || !enumerator)
        return false;
    CNameCache cache;
    bool inserted = false;
    for (;;) {
        CIdList child;
        ULONG fetched = 0;
        if (enumerator->Next(1, child.Out(), &fetched) != S_OK || fetched != 1 || !child)
            break;
        SFGAOF attributes = 0;
        if (!QueryChildAttributes(record->m_folder.Get(), child, attributes))
            continue;
        std::unique_ptr<CFolderTreeItem> item(new (std::nothrow) CFolderTreeItem);
        if (item == nullptr)
            break;
        if (!FillRecord(*item, record->m_folder.Get(), record->m_absoluteIdList, child, &cache))
            continue;
        if (InsertFolderItem(parent, std::move(item), attributes, TVI_FIRST) != nullptr)
            inserted = true;
    }
    SortItemChildren(parent);
    return inserted;
}

int CALLBACK CFolderTreeCtrl::CompareItems(LPARAM first, LPARAM second, LPARAM tree)
{
    const auto* a = reinterpret_cast<const CFolderTreeItem*>(first);
    const auto* b = reinterpret_cast<const CFolderTreeItem*>(second);
    const auto* self = reinterpret_cast<const CFolderTreeCtrl*>(tree);
    if (a == nullptr || b == nullptr)
        return a == nullptr ? (b == nullptr ? 0 : 1) : -1;
    if (a->m_isFolder != b->m_isFolder)
        return a->m_isFolder ? -1 : 1;
    if (!a->m_decodedName.IsEmpty() || !b->m_decodedName.IsEmpty())
        return CompareNaturalOrder(a->GetShownText(), b->GetShownText());
    // Siblings compare in their own folder: the Desktop's answer on the
    // absolute lists is the same, but it binds down through every level for
    // each comparison, which a folder of thousands cannot afford.
    HRESULT order = E_FAIL;
    if (a->m_parentFolder && a->m_parentFolder.Get() == b->m_parentFolder.Get())
        order = a->m_parentFolder->CompareIDs(0, a->m_relativeIdList, b->m_relativeIdList);
    IShellFolder* desktop = self->m_desktop.folder.Get();
    if (FAILED(order) && desktop != nullptr)
        order = desktop->CompareIDs(0, a->m_absoluteIdList, b->m_absoluteIdList);
    if (FAILED(order))
        return 0;
    return static_cast<short>(HRESULT_CODE(order));
}

void CFolderTreeCtrl::SortItemChildren(HTREEITEM parent)
{
    TVSORTCB sort{};
    sort.hParent = parent;
    sort.lpfnCompare = &CFolderTreeCtrl::CompareItems;
    sort.lParam = reinterpret_cast<LPARAM>(this);
    SortChildrenCB(sort);
}

void CFolderTreeCtrl::DeleteChildren(HTREEITEM item)
{
    // Records are freed here and the data cleared first, so the deletion's
    // reflected notification finds nothing left to free.
    HTREEITEM child = GetChildItem(item);
    while (child != nullptr) {
        const HTREEITEM next = GetNextSiblingItem(child);
        DeleteChildren(child);
        std::unique_ptr<CFolderTreeItem> record(GetItemRecord(child));
        SetItemData(child, 0);
        if (child == m_myComputerItem)
            m_myComputerItem = nullptr;
        if (child == m_rootItem)
            m_rootItem = nullptr;
        DeleteItem(child);
        child = next;
    }
}

// --- Asynchronous enumeration ------------------------------------------

bool CFolderTreeCtrl::StartChildEnumeration(HTREEITEM item, LPCITEMIDLIST targetRest, bool expand,
                                            bool select)
{
    CFolderTreeItem* record = GetItemRecord(item);
    if (m_taskService == nullptr || record == nullptr)
        return false;
    std::unique_ptr<CFolderEnumTask> task = MakeTask();
    if (task == nullptr)
        return false;
    CFolderEnumResult& result = *task->m_result;
    result.m_parentFolder = record->m_parentFolder;
    result.m_folder = record->m_folder;
    result.m_relativeIdList.Reset(CloneIdList(record->m_relativeIdList));
    result.m_absoluteIdList.Reset(CloneIdList(record->m_absoluteIdList));
    if (!result.m_relativeIdList || !result.m_absoluteIdList)
        return false;
    if (targetRest != nullptr) {
        task->m_targetRest.Reset(CloneIdList(targetRest));
        if (!task->m_targetRest)
            return false;
    }
    task->m_item = item;
    task->m_expand = expand ? 1 : 0;
    task->m_select = select ? 1 : 0;
    task->m_generation = m_generation;
    return QueueTask(std::move(task));
}

std::unique_ptr<CFolderEnumTask> CFolderTreeCtrl::MakeTask()
{
    std::unique_ptr<CFolderEnumTask> task(new (std::nothrow) CFolderEnumTask);
    if (task == nullptr)
        return nullptr;
    task->m_result.reset(new (std::nothrow) CFolderEnumResult);
    if (task->m_result == nullptr)
        return nullptr;
    return task;
}

bool CFolderTreeCtrl::QueueTask(std::unique_ptr<CFolderEnumTask> task)
{
    CFolderEnumTask* raw = task.get();
    try {
        m_pendingTasks.push_back(std::move(task));
    } catch (...) {
        return false;
    }
    if (m_taskService->AddTask(this, raw, 0, nullptr) < 0) {
        m_pendingTasks.pop_back();
        return false;
    }
    return true;
}

int CFolderTreeCtrl::Execute(void* data, int)
{
    auto* task = static_cast<CFolderEnumTask*>(data);
    if (task == nullptr || task->m_result == nullptr)
        return kResultFail;
    if (task->m_cancelled)
        return kResultCancelled;
    CFolderEnumResult& result = *task->m_result;
    if (task->m_iconLookup) {
        for (int open = 0; open < 2; ++open) {
            HICON icon = nullptr;
            const bool found =
                task->m_item == nullptr
                    ? LookUpPlainFolderIcon(open != 0, task->m_systemIndex[open], icon)
                    : LookUpItemIcon(result.m_absoluteIdList, open != 0, task->m_systemIndex[open], icon);
            if (found)
                task->m_icons[open].Attach(icon);
        }
        return kResultOk;
    }
    // The root (an empty relative list) is its own folder.
    if (!result.m_folder) {
        if (!result.m_parentFolder)
            return kResultFail;
        result.m_folder.Attach(BindToShellFolder(result.m_parentFolder.Get(), result.m_relativeIdList));
        if (!result.m_folder)
            return kResultFail;
    }
    CComPtr<IEnumIDList> enumerator;
    if (result.m_folder->EnumObjects(nullptr, kEnumFlags, enumerator.Out()) != S_OK || !enumerator)
        return kResultFail;
    for (;;) {
        if (task->m_cancelled)
            return kResultCancelled;
        CIdList child;
        ULONG fetched = 0;
        if (enumerator->Next(1, child.Out(), &fetched) != S_OK || fetched != 1 || !child)
            break;
        SFGAOF attributes = 0;
        if (!QueryChildAttributes(result.m_folder.Get(), child, attributes))
            continue;
        SFolderEnumChild found;
        if (!ReadNames(result.m_folder.Get(), child, found.displayName, found.path))
            continue;
        found.absoluteIdList.Reset(CombineIdLists(result.m_absoluteIdList, child));
        if (!found.absoluteIdList)
            return kResultOutOfMemory;
        found.attributes = attributes;
        found.relativeIdList = std::move(child);
        try {
            result.m_children.push_back(std::move(found));
        } catch (...) {
            return kResultFail;
        }
    }
    return kResultOk;
}

void CFolderTreeCtrl::Cancel(void* data)
{
    if (data != nullptr)
        static_cast<CFolderEnumTask*>(data)->m_cancelled = 1;
}

void CFolderTreeCtrl::OnTaskCompleted(void* data, int, int result)
{
    std::unique_ptr<CFolderEnumTask> pending;
    for (auto it = m_pendingTasks.begin(); it != m_pendingTasks.end(); ++it) {
        if (it->get() == data) {
            pending = std::move(*it);
            m_pendingTasks.erase(it);
            break;
        }
    }
    if (pending == nullptr || result == kResultCancelled || pending->m_cancelled)
        return;
    std::unique_ptr<CFolderEnumTask> message(new (std::nothrow) CFolderEnumTask);
    if (message == nullptr)
        return;
    if (result >= 0)
        message->m_result = std::move(pending->m_result);
    message->m_item = pending->m_item;
    message->m_targetRest = std::move(pending->m_targetRest);
    message->m_expand = pending->m_expand;
    message->m_select = pending->m_select;
    message->m_generation = pending->m_generation;
    message->m_iconLookup = pending->m_iconLookup;
    for (int open = 0; open < 2; ++open) {
        message->m_systemIndex[open] = pending->m_systemIndex[open];
        message->m_icons[open] = std::move(pending->m_icons[open]);
    }
    if (PostMessageW(m_window, kFolderTreeEnumeratedMessage, 0, reinterpret_cast<LPARAM>(message.get()))) {
        message.release();
        ++m_postedResults;
    }
}

void CFolderTreeCtrl::OnEnumerated(CFolderEnumTask* posted)
{
    std::unique_ptr<CFolderEnumTask> task(posted);
    if (m_postedResults > 0)
        --m_postedResults;
    // A result from before a cancellation may name an item deleted since.
    if (task == nullptr)
        return;
    // The plain folder icon belongs to no item and holds in any round.
    if (task->m_iconLookup && (task->m_item == nullptr || task->m_generation == m_generation)) {
        OnIconsLookedUp(*task);
        return;
    }
    if (task->m_generation != m_generation)
        return;
    const HTREEITEM item = task->m_item;
    CFolderTreeItem* record = GetItemRecord(item);
    if (record == nullptr)
        return;
    if (task->m_result != nullptr && !IsExpandedOnce(item)) {
        CFolderEnumResult& result = *task->m_result;
        if (!record->m_folder)
            record->m_folder = result.m_folder;
        if (record->m_folder) {
            CNameCache cache;
            for (SFolderEnumChild& child : result.m_children) {
                std::unique_ptr<CFolderTreeItem> made(new (std::nothrow) CFolderTreeItem);
                if (made == nullptr)
                    break;
                made->m_parentFolder = record->m_folder;
                made->m_relativeIdList = std::move(child.relativeIdList);
                made->m_absoluteIdList = std::move(child.absoluteIdList);
                made->m_isFolder = 1;
                made->m_displayName = std::move(child.displayName);
                if ((child.attributes & SFGAO_FILESYSTEM) != 0)
                    made->m_path = std::move(child.path);
                else
                    MakeShellItemAddress(m_desktop.folder.Get(), child.path, made->m_absoluteIdList,
                                         made->m_path);
                DecodeName(*made, &cache);
                InsertFolderItem(item, std::move(made), child.attributes, TVI_FIRST);
            }
            SortItemChildren(item);
            if (GetChildItem(item) == nullptr)
                SetItemChildren(item, 0);
        }
        SetItemState(item, TVIS_EXPANDEDONCE, TVIS_EXPANDEDONCE);
    }
    if (task->m_expand)
        Expand(item, TVE_EXPAND);
    if (task->m_targetRest) {
        bool pending = false;
        bool exact = false;
        HTREEITEM found = WalkToIdList(item, task->m_targetRest, true, task->m_select != 0, &exact, &pending);
        if (!pending && task->m_select)
            SelectByProgram(found != nullptr ? found : item);
    }
}

void CFolderTreeCtrl::CancelEnumerations()
{
    ++m_generation;
    for (const auto& task : m_pendingTasks)
        task->m_cancelled = 1;
    if (m_taskService != nullptr)
        m_taskService->CancelAllTasks(true);
    m_pendingTasks.clear();
    // The plain folder icon belongs to no item: a lookup cancelled with the
    // round is asked for again at once, so the next paint has it.
    if (m_plainIcons[0] < 0 && m_plainIconsAsked && !m_destroying)
        PlainFolderIcon(false);
}

void CFolderTreeCtrl::OnThreadStart()
{
    CoInitialize(nullptr);
}

void CFolderTreeCtrl::OnThreadEnd()
{
    CoUninitialize();
}
