#include "base/core/Platform.h"

#include "services/basic/tree/FolderTreeCtrl.h"

#include "base/shell/ShellIcons.h"
#include "base/shell/ShellNamespace.h"
#include "base/system/SystemModule.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/tree/FolderTreeShell.h"
#include "window/core/WaitCursor.h"
#include "window/dnd/DropTarget.h"

#include <new>
#include <utility>

using namespace folder_tree_shell;

namespace {

// SHELL32's exports by number: SHChangeNotifyRegister and
// SHChangeNotifyDeregister.
constexpr WORD kChangeNotifyRegisterOrdinal = 2;
constexpr WORD kChangeNotifyDeregisterOrdinal = 4;

using ChangeNotifyRegisterProc = ULONG(WINAPI*)(HWND, int, LONG, UINT, int, const SHChangeNotifyEntry*);
using ChangeNotifyDeregisterProc = BOOL(WINAPI*)(ULONG);

void RemoveTrailingBackslash(CString& path)
{
    const size_t length = path.GetLength();
    if (length > 0 && path[length - 1] == L'\\')
        path.Delete(length - 1, 1);
}

} // namespace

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
    m_destroying = false;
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
    m_destroying = true;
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
    m_plainIcons[0] = m_plainIcons[1] = -1;
    m_plainIconsAsked = false;
    if (m_imageList.Create(width, height, ILC_COLOR32 | ILC_MASK, 16, 16))
        SetImageList(m_imageList.m_imageList, TVSIL_NORMAL);
    // Looked for before the first paint asks for it.
    PlainFolderIcon(false);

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

bool CFolderTreeCtrl::LookUpPlainFolderIcon(bool open, int& systemIndex, HICON& icon)
{
    systemIndex = GetFolderIconIndex(true, open);
    icon = systemIndex >= 0 ? GetFolderIcon(true, open) : nullptr;
    return icon != nullptr;
}

bool CFolderTreeCtrl::LookUpItemIcon(LPCITEMIDLIST absolute, bool open, int& systemIndex, HICON& icon)
{
    const UINT flags = SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0);
    systemIndex = GetShellIconIndexByIdList(absolute, flags);
    icon = systemIndex >= 0 ? GetShellIconByIdList(absolute, flags) : nullptr;
    return icon != nullptr;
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
