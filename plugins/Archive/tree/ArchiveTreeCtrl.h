#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"
#include "plugins/Archive/model/ArchiveFolderObserver.h"
#include "window/controls/TreeCtrl.h"
#include "window/core/TaskService.h"
#include "window/images/ImageList.h"

#include <memory>
#include <vector>

namespace archive {

class CArchiveExplorerSpace;
class CArchiveFolder;
class CArchiveServiceContext;
class CArchiveTask;
class CArchiveTreeWindow;

// The archive model in a "SysTreeView32": the root, the archives below it and
// the folders inside each archive. Expanding the root adds the recent archives
// and scans the search folders; expanding an archive lists it. Both run as
// archive tasks on the tree's own task service (one queue, two threads), and
// their completions come back here on the window thread. The tree observes
// the root and every archive node it shows and follows their changes.
//
// Threading: created, used and destroyed on its window's thread; only Execute
// and Cancel run elsewhere (Execute on a worker, Cancel on any thread). A
// worker of a load may ask a password question owned by this window, and such
// a question talks to the window thread. So every wait for a worker here
// pumps the thread's messages instead of blocking it, and while such a wait
// runs every operation that would change the tree or start work is refused
// (it would run nested inside the wait).
//
// Ownership: embedded in its CArchiveTreeWindow, which must let the control's
// WM_NOTIFY reach CWindow::OnNotify (reflected TVN_ITEMEXPANDING,
// TVN_ITEMEXPANDED, TVN_DELETEITEM, TVN_BEGINLABELEDIT, NM_RCLICK). The
// space, its model and the service come from the window's object manager and
// outlive the tree. The tree owns its pending tasks.
class CArchiveTreeCtrl : public CTreeCtrl, public CTaskExecuter, public CArchiveFolderObserver
{
public:
    static constexpr UINT kControlId = 100;
    // A finished load's reveal, posted to the tree itself; lParam owns a
    // request.
    static constexpr UINT kRevealPathMessage = WM_APP + 101;
    // The styles added when the control is made: has-buttons, has-lines,
    // show-selection-always, track-select and single-expand.
    static constexpr DWORD kAddedStyles =
        TVS_HASBUTTONS | TVS_HASLINES | TVS_SHOWSELALWAYS | TVS_TRACKSELECT | TVS_SINGLEEXPAND;
    static_assert(kAddedStyles == 0x623);

    // Item images.
    enum : int
    {
        kImageRoot = 0,
        kImageArchive = 1,
        kImageFolder = 2,
    };

    explicit CArchiveTreeCtrl(CArchiveTreeWindow& owner);
    ~CArchiveTreeCtrl() override;

    // A visible child of parent filling rect, with label editing (every edit
    // is refused).
    bool Create(const RECT& rect, CWindow* parent, UINT id = kControlId);

    // Drops every item and task, inserts the root item and expands it.
    void Populate();

    // Shows the location uri: selects the archive's item and walks down to
    // the folder inside it, listing the archive first when needed (the walk
    // then ends when the listing does). With select, the item reached is
    // selected without the host being told.
    void RevealUri(const CString& uri, bool select);
    // The location of the selected item; false when nothing with a node is
    // selected.
    bool GetSelectedUri(CString& uri) const;
    bool HasSelection() const;
    // Reloads the selected item (the root or an archive); 1 when it began.
    int RefreshSelection();
    // Background the colour's low 24 bits, text its contrast colour. 1.
    int SetColors(COLORREF color);
    // Option 0 of the pane: 1 drops the hot tracking of items, 0 brings it
    // back. 1.
    int SetOption(int value);
    int GetOption() const { return m_trackSelectOption; }

    // Messages of the host's loop addressed to the control (Tab excepted):
    // the host's accelerators first, else translated and dispatched here.
    bool PreTranslateMessage(MSG* message) override;

    // The pane never cuts, copies, pastes, deletes or renames: every one of
    // these answers 0 and changes nothing.
    int CanCut() const { return 0; }
    int Cut() { return 0; }
    int CanCopy() const { return 0; }
    int Copy() { return 0; }
    int CanPaste() const { return 0; }
    int Paste() { return 0; }
    int CanDelete() const { return 0; }
    int Delete() { return 0; }
    int CanRename() const { return 0; }
    int Rename() { return 0; }

    // Selects item (unless it is selected already) and scrolls it to the top,
    // without the host being told. Hides CTreeCtrl::SelectItem.
    BOOL SelectItem(HTREEITEM item);
    // Reloads an item of the root or of an archive that is not loading: its
    // node is cleared and loaded again. 1 when the reload began.
    int RefreshItem(HTREEITEM item);
    // Orders item's children by their nodes' display names, ignoring case.
    // Hides CTreeCtrl::SortChildren.
    BOOL SortChildren(HTREEITEM item);

    // The context menu's commands for item: whether one is enabled, and
    // running one (nothing when it is not enabled).
    bool IsCommandEnabled(UINT command, HTREEITEM item) const;
    void ExecuteCommand(UINT command, HTREEITEM item);
    // Shows the context menu of item at a screen point and runs the command
    // chosen.
    void ShowContextMenu(HTREEITEM item, POINT screen);

    // The node an item carries; null for the loading placeholder or no item.
    CArchiveFolder* GetItemNode(HTREEITEM item) const;
    HTREEITEM GetRootTreeItem() const { return m_rootItem; }
    // The child item of parent whose node is named name exactly.
    HTREEITEM FindChildItem(HTREEITEM parent, const CString& name) const;
    // The item of a node among parent's children.
    HTREEITEM FindNodeItem(HTREEITEM parent, const CArchiveFolder* node) const;
    bool HasPendingTasks() const { return !m_pending.empty(); }
    // Inside a wait for cancelled workers.
    bool IsWaitingForTasks() const { return m_waitDepth != 0; }

    // Cancels every pending task and waits for them, pumping messages; their
    // completions are never handled.
    void CancelAllTasks();
    // The same for the tasks that carry a reveal path.
    void CancelRevealTasks();

    // CTreeCtrl
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // CTaskExecuter
    void OnTaskStarted(void*) override {}
    int Execute(void* data, int id) override;
    void Cancel(void* data) override;
    void OnTaskCompleted(void* data, int index, int result) override;

    // CArchiveFolderObserver: data is the node's item.
    void OnFolderAdded(void* data, int flags, CArchiveFolder* child) override;
    void OnFolderRemoved(void* data, int flags) override;
    void OnFolderChanged(void* data, int flags) override;
    void OnLoadResult(void* data, int flags, int status) override;
    void OnFolderClearing(void* data, int flags) override;

private:
    class CRevealRequest;

    LRESULT OnCreate(LPARAM lParam);
    void OnDestroy();
    LRESULT OnItemExpanding(const NMTREEVIEWW& info);
    void OnRightClick();
    void OnRevealPathMessage(LPARAM lParam);
    void DropPostedReveals();

    CArchiveExplorerSpace* GetSpace() const { return m_space; }
    CArchiveServiceContext* GetService() const;

    HTREEITEM InsertFolderItem(HTREEITEM parent, CArchiveFolder* node);
    // Items for the node's children that have none yet; false when it has
    // none at all.
    bool InsertChildItems(HTREEITEM item, CArchiveFolder* node);
    void DeleteChildItems(HTREEITEM item);
    void ExpandFolder(CArchiveFolder* node, HTREEITEM item);
    // 0 without a node or when the task cannot be queued; 1 when it was
    // queued or the node is loading already.
    int StartLoadTask(CArchiveFolder* node, HTREEITEM item, const CStringArray* revealPath, bool expand,
                      bool select);
    // Walks the child items below start along names; the item of the last
    // name, or the deepest one matched.
    HTREEITEM FindPathItem(HTREEITEM start, const CStringArray& names, bool expand);
    bool IsExpanded(HTREEITEM item) const;
    bool IsExpandedOnce(HTREEITEM item) const;
    // Takes the tasks chosen out of the pending ones, cancels them, waits for
    // their workers (pumping) and destroys them; their nodes can load again.
    template <class Choose> void DropTasks(Choose&& choose);
    void WaitForWorkers(const std::vector<int>& ids);
    // A dropped load of an archive leaves its item closed and loadable.
    void ResetDroppedItem(CArchiveFolder* node);
    void CloseForReload(HTREEITEM item);
    void UnregisterAllItems(HTREEITEM parent);

    CArchiveTreeWindow& m_owner;
    CImageList m_imageList;
    HTREEITEM m_rootItem = nullptr;
    CArchiveFolder* m_root = nullptr;
    CArchiveExplorerSpace* m_space = nullptr;
    HTREEITEM m_contextItem = nullptr;
    std::unique_ptr<CTaskService> m_taskService;
    std::vector<std::unique_ptr<CArchiveTask>> m_pending;
    int m_trackSelectOption = 0;
    // Nesting of the pumped waits for workers.
    int m_waitDepth = 0;
    // Counts the reveals cancelled: a reveal posted before is stale.
    unsigned m_revealGeneration = 0;
};

} // namespace archive
