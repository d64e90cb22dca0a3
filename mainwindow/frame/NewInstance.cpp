#include "base/core/Platform.h"

#include "mainwindow/frame/NewInstance.h"

#include "appcore/shell/ShellFileOperations.h"
#include "base/shell/SystemUtilities.h"
#include "base/system/CommandLine.h"

namespace {

bool IsControlCharacter(wchar_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

bool IsAddressFitForNewInstance(const wchar_t* address)
{
    if (address == nullptr || *address == L'\0')
        return false;
    for (const wchar_t* c = address; *c != L'\0'; ++c) {
        if (IsControlCharacter(*c))
            return false;
    }
    // Quotes do not help here: the parser sees the argument without them.
    return !CCommandLine::IsSwitch(address);
}

bool BuildNewInstanceArguments(const CStringArray& addresses, CString& arguments)
{
    if (addresses.GetSize() == 0)
        return false;
    CString built;
    for (int i = 0; i < addresses.GetSize(); ++i) {
        if (!IsAddressFitForNewInstance(addresses[i]))
            return false;
        if (i > 0)
            built += L' ';
        built += QuoteCommandLineArgument(addresses[i]);
    }
    arguments = built;
    return true;
}

int StartNewInstanceWith(HWND owner, const CStringArray& addresses)
{
    CString arguments;
    if (!BuildNewInstanceArguments(addresses, arguments))
        return -1;
    return StartProgramInstance(owner, arguments) ? 0 : -1;
}
