#include "base/core/Platform.h"

#include "window/print/PrintFunctions.h"

#include "base/system/SystemModule.h"

namespace {

const CPrintFunctions* g_installed = nullptr;

CPrintFunctions LookUpSystemFunctions()
{
    CPrintFunctions functions;
    // Loaded from the system directory and kept for the life of the process.
    static CLibraryHandle comdlg32Loaded;
    HMODULE comdlg32 = FindSystemModule(L"comdlg32.dll", comdlg32Loaded);
    FindProc(comdlg32, "PrintDlgW", functions.printDlg);
    FindProc(comdlg32, "PageSetupDlgW", functions.pageSetupDlg);
    FindProc(comdlg32, "CommDlgExtendedError", functions.commDlgExtendedError);
    functions.createDC = &::CreateDCW;
    functions.startDoc = &::StartDocW;
    functions.startPage = &::StartPage;
    functions.endPage = &::EndPage;
    functions.endDoc = &::EndDoc;
    functions.abortDoc = &::AbortDoc;
    return functions;
}

} // namespace

const CPrintFunctions& GetSystemPrintFunctions()
{
    static const CPrintFunctions functions = LookUpSystemFunctions();
    return functions;
}

const CPrintFunctions& GetPrintFunctions()
{
    return g_installed != nullptr ? *g_installed : GetSystemPrintFunctions();
}

const CPrintFunctions* SetPrintFunctions(const CPrintFunctions* functions)
{
    const CPrintFunctions* previous = g_installed;
    g_installed = functions;
    return previous;
}

BOOL CallPrintDlg(PRINTDLGW* record)
{
    const CPrintFunctions& f = GetPrintFunctions();
    return f.printDlg != nullptr ? f.printDlg(record) : FALSE;
}

BOOL CallPageSetupDlg(PAGESETUPDLGW* record)
{
    const CPrintFunctions& f = GetPrintFunctions();
    return f.pageSetupDlg != nullptr ? f.pageSetupDlg(record) : FALSE;
}

DWORD CallCommDlgExtendedError()
{
    const CPrintFunctions& f = GetPrintFunctions();
    return f.commDlgExtendedError != nullptr ? f.commDlgExtendedError() : 0;
}
