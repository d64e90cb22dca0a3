#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

#include <commdlg.h>

// The common print and print-setup dialog as a dialog object, reading the
// choices out of its PRINTDLGW record. The record's device names and device
// mode belong to whoever put them there (normally the printer manager); its
// printer context to the print job's CPrintInfo. Window thread only.
class CPrintDialog : public CDialog
{
public:
    // Flags 0 become PD_ENABLEPRINTHOOK; setup adds PD_PRINTSETUP, print
    // PD_RETURNDC; PD_RETURNIC never.
    CPrintDialog(bool setup, HWND parent, DWORD flags);
    // Works on a record it does not own.
    explicit CPrintDialog(PRINTDLGW* record);

    // 1 (IDOK) or 2 (IDCANCEL): the system's failure reads as a cancel.
    int DoModal() override;
    // A dialog on the same record, without a window; the caller owns it.
    virtual CPrintDialog* CloneForSetup();

    // Fills the record with the default printer's handles without showing
    // anything.
    BOOL GetDefaults();
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_record->hDC; }
    // Locked; the caller unlocks the record's hDevMode. Null without one.
    DEVMODEW* GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;
    int GetCopies() const;
    bool PrintRange() const { return (m_record->Flags & PD_PAGENUMS) != 0; }
    bool PrintSelection() const { return (m_record->Flags & PD_SELECTION) != 0; }
    bool PrintCollate() const { return (m_record->Flags & PD_COLLATE) != 0; }
    bool PrintAll() const { return !PrintRange() && !PrintSelection(); }
    // -1 unless a page range was chosen.
    int GetFromPage() const { return PrintRange() ? m_record->nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_record->nToPage : -1; }

    PRINTDLGW& GetRecord() { return *m_record; }
    const PRINTDLGW& GetRecord() const { return *m_record; }

protected:
    // The dialog itself, bound like any dialog; the system's answer.
    BOOL RunPrintDlg();

private:
    CString GetDevNamesText(int which) const;

    PRINTDLGW* m_record;
    PRINTDLGW m_ownRecord{};
};

// A printer context from a DEVNAMES and an optional DEVMODE; null without
// names or when the context cannot be made.
HDC CreatePrinterDCFromHandles(HGLOBAL devNames, HGLOBAL devMode);
