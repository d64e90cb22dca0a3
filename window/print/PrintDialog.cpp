#include "base/core/Platform.h"

#include "window/print/PrintDialog.h"

#include "window/print/PrintFunctions.h"

#include <new>

namespace {

UINT_PTR CALLBACK DecliningPrintHook(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

} // namespace

CPrintDialog::CPrintDialog(bool setup, HWND parent, DWORD flags)
    : CDialog(nullptr, 0, parent), m_record(&m_ownRecord)
{
    m_ownRecord.lStructSize = sizeof(PRINTDLGW);
    m_ownRecord.Flags = flags != 0 ? flags : PD_ENABLEPRINTHOOK;
    m_ownRecord.Flags |= setup ? PD_PRINTSETUP : PD_RETURNDC;
    m_ownRecord.Flags &= ~static_cast<DWORD>(PD_RETURNIC);
    m_ownRecord.lpfnPrintHook = &DecliningPrintHook;
}

CPrintDialog::CPrintDialog(PRINTDLGW* record) : CDialog(nullptr, 0, nullptr), m_record(record) {}

BOOL CPrintDialog::RunPrintDlg()
{
    m_record->hwndOwner = m_parent;
    BeginModal();
    const BOOL result = CallPrintDlg(m_record);
    EndModal();
    return result;
}

int CPrintDialog::DoModal()
{
    return RunPrintDlg() ? IDOK : IDCANCEL;
}

CPrintDialog* CPrintDialog::CloneForSetup()
{
    auto* clone = new (std::nothrow) CPrintDialog(m_record);
    if (clone != nullptr)
        clone->m_parent = m_parent;
    return clone;
}

BOOL CPrintDialog::GetDefaults()
{
    m_record->Flags |= PD_RETURNDEFAULT;
    return CallPrintDlg(m_record);
}

HDC CPrintDialog::CreatePrinterDC()
{
    m_record->hDC = CreatePrinterDCFromHandles(m_record->hDevNames, m_record->hDevMode);
    return m_record->hDC;
}

DEVMODEW* CPrintDialog::GetDevMode() const
{
    return m_record->hDevMode != nullptr ? static_cast<DEVMODEW*>(GlobalLock(m_record->hDevMode)) : nullptr;
}

CString CPrintDialog::GetDevNamesText(int which) const
{
    CString text;
    if (m_record->hDevNames == nullptr)
        return text;
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(m_record->hDevNames));
    if (names == nullptr)
        return text;
    const WORD offset = which == 0   ? names->wDriverOffset
                        : which == 1 ? names->wDeviceOffset
                                     : names->wOutputOffset;
    text.Assign(reinterpret_cast<const wchar_t*>(names) + offset);
    GlobalUnlock(m_record->hDevNames);
    return text;
}

CString CPrintDialog::GetDriverName() const
{
    return GetDevNamesText(0);
}

CString CPrintDialog::GetDeviceName() const
{
    return GetDevNamesText(1);
}

CString CPrintDialog::GetPortName() const
{
    return GetDevNamesText(2);
}

int CPrintDialog::GetCopies() const
{
    if (m_record->Flags & PD_USEDEVMODECOPIESANDCOLLATE) {
        const DEVMODEW* mode = GetDevMode();
        if (mode == nullptr)
            return m_record->nCopies;
        const int copies = mode->dmCopies;
        GlobalUnlock(m_record->hDevMode);
        return copies;
    }
    return m_record->nCopies;
}

HDC CreatePrinterDCFromHandles(HGLOBAL devNames, HGLOBAL devMode)
{
    if (devNames == nullptr)
        return nullptr;
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
    if (names == nullptr)
        return nullptr;
    const DEVMODEW* mode = devMode != nullptr ? static_cast<const DEVMODEW*>(GlobalLock(devMode)) : nullptr;
    const auto* base = reinterpret_cast<const wchar_t*>(names);
    const CPrintFunctions& f = GetPrintFunctions();
    HDC dc = f.createDC != nullptr ? f.createDC(base + names->wDriverOffset, base + names->wDeviceOffset,
                                                base + names->wOutputOffset, mode)
                                   : nullptr;
    if (mode != nullptr)
        GlobalUnlock(devMode);
    GlobalUnlock(devNames);
    return dc;
}
