#pragma once

#include "base/core/Platform.h"

#include "base/crypto/CryptoPasswordHandler.h"
#include "base/text/String.h"
#include "services/basic/tree/FolderTreeCtrl.h"
#include "services/basic/tree/FolderTreeObserver.h"
#include "window/core/Window.h"
#include "window/dnd/DropTarget.h"

class CShellContextMenu;
class IServiceManager;

// The host window of the folder tree: holds the control, carries the
// commands on its selected folder (copy, cut, paste, delete, rename, the
// shell menu), in-place label editing, the drop target with hover
// expansion, key pre-translation and colours, and reports the user's doings
// to one observer.
//
// Threading: window thread only. Ownership: the window embeds the control
// and is embedded by its owner, which destroys it before it goes; the
// observer is not owned and must outlive the window.
class CFolderTreeWindow : public CWindow, public CDropTargetHandler, public CCryptoPasswordHandler
{
public:
    // A selection report deferred until a deletion in the tree is over.
    static constexpr UINT kDeferredSelectionMessage = WM_APP + 110;
    // Hovering a drag this long over a closed folder opens it.
    static constexpr UINT_PTR kAutoExpandTimer = 100;
    static constexpr UINT kAutoExpandDelay = 500;

    CFolderTreeWindow() : m_tree(m_ownTree) {}
    // Hosts tree instead of the embedded control (a control over a scripted
    // namespace, in tests); tree is not owned and outlives the window.
    explicit CFolderTreeWindow(CFolderTreeCtrl* tree) : m_tree(tree != nullptr ? *tree : m_ownTree) {}
    ~CFolderTreeWindow() override;

    // Set before creation; null: nothing is reported.
    void SetObserver(CFolderTreeObserver* observer) { m_observer = observer; }
    CFolderTreeObserver* GetObserver() const { return m_observer; }
    // A visible child of parent, without caption; creates and populates the
    // tree.
    bool Create(HWND parent, UINT id, const RECT& rect);

    CFolderTreeCtrl& GetTree() { return m_tree; }

    // Commands on the selected item.
    bool HasSelection() const;
    // False for My Computer and without a selection.
    bool GetSelectedPath(CString& path) const;
    bool CanCopy() const { return SelectionHas(SFGAO_CANCOPY); }
    bool CanCut() const { return SelectionHas(SFGAO_CANMOVE); }
    bool CanDelete() const { return SelectionHas(SFGAO_CANDELETE); }
    bool CanRename() const { return SelectionHas(SFGAO_CANRENAME); }
    bool CanPaste() const;
    bool CopySelection() { return InvokeOnSelection(L"copy"); }
    bool CutSelection() { return InvokeOnSelection(L"cut"); }
    bool PasteSelection() { return InvokeOnSelection(L"paste"); }
    bool DeleteSelection() { return InvokeOnSelection(L"delete"); }
    // Starts label editing when the item may be renamed.
    bool RenameSelection();
    // Background the colour without its top byte, text its contrast colour;
    // the host's own background takes it too, even before the tree exists.
    void SetColors(COLORREF color);
    // What the host paints where the tree does not cover it: the colour set,
    // or the system's window colour.
    COLORREF GetBackgroundColor() const;
    // The pane's pre-translation of a message of the thread's loop.
    bool PreTranslateKey(MSG* message);

    // Whether data may be dropped on item; level receives the storage
    // provider's level. Not My Computer, and a storage provider that creates
    // items at its path.
    bool AcceptsDrop(HTREEITEM item, int* level) const;
    HTREEITEM GetDropHoverItem() const { return m_dropHoverItem; }

    // CWindow
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // CDropTargetHandler
    void OnDragOver(POINT point) override;
    void OnDragLeave() override;
    void OnBeforeDrop() override;
    BOOL QueryDropEffect(POINT point, DWORD* suggested, DWORD allowed) override;
    void OnDrop(IDataObject* data, DWORD effect) override;

    // CCryptoPasswordHandler: the Basic service's password provider.
    bool GetKnownPassword(const wchar_t* keyText, CString& password) override;
    bool AskPassword(const wchar_t* keyText, CString& password) override;

protected:
    // The service manager whose storage providers decide drops; the tree's
    // Basic service's by default.
    virtual IServiceManager* GetServiceManager() const;

private:
    LRESULT OnCreate();
    void PaintBackground(HDC dc, const RECT& area) const;
    bool OnTreeNotify(NMHDR* header, LRESULT* result);
    bool OnBeginLabelEdit(const NMTVDISPINFOW& info);
    void OnEndLabelEdit(const NMTVDISPINFOW& info);
    void OnRightClick();
    void OnDeferredSelection();
    void ReportItem(HTREEITEM item);
    bool IsSuppressed() const;
    bool ItemHas(HTREEITEM item, SFGAOF attribute) const;
    bool SelectionHas(SFGAOF attribute) const { return ItemHas(m_tree.GetSelectedItem(), attribute); }
    bool InvokeOnSelection(const wchar_t* verb);
    // Binds menu to the item through the folder that holds it.
    bool InitItemMenu(HTREEITEM item, CShellContextMenu& menu) const;
    void StopAutoExpand();

    CFolderTreeCtrl m_ownTree;
    CFolderTreeCtrl& m_tree;
    CFolderTreeObserver* m_observer = nullptr;
    int m_suppress = 0;
    int m_pending = 0;
    // Between the begin and the end of a label edit.
    HWND m_editWindow = nullptr;
    HTREEITEM m_dropHoverItem = nullptr;
    bool m_autoExpandTimer = false;
    bool m_hasBackground = false;
    COLORREF m_background = 0;
};
