#pragma once

#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/frame/OpenExplorerRunner.h"

class CApplication;

// The main frame's view of the parts above the main window in the running
// program: the controller's background operations and data objects, the
// prompts with their do-not-ask box, the wallpaper slider and the exit the
// uninstaller marks, and the runs of the open explorers. Main thread only; it
// lives as long as the application.
class CProgramFrameHost : public CMainFrameHost, public COpenExplorerRunner
{
public:
    explicit CProgramFrameHost(CApplication& application) : m_application(application) {}

    bool HasRunningOperations() override;
    int GetDataObjectCount() override;
    bool IsClipboardOwner() override;
    bool Confirm(HWND owner, const wchar_t* valueName, const wchar_t* text) override;
    bool IsWallpaperSliderRunning() override;
    void StopWallpaperSlider() override;
    void OnHotKey(WPARAM id, LPARAM keys) override;
    bool IsExitUnsaved() override;
    bool RunOpenExplorer(IExplorer* explorer, HWND owner, CString& names) override;

private:
    CApplication& m_application;
};
