#pragma once

#include "base/core/Platform.h"

#include "mainwindow/floating/ScreenWindow.h"
#include "window/theme/BackgroundPainterSupport.h"

// A screen window that paints the visual manager's bar background over its
// whole body and lends it to its child bars, so the window and the bars in
// it read as one surface. Without the skin the body colour stands in.
// Window thread only.
class CScreenBar : public CScreenWindow, public CBackgroundPainterSupport
{
public:
    CScreenBar() = default;
    ~CScreenBar() override = default;

    // CBackgroundPainterSupport.
    HWND GetPainterWindow() const override { return m_window; }
    void PaintBackground(HDC dc, const RECT& client) override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawBody(HDC dc, const RECT& rect) override;
};
