#pragma once

#include "base/core/Platform.h"

#include "plugins/Archive/tree/ArchiveTreeObserver.h"
#include "plugins/Archive/tree/ArchiveTreeWindow.h"
#include "services/model/ExplorerInterfaces.h"

namespace archive {

class COnSiteExplorerArchive;

// The session of the archive pane: places the archive tree inside the host's
// pane, carries the pane's requests to the tree and the tree's wishes (open a
// location, take the focus, translate a key) to the pane's IExplorerSite.
// While the host asks it to show a location (SelectUri), the tree's selection
// changes are answered here and never reach the host, which shows that
// location already.
//
// Threading: main thread only. Ownership: the host creates it through the
// explorer, calls Create, drives it, then calls Destroy and Release; the
// site and the explorer are not owned and outlive it.
class COnSiteExplorerServiceArchive final : public IOnSiteExplorerService, public CArchiveTreeObserver
{
public:
    explicit COnSiteExplorerServiceArchive(COnSiteExplorerArchive* explorer);

    COnSiteExplorerServiceArchive(const COnSiteExplorerServiceArchive&) = delete;
    COnSiteExplorerServiceArchive& operator=(const COnSiteExplorerServiceArchive&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;

    IExplorer* GetExplorer() override;
    // 0 without a site or when the window exists or cannot be made.
    int Create(IExplorerSite* site, int controlId, const RECT* rect) override;
    int Destroy() override;
    HWND GetWindow() override { return m_treeWindow.GetHandle(); }
    int PreTranslateMessage(MSG* message) override;
    int HasSelection() override { return GetTree().HasSelection() ? 1 : 0; }
    // Reloads the selected item.
    int OpenSelection() override { return GetTree().RefreshSelection(); }
    // The pane never cuts, copies, pastes, deletes or renames.
    int CanCut() override { return GetTree().CanCut(); }
    int Cut() override { return GetTree().Cut(); }
    int CanCopy() override { return GetTree().CanCopy(); }
    int Copy() override { return GetTree().Copy(); }
    int CanPaste() override { return GetTree().CanPaste(); }
    int Paste() override { return GetTree().Paste(); }
    int CanDelete() override { return GetTree().CanDelete(); }
    int Delete() override { return GetTree().Delete(); }
    int CanRename() override { return GetTree().CanRename(); }
    int Rename() override { return GetTree().Rename(); }
    int SetFocus() override;
    // 0 without an out string or without a selected location.
    int GetSelectedUri(IString* uri) override;
    // Reveals and selects an archive location; always 0 (the reveal may end
    // later, when the archive has been listed).
    int SelectUri(const wchar_t* uri) override;
    // Nothing to do: the tree follows the model by itself. 1.
    int Refresh() override { return 1; }
    int SetColors(COLORREF color) override { return GetTree().SetColors(color); }
    // Option 0 (kOnSiteOptionClientEdge, set in the host's compact frame)
    // drops the tree's hot tracking; others change nothing. 1.
    int SetOption(int option, int value) override;

    // CArchiveTreeObserver: each answers 0 without a site.
    bool IsSiteReady() override;
    bool OnOpenLocation(const wchar_t* uri) override;
    void OnActivateView() override;
    bool OnTranslateAccelerator(MSG* message) override;
    bool OnDropData(const wchar_t* path, IDataObject* data, DWORD effect) override;
    bool OnPaste(const wchar_t* path) override;
    bool CanCreateAt(const wchar_t* uri, int* level) override;

    CArchiveTreeWindow& GetTreeWindow() { return m_treeWindow; }
    CArchiveTreeCtrl& GetTree() { return m_treeWindow.GetTreeCtrl(); }
    bool IsSelecting() const { return m_selecting != 0; }

private:
    ~COnSiteExplorerServiceArchive() override;

    IExplorerSite* m_site = nullptr;
    COnSiteExplorerArchive* m_explorer;
    CArchiveTreeWindow m_treeWindow;
    int m_selecting = 0;
};

} // namespace archive
