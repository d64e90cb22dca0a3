#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/tools/ToolWindow.h"

// A tool window with a title bar, a title text and a body framed by a
// two-pixel sunken border. The layout is computed from the client rectangle
// on every use; the close button sits centred in the title bar. Window thread
// only.
class CTitledToolWindow : public CToolWindow
{
public:
    void OnPaint(HDC dc) override;
    void GetCloseButtonRect(const RECT& client, RECT& button) override;

    virtual int GetTitleHeight();
    virtual void GetTitleTextRect(const RECT& client, RECT& text);
    // Non-zero when there is a title.
    virtual int GetTitle(CString& title) { return 0; }
    virtual void DrawFrame(HDC dc, const RECT& client);
    virtual void DrawTitle(HDC dc, const RECT& rect);
    virtual void DrawBody(HDC dc, const RECT& rect);
    virtual COLORREF GetBodyColor() { return GetSysColor(COLOR_WINDOW); }
    virtual COLORREF GetTitleTextColor() { return GetSysColor(COLOR_WINDOWTEXT); }
    virtual HFONT GetTitleFont();
};
