#include "base/core/Platform.h"

#include "plugins/Archive/tree/ArchiveTreeCtrl.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/shell/SystemUtilities.h"
#include "base/text/StringUtilities.h"
#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Archive/model/ArchiveFolder.h"
#include "plugins/Archive/model/ArchiveLocation.h"
#include "plugins/Archive/model/FolderVirtual.h"
#include "plugins/Archive/space/ArchiveExplorerSpace.h"
#include "plugins/Archive/space/ArchiveObjectMgr.h"
#include "plugins/Archive/space/ArchiveServiceContext.h"
#include "plugins/Archive/space/ArchiveTask.h"
#include "plugins/Archive/tree/ArchiveTreeObserver.h"
#include "plugins/Archive/tree/ArchiveTreeWindow.h"
#include "plugins/Kit/Application.h"
#include "window/tools/ContrastColor.h"

#include <algorithm>
#include <initializer_list>
#include <new>
#include <unordered_set>
#include <utility>

namespace archive {

namespace {

// The longest label an item shows.
constexpr size_t kMaxItemText = 260;
// Queue 0 of the task service, served by two threads.
constexpr UINT kTaskThreads = 2;

int ImageOfKind(uint32_t kind)
{
    switch (kind) {
    case kArchiveFolderArchive:
        return CArchiveTreeCtrl::kImageArchive;
    case kArchiveFolderDirectory:
        return CArchiveTreeCtrl::kImageFolder;
    default:
        return CArchiveTreeCtrl::kImageRoot;
    }
}

bool IsObservedKind(uint32_t kind)
{
    return kind == kArchiveFolderVirtual || kind == kArchiveFolderArchive;
}

// The inner path of an archive location as folder names: "/" and "\" both
// separate, and empty names (doubled or trailing separators) are dropped.
void SplitInnerPath(const CString& inner, CStringArray& names)
{
    names.RemoveAll();
    CString path(inner);
    path.Replace(L"/", L"\\");
    CStringArray pieces;
    if (!SplitString(path, pieces, L'\\'))
        return;
    for (int i = 0; i < pieces.GetSize(); ++i) {
        if (!pieces[i].IsEmpty())
            names.Add(pieces[i]);
    }
}

// Only an existing file with an archive's extension, named by a plain path,
// goes to the shell: the recent list comes from a setting anyone can write,
// and the shell would run a program named there.
bool IsLaunchableArchive(const CString& path)
{
    CString archivePath;
    CString innerPath;
    return ParseArchiveLocation(path, &archivePath, &innerPath, false) == 1 && archivePath == path &&
           innerPath.IsEmpty();
}

// Marks the tree's own changes of the selection (items it deletes, items it
// selects), so that they do not reach the host as the user's.
class CBusyScope
{
public:
    explicit CBusyScope(CArchiveTreeWindow& window) : m_window(window) { m_window.BeginBusy(); }
    ~CBusyScope() { m_window.EndBusy(); }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    CArchiveTreeWindow& m_window;
};

} // namespace

// A finished load's reveal on its way to the window thread's queue. It names
// the archive by path rather than by item: anything may happen to the items
// before the message is taken.
class CArchiveTreeCtrl::CRevealRequest
{
public:
    CString archivePath;
    CStringArray names;
    bool expand = true;
    bool select = true;
    unsigned generation = 0;
};

CArchiveTreeCtrl::CArchiveTreeCtrl(CArchiveTreeWindow& owner) : m_owner(owner) {}

CArchiveTreeCtrl::~CArchiveTreeCtrl()
{
    // The window is gone by now (OnDestroy stopped the workers); the tasks
    // go with the tree.
    m_pending.clear();
}

bool CArchiveTreeCtrl::Create(const RECT& rect, CWindow* parent, UINT id)
{
    return CTreeCtrl::Create(WS_VISIBLE | TVS_EDITLABELS, rect, parent, id);
}

CArchiveServiceContext* CArchiveTreeCtrl::GetService() const
{
    CArchiveObjectMgr* objects = m_owner.GetObjectManager();
    return objects != nullptr ? objects->GetService() : nullptr;
}

// --- Window messages -------------------------------------------------------

LRESULT CArchiveTreeCtrl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(lParam);
    case WM_DESTROY:
        OnDestroy();
        return DefWindowProc(message, wParam, lParam);
    case kRevealPathMessage:
        OnRevealPathMessage(lParam);
        return 0;
    }
    return CTreeCtrl::HandleMessage(message, wParam, lParam);
}

LRESULT CArchiveTreeCtrl::OnCreate(LPARAM lParam)
{
    if (CTreeCtrl::HandleMessage(WM_CREATE, 0, lParam) == -1)
        return -1;
    CArchiveObjectMgr* objects = m_owner.GetObjectManager();
    m_space = objects != nullptr ? objects->GetSpace() : nullptr;
    m_root = m_space != nullptr ? m_space->GetRoot() : nullptr;
    if (m_root == nullptr)
        return -1;
    DWORD styles = kAddedStyles;
    if (m_trackSelectOption != 0)
        styles &= ~static_cast<DWORD>(TVS_TRACKSELECT);
    ModifyStyle(0, styles);
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);

    const int size = GetSystemMetrics(SM_CXSMICON);
    const kit::CApplication* application = kit::GetApplication();
    if (application != nullptr && m_imageList.Create(size, size, ILC_COLOR32 | ILC_MASK, 3, 0)) {
        HMODULE module = application->GetResourceInstance();
        for (UINT icon : {IDI_ARCHIVE_ROOT, IDI_ARCHIVE_FILE, IDI_ARCHIVE_FOLDER})
            ImageListAddResourceIcon(module, icon, size, m_imageList);
        SetImageList(m_imageList, TVSIL_NORMAL);
    }

    m_taskService.reset(new (std::nothrow) CTaskService);
    if (m_taskService == nullptr || m_taskService->Create(1, &kTaskThreads, nullptr) < 0 ||
        m_taskService->Start() < 0) {
        // Without workers nothing loads; the tree still shows what the
        // model holds.
        m_taskService.reset();
    }
    return 0;
}

void CArchiveTreeCtrl::OnDestroy()
{
    CancelAllTasks();
    if (m_taskService != nullptr) {
        m_taskService->Stop();
        m_taskService->Destroy();
        m_taskService.reset();
    }
    m_pending.clear();
    DropPostedReveals();
    // The registrations go here, whether or not the parent still reflects
    // the deletions.
    {
        const CBusyScope busy(m_owner);
        UnregisterAllItems(TVI_ROOT);
        DeleteAllItems();
    }
    m_rootItem = nullptr;
    m_contextItem = nullptr;
    RemoveImageList(TVSIL_NORMAL);
    m_imageList.Destroy();
}

void CArchiveTreeCtrl::UnregisterAllItems(HTREEITEM parent)
{
    for (HTREEITEM item = GetChildItem(parent); item != nullptr; item = GetNextSiblingItem(item)) {
        UnregisterAllItems(item);
        CArchiveFolder* node = GetItemNode(item);
        if (node != nullptr && IsObservedKind(node->GetKind()))
            node->RemoveObserver(this);
        SetItemData(item, 0);
    }
}

void CArchiveTreeCtrl::DropPostedReveals()
{
    MSG message;
    while (PeekMessageW(&message, m_window, kRevealPathMessage, kRevealPathMessage, PM_REMOVE))
        std::unique_ptr<CRevealRequest> request(reinterpret_cast<CRevealRequest*>(message.lParam));
}

bool CArchiveTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_NOTIFY)
        return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    LRESULT answer = 0;
    switch (header->code) {
    case TVN_ITEMEXPANDINGW:
        answer = OnItemExpanding(*reinterpret_cast<const NMTREEVIEWW*>(lParam));
        break;
    case TVN_ITEMEXPANDEDW: {
        // Wine's control collapses even when the expanding notification
        // refused it: the root opens again.
        const auto* info = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        if (info->itemNew.hItem == m_rootItem && m_rootItem != nullptr && (info->action & TVE_COLLAPSE) != 0)
            Expand(m_rootItem, TVE_EXPAND);
        return false;
    }
    case TVN_DELETEITEMW: {
        const auto* info = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        auto* node = reinterpret_cast<CArchiveFolder*>(info->itemOld.lParam);
        if (node != nullptr && IsObservedKind(node->GetKind()))
            node->RemoveObserver(this);
        if (info->itemOld.hItem == m_rootItem)
            m_rootItem = nullptr;
        if (info->itemOld.hItem == m_contextItem)
            m_contextItem = nullptr;
        break;
    }
    case TVN_BEGINLABELEDITW:
        // Names come from the archives; the pane renames nothing.
        answer = TRUE;
        break;
    case TVN_ENDLABELEDITW:
        answer = FALSE;
        break;
    case NM_RCLICK:
        OnRightClick();
        answer = 1;
        break;
    default:
        return false;
    }
    if (result != nullptr)
        *result = answer;
    return true;
}

bool CArchiveTreeCtrl::PreTranslateMessage(MSG* message)
{
    if (message == nullptr || m_window == nullptr || message->hwnd != m_window)
        return false;
    if (message->message == WM_KEYDOWN && message->wParam == VK_TAB)
        return false;
    CArchiveTreeObserver* observer = m_owner.GetObserver();
    if (observer != nullptr && observer->OnTranslateAccelerator(message))
        return true;
    TranslateMessage(message);
    DispatchMessageW(message);
    return true;
}

// --- Items -----------------------------------------------------------------

CArchiveFolder* CArchiveTreeCtrl::GetItemNode(HTREEITEM item) const
{
    if (item == nullptr || m_window == nullptr)
        return nullptr;
    return reinterpret_cast<CArchiveFolder*>(GetItemData(item));
}

HTREEITEM CArchiveTreeCtrl::InsertFolderItem(HTREEITEM parent, CArchiveFolder* node)
{
    if (node == nullptr || m_window == nullptr)
        return nullptr;
    const CString& name = node->GetName();
    CString text = name.GetLength() > kMaxItemText ? name.Mid(0, kMaxItemText) : name;
    const int image = ImageOfKind(node->GetKind());
    // A folder listed without sub-folders shows no expand button; anything
    // else may still get children from a load.
    const bool knownEmpty = node->GetKind() != kArchiveFolderVirtual &&
                            node->IsFlagSet(kArchiveFolderListed) && node->GetChildCount() == 0;
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent != nullptr ? parent : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = const_cast<wchar_t*>(text.GetText());
    insert.item.iImage = image;
    insert.item.iSelectedImage = image;
    insert.item.lParam = reinterpret_cast<LPARAM>(node);
    insert.item.cChildren = knownEmpty ? 0 : 1;
    HTREEITEM item = InsertItem(insert);
    if (item != nullptr && IsObservedKind(node->GetKind()))
        node->AddObserver(this, item, 0);
    return item;
}

bool CArchiveTreeCtrl::InsertChildItems(HTREEITEM item, CArchiveFolder* node)
{
    if (node == nullptr)
        return false;
    // Children that already have an item (added while the item was closed)
    // keep it.
    std::unordered_set<const CArchiveFolder*> shown;
    for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child))
        shown.insert(GetItemNode(child));
    for (int i = 0; i < node->GetChildCount(); ++i) {
        CArchiveFolder* child = node->GetChildAt(i);
        if (shown.count(child) == 0)
            InsertFolderItem(item, child);
    }
    return node->GetChildCount() > 0;
}

void CArchiveTreeCtrl::DeleteChildItems(HTREEITEM item)
{
    const CBusyScope busy(m_owner);
    HTREEITEM child = GetChildItem(item);
    while (child != nullptr) {
        HTREEITEM next = GetNextSiblingItem(child);
        DeleteItem(child);
        child = next;
    }
}

HTREEITEM CArchiveTreeCtrl::FindChildItem(HTREEITEM parent, const CString& name) const
{
    for (HTREEITEM item = GetChildItem(parent); item != nullptr; item = GetNextSiblingItem(item)) {
        CArchiveFolder* node = GetItemNode(item);
        if (node != nullptr && node->IsNamed(name))
            return item;
    }
    return nullptr;
}

HTREEITEM CArchiveTreeCtrl::FindNodeItem(HTREEITEM parent, const CArchiveFolder* node) const
{
    for (HTREEITEM item = GetChildItem(parent); item != nullptr; item = GetNextSiblingItem(item)) {
        if (GetItemNode(item) == node)
            return item;
    }
    return nullptr;
}

bool CArchiveTreeCtrl::IsExpanded(HTREEITEM item) const
{
    return (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

bool CArchiveTreeCtrl::IsExpandedOnce(HTREEITEM item) const
{
    return (GetItemState(item, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE) != 0;
}

void CArchiveTreeCtrl::Populate()
{
    if (m_window == nullptr || m_root == nullptr || m_waitDepth != 0)
        return;
    CancelAllTasks();
    {
        const CBusyScope busy(m_owner);
        UnregisterAllItems(TVI_ROOT);
        DeleteAllItems();
    }
    m_rootItem = InsertFolderItem(TVI_ROOT, m_root);
    if (m_rootItem != nullptr)
        Expand(m_rootItem, TVE_EXPAND);
}

LRESULT CArchiveTreeCtrl::OnItemExpanding(const NMTREEVIEWW& info)
{
    const HTREEITEM item = info.itemNew.hItem;
    if ((info.action & TVE_COLLAPSE) != 0)
        return item == m_rootItem ? TRUE : FALSE;
    if ((info.action & TVE_EXPAND) == 0 || IsExpandedOnce(item))
        return FALSE;
    // A load started from inside a wait would run nested in it.
    if (m_waitDepth != 0)
        return TRUE;
    CArchiveFolder* node = GetItemNode(item);
    if (node == nullptr)
        return FALSE;
    if (node->IsFlagSet(kArchiveFolderListed)) {
        if (!InsertChildItems(item, node))
            SetItemChildren(item, 0);
        else
            SortChildren(item);
        return FALSE;
    }
    ExpandFolder(node, item);
    return FALSE;
}

void CArchiveTreeCtrl::ExpandFolder(CArchiveFolder* node, HTREEITEM item)
{
    if (node == nullptr || m_space == nullptr)
        return;
    if (node->GetKind() == kArchiveFolderVirtual) {
        // The model outlives the panes: a new pane shows what an earlier one
        // found before the recent list and the scan add to it.
        InsertChildItems(item, node);
        m_space->PopulateRoot();
        StartLoadTask(node, item, nullptr, true, true);
        return;
    }
    if (node->GetKind() == kArchiveFolderArchive && !node->IsFlagSet(kArchiveFolderLoading) &&
        node->GetChildCount() > 0) {
        // Listed by an earlier pane: loading again would attach every folder
        // a second time.
        InsertChildItems(item, node);
        SortChildren(item);
        return;
    }
    if (!StartLoadTask(node, item, nullptr, true, true) || node->GetKind() != kArchiveFolderArchive)
        return;
    CString loading;
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr || !application->LoadString(IDS_ARCHIVE_LOADING, loading))
        loading = L"...";
    TVINSERTSTRUCTW insert{};
    insert.hParent = item;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(loading.GetText());
    insert.item.iImage = kImageRoot;
    insert.item.iSelectedImage = kImageRoot;
    insert.item.lParam = 0;
    InsertItem(insert);
}

BOOL CArchiveTreeCtrl::SelectItem(HTREEITEM item)
{
    if (m_window == nullptr || item == nullptr)
        return FALSE;
    const CBusyScope busy(m_owner);
    BOOL done = TRUE;
    if (GetSelectedItem() != item) {
        done = CTreeCtrl::SelectItem(item);
        Select(item, TVGN_FIRSTVISIBLE);
    }
    return done;
}

BOOL CArchiveTreeCtrl::SortChildren(HTREEITEM item)
{
    if (m_window == nullptr || item == nullptr)
        return FALSE;
    TVSORTCB sort{};
    sort.hParent = item;
    sort.lpfnCompare = [](LPARAM first, LPARAM second, LPARAM) -> int {
        const auto* a = reinterpret_cast<const CArchiveFolder*>(first);
        const auto* b = reinterpret_cast<const CArchiveFolder*>(second);
        // The placeholder (no node) sorts last.
        if (a == nullptr || b == nullptr)
            return a == b ? 0 : (a == nullptr ? 1 : -1);
        return lstrcmpiW(a->GetName(), b->GetName());
    };
    sort.lParam = 0;
    return static_cast<BOOL>(
        ::SendMessageW(m_window, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort)));
}

// --- Selection, colours, options -------------------------------------------

bool CArchiveTreeCtrl::HasSelection() const
{
    return m_window != nullptr && GetSelectedItem() != nullptr;
}

bool CArchiveTreeCtrl::GetSelectedUri(CString& uri) const
{
    if (m_window == nullptr)
        return false;
    CArchiveFolder* node = GetItemNode(GetSelectedItem());
    if (node == nullptr)
        return false;
    uri = node->GetFullPath();
    return true;
}

int CArchiveTreeCtrl::RefreshSelection()
{
    if (m_window == nullptr)
        return 0;
    return RefreshItem(GetSelectedItem());
}

int CArchiveTreeCtrl::SetColors(COLORREF color)
{
    if (m_window == nullptr)
        return 1;
    const CContrastColor contrast(color);
    const COLORREF background = color & 0x00FFFFFFu;
    if (GetBkColor() != background)
        SetBkColor(background);
    const COLORREF text = contrast.GetContrastColor() & 0x00FFFFFFu;
    if (GetTextColor() != text)
        SetTextColor(text);
    return 1;
}

int CArchiveTreeCtrl::SetOption(int value)
{
    if (value == m_trackSelectOption)
        return 1;
    m_trackSelectOption = value;
    if (m_window != nullptr) {
        if (value != 0)
            ModifyStyle(TVS_TRACKSELECT, 0);
        else
            ModifyStyle(0, TVS_TRACKSELECT);
    }
    return 1;
}

// --- Commands --------------------------------------------------------------

bool CArchiveTreeCtrl::IsCommandEnabled(UINT command, HTREEITEM item) const
{
    const CArchiveFolder* node = GetItemNode(item);
    if (node == nullptr)
        return false;
    const uint32_t kind = node->GetKind();
    switch (command) {
    case ID_ARCHIVE_TREE_OPEN:
        return kind == kArchiveFolderArchive || kind == kArchiveFolderDirectory;
    case ID_ARCHIVE_TREE_BROWSE:
        return kind == kArchiveFolderArchive;
    case ID_ARCHIVE_TREE_SORT:
        return kind == kArchiveFolderVirtual;
    case ID_ARCHIVE_TREE_REFRESH:
        return IsObservedKind(kind) && !node->IsFlagSet(kArchiveFolderLoading);
    case ID_ARCHIVE_TREE_CLEAR_HISTORY:
        return kind == kArchiveFolderVirtual && m_pending.empty();
    case ID_ARCHIVE_TREE_OPTIONS:
        return true;
    default:
        return false;
    }
}

void CArchiveTreeCtrl::ExecuteCommand(UINT command, HTREEITEM item)
{
    if (m_waitDepth != 0 || !IsCommandEnabled(command, item))
        return;
    CArchiveFolder* node = GetItemNode(item);
    switch (command) {
    case ID_ARCHIVE_TREE_OPEN:
        m_owner.OpenLocation(node->GetFullPath());
        break;
    case ID_ARCHIVE_TREE_BROWSE: {
        const CString path = node->GetIdentity();
        if (IsLaunchableArchive(path))
            ShellExecuteFile(m_owner.GetHandle(), path);
        break;
    }
    case ID_ARCHIVE_TREE_CLEAR_HISTORY:
        if (m_space != nullptr)
            m_space->ClearHistory();
        break;
    case ID_ARCHIVE_TREE_REFRESH:
        RefreshItem(item);
        break;
    case ID_ARCHIVE_TREE_SORT:
        SortChildren(item);
        break;
    case ID_ARCHIVE_TREE_OPTIONS: {
        CArchiveServiceContext* service = GetService();
        if (service != nullptr)
            service->ShowSettings(m_owner.GetHandle());
        break;
    }
    }
}

void CArchiveTreeCtrl::OnRightClick()
{
    if (m_waitDepth != 0)
        return;
    const DWORD position = GetMessagePos();
    POINT screen = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    POINT client = screen;
    ScreenToClient(&client);
    UINT flags = 0;
    HTREEITEM item = HitTest(client, &flags);
    if (item == nullptr || (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)) == 0 ||
        GetItemNode(item) == nullptr)
        return;
    ShowContextMenu(item, screen);
}

void CArchiveTreeCtrl::ShowContextMenu(HTREEITEM item, POINT screen)
{
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr || m_window == nullptr || GetItemNode(item) == nullptr)
        return;
    CMenuOwner menu(application->LoadMenu(IDM_ARCHIVE_TREE));
    HMENU popup = menu ? GetSubMenu(menu.Get(), 0) : nullptr;
    if (popup == nullptr)
        return;
    const int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        const UINT command = GetMenuItemID(popup, i);
        if (command == 0 || command == static_cast<UINT>(-1))
            continue;
        EnableMenuItem(popup, static_cast<UINT>(i),
                       MF_BYPOSITION | (IsCommandEnabled(command, item) ? MF_ENABLED : MF_GRAYED));
    }
    m_contextItem = item;
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, 0, m_window, nullptr));
    // The item may have gone while the menu was open.
    HTREEITEM target = m_contextItem;
    m_contextItem = nullptr;
    if (chosen != 0 && target != nullptr)
        ExecuteCommand(chosen, target);
}

int CArchiveTreeCtrl::RefreshItem(HTREEITEM item)
{
    CArchiveFolder* node = GetItemNode(item);
    if (node == nullptr || m_waitDepth != 0 || !IsObservedKind(node->GetKind()) ||
        node->IsFlagSet(kArchiveFolderLoading))
        return 0;
    // The clearing notification takes the child items away.
    node->Clear();
    // Clearing the root waited for the workers; the item may have gone.
    if (GetItemNode(item) != node)
        return 0;
    ExpandFolder(node, item);
    return 1;
}

// --- Tasks -----------------------------------------------------------------

int CArchiveTreeCtrl::StartLoadTask(CArchiveFolder* node, HTREEITEM item, const CStringArray* revealPath,
                                    bool expand, bool select)
{
    if (node == nullptr)
        return 0;
    if (node->IsFlagSet(kArchiveFolderLoading))
        return 1;
    if (m_taskService == nullptr || m_waitDepth != 0)
        return 0;
    std::unique_ptr<CArchiveTask> task(new (std::nothrow) CArchiveTask(node, m_window));
    if (task == nullptr)
        return 0;
    const CStringArray none;
    if (!task->SetReveal(revealPath != nullptr ? *revealPath : none, item, expand, select))
        return 0;
    CArchiveTask* queued = task.get();
    m_pending.push_back(std::move(task));
    int id = 0;
    if (m_taskService->AddTask(this, queued, 0, &id) < 0) {
        m_pending.pop_back();
        return 0;
    }
    queued->SetTaskId(id);
    node->SetFlag(kArchiveFolderLoading, true);
    return 1;
}

int CArchiveTreeCtrl::Execute(void* data, int)
{
    auto* task = static_cast<CArchiveTask*>(data);
    if (task == nullptr || task->GetFolder() == nullptr || m_space == nullptr)
        return kResultFail;
    if (task->IsCancelled())
        return kResultCancelled;
    CArchiveFolder* node = task->GetFolder();
    switch (node->GetKind()) {
    case kArchiveFolderArchive:
        return m_space->LoadArchive(node, task);
    case kArchiveFolderVirtual: {
        const int result = m_space->ScanSearchFolders(node, task->GetFoundArchives(), task);
        return result < 0 ? result : 0;
    }
    default:
        return kResultFail;
    }
}

void CArchiveTreeCtrl::Cancel(void* data)
{
    auto* task = static_cast<CArchiveTask*>(data);
    if (task != nullptr)
        task->Cancel();
}

void CArchiveTreeCtrl::OnTaskCompleted(void* data, int, int result)
{
    auto found =
        std::find_if(m_pending.begin(), m_pending.end(),
                     [data](const std::unique_ptr<CArchiveTask>& task) { return task.get() == data; });
    // A dropped task: whoever dropped it owns it and is waiting for it.
    if (found == m_pending.end())
        return;
    std::unique_ptr<CArchiveTask> task(std::move(*found));
    m_pending.erase(found);
    CArchiveFolder* node = task->GetFolder();
    node->SetFlag(kArchiveFolderLoading, false);
    if (node->GetKind() == kArchiveFolderVirtual) {
        if (m_space == nullptr)
            return;
        const CFoundArchives& archives = task->GetFoundArchives();
        for (const std::unique_ptr<CFolderArchive>& archive : archives) {
            if (archive != nullptr)
                m_space->AddArchive(archive->GetIdentity());
        }
        if (!m_space->IsRootExpandedAfterScan()) {
            m_space->SetRootExpandedAfterScan(true);
            if (!archives.empty() && m_rootItem != nullptr)
                Expand(m_rootItem, TVE_EXPAND);
        }
        return;
    }
    if (node->GetKind() != kArchiveFolderArchive)
        return;
    node->SetLoadResult(result);
    if (task->GetRevealPath().GetSize() == 0 || m_window == nullptr)
        return;
    std::unique_ptr<CRevealRequest> request(new (std::nothrow) CRevealRequest);
    if (request == nullptr)
        return;
    request->archivePath = node->GetIdentity();
    request->names = task->GetRevealPath();
    request->expand = task->GetExpand();
    request->select = task->GetSelect();
    request->generation = m_revealGeneration;
    if (PostMessageW(m_window, kRevealPathMessage, 0, reinterpret_cast<LPARAM>(request.get())))
        request.release();
}

void CArchiveTreeCtrl::CancelAllTasks()
{
    DropTasks([](const CArchiveTask&) { return true; });
}

void CArchiveTreeCtrl::CancelRevealTasks()
{
    ++m_revealGeneration;
    DropTasks([](const CArchiveTask& task) { return task.GetRevealPath().GetSize() > 0; });
}

template <class Choose> void CArchiveTreeCtrl::DropTasks(Choose&& choose)
{
    std::vector<std::unique_ptr<CArchiveTask>> dropped;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (choose(**it)) {
            dropped.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    if (dropped.empty())
        return;
    std::vector<int> ids;
    for (const std::unique_ptr<CArchiveTask>& task : dropped) {
        task->Cancel();
        ids.push_back(task->GetTaskId());
        if (m_taskService != nullptr)
            m_taskService->CancelTask(task->GetTaskId(), false);
    }
    WaitForWorkers(ids);
    for (const std::unique_ptr<CArchiveTask>& task : dropped) {
        // The worker is done: this only forgets the record, so its
        // completion is never reported.
        if (m_taskService != nullptr)
            m_taskService->CancelTask(task->GetTaskId(), true);
        CArchiveFolder* node = task->GetFolder();
        node->SetFlag(kArchiveFolderLoading, false);
        if (node->GetKind() == kArchiveFolderArchive) {
            // Whatever a dropped load attached goes: the next load starts
            // afresh.
            if (node->GetChildCount() > 0)
                node->Clear();
            ResetDroppedItem(node);
        }
    }
}

void CArchiveTreeCtrl::WaitForWorkers(const std::vector<int>& ids)
{
    // The worker may be inside a password question owned by this window,
    // and the question talks to this thread: blocking here would hang both.
    // So the wait pumps, and everything that would start work or change the
    // tree meanwhile is refused (m_waitDepth).
    ++m_waitDepth;
    bool quit = false;
    int quitCode = 0;
    for (;;) {
        if (m_taskService == nullptr)
            break;
        std::vector<HANDLE> events;
        for (int id : ids) {
            HANDLE event = m_taskService->GetTaskEvent(id);
            if (event != nullptr && WaitForSingleObject(event, 0) == WAIT_TIMEOUT &&
                events.size() < MAXIMUM_WAIT_OBJECTS - 1)
                events.push_back(event);
        }
        if (events.empty())
            break;
        const DWORD wake = quit ? QS_SENDMESSAGE : QS_ALLINPUT;
        const DWORD signalled = MsgWaitForMultipleObjectsEx(static_cast<DWORD>(events.size()), events.data(),
                                                            INFINITE, wake, MWMO_INPUTAVAILABLE);
        if (signalled == WAIT_FAILED)
            break;
        if (signalled != WAIT_OBJECT_0 + events.size())
            continue;
        MSG message;
        // After a quit request only the messages other threads send are
        // answered; the quit goes back to the queue once the wait is over.
        while (PeekMessageW(&message, nullptr, 0, 0, quit ? (PM_REMOVE | PM_QS_SENDMESSAGE) : PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                quitCode = static_cast<int>(message.wParam);
                break;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    --m_waitDepth;
    if (quit)
        PostQuitMessage(quitCode);
}

void CArchiveTreeCtrl::ResetDroppedItem(CArchiveFolder* node)
{
    if (m_window == nullptr || m_rootItem == nullptr)
        return;
    HTREEITEM item = FindNodeItem(m_rootItem, node);
    if (item == nullptr)
        return;
    DeleteChildItems(item);
    CloseForReload(item);
}

void CArchiveTreeCtrl::CloseForReload(HTREEITEM item)
{
    // Closed and never opened, so the next expansion loads it again. The
    // control keeps the opened-once state of a closed item, so it is
    // cleared by hand.
    if (IsExpanded(item))
        Expand(item, TVE_COLLAPSE);
    SetItemState(item, 0, TVIS_EXPANDEDONCE);
    SetItemChildren(item, 1);
}

// --- The model's notifications ---------------------------------------------

void CArchiveTreeCtrl::OnFolderAdded(void* data, int, CArchiveFolder* child)
{
    auto item = static_cast<HTREEITEM>(data);
    if (m_window == nullptr || item == nullptr)
        return;
    const bool hadChildren = ItemHasChildren(item) != 0;
    if (InsertFolderItem(item, child) != nullptr && !hadChildren)
        SetItemChildren(item, 1);
}

void CArchiveTreeCtrl::OnFolderRemoved(void* data, int)
{
    auto item = static_cast<HTREEITEM>(data);
    if (m_window == nullptr || item == nullptr)
        return;
    HTREEITEM parent = GetParentItem(item);
    {
        const CBusyScope busy(m_owner);
        DeleteItem(item);
    }
    if (parent != nullptr && GetChildItem(parent) == nullptr)
        SetItemChildren(parent, 0);
}

void CArchiveTreeCtrl::OnFolderChanged(void* data, int)
{
    auto item = static_cast<HTREEITEM>(data);
    CArchiveFolder* node = GetItemNode(item);
    if (node == nullptr)
        return;
    const CString& name = node->GetName();
    CString text = name.GetLength() > kMaxItemText ? name.Mid(0, kMaxItemText) : name;
    SetItemText(item, text);
    const int image = ImageOfKind(node->GetKind());
    SetItemImage(item, image, image);
}

void CArchiveTreeCtrl::OnLoadResult(void* data, int, int status)
{
    auto item = static_cast<HTREEITEM>(data);
    if (m_window == nullptr || item == nullptr)
        return;
    DeleteChildItems(item);
    CArchiveFolder* node = GetItemNode(item);
    if (status == kResultCancelled) {
        // Stopped, not failed: the item stays closed and can load again.
        CloseForReload(item);
        return;
    }
    if (status < 0 || node == nullptr || !InsertChildItems(item, node)) {
        SetItemChildren(item, 0);
    } else if (item != m_rootItem) {
        SortChildren(item);
    }
    SetItemState(item, TVIS_EXPANDEDONCE, TVIS_EXPANDEDONCE);
}

void CArchiveTreeCtrl::OnFolderClearing(void* data, int)
{
    auto item = static_cast<HTREEITEM>(data);
    CArchiveFolder* node = GetItemNode(item);
    if (node == nullptr || !IsObservedKind(node->GetKind()))
        return;
    // The root's children are about to go: no task may still read them.
    if (node->GetKind() == kArchiveFolderVirtual)
        CancelAllTasks();
    if (GetItemNode(item) != node)
        return;
    DeleteChildItems(item);
    SetItemChildren(item, 1);
}

// --- Reveal ----------------------------------------------------------------

void CArchiveTreeCtrl::RevealUri(const CString& uri, bool select)
{
    if (m_window == nullptr || m_rootItem == nullptr || m_space == nullptr || m_waitDepth != 0)
        return;
    CString archivePath;
    CString innerPath;
    if (ParseArchiveLocation(uri, &archivePath, &innerPath, false) != 1)
        return;
    CancelRevealTasks();
    if (m_rootItem == nullptr)
        return;
    m_space->AddRecent(archivePath);
    m_space->AddArchive(archivePath);
    CStringArray names;
    SplitInnerPath(innerPath, names);
    HTREEITEM archiveItem = FindChildItem(m_rootItem, archivePath);
    if (archiveItem == nullptr)
        return;
    CArchiveFolder* archive = GetItemNode(archiveItem);
    if (names.GetSize() > 0 && ItemHasChildren(archiveItem) != 0 && !IsExpanded(archiveItem)) {
        if (archive->IsFlagSet(kArchiveFolderLoading))
            return;
        if (!IsExpandedOnce(archiveItem) && archive->GetChildCount() == 0 &&
            StartLoadTask(archive, archiveItem, &names, true, select))
            return;
        Expand(archiveItem, TVE_EXPAND);
    }
    HTREEITEM target = FindPathItem(archiveItem, names, true);
    if (select)
        SelectItem(target);
}

HTREEITEM CArchiveTreeCtrl::FindPathItem(HTREEITEM start, const CStringArray& names, bool expand)
{
    HTREEITEM current = start;
    for (int i = 0; i < names.GetSize(); ++i) {
        HTREEITEM next = FindChildItem(current, names[i]);
        if (next == nullptr)
            break;
        current = next;
        if (expand && i + 1 < names.GetSize() && ItemHasChildren(current) != 0 && !IsExpanded(current))
            Expand(current, TVE_EXPAND);
    }
    return current;
}

void CArchiveTreeCtrl::OnRevealPathMessage(LPARAM lParam)
{
    std::unique_ptr<CRevealRequest> request(reinterpret_cast<CRevealRequest*>(lParam));
    if (request == nullptr || request->generation != m_revealGeneration || m_rootItem == nullptr ||
        m_waitDepth != 0)
        return;
    HTREEITEM item = FindChildItem(m_rootItem, request->archivePath);
    if (item == nullptr)
        return;
    if (request->expand)
        Expand(item, TVE_EXPAND);
    HTREEITEM target = FindPathItem(item, request->names, request->expand);
    if (request->select)
        SelectItem(target);
}

} // namespace archive
