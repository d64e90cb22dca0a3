#pragma once

#include "base/core/Platform.h"

class CMainFrame;

// The main frame's window placement: the stored one at start-up (or the
// image package's size), kept hidden while a run switch defers it, restored
// after full screen and after print preview, and the window fitted to an
// image. A part of CMainFrame (one of its bases); it reaches the rest of the
// frame through it.
//
// Threading: main thread only, as the frame.
class CMainFramePlacement
{
public:
    // Placement at start-up, after full screen and after print preview.
    void InitPlacement();
    void ShowInitialWindow(bool maximized);
    void RestoreSavedPlacement();
    void SetPlacement(const WINDOWPLACEMENT& placement);
    // The window rectangle whose image area shows an image of that size
    // whole, centred in the work area; false for an empty size.
    bool FitWindowToImage(SIZE image, RECT& window);
    const WINDOWPLACEMENT& GetSavedPlacement() const { return m_savedPlacement; }
    bool IsPlacementKept() const { return m_placementKept != 0; }
    void SavePlacement();
    void RestorePlacement();

protected:
    explicit CMainFramePlacement(CMainFrame& frame) : m_frame(frame) {}
    ~CMainFramePlacement() = default;

    // The settings of the window placement the run switches ask to keep
    // hidden ("-w", "/f", screen saver, "/n" into full screen).
    bool IsPlacementDeferred() const;
    void KeepHiddenForSlider();
    // Paints the cloaked window with the image view's background.
    static void PaintCloaked(void* frame, HDC dc, const RECT& client);
    int ShowCloaked(int command);
    int ApplyPlacementCloaked(const WINDOWPLACEMENT& placement);

    CMainFrame& m_frame;
    WINDOWPLACEMENT m_savedPlacement{};
    int m_placementKept = 0;
};
