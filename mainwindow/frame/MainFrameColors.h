#pragma once

#include "base/core/Platform.h"

class CMainFrame;

// The main frame's background colours (the window's and full screen's, each
// automatic or the user's), the colour picker the tool bar drops for them,
// and the check board behind transparent images. A part of CMainFrame (one
// of its bases); it reaches the rest of the frame through it.
//
// Threading: main thread only, as the frame.
class CMainFrameColors
{
public:
    // Colour requests and answers besides an RGB value.
    static constexpr COLORREF kAutomaticColor = 0x20000000;
    static constexpr COLORREF kAskForColor = 0x40000000;
    // The tool-bar button that drops the colour picker.
    static constexpr UINT kColorDropDownCommand = 30405;

    // kAutomaticColor, or the RGB of the colour the user chose.
    COLORREF GetColor(bool fullScreen) const;
    // request: kAutomaticColor, kAskForColor or an RGB; 1 when stored, 0
    // when the dialog was cancelled.
    int ChooseColor(bool fullScreen, COLORREF request);
    void SetBackground(COLORREF color);
    void SetFullScreenColor(COLORREF color);
    void SetShowCheckBoard(int show);
    // Drops the colour picker from the button (full-screen colour while
    // Shift is held).
    void ShowColorDropDown();
    void OnColorChosen(WPARAM kind, LPARAM color);

protected:
    explicit CMainFrameColors(CMainFrame& frame) : m_frame(frame) {}
    ~CMainFrameColors() = default;

    // Seam of the host's tests.
    virtual bool IsHostShiftDown() const { return ::GetKeyState(VK_SHIFT) < 0; }

    CMainFrame& m_frame;
};
