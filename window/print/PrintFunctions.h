#pragma once

#include "base/core/Platform.h"

#include <commdlg.h>

// Every call printing makes to the system: the print and page-setup dialogs,
// their extended error, printer context creation and the document calls.
// One replaceable table, so that a stand-in printer can answer in tests (the
// test machines have none). The system's table is the default; the common
// dialogs come from comdlg32 in the system directory, looked up once.
//
// Threading: window thread only; the installed table is process-wide.
struct CPrintFunctions
{
    BOOL(WINAPI* printDlg)(PRINTDLGW*) = nullptr;
    BOOL(WINAPI* pageSetupDlg)(PAGESETUPDLGW*) = nullptr;
    DWORD(WINAPI* commDlgExtendedError)() = nullptr;
    HDC(WINAPI* createDC)(const wchar_t*, const wchar_t*, const wchar_t*, const DEVMODEW*) = nullptr;
    int(WINAPI* startDoc)(HDC, const DOCINFOW*) = nullptr;
    int(WINAPI* startPage)(HDC) = nullptr;
    int(WINAPI* endPage)(HDC) = nullptr;
    int(WINAPI* endDoc)(HDC) = nullptr;
    int(WINAPI* abortDoc)(HDC) = nullptr;
};

const CPrintFunctions& GetSystemPrintFunctions();
// The installed table, else the system's.
const CPrintFunctions& GetPrintFunctions();
// Installs a table (null puts the system's back) and answers the previous
// one. The table must outlive its installation.
const CPrintFunctions* SetPrintFunctions(const CPrintFunctions* functions);

// The calls through the table in use; a missing dialog entry fails as the
// dialog would (FALSE, extended error 0).
BOOL CallPrintDlg(PRINTDLGW* record);
BOOL CallPageSetupDlg(PAGESETUPDLGW* record);
DWORD CallCommDlgExtendedError();
