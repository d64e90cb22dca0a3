#pragma once

#include "base/core/Platform.h"

#include "viewer/windows/ImageWindowHost.h"

class CMainFrame;

// The main frame as its image window sees it: panes, titles and the zoom go
// to the frame's status bar and screen windows, open requests and mode
// toggles to the frame's own operations. A member of the frame, made before
// the splitter that holds the window and kept after it; window thread only.
class CFrameImageWindowHost : public IImageWindowHost
{
public:
    // The placement menu the title strip's right click shows.
    static constexpr UINT kPlacementMenuId = 338;

    explicit CFrameImageWindowHost(CMainFrame& frame) : m_frame(frame) {}

    HWND GetMainWindow() override;
    void SetStatusText(int kind, const wchar_t* text, HICON icon) override;
    void SetImageTitle(const wchar_t* text, HICON icon) override;
    void SetImageNote(const wchar_t* text) override;
    void OnZoomChanged(float scale) override;
    void OnCurrentIndexChanged(int index, int notifyFlag) override;
    void OnUserActivity(UINT message, WPARAM value) override {}
    bool OpenItem(int index) override;
    bool ViewItem(int index) override;
    void OpenDroppedFiles(HDROP drop) override;
    void ToggleScreenMode() override;
    int GetScreenMode() override;
    bool IsFullScreen() override;
    bool IsNormalRunMode() override;
    void RefreshInformationWindow(int index) override;
    void BeginWindowDrag(POINT screen) override;
    void ShowPlacementMenu(POINT screen) override;
    CImageListView* GetListView() override;

    bool IsCommandAllowed(UINT id) override;
    bool IsCopyOutAllowed() override;
    IImageListOperations* GetItemOperations() override;
    int RotateFlipImage(int index, int kind, int value) override;
    int StepImageHistory(int index, int step) override;
    bool RunProcessor(IProcessor* processor) override;
    int RunEditor(IEditor* editor) override;
    bool SaveImage(int index) override;
    bool ShowPrintPreview(IImage* image, const wchar_t* documentName) override;
    int RunPrintOptions(HWND owner, IImage* image, const wchar_t* title) override;
    void PrintImagePage(HDC dc, IImage* image) override;
    bool OpenLocation(const wchar_t* address) override;
    bool GoUp() override;
    bool OpenInNewInstance(const wchar_t* address) override;
    bool HideAllFolders() override;
    bool IsFolderViewShown() override;
    bool LocateInFolderView(const wchar_t* address) override;
    bool IsWallpaperSliderAvailable() override;
    int AppendToWallpaperList(const wchar_t* address) override;

private:
    CMainFrame& m_frame;
};
