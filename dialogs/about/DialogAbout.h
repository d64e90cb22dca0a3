#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "image/raster/Image.h"
#include "window/buttons/HyperLink.h"
#include "window/dialogs/Dialog.h"
#include "window/drawing/MemDC.h"

// The program's name and version with its banner and logo, the maker's
// texts and two links: the mail link opens "mailto:" and its address, the
// web link its address, both through the shell's launch seam. A picture
// that cannot be had leaves its area blank. Main thread only.
class CDialogAbout : public CDialog
{
public:
    explicit CDialogAbout(HWND parent);
    ~CDialogAbout() override = default;

    // The version shown after the name; the program's own version resource
    // unless set.
    void SetVersionText(const wchar_t* text) { m_version = text; }
    const CString& GetVersionText() const { return m_version; }

    bool HasLogo() const { return m_logo.IsValid(); }
    bool HasBanner() const { return m_banner.IsValid(); }

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool ShouldAutoCenter() override { return true; }

private:
    void Paint();

    CMemDC m_banner;
    CImage m_logo;
    CHyperLink m_mail;
    CHyperLink m_web;
    CString m_version;
};
