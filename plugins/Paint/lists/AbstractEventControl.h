#pragma once

#include "base/core/Platform.h"

#include "window/core/AbstractEventModel.h"

namespace paint {

// The mouse plumbing of the program-drawn bars for any window, the system's
// controls included: capture, one leave request per entry of the pointer and
// the hot and pressed items of CAbstractEventModel, driven from the window's
// own mouse messages (the derived window calls the model's OnMouseMove,
// OnMouseLeave, OnLButtonDown and OnLButtonUp). GetWindow names the window
// the messages come from.
//
// Window thread only.
class CAbstractEventControl : public CAbstractEventModel
{
public:
    CAbstractEventControl() = default;
    ~CAbstractEventControl() override = default;

    // True when this call took the capture (false when the window had it).
    virtual bool BeginCapture();
    // True when the window had the capture and let it go.
    virtual bool EndCapture();
    virtual bool HasCapture();
    // True when this call asked for the leave notice (the pointer has just
    // entered); false while a request is outstanding.
    virtual bool TrackMouseLeave();
    virtual bool ResetMouseLeave();
    virtual bool IsTrackingMouseLeave();
    virtual void CancelEvents();
    // Once per entry of the pointer: the model's OnMouseEnter.
    virtual bool FireMouseEnter();
    virtual HWND GetWindow() const = 0;

    // CAbstractEventModel.
    void OnMouseMove(POINT point, WPARAM keys) override;
    void OnMouseLeave() override;
    void OnLButtonDown(POINT point, WPARAM keys) override;
    void OnLButtonUp(POINT point, WPARAM keys) override;

private:
    bool m_trackingMouseLeave = false;
};

} // namespace paint
