#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Rect.h"

#include <commdlg.h>

class CPrintDialog;

// The process's keeper of the chosen printer: holds the device mode and
// device names between jobs, follows the system's default printer until the
// user picks another, runs the print dialog with them and the page-setup
// dialog. Owns both handles. Main (window) thread only; made on first use
// without a lock and deleted when the process exits.
class CPrinterMgr
{
public:
    CPrinterMgr() = default;
    virtual ~CPrinterMgr();

    CPrinterMgr(const CPrinterMgr&) = delete;
    CPrinterMgr& operator=(const CPrinterMgr&) = delete;

    // Takes the system's default printer when forced or when none is held;
    // otherwise follows a changed default, unless the held printer was picked
    // by the user.
    void UpdateDefaultPrinter(bool force);
    // Puts the held printer into the record; false when there is none.
    bool GetDefaults(PRINTDLGW& record);
    // Whether a printer can be had, offering the setup dialog when ask is set.
    bool CheckPrinter(HWND owner, bool ask);
    // Runs the dialog with the held printer; afterwards holds what the
    // record holds, OK or cancel.
    int DoPrintDialog(CPrintDialog& dialog);
    bool PageSetup(HWND owner, CRect& margins);
    // Replaces dc (deleting the old one) with a context on the held printer;
    // false, keeping dc, when none can be made.
    bool CreatePrinterDC(HDC& dc);
    // Takes each handle that differs from the held one, freeing the held one
    // first when freeHeld is set.
    void SetHandles(HGLOBAL devNames, HGLOBAL devMode, bool freeHeld);

    HGLOBAL GetDevMode() const { return m_devMode; }
    HGLOBAL GetDevNames() const { return m_devNames; }
    void SetDevMode(HGLOBAL devMode) { m_devMode = devMode; }
    void SetDevNames(HGLOBAL devNames) { m_devNames = devNames; }
    DEVMODEW* LockDevMode() const;
    CRect* GetMargins() { return &m_margins; }
    void SetMargins(const CRect& margins) { m_margins = margins; }

    // How often the print dialog is offered again when the system reports the
    // held printer stale.
    static constexpr int kStalePrinterRetries = 3;

private:
    HGLOBAL m_devMode = nullptr;
    HGLOBAL m_devNames = nullptr;
    CRect m_margins{0, 0, 0, 0};
};

// The process's printer manager, made on first use; null only when it cannot
// be allocated.
CPrinterMgr* GetPrinterMgr();

// Unlocks the handle as often as it is locked, then frees it; null is fine.
void FreeGlobalHandle(HGLOBAL handle);
