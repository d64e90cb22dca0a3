#include "base/core/Platform.h"

#include "services/basic/tree/FolderTreeCtrl.h"

#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/shell/ShellIcons.h"
#include "base/shell/ShellNamespace.h"
#include "base/system/SystemModule.h"
#include "base/text/Compare.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/ServiceBasic.h"
#include "window/core/WaitCursor.h"
#include "window/dnd/DropTarget.h"

#include <new>
#include <utility>

namespace {

constexpr SHCONTF kEnumFlags = SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN;

// SHELL32's exports by number: SHChangeNotifyRegister and
// SHChangeNotifyDeregister.
constexpr WORD kChangeNotifyRegisterOrdinal = 2;
constexpr WORD kChangeNotifyDeregisterOrdinal = 4;

using ChangeNotifyRegisterProc = ULONG(WINAPI*)(HWND, int, LONG, UINT, int, const SHChangeNotifyEntry*);
using ChangeNotifyDeregisterProc = BOOL(WINAPI*)(ULONG);

// The attribute test every enumeration shares: folders only; an archive
// shown as a folder (a stream) gets a button without asking, since asking
// would open the archive; a failed has-subfolders query also gets one, and
// the first expansion removes it when nothing is there.
bool QueryChildAttributes(IShellFolder* folder, LPCITEMIDLIST child, SFGAOF& attributes)
{
    SFGAOF value = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_STREAM;
    if (FAILED(folder->GetAttributesOf(1, &child, &value)))
        return false;
    value &= SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_STREAM;
    if ((value & SFGAO_FOLDER) == 0)
        return false;
    if ((value & SFGAO_STREAM) != 0) {
        value |= SFGAO_HASSUBFOLDER;
    } else {
        SFGAOF sub = SFGAO_HASSUBFOLDER;
        if (FAILED(folder->GetAttributesOf(1, &child, &sub)))
            value |= SFGAO_HASSUBFOLDER;
        else
            value |= sub & SFGAO_HASSUBFOLDER;
    }
    attributes = value;
    return true;
}

bool ReadNames(IShellFolder* folder, LPCITEMIDLIST child, CString& displayName, CString& parsingName)
{
    return GetShellDisplayName(folder, child, SHGDN_NORMAL, displayName) &&
           GetShellDisplayName(folder, child, SHGDN_FORPARSING, parsingName);
}

void RemoveTrailingBackslash(CString& path)
{
    const size_t length = path.GetLength();
    if (length > 0 && path[length - 1] == L'\\')
        path.Delete(length - 1, 1);
}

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

// The "shell:///" address of an item outside the file system: its parsing
// name when the Desktop parses that back, else the path of display names.
void MakeShellItemAddress(IShellFolder* desktop, const CString& parsingName, LPCITEMIDLIST absolute,
                          CString& address)
{
    if (desktop != nullptr) {
        CIdList parsed(ParseShellDisplayName(desktop, parsingName));
        if (!parsed) {
            CString names;
            if (GetShellDisplayPathOfIdList(desktop, absolute, names)) {
                MakeShellUri(names, address);
                return;
            }
        }
    }
    MakeShellUri(parsingName, address);
}

// The byte count of a list's first item.
size_t FirstItemSize(LPCITEMIDLIST list)
{
    const auto* next = reinterpret_cast<const BYTE*>(GetIdListItem(list, 1));
    return next != nullptr ? static_cast<size_t>(next - reinterpret_cast<const BYTE*>(list)) : 0;
}

bool IdListsEqual(IShellFolder* folder, LPCITEMIDLIST first, LPCITEMIDLIST second)
{
    if (folder == nullptr || first == nullptr || second == nullptr)
        return false;
    const HRESULT order = folder->CompareIDs(0, first, second);
    return SUCCEEDED(order) && static_cast<short>(HRESULT_CODE(order)) == 0;
}

} // namespace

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

CFolderTreeCtrl::CFolderTreeCtrl() = default;

CFolderTreeCtrl::~CFolderTreeCtrl()
{
    if (m_notifyRegistration != 0)
        DeregisterShellNotify(m_notifyRegistration);
    m_notifyRegistration = 0;
    ClearRoots();
    m_pendingTasks.clear();
}

bool CFolderTreeCtrl::Create(const RECT& rect, CWindow* parent, UINT id)
{
    return CTreeCtrl::Create(WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

bool CFolderTreeCtrl::SetDropTargetHandler(CDropTargetHandler* handler)
{
    if (m_dropTarget) {
        if (m_window != nullptr)
            RevokeDropTarget(m_dropTarget.Get(), m_window);
        m_dropTarget.Reset();
    }
    m_dropHandler = handler;
    if (handler == nullptr || m_window == nullptr)
        return true;
    m_dropTarget.Attach(new (std::nothrow) CDropTarget(handler));
    if (!m_dropTarget)
        return false;
    if (!RegisterDropTarget(m_dropTarget.Get(), m_window)) {
        m_dropTarget.Reset();
        return false;
    }
    return true;
}

// --- Window messages -------------------------------------------------------

LRESULT CFolderTreeCtrl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(lParam);
    case WM_DESTROY:
        OnDestroy();
        return DefWindowProc(message, wParam, lParam);
    case kFolderTreeEnumeratedMessage:
        OnEnumerated(reinterpret_cast<CFolderEnumTask*>(lParam));
        return 0;
    }
    return CTreeCtrl::HandleMessage(message, wParam, lParam);
}

LRESULT CFolderTreeCtrl::OnCreate(LPARAM lParam)
{
    if (CTreeCtrl::HandleMessage(WM_CREATE, 0, lParam) == -1)
        return -1;
    DWORD styles = TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS | TVS_SHOWSELALWAYS | TVS_TRACKSELECT;
    if (m_singleExpand)
        styles |= TVS_SINGLEEXPAND;
    ModifyStyle(0, styles);
    if (m_clientEdge == 0)
        ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    Shell32();
    if (m_dropHandler != nullptr)
        SetDropTargetHandler(m_dropHandler);
    m_taskService.reset(new (std::nothrow) CTaskService);
    const UINT threads = 1;
    if (m_taskService == nullptr || m_taskService->Create(1, &threads, this) < 0 ||
        m_taskService->Start() < 0) {
        // Without the worker every enumeration runs synchronously.
        m_taskService.reset();
    }
    return 0;
}

void CFolderTreeCtrl::OnDestroy()
{
    CancelEnumerations();
    if (m_notifyRegistration != 0) {
        DeregisterShellNotify(m_notifyRegistration);
        m_notifyRegistration = 0;
    }
    if (m_taskService != nullptr) {
        m_taskService->Stop();
        m_taskService->Destroy();
        m_taskService.reset();
    }
    DropPostedResults();
    if (m_dropTarget) {
        RevokeDropTarget(m_dropTarget.Get(), m_window);
        m_dropTarget.Reset();
    }
    // The records go with their items here, whether or not the host still
    // reflects the deletions.
    DeleteChildren(TVI_ROOT);
    m_rootItem = nullptr;
    m_myComputerItem = nullptr;
    RemoveImageList(TVSIL_NORMAL);
}

void CFolderTreeCtrl::DropPostedResults()
{
    MSG message;
    while (PeekMessageW(&message, m_window, kFolderTreeEnumeratedMessage, kFolderTreeEnumeratedMessage,
                        PM_REMOVE)) {
        std::unique_ptr<CFolderEnumTask> task(reinterpret_cast<CFolderEnumTask*>(message.lParam));
        if (m_postedResults > 0)
            --m_postedResults;
    }
}

bool CFolderTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_NOTIFY)
        return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (header->code) {
    case TVN_ITEMEXPANDINGW: {
        const LRESULT answer = OnItemExpanding(*reinterpret_cast<const NMTREEVIEWW*>(lParam));
        if (result != nullptr)
            *result = answer;
        return true;
    }
    case TVN_ITEMEXPANDEDW: {
        // Wine's control collapses even when the expanding notification
        // refused it: the root opens again.
        const auto* info = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        if (info->itemNew.hItem == m_rootItem && m_rootItem != nullptr && (info->action & TVE_COLLAPSE) != 0)
            Expand(m_rootItem, TVE_EXPAND);
        return false;
    }
    case TVN_GETDISPINFOW:
        OnGetDisplayInfo(*reinterpret_cast<NMTVDISPINFOW*>(lParam));
        if (result != nullptr)
            *result = 0;
        return true;
    case TVN_DELETEITEMW: {
        const auto* info = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        std::unique_ptr<CFolderTreeItem> record(reinterpret_cast<CFolderTreeItem*>(info->itemOld.lParam));
        if (info->itemOld.hItem == m_myComputerItem)
            m_myComputerItem = nullptr;
        if (info->itemOld.hItem == m_rootItem)
            m_rootItem = nullptr;
        if (result != nullptr)
            *result = 0;
        return true;
    }
    }
    return false;
}

LRESULT CFolderTreeCtrl::OnItemExpanding(const NMTREEVIEWW& info)
{
    const HTREEITEM item = info.itemNew.hItem;
    if ((info.action & TVE_COLLAPSE) != 0)
        return item == m_rootItem ? TRUE : FALSE;
    if ((info.action & TVE_EXPAND) == 0 || IsExpandedOnce(item))
        return FALSE;
    CancelEnumerations();
    CFolderTreeItem* record = GetItemRecord(item);
    if (record == nullptr || !EnsureItemFolder(record))
        return FALSE;
    CWaitCursor wait;
    if (!EnumerateChildren(item, record))
        SetItemChildren(item, 0);
    return FALSE;
}

// --- Population ----------------------------------------------------------

void CFolderTreeCtrl::ClearRoots()
{
    m_desktop.Clear();
    m_documentsParent.Clear();
    m_documents.Clear();
    m_myComputerPath.Assign(L"");
}

void CFolderTreeCtrl::Populate()
{
    if (m_window == nullptr)
        return;
    CancelEnumerations();

    int width = 16;
    int height = 16;
    GetSystemIconSize(true, false, width, height);
    RemoveImageList(TVSIL_NORMAL);
    m_imageList.Destroy();
    if (m_imageList.Create(width, height, ILC_COLOR32 | ILC_MASK, 16, 16))
        SetImageList(m_imageList.m_imageList, TVSIL_NORMAL);

    DeleteChildren(TVI_ROOT);
    m_rootItem = nullptr;
    m_myComputerItem = nullptr;
    if (m_notifyRegistration != 0) {
        DeregisterShellNotify(m_notifyRegistration);
        m_notifyRegistration = 0;
    }
    ClearRoots();

    if (FAILED(GetShellDesktop(m_desktop.folder.Out())) || !m_desktop.folder)
        return;
    m_desktop.idList.Reset(AllocIdList(sizeof(USHORT)));
    if (!m_desktop.idList)
        return;
    GetShellDisplayName(m_desktop.folder.Get(), m_desktop.idList, SHGDN_FORPARSING, m_desktop.path);
    RemoveTrailingBackslash(m_desktop.path);

    std::unique_ptr<CFolderTreeItem> root(new (std::nothrow) CFolderTreeItem);
    if (root == nullptr)
        return;
    root->m_parentFolder = m_desktop.folder;
    root->m_folder = m_desktop.folder;
    root->m_relativeIdList.Reset(AllocIdList(sizeof(USHORT)));
    root->m_absoluteIdList.Reset(AllocIdList(sizeof(USHORT)));
    root->m_isFolder = 1;
    GetShellDisplayName(m_desktop.folder.Get(), root->m_absoluteIdList, SHGDN_NORMAL, root->m_displayName);
    root->m_path = m_desktop.path;
    m_rootItem = InsertFolderItem(TVI_ROOT, std::move(root), SFGAO_FOLDER | SFGAO_HASSUBFOLDER, TVI_LAST);
    if (m_rootItem == nullptr)
        return;
    CFolderTreeItem* rootRecord = GetItemRecord(m_rootItem);
    EnumerateChildren(m_rootItem, rootRecord);
    SetItemState(m_rootItem, TVIS_EXPANDEDONCE, TVIS_EXPANDEDONCE);
    Expand(m_rootItem, TVE_EXPAND);

    // My Computer is not part of the file system, so its item's path is an
    // address: the id lists decide, the parsing name only when they cannot.
    CIdList drives(GetSpecialFolderIdList(CSIDL_DRIVES));
    if (drives)
        GetShellDisplayName(m_desktop.folder.Get(), drives, SHGDN_FORPARSING, m_myComputerPath);
    CString myComputerAddress;
    if (!m_myComputerPath.IsEmpty())
        MakeShellUri(m_myComputerPath, myComputerAddress);
    for (HTREEITEM child = GetChildItem(m_rootItem); child != nullptr && drives;
         child = GetNextSiblingItem(child)) {
        const CFolderTreeItem* record = GetItemRecord(child);
        if (record == nullptr)
            continue;
        if (IdListsEqual(m_desktop.folder.Get(), record->m_absoluteIdList, drives) ||
            (!m_myComputerPath.IsEmpty() && (_wcsicmp(record->m_path, m_myComputerPath) == 0 ||
                                             _wcsicmp(record->m_path, myComputerAddress) == 0))) {
            m_myComputerItem = child;
            break;
        }
    }
    if (m_myComputerItem != nullptr) {
        SelectByProgram(m_myComputerItem);
        const bool open = (GetItemState(m_myComputerItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        if (open || IsExpandedOnce(m_myComputerItem) ||
            !StartChildEnumeration(m_myComputerItem, nullptr, true, false))
            Expand(m_myComputerItem, TVE_EXPAND);
    }

    m_notifyRegistration = RegisterShellNotify(GetParent(m_window), rootRecord->m_absoluteIdList);

    CIdList personal(GetSpecialFolderIdList(CSIDL_PERSONAL));
    if (personal) {
        GetShellDisplayName(m_desktop.folder.Get(), personal, SHGDN_FORPARSING, m_documents.path);
        RemoveTrailingBackslash(m_documents.path);
        m_documents.folder.Attach(BindToShellFolder(m_desktop.folder.Get(), personal));
        if (GetIdListCount(personal) >= 2) {
            m_documentsParent.idList.Reset(CloneIdListParent(personal));
            if (m_documentsParent.idList) {
                GetShellDisplayName(m_desktop.folder.Get(), m_documentsParent.idList, SHGDN_FORPARSING,
                                    m_documentsParent.path);
                RemoveTrailingBackslash(m_documentsParent.path);
                m_documentsParent.folder.Attach(
                    BindToShellFolder(m_desktop.folder.Get(), m_documentsParent.idList));
            }
            if (!m_documentsParent.folder)
                m_documentsParent.Clear();
        }
        m_documents.idList = std::move(personal);
        if (!m_documents.folder)
            m_documents.Clear();
    }
}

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

void CFolderTreeCtrl::SetItemIcons(HTREEITEM item, const CFolderTreeItem&)
{
    // Asked again when the item is next drawn.
    SetItemImage(item, I_IMAGECALLBACK, I_IMAGECALLBACK);
}

void CFolderTreeCtrl::OnGetDisplayInfo(NMTVDISPINFOW& info)
{
    const auto* record = reinterpret_cast<const CFolderTreeItem*>(info.item.lParam);
    if (record == nullptr || (info.item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) == 0)
        return;
    int image = AddItemIcon(record->m_absoluteIdList, false);
    if (image < 0)
        image = 0;
    if ((info.item.mask & TVIF_IMAGE) != 0)
        info.item.iImage = image;
    if ((info.item.mask & TVIF_SELECTEDIMAGE) != 0) {
        const int open = AddItemIcon(record->m_absoluteIdList, true);
        info.item.iSelectedImage = open < 0 ? image : open;
    }
    info.item.mask |= TVIF_DI_SETITEM;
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
    std::unique_ptr<CFolderEnumTask> task(new (std::nothrow) CFolderEnumTask);
    if (task == nullptr)
        return false;
    task->m_result.reset(new (std::nothrow) CFolderEnumResult);
    if (task->m_result == nullptr)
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
    if (task == nullptr || task->m_generation != m_generation)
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
}

void CFolderTreeCtrl::OnThreadStart()
{
    CoInitialize(nullptr);
}

void CFolderTreeCtrl::OnThreadEnd()
{
    CoUninitialize();
}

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
                if (const CFolderTreeItem* record = tree.GetItemRecord(item))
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

// --- Passwords and the namespace ---------------------------------------

bool CFolderTreeCtrl::GetKnownPassword(const wchar_t* keyText, CString& password)
{
    return m_passwordHandler != nullptr && m_passwordHandler->GetKnownPassword(keyText, password);
}

bool CFolderTreeCtrl::AskPassword(const wchar_t* keyText, CString& password)
{
    return m_passwordHandler != nullptr && m_passwordHandler->AskPassword(keyText, password);
}

HMODULE CFolderTreeCtrl::Shell32()
{
    // From the system folder only: a SHELL32 beside the program is not ours.
    if (!m_shell32)
        m_shell32 = LoadSystemLibrary(L"shell32.dll");
    return m_shell32.Get();
}

HRESULT CFolderTreeCtrl::GetShellDesktop(IShellFolder** folder)
{
    return SHGetDesktopFolder(folder);
}

LPITEMIDLIST CFolderTreeCtrl::GetSpecialFolderIdList(int csidl)
{
    LPITEMIDLIST list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list)))
        return nullptr;
    return list;
}

int CFolderTreeCtrl::AddItemIcon(LPCITEMIDLIST absolute, bool open)
{
    return m_imageList.AddPidlIcon(absolute, SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0));
}

ULONG CFolderTreeCtrl::RegisterShellNotify(HWND host, LPCITEMIDLIST root)
{
    HMODULE shell = Shell32();
    if (shell == nullptr || host == nullptr)
        return 0;
    ChangeNotifyRegisterProc registerProc = nullptr;
    FindProc(shell, MAKEINTRESOURCEA(kChangeNotifyRegisterOrdinal), registerProc);
    if (registerProc == nullptr)
        return 0;
    SHChangeNotifyEntry entry{};
    entry.pidl = root;
    entry.fRecursive = TRUE;
    return registerProc(host, SHCNRF_InterruptLevel | SHCNRF_ShellLevel, kShellEvents,
                        kFolderTreeShellChangeMessage, 1, &entry);
}

void CFolderTreeCtrl::DeregisterShellNotify(ULONG registration)
{
    HMODULE shell = Shell32();
    if (shell == nullptr)
        return;
    ChangeNotifyDeregisterProc deregisterProc = nullptr;
    FindProc(shell, MAKEINTRESOURCEA(kChangeNotifyDeregisterOrdinal), deregisterProc);
    if (deregisterProc != nullptr)
        deregisterProc(registration);
}
