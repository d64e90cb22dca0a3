#pragma once

#include "base/core/Platform.h"

#include "appcore/startup/StartupStyle.h"
#include "window/dialogs/Dialog.h"

// The window style of a package: full screen, bars, properties view, modern
// style and slide show at start-up, and the window size (the system's, the
// largest packed image's, or a given width and height of 1 to 3000). Edits
// a copy: the caller copies the style in and reads it back after IDOK. A
// size out of bounds keeps the dialog open without a box. Main thread only.
class CDialogPackageStyleSetting : public CDialog
{
public:
    static constexpr int kMaxSide = 3000;

    explicit CDialogPackageStyleSetting(HWND parent, CModule* module = nullptr);

    void SetStyle(const CStartupStyle& style) { m_style = style; }
    const CStartupStyle& GetStyle() const { return m_style; }

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void EnableControls();
    bool Accept();

    CStartupStyle m_style;
};
