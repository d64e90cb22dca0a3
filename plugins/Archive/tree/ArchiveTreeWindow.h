#pragma once

#include "base/core/Platform.h"

#include "plugins/Archive/tree/ArchiveTreeCtrl.h"
#include "window/core/Window.h"

namespace archive {

class CArchiveObjectMgr;
class CArchiveTreeObserver;

// The container window the archive pane places in the host's pane: it holds
// the archive tree over its whole client area, turns the tree's selection
// and focus into calls of its observer, and keeps the selections the tree
// makes itself (a reveal) from reaching the host.
//
// Threading: window thread only. Ownership: embedded by the pane's session,
// which sets the observer and the object manager (neither owned; both
// outlive the window) before Create, and destroys the window before it goes.
class CArchiveTreeWindow : public CWindow
{
public:
    CArchiveTreeWindow() : m_tree(*this) {}
    ~CArchiveTreeWindow() override;

    // Set before Create.
    void SetObserver(CArchiveTreeObserver* observer) { m_observer = observer; }
    void SetObjectManager(CArchiveObjectMgr* objects) { m_objects = objects; }
    CArchiveTreeObserver* GetObserver() const { return m_observer; }
    CArchiveObjectMgr* GetObjectManager() const { return m_objects; }

    // A visible child of parent without a title; the tree fills itself at
    // once. A tree that cannot be made does not fail the window.
    bool Create(HWND parent, const RECT& rect, UINT id);
    // Destroys the window; answers 1.
    int Destroy();

    CArchiveTreeCtrl& GetTreeCtrl() { return m_tree; }
    const CArchiveTreeCtrl& GetTreeCtrl() const { return m_tree; }

    // Tells the observer to open uri; 0 without an observer.
    int OpenLocation(const wchar_t* uri);

    // Set while the tree changes the selection by itself: the selection
    // notifications then reach nobody. Counted, so nested changes nest.
    void BeginBusy() { ++m_busy; }
    void EndBusy() { --m_busy; }
    bool IsBusy() const { return m_busy != 0; }

    // CWindow
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnCreate();
    bool OnTreeNotify(NMHDR* header, LRESULT* result);
    // False refuses the change.
    bool OnSelectionChanging(HTREEITEM item);
    void OnSelectionChanged(HTREEITEM item);

    CArchiveTreeCtrl m_tree;
    CArchiveTreeObserver* m_observer = nullptr;
    CArchiveObjectMgr* m_objects = nullptr;
    int m_busy = 0;
};

} // namespace archive
