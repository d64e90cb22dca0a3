#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "sources/common/CaptureWindowParts.h"
#include "window/core/Window.h"

class CAppContext;

// The small window an acquisition shows once the device's own dialog has
// delivered its images: "Continue Acquire..." opens that dialog again, and
// closing the window (its close box, ESC, or the caller's cancel) ends the
// acquisition. Its placement is kept in the "Acquire" section.
//
// A member of its worker, made, run and destroyed on the worker's search
// thread inside that thread's message loop; another thread ends it only by
// posting kCloseMessage. Its destruction stores the placement and posts the
// quit message that ends the loop.
class CWiaCapturer : public CWindow
{
public:
    static constexpr UINT kCloseMessage = WM_APP + 100;
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 120;
    static constexpr RECT kIconRect{10, 10, 42, 42};

    // settings: where the placement lives; null takes the program's.
    explicit CWiaCapturer(CAppContext* settings = nullptr);
    ~CWiaCapturer() override;

    // Creates and shows the window on the calling thread, where it was last
    // closed; the continue flag starts cleared. False when the window cannot
    // be made.
    bool Create();

    bool PreTranslateMessage(MSG* message) override;

    // Whether the window was closed by "Continue Acquire...".
    bool ShouldContinue() const { return m_continue; }
    HWND GetContinueButton() const { return m_button; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int OnCreate();
    void OnDestroy();
    void OnPaint();
    void OnLButtonDown(POINT client);
    void OnMouseMove(POINT client);
    void OnLButtonUp();
    bool OnCommand(UINT id);
    CAppContext* Settings() const;

    CAppContext* m_settings;
    CCaptureWindowKeys m_keys;
    CIcon m_icon;
    HWND m_button = nullptr;
    bool m_moving = false;
    POINT m_last{};
    bool m_continue = false;
};
