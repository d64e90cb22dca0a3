#pragma once

#include "base/core/Platform.h"

#include "services/basic/tree/FolderTreeObserver.h"
#include "services/basic/tree/FolderTreeWindow.h"
#include "services/model/ExplorerInterfaces.h"

class CServiceBasic;
class COnSiteExplorerBasic;

// The worker of the "My Computer" pane: places the folder tree inside the
// pane, carries the pane's commands to the tree and reports the tree's
// doings to the pane's IExplorerSite.
//
// Threading: main thread only. Ownership: the pane creates it through the
// explorer, calls Create, drives it, then calls Destroy and Release; the
// site and the explorer are not owned and outlive it.
class COnSiteExplorerServiceBasic final : public IOnSiteExplorerService, public CFolderTreeObserver
{
public:
    // The integer setting of the settings' root section for single expand.
    static constexpr const wchar_t* kSingleExpandSetting = L"FolderSingleExpand";

    explicit COnSiteExplorerServiceBasic(COnSiteExplorerBasic* explorer) : m_explorer(explorer) {}

    COnSiteExplorerServiceBasic(const COnSiteExplorerServiceBasic&) = delete;
    COnSiteExplorerServiceBasic& operator=(const COnSiteExplorerServiceBasic&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }

    IExplorer* GetExplorer() override;
    // Fails for a null site or when the window cannot be made.
    int Create(IExplorerSite* site, int controlId, const RECT* rect) override;
    int Destroy() override;
    HWND GetWindow() override { return m_treeWindow.GetHandle(); }
    int PreTranslateMessage(MSG* message) override;
    int HasSelection() override { return m_treeWindow.HasSelection() ? 1 : 0; }
    int OpenSelection() override;
    int CanCut() override { return m_treeWindow.CanCut() ? 1 : 0; }
    int Cut() override { return m_treeWindow.CutSelection() ? 1 : 0; }
    int CanCopy() override { return m_treeWindow.CanCopy() ? 1 : 0; }
    int Copy() override { return m_treeWindow.CopySelection() ? 1 : 0; }
    int CanPaste() override { return m_treeWindow.CanPaste() ? 1 : 0; }
    int Paste() override { return m_treeWindow.PasteSelection() ? 1 : 0; }
    int CanDelete() override { return m_treeWindow.CanDelete() ? 1 : 0; }
    int Delete() override { return m_treeWindow.DeleteSelection() ? 1 : 0; }
    int CanRename() override { return m_treeWindow.CanRename() ? 1 : 0; }
    int Rename() override { return m_treeWindow.RenameSelection() ? 1 : 0; }
    int SetFocus() override;
    // False without a selected path (nothing selected, or My Computer).
    int GetSelectedUri(IString* uri) override;
    int SelectUri(const wchar_t* uri) override;
    int Refresh() override;
    int SetColors(COLORREF color) override;
    int SetOption(int option, int value) override;

    // CFolderTreeObserver: each answers 0 without a site.
    bool IsSiteReady() override;
    void OnOpenLocation(const wchar_t* path) override;
    void OnActivateView() override;
    bool OnTranslateAccelerator(MSG* message) override;
    bool OnDropData(const wchar_t* path, IDataObject* data, DWORD effect) override;

    CFolderTreeWindow& GetTreeWindow() { return m_treeWindow; }
    // The path SelectUri selects for an address, and whether it selects it
    // (false: a file's folder is only expanded to). False when the address
    // names neither a local item nor a shell folder.
    static bool GetSelectPath(const wchar_t* uri, CString& path, bool& select);

private:
    ~COnSiteExplorerServiceBasic() override;

    CServiceBasic* GetServiceBasic() const;

    CFolderTreeWindow m_treeWindow;
    IExplorerSite* m_site = nullptr;
    COnSiteExplorerBasic* m_explorer;
};
