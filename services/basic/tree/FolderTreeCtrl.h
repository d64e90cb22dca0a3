#pragma once

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "base/crypto/CryptoPasswordHandler.h"
#include "base/shell/IdList.h"
#include "base/text/String.h"
#include "window/controls/TreeCtrl.h"
#include "window/core/TaskService.h"
#include "window/images/CachedSystemImageList.h"

#include <shlobj.h>

#include <atomic>
#include <memory>
#include <vector>

class CDropTarget;
class CDropTargetHandler;
class CServiceBasic;

// The shell's change notification, posted to the tree's host window, which
// hands it to OnShellChange: wParam points at two absolute id lists, lParam
// is the event.
inline constexpr UINT kFolderTreeShellChangeMessage = WM_APP + 100;
// An enumeration's result, posted by the tree to itself.
inline constexpr UINT kFolderTreeEnumeratedMessage = WM_APP + 101;

// One tree item's shell data, owned through the item's lParam and freed when
// the item is deleted (TVN_DELETEITEM, reflected by the host window).
class CFolderTreeItem
{
public:
    // What the item shows: the clear name of an encrypted folder, else the
    // display name.
    const CString& GetShownText() const { return m_decodedName.IsEmpty() ? m_displayName : m_decodedName; }

    // The folder that holds the item (one reference).
    CComPtr<IShellFolder> m_parentFolder;
    // Bound to the item on first need.
    CComPtr<IShellFolder> m_folder;
    // One item, relative to the parent folder.
    CIdList m_relativeIdList;
    // From the Desktop.
    CIdList m_absoluteIdList;
    BYTE m_isFolder = 0;
    CString m_displayName;
    // The parsing name; a "shell:///" address for items outside the file
    // system.
    CString m_path;
    CString m_decodedName;
    // The shell was asked for the item's own icons in this round of the
    // tree's enumerations; a cancelled round asks again.
    bool m_iconAsked = false;
    unsigned m_iconRound = 0;
};

// One child a worker found.
struct SFolderEnumChild
{
    CIdList relativeIdList;
    CIdList absoluteIdList;
    CString path;
    CString displayName;
    SFGAOF attributes = 0;
};

// What a worker makes of one folder; owned by its task until the tree takes
// it.
class CFolderEnumResult
{
public:
    CComPtr<IShellFolder> m_parentFolder;
    CComPtr<IShellFolder> m_folder;
    CIdList m_relativeIdList;
    CIdList m_absoluteIdList;
    std::vector<SFolderEnumChild> m_children;
};

// One asynchronous enumeration, and afterwards the message that carries its
// result to the tree.
class CFolderEnumTask
{
public:
    std::unique_ptr<CFolderEnumResult> m_result;
    HTREEITEM m_item = nullptr;
    // The part of the target id list still to walk below the item; may be
    // null.
    CIdList m_targetRest;
    int m_expand = 0;
    int m_select = 0;
    // Set by the owner thread, read by the worker before each child.
    std::atomic<int> m_cancelled{0};
    // The tree's cancellation round the task belongs to: a result posted
    // before a later cancellation is dropped, since its item may be gone.
    unsigned m_generation = 0;
    // An icon lookup instead of an enumeration: the item's id list is the
    // result's absolute list (no item: the plain folder icon), and the worker
    // fills the system indexes and icons, closed and open.
    bool m_iconLookup = false;
    int m_systemIndex[2] = {-1, -1};
    CIcon m_icons[2];
};

// The shell namespace from the Desktop down, folders only, in a
// "SysTreeView32". A user's expansion enumerates synchronously (wait
// cursor); a path selected by program is walked asynchronously on the tree's
// own task service of one thread, so a deep or slow folder never blocks the
// window.
//
// Threading: created, used and destroyed on its window's thread. Only
// Execute and the thread initializer run on the task thread, which binds and
// enumerates shell folders and builds plain records; every tree change
// happens on the window thread. Every user expansion, path selection, reload
// and folder removal first cancels the enumerations and waits for them, so a
// result never lands on a stale item.
//
// The host window (the parent) must let the control's WM_NOTIFY reach
// CWindow::OnNotify, which reflects TVN_ITEMEXPANDING, TVN_ITEMEXPANDED,
// TVN_GETDISPINFO (icons) and TVN_DELETEITEM here, and hand kFolderTreeShellChangeMessage to OnShellChange.
// The host answers the password questions of encrypted folder names (SetPasswordHandler) and may handle drops
// (SetDropTargetHandler).
class CFolderTreeCtrl : public CTreeCtrl,
                        public CTaskExecuter,
                        public CTaskThreadInitializer,
                        public CCryptoPasswordHandler
{
public:
    // RefreshItem flags.
    enum : UINT
    {
        kRefreshNames = 0x1,
        kRefreshIcons = 0x2,
        kRefreshButton = 0x40,
        kRefreshAll = kRefreshNames | kRefreshIcons | kRefreshButton,
    };
    // The shell events the tree registers for.
    static constexpr LONG kShellEvents = SHCNE_MKDIR | SHCNE_RMDIR | SHCNE_MEDIAINSERTED |
                                         SHCNE_MEDIAREMOVED | SHCNE_DRIVEREMOVED | SHCNE_DRIVEADD |
                                         SHCNE_SERVERDISCONNECT | SHCNE_RENAMEFOLDER;
    static constexpr UINT kControlId = 100;

    CFolderTreeCtrl();
    ~CFolderTreeCtrl() override;

    // Creates the control as a visible child filling rect.
    bool Create(const RECT& rect, CWindow* parent, UINT id = kControlId);

    // Before Populate. Not owned; null: names stay as the shell gives them.
    void SetService(CServiceBasic* service) { m_service = service; }
    CServiceBasic* GetService() const { return m_service; }
    // The host's answers to the password questions (not owned; null: none).
    void SetPasswordHandler(CCryptoPasswordHandler* handler) { m_passwordHandler = handler; }
    // Registers a drop target calling handler for the control's window, at
    // once when the window exists, else at creation; null revokes it.
    bool SetDropTargetHandler(CDropTargetHandler* handler);

    // Builds the whole tree; also the refresh of the root.
    void Populate();
    // Expands down to the path and selects it (with select). False when the
    // path makes no id list, nothing matched, or an enumeration is pending:
    // its completion then finishes the walk and the selection.
    bool SelectPath(const wchar_t* path, bool select);
    // Drops and re-enumerates an item's children.
    bool ReloadItem(HTREEITEM item);
    void RefreshIcons();
    bool RefreshItem(HTREEITEM item, UINT flags);
    bool GetItemPath(HTREEITEM item, CString& path) const;
    // The item's absolute id list, not a copy.
    bool GetItemIdList(HTREEITEM item, LPCITEMIDLIST& list) const;
    // Cancels every task, waits for them and deletes the pending records.
    void CancelEnumerations();
    void SetSingleExpand(int singleExpand);
    // 1 removes the client edge, 0 adds it.
    void SetClientEdge(int noEdge);

    // The host window's message kFolderTreeShellChangeMessage.
    void OnShellChange(WPARAM wParam, LPARAM lParam);
    // The record of an item; null for none.
    CFolderTreeItem* GetItemRecord(HTREEITEM item) const;
    HTREEITEM GetMyComputerItem() const { return m_myComputerItem; }
    HTREEITEM GetRootTreeItem() const { return m_rootItem; }
    IShellFolder* GetDesktopFolder() const { return m_desktop.folder.Get(); }
    // Set while an item is deleted by a change notification, so the host can
    // defer its selection report until the deletion is over.
    bool IsDeleting() const { return m_deleting != 0; }
    // Set while the tree selects an item by program (also when an
    // asynchronous walk ends), so the host reports no user selection.
    bool IsSelectingByProgram() const { return m_selectingByProgram != 0; }
    // Tasks queued or running, and results posted but not yet taken.
    bool HasPendingEnumerations() const { return !m_pendingTasks.empty() || m_postedResults > 0; }
    // The id list of a path the way SelectPath makes it: under the Desktop,
    // Documents' parent or Documents when the path lies in one of them.
    bool MakePathIdList(const wchar_t* path, CIdList& list) const;
    // The single-expand option.
    int GetSingleExpand() const { return m_singleExpand; }

    // CTreeCtrl
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // CTaskExecuter
    void OnTaskStarted(void*) override {}
    int Execute(void* data, int id) override;
    void Cancel(void* data) override;
    void OnTaskCompleted(void* data, int index, int result) override;

    // CTaskThreadInitializer
    void OnThreadStart() override;
    void OnThreadEnd() override;

    // CCryptoPasswordHandler, answered by the host's handler.
    bool GetKnownPassword(const wchar_t* keyText, CString& password) override;
    bool AskPassword(const wchar_t* keyText, CString& password) override;

protected:
    // Where the namespace comes from; tests put a scripted namespace here.
    // The Desktop folder (one reference for the caller).
    virtual HRESULT GetShellDesktop(IShellFolder** folder);
    // A special folder's absolute id list (CSIDL_DRIVES, CSIDL_PERSONAL).
    virtual LPITEMIDLIST GetSpecialFolderIdList(int csidl);
    // The own image list index of an item's small icon, open or not.
    virtual int AddItemIcon(LPCITEMIDLIST absolute, bool open);
    // The shell's system index and small icon of an item, open or not; on
    // the task thread. False when the shell has none.
    virtual bool LookUpItemIcon(LPCITEMIDLIST absolute, bool open, int& systemIndex, HICON& icon);
    // The same for the plain folder icon, which every folder without an icon
    // of its own shows.
    virtual bool LookUpPlainFolderIcon(bool open, int& systemIndex, HICON& icon);
    // The change-notification registration id; 0 when none.
    virtual ULONG RegisterShellNotify(HWND host, LPCITEMIDLIST root);
    virtual void DeregisterShellNotify(ULONG registration);

private:
    struct SRoot
    {
        CComPtr<IShellFolder> folder;
        CIdList idList;
        CString path;
        void Clear()
        {
            folder.Reset();
            idList.Reset();
            path.Assign(L"");
        }
    };
    class CNameCache;

    LRESULT OnCreate(LPARAM lParam);
    void OnDestroy();
    LRESULT OnItemExpanding(const NMTREEVIEWW& info);
    void OnEnumerated(CFolderEnumTask* message);

    void ClearRoots();
    bool EnsureItemFolder(CFolderTreeItem* record);
    bool EnumerateChildren(HTREEITEM parent, CFolderTreeItem* record);
    bool StartChildEnumeration(HTREEITEM item, LPCITEMIDLIST targetRest, bool expand, bool select);
    HTREEITEM InsertFolderItem(HTREEITEM parent, std::unique_ptr<CFolderTreeItem> record, SFGAOF attributes,
                               HTREEITEM after);
    bool FillRecord(CFolderTreeItem& record, IShellFolder* parentFolder, LPCITEMIDLIST parentAbsolute,
                    LPCITEMIDLIST relative, CNameCache* cache);
    void DecodeName(CFolderTreeItem& record, CNameCache* cache);
    void SetItemIcons(HTREEITEM item, CFolderTreeItem& record);
    // Asks the task thread for the item's own icons, or with no item for the
    // plain folder icon; false without the thread.
    bool StartIconLookup(HTREEITEM item, CFolderTreeItem* record);
    void OnIconsLookedUp(CFolderEnumTask& task);
    // A task with an empty result; null without memory.
    static std::unique_ptr<CFolderEnumTask> MakeTask();
    // Hands the task to the task thread, keeping it among the pending ones;
    // false when it could not be queued.
    bool QueueTask(std::unique_ptr<CFolderEnumTask> task);
    // The own image list index of the plain folder icon, open or not; -1
    // while the task thread has not found it yet (it is asked for then).
    int PlainFolderIcon(bool open);
    void OnGetDisplayInfo(NMTVDISPINFOW& info);
    // Whether the item shows the plain folder icon instead of asking the
    // shell for its own.
    bool ShowsPlainFolderIcon(HTREEITEM item, const CFolderTreeItem& record) const;
    void SortItemChildren(HTREEITEM parent);
    static int CALLBACK CompareItems(LPARAM first, LPARAM second, LPARAM tree);
    // Walks the children from start along list; the deepest item reached.
    // exact: the whole list matched. pending: an enumeration was started.
    HTREEITEM WalkToIdList(HTREEITEM start, LPCITEMIDLIST list, bool expand, bool select, bool* exact,
                           bool* pending);
    HTREEITEM FindItemByIdList(LPCITEMIDLIST absolute);
    void SelectByProgram(HTREEITEM item);
    bool IsExpandedOnce(HTREEITEM item) const;
    void DeleteChildren(HTREEITEM item);
    void OnFolderCreated(LPCITEMIDLIST absolute, bool selectNew);
    void OnFolderRemoved(LPCITEMIDLIST absolute, bool* wasSelected);
    void OnFolderRenamed(LPCITEMIDLIST oldList, LPCITEMIDLIST newList);
    void DropPostedResults();
    HMODULE Shell32();

    HTREEITEM m_myComputerItem = nullptr;
    CCachedSystemImageList m_imageList;
    HTREEITEM m_rootItem = nullptr;
    SRoot m_desktop;
    SRoot m_documentsParent;
    SRoot m_documents;
    CString m_myComputerPath;
    CLibraryHandle m_shell32;
    ULONG m_notifyRegistration = 0;
    CCryptoPasswordHandler* m_passwordHandler = nullptr;
    CDropTargetHandler* m_dropHandler = nullptr;
    CComPtr<CDropTarget> m_dropTarget;
    std::unique_ptr<CTaskService> m_taskService;
    std::vector<std::unique_ptr<CFolderEnumTask>> m_pendingTasks;
    unsigned m_generation = 0;
    int m_plainIcons[2] = {-1, -1};
    bool m_plainIconsAsked = false;
    unsigned m_plainIconsRound = 0;
    bool m_destroying = false;
    int m_postedResults = 0;
    int m_clientEdge = 0;
    int m_singleExpand = 1;
    int m_deleting = 0;
    int m_selectingByProgram = 0;
    CServiceBasic* m_service = nullptr;
};
