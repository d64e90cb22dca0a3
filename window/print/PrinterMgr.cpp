#include "base/core/Platform.h"

#include "window/print/PrinterMgr.h"

#include "window/print/PrintDialog.h"
#include "window/print/PrintFunctions.h"
#include "window/print/PrintInfo.h"

#include <memory>
#include <new>

namespace {

constexpr DWORD kDefaultsFlags =
    PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;

// Deletes the manager when the process exits.
std::unique_ptr<CPrinterMgr> g_printerMgrHolder;

bool IsStalePrinterError(DWORD error)
{
    return error == PDERR_DNDMMISMATCH || error == PDERR_PRINTERNOTFOUND || error == PDERR_DEFAULTDIFFERENT;
}

// Both handles of the system's current default printer, null when it has none.
void QueryDefaultPrinter(HGLOBAL& devNames, HGLOBAL& devMode)
{
    CPrintDialog dialog(true, nullptr, kDefaultsFlags);
    dialog.GetDefaults();
    devNames = dialog.GetRecord().hDevNames;
    devMode = dialog.GetRecord().hDevMode;
}

bool SamePrinter(HGLOBAL first, HGLOBAL second)
{
    const auto* a = static_cast<const DEVNAMES*>(GlobalLock(first));
    const auto* b = static_cast<const DEVNAMES*>(GlobalLock(second));
    bool same = a != nullptr && b != nullptr;
    if (same) {
        const auto* textA = reinterpret_cast<const wchar_t*>(a);
        const auto* textB = reinterpret_cast<const wchar_t*>(b);
        same = lstrcmpW(textA + a->wDriverOffset, textB + b->wDriverOffset) == 0 &&
               lstrcmpW(textA + a->wDeviceOffset, textB + b->wDeviceOffset) == 0 &&
               lstrcmpW(textA + a->wOutputOffset, textB + b->wOutputOffset) == 0;
    }
    if (a != nullptr)
        GlobalUnlock(first);
    if (b != nullptr)
        GlobalUnlock(second);
    return same;
}

} // namespace

void FreeGlobalHandle(HGLOBAL handle)
{
    if (handle == nullptr)
        return;
    for (UINT locks = GlobalFlags(handle) & GMEM_LOCKCOUNT; locks > 0; --locks)
        GlobalUnlock(handle);
    GlobalFree(handle);
}

CPrinterMgr* GetPrinterMgr()
{
    if (g_printerMgrHolder == nullptr)
        g_printerMgrHolder.reset(new (std::nothrow) CPrinterMgr);
    return g_printerMgrHolder.get();
}

CPrinterMgr::~CPrinterMgr()
{
    FreeGlobalHandle(m_devMode);
    FreeGlobalHandle(m_devNames);
}

void CPrinterMgr::UpdateDefaultPrinter(bool force)
{
    if (!force && m_devNames != nullptr) {
        const auto* names = static_cast<const DEVNAMES*>(GlobalLock(m_devNames));
        const bool userChosen = names != nullptr && !(names->wDefault & DN_DEFAULTPRN);
        if (names != nullptr)
            GlobalUnlock(m_devNames);
        // A printer the user picked stays, whatever the system's default does.
        if (userChosen)
            return;
    }
    HGLOBAL devNames = nullptr, devMode = nullptr;
    QueryDefaultPrinter(devNames, devMode);
    if (!force && m_devNames != nullptr && devNames != nullptr && SamePrinter(m_devNames, devNames)) {
        FreeGlobalHandle(devNames);
        FreeGlobalHandle(devMode);
        return;
    }
    FreeGlobalHandle(m_devMode);
    FreeGlobalHandle(m_devNames);
    m_devNames = devNames;
    m_devMode = devMode;
}

bool CPrinterMgr::GetDefaults(PRINTDLGW& record)
{
    UpdateDefaultPrinter(m_devNames == nullptr);
    if (m_devNames == nullptr)
        return false;
    record.hDevNames = m_devNames;
    record.hDevMode = m_devMode;
    return true;
}

bool CPrinterMgr::CheckPrinter(HWND owner, bool ask)
{
    {
        CPrintInfo info(owner);
        if (info.GetPrintDialog() != nullptr && GetDefaults(info.GetRecord()))
            return true;
    }
    if (!ask)
        return false;
    CPrintDialog setup(true, nullptr, kDefaultsFlags);
    return DoPrintDialog(setup) == IDOK;
}

int CPrinterMgr::DoPrintDialog(CPrintDialog& dialog)
{
    UpdateDefaultPrinter(false);
    PRINTDLGW& record = dialog.GetRecord();
    int result = IDCANCEL;
    for (int attempt = 0;; ++attempt) {
        record.hDevMode = m_devMode;
        record.hDevNames = m_devNames;
        result = dialog.DoModal();
        // The system may have replaced the handles (freeing the ones it was
        // given); a cancelled dialog's changes are kept too.
        SetHandles(record.hDevNames, record.hDevMode, false);
        if (result == IDOK || result == IDCANCEL || attempt >= kStalePrinterRetries)
            break;
        if (!IsStalePrinterError(CallCommDlgExtendedError()))
            break;
        // The held printer has gone or changed: offer the dialog afresh, a
        // bounded number of times.
        FreeGlobalHandle(m_devNames);
        FreeGlobalHandle(m_devMode);
        m_devNames = m_devMode = nullptr;
        record.hDevNames = record.hDevMode = nullptr;
    }
    return result;
}

bool CPrinterMgr::PageSetup(HWND owner, CRect& margins)
{
    UpdateDefaultPrinter(false);
    PAGESETUPDLGW record{};
    record.lStructSize = sizeof(record);
    record.hwndOwner = owner;
    record.hDevMode = m_devMode;
    record.hDevNames = m_devNames;
    record.Flags = PSD_MARGINS;
    record.rtMargin = margins;
    if (!CallPageSetupDlg(&record))
        return false;
    margins = record.rtMargin;
    SetHandles(record.hDevNames, record.hDevMode, false);
    return true;
}

bool CPrinterMgr::CreatePrinterDC(HDC& dc)
{
    HDC made = CreatePrinterDCFromHandles(m_devNames, m_devMode);
    if (made == nullptr)
        return false;
    if (dc != nullptr)
        ::DeleteDC(dc);
    dc = made;
    return true;
}

void CPrinterMgr::SetHandles(HGLOBAL devNames, HGLOBAL devMode, bool freeHeld)
{
    if (devNames != m_devNames) {
        if (freeHeld)
            FreeGlobalHandle(m_devNames);
        m_devNames = devNames;
    }
    if (devMode != m_devMode) {
        if (freeHeld)
            FreeGlobalHandle(m_devMode);
        m_devMode = devMode;
    }
}

DEVMODEW* CPrinterMgr::LockDevMode() const
{
    return m_devMode != nullptr ? static_cast<DEVMODEW*>(GlobalLock(m_devMode)) : nullptr;
}
