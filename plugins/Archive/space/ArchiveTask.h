#pragma once

#include "base/core/Platform.h"

#include "base/text/StringArray.h"
#include "plugins/Archive/model/FolderArchive.h"

#include <commctrl.h>

#include <atomic>
#include <memory>
#include <vector>

namespace archive {

class CArchiveFolder;

// Archives a scan of the search folders found, in the order found. They are
// never attached to the model; the tree pane adds fresh nodes for their paths.
using CFoundArchives = std::vector<std::unique_ptr<CFolderArchive>>;

// One unit of work of the tree pane's task service: loading an archive node's
// folders, or scanning the search folders for the root.
//
// Threads: the tree pane creates, queues and destroys the task on the window
// thread and calls Cancel there; the worker reads the folder, the owner window
// and the cancel flag and fills the found archives while the task runs. The
// cancel flag is atomic, so the worker may test it at every entry without a
// lock while the window thread sets it.
class CArchiveTask
{
public:
    // folder: the node to load (not owned); owner: the window that owns the
    // password questions the work raises.
    CArchiveTask(CArchiveFolder* folder, HWND owner) noexcept : m_folder(folder), m_owner(owner) {}
    virtual ~CArchiveTask();

    CArchiveTask(const CArchiveTask&) = delete;
    CArchiveTask& operator=(const CArchiveTask&) = delete;

    // Asks the work to stop at its next entry; answers 0. Any thread.
    int Cancel() noexcept;
    // Whether Cancel was called. Any thread. Virtual so that a test can stop
    // a scan or a load at a chosen entry.
    virtual bool IsCancelled() const noexcept { return m_cancel.load(std::memory_order_acquire) != 0; }

    int GetTaskId() const noexcept { return m_taskId; }
    void SetTaskId(int id) noexcept { m_taskId = id; }
    CArchiveFolder* GetFolder() const noexcept { return m_folder; }
    HWND GetOwnerWindow() const noexcept { return m_owner; }

    // Filled by a scan of the root on the worker; read on the window thread
    // once the task has completed.
    CFoundArchives& GetFoundArchives() noexcept { return m_found; }
    const CFoundArchives& GetFoundArchives() const noexcept { return m_found; }

    // The folder names to open below item once the load has finished (empty
    // for an ordinary load), and whether to expand the items on the way and
    // select the last one. False when memory ran out.
    bool SetReveal(const CStringArray& path, HTREEITEM item, bool expand, bool select);
    const CStringArray& GetRevealPath() const noexcept { return m_revealPath; }
    HTREEITEM GetTreeItem() const noexcept { return m_item; }
    bool GetExpand() const noexcept { return m_expand; }
    bool GetSelect() const noexcept { return m_select; }

private:
    int m_taskId = 0;
    std::atomic<int> m_cancel{0};
    CArchiveFolder* m_folder;
    CFoundArchives m_found;
    HWND m_owner;
    CStringArray m_revealPath;
    HTREEITEM m_item = nullptr;
    bool m_expand = true;
    bool m_select = true;
};

} // namespace archive
