#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "mainwindow/screenbars/ScreenBarEnvironment.h"

#include <memory>

class CFloatingWindow;
class CMainFrame;
class CScreenStatusWindow;
class CScreenToolWindow;

// The main frame's screen windows (the screen status and tool windows of the
// modern style and full screen, docked in the window modes and floating in
// full screen), the texts of the status bar and the image window, and the
// screen bars at the monitor's edges. A part of CMainFrame (one of its
// bases); it reaches the rest of the frame through it.
//
// Threading: main thread only, as the frame.
class CMainFrameScreens
{
public:
    // SetStatusText's kinds: 0 to 5 the status bar's panes, 6 and 7 the
    // search and load indicator texts, 8 the image title, 9 the image note.
    static constexpr int kStatusImageTitle = 8;
    static constexpr int kStatusImageNote = 9;

    // Screen windows: created on their first show, docked in the window
    // modes and floating in full screen. False when the window is absent.
    bool ShowScreenStatusWindow();
    bool ShowScreenToolWindow();
    void HideScreenStatusWindow();
    void HideScreenToolWindow();
    CScreenStatusWindow* GetScreenStatusWindow() const { return m_screenStatusWindow.get(); }
    CScreenToolWindow* GetScreenToolWindow() const { return m_screenToolWindow.get(); }
    // The carousel lets go of the frame's controller and image window: the
    // frame calls it before either goes.
    void ReleaseCarouselSources();
    // A double-clicked carousel cell: browses into or views the item, else
    // leaves the screen mode unless the start-up style keeps it.
    void OpenCarouselItem(int index);
    void UpdateScreenStatusWindow();
    // The classic status bar's panes 0 to 5 from the image window's current
    // item (its address with its icon, the thumbnails' selected count above
    // one, the picture's dimensions, the file size, the 1-based position, the
    // item count), every one emptied while the image window shows nothing.
    // Cheap when nothing changed: the frame calls it on every idle pass, as
    // the picture's dimensions are known only once it has loaded.
    void UpdateStatusPanes();
    // The status bar's answer for kinds 0 to 5, else 0.
    int SetStatusText(int kind, const wchar_t* text, HICON icon = nullptr);
    void SetImageTitle(const wchar_t* text, HICON icon);
    void SetImageNote(const wchar_t* text);
    // zoom in percent; 0 clears the text.
    void SetZoomText(double zoom);
    void SetTitleFormat(int format);
    void OnSkinChanged();
    void ShowLoadIndicator();
    void HideLoadIndicator();
    void SetSearchIndicator(bool on);
    void UpdateInformationView(int index, int suppress = 0);
    // The information window, once made, takes the frame's menu, states and
    // file opening as the other screen windows do.
    void LendInformationWindowFrame();
    // The screen bars by kind: CMainFrameContext::kStatusBar, kToolBar,
    // kInformationBar.
    int GetScreenBarAtEdge(int edge);
    bool IsScreenBarShown(int kind) const;
    bool IsScreenBarAtEdge(int kind);
    bool SlideOutScreenBar(int kind);
    bool SlideInScreenBar(int kind);
    void ToggleScreenBars();
    void SetScreenBarAutoHide(int kind, bool on);
    void SetScreenBarLock(int kind, bool on);
    bool ExpandCarousel(bool expand);
    void HideStatusFromBar();
    void HideToolBarFromBar();
    void HideInformationFromBar();

protected:
    // Holds the screen windows; the code that makes one gives the deleter.
    template <typename T> using ScreenWindowOwner = std::unique_ptr<T, void (*)(T*)>;

    explicit CMainFrameScreens(CMainFrame& frame) : m_frame(frame) {}
    ~CMainFrameScreens() = default;

    // The objects of the screen windows (tests give recording ones).
    virtual ScreenWindowOwner<CScreenStatusWindow> MakeScreenStatusWindow();
    virtual ScreenWindowOwner<CScreenToolWindow> MakeScreenToolWindow();
    // The screen windows' floating wrapper for a kind; null when absent.
    CFloatingWindow* GetScreenBar(int kind) const;
    // What the screen windows' tool bars work with: the main bar's
    // pictures, the frame's menus and resources, its window as their
    // commands' owner, and the frame's states for the switch buttons.
    CScreenBarEnvironment MakeScreenBarEnvironment();
    // Takes the docked screen windows' strips off the client rectangle.
    void LayoutScreenWindows(RECT& client);

    bool ShowScreenWindow(CFloatingWindow& window);
    // The floating windows of full screen go and come with the frame.
    void HideFloatingScreenWindows();
    void ReapplyFloatingScreenWindows();

    // The frame's states as the switch bar reads them.
    class CScreenState : public CScreenFrameState
    {
    public:
        explicit CScreenState(CMainFrame& frame) : m_frame(frame) {}
        bool IsImageMode() override;
        bool IsModernStyle() override;
        bool IsFullScreen() override;
        bool AreToolButtonsHidden() override;
        int GetInteractionMode() override;

    private:
        CMainFrame& m_frame;
    };

    CMainFrame& m_frame;
    CScreenState m_screenState{m_frame};
    // The address pane 0 shows, so its shell icon is looked up once.
    CString m_statusAddress;
    // What the information view was last asked to show from the panes.
    int m_informationIndex = -2;
    CString m_informationDimensions;
    ScreenWindowOwner<CScreenStatusWindow> m_screenStatusWindow{nullptr, nullptr};
    ScreenWindowOwner<CScreenToolWindow> m_screenToolWindow{nullptr, nullptr};
};
