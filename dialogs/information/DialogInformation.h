#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/controls/RichEditCtrl.h"
#include "window/dialogs/Dialog.h"

class Stream;

// The modal dialog that shows a long text or an RTF document under a title,
// read-only, with a Close button (IDCANCEL; an IDOK command ends it with
// IDOK): licence terms and the like. The text and the stream stay the
// caller's and must outlive DoModal; the RTF is read from the stream's
// current position. The template is built in memory. Main thread only.
class CDialogInformation : public CDialog
{
public:
    static constexpr int kTemplateId = 378;
    static constexpr int kTextId = 1690;

    // text or rtf may be null; with both, the RTF wins.
    CDialogInformation(const wchar_t* caption, const CString* text, Stream* rtf, HWND parent);
    ~CDialogInformation() override = default;

    // IDOK or IDCANCEL (also for a template that cannot be built).
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CString m_caption;
    const CString* m_text;
    Stream* m_rtf;
    CRichEditCtrl m_edit;
};
