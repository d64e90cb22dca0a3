#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Rect.h"
#include "base/text/String.h"
#include "window/print/PrintDialog.h"

#include <memory>

// The record of one print job, handed to a printable view's hooks. Owns its
// print dialog and the printer context in the dialog's record; the device
// names and device mode belong to the printer manager. Window thread only.
class CPrintInfo
{
public:
    static constexpr DWORD kDialogFlags = PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION;
    static constexpr WORD kOpenEndedPages = 0xFFFF;

    explicit CPrintInfo(HWND owner);
    ~CPrintInfo();

    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    CPrintDialog* GetPrintDialog() const { return m_printDialog.get(); }
    PRINTDLGW& GetRecord() const { return m_printDialog->GetRecord(); }

    int GetMinPage() const { return GetRecord().nMinPage; }
    int GetMaxPage() const { return GetRecord().nMaxPage; }
    void SetMinPage(WORD page) { GetRecord().nMinPage = page; }
    void SetMaxPage(WORD page) { GetRecord().nMaxPage = page; }
    int GetFromPage() const { return GetRecord().nFromPage; }
    int GetToPage() const { return GetRecord().nToPage; }

    std::unique_ptr<CPrintDialog> m_printDialog;
    int m_preview = 0;
    // Treated like the preview flag when the job is prepared.
    int m_previewLike = 0;
    int m_continuePrinting = 1;
    int m_currentPage = 1;
    CString m_documentName;
    CRect m_drawRect{0, 0, 0, 0};
};
