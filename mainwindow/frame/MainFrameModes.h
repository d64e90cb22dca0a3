#pragma once

#include "base/core/Platform.h"

#include <cstdint>

class CMainFrame;
class CView;

// The main frame's layouts: the frame styles (classic and modern) and the
// screen modes (the window, simple screen, full screen), each pair with its
// own layout section, the start-up switches that choose one, and the
// appliers that show or hide the bars, the screen windows and the panes as
// the context and the run and screen modes say. A part of CMainFrame (one of
// its bases); it reaches the rest of the frame through it.
//
// Threading: main thread only, as the frame.
class CMainFrameModes
{
public:
    // Screen modes (the context's current mode).
    static constexpr int kWindowMode = 0;
    static constexpr int kSimpleScreen = 1;
    static constexpr int kFullScreenMode = 2;
    // ApplyScreenCommand's kinds.
    static constexpr int kScreenCommandFullScreen = 1;
    static constexpr int kScreenCommandSimpleScreen = 2;
    static constexpr int kScreenCommandWindow = 3;
    static constexpr int kScreenCommandModern = 4;
    static constexpr int kScreenCommandClassic = 5;

    // --- start-up layout: the window layout of the frame style ---
    void ApplyStartupLayout();
    // screenWindowsFirst: the screen windows are applied before the panes
    // (entering a mode that shows them), else after.
    void ApplyBars(int screenWindowsFirst = 1);
    // Each shows or hides its pane as the context and the run and screen
    // modes say. keep: hiding one of the image window and the thumbnail view
    // shows the other, so that the image area never stays empty.
    void ApplyFolderView();
    void ApplyThumbnailView(int keep = 0);
    void ApplyImageView(int keep = 0);
    void ApplyInformationView();
    // The end of a drag of the image window, and the placement commands.
    void SetImageViewPlacement(int host, int side);
    void BeginImageWindowDrag(POINT screen);

    // Switches to the (style, mode) pair with its own layout section.
    // initial: the start-up switch (the window is not shown yet).
    void SwitchLayout(int frameStyle, int screenMode, int initial = 0);
    void SetClassicStyle(int screenMode, int exitOnLeave, int initial = 0);
    void SetModernStyle(int screenMode, int exitOnLeave, int initial = 0);
    void EnterFullScreen(int exitOnLeave, int initial = 0);
    void EnterSimpleScreen(int initial = 0);
    void LeaveScreenMode(int initial = 0);
    void ToggleScreenMode();
    void ToggleFullScreen();
    // Escape ends the program instead of leaving the screen mode.
    bool IsExitOnLeave() const;
    // kScreenCommandFullScreen ... kScreenCommandClassic.
    void ApplyScreenCommand(int kind);
    void ShowInScreenMode(int kind);
    void SetTopMost(bool topMost);
    void SetVisualStyle();
    int GetScreenMode() const;
    bool IsFullScreen() const;
    bool IsSwitchingLayout() const { return m_switchingLayout != 0; }
    // The start-up style bits (the switches' or the package's); 0 without.
    uint32_t GetStartupStyleBits() const;

    // The appliers of the bars and screen windows (the panes' are above).
    void ApplyMenuBar();
    void ApplyToolBar();
    void ApplyAddressBar();
    void ApplyStatusBar();
    void ApplyScreenStatusWindow();
    void ApplyScreenToolWindow();
    void ApplyFrameStyle();
    // collapsed: 1 collapse, 0 expand the information pane, -1 leave it.
    void ShowInformationView(bool show, int collapsed = -1);
    void ShowAllPanes(bool showInformation);
    // The thumbnail view's setting afterwards (true: shown).
    bool EnsureThumbnailShown();
    void SaveShownPanes();

protected:
    explicit CMainFrameModes(CMainFrame& frame) : m_frame(frame) {}
    ~CMainFrameModes() = default;

    void LoadLayout(int frameStyle, int screenMode);
    void SetFullScreen(bool on, int initial);
    void SetFullScreenWindow(bool on, int initial);
    void SetStartupVisualStyle();
    void SetStartupScreenMode();
    // 0 classic, 1 modern, 2 full screen.
    void SetPaneBorders(int look);
    void RestoreActiveView();
    void RestoreFullScreenPlacement();
    bool IsWallpaperOnlyStart() const;

    CMainFrame& m_frame;
    // The frame lays nothing out while a switch runs.
    int m_switchingLayout = 0;
    int m_fullScreenInitial = 0;
    CView* m_savedActiveView = nullptr;
};
