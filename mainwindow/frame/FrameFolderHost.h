#pragma once

#include "base/core/Platform.h"

#include "mainwindow/folderview/FolderViewHost.h"

class CMainFrame;

// The main frame as its folder view sees it: the service manager's on-site
// explorers, the browse, the image window's commands and the frame's own
// states. A member of the frame; window thread only. Drops and pastes into a
// folder wait for the frame's file operations and answer "nothing started".
class CFrameFolderHost : public CFolderViewHost
{
public:
    explicit CFrameFolderHost(CMainFrame& frame) : m_frame(frame) {}

    const CProviderPtrArray* GetOnSiteExplorers() override;
    bool IsExplorerEnabled(IExplorer* explorer) override;
    bool CloseLocation() override;
    int OpenAddress(const wchar_t* uri) override;
    bool DropIntoFolder(const wchar_t* folder, IDataObject* data, DWORD effect) override { return false; }
    int PasteIntoFolder(const wchar_t* folder) override { return -1; }
    bool RouteImageCommand(UINT id) override;
    void UpdateImageCommand(CCmdUI* commandUI) override;
    void UpdateFrameCommand(CCmdUI* commandUI) override;
    CImageMenuHandler* GetMenuImageHandler() override;
    HWND GetMainWindow() override;
    bool IsWindowScreenMode() override;
    bool WantsEdgelessPanel() override;
    CAppContext* GetSettings() override;

private:
    CMainFrame& m_frame;
};
