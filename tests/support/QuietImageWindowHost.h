#pragma once

#include "base/core/Platform.h"

#include "viewer/windows/ImageWindowHost.h"

namespace test {

// The frame's side of an image window that answers everything quietly; a
// test's stand-in overrides only what it watches.
class CQuietImageWindowHost : public IImageWindowHost
{
public:
    HWND mainWindow = nullptr;

    HWND GetMainWindow() override { return mainWindow; }
    void SetStatusText(int, const wchar_t*, HICON) override {}
    void SetImageTitle(const wchar_t*, HICON) override {}
    void SetImageNote(const wchar_t*) override {}
    void OnZoomChanged(float) override {}
    void OnCurrentIndexChanged(int, int) override {}
    void OnUserActivity(UINT, WPARAM) override {}
    bool OpenItem(int) override { return false; }
    bool ViewItem(int) override { return false; }
    void OpenDroppedFiles(HDROP) override {}
    void ToggleScreenMode() override {}
    int GetScreenMode() override { return 0; }
    bool IsFullScreen() override { return false; }
    bool IsNormalRunMode() override { return true; }
    void RefreshInformationWindow(int) override {}
    void BeginWindowDrag(POINT) override {}
    void ShowPlacementMenu(POINT) override {}
    CImageListView* GetListView() override { return nullptr; }
};

} // namespace test
