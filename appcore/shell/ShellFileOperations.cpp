#include "base/core/Platform.h"

#include "appcore/shell/ShellFileOperations.h"

#include "base/files/Path.h"
#include "base/shell/SystemUtilities.h"

#include <atomic>

namespace {

int SystemShellFileOperation(SHFILEOPSTRUCTW* operation)
{
    return ::SHFileOperationW(operation);
}

std::atomic<ShellFileOperationHandler> g_fileOperationHandler{&SystemShellFileOperation};

// The silent flags of every operation; FOF_ALLOWUNDO is added for everything
// but a permanent delete.
constexpr FILEOP_FLAGS kSilentFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI;

// The path without one trailing separator, ended by the two terminators that
// the shell's name lists need (a list of one name). False when memory ran
// out before the second terminator was in place.
bool MakeNameList(const CString& path, CString& list)
{
    list = path;
    RemoveTrailingSlash(list);
    size_t length = list.GetLength();
    list += L'\0';
    return length > 0 && list.GetLength() == length + 1;
}

bool RunFileOperation(UINT function, const CString& source, const CString* target, FILEOP_FLAGS flags)
{
    CString from, to;
    if (!MakeNameList(source, from) || (target != nullptr && !MakeNameList(*target, to)))
        return false;
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = function;
    // CString keeps its own terminator after the embedded one, so the list
    // ends with two.
    operation.pFrom = from.GetText();
    operation.pTo = target != nullptr ? to.GetText() : nullptr;
    operation.fFlags = flags;
    if (CallShellFileOperation(&operation) != 0)
        return false;
    // A silent operation that stopped halfway still answers 0, and Wine
    // answers 0 for a folder move onto a folder of the same name that it did
    // not do: an item still in its place is not reported as deleted or moved.
    if (operation.fAnyOperationsAborted != FALSE)
        return false;
    return function == FO_COPY || !PathExists(from.GetText());
}

} // namespace

ShellFileOperationHandler SetShellFileOperationHandler(ShellFileOperationHandler handler)
{
    return g_fileOperationHandler.exchange(handler != nullptr ? handler : &SystemShellFileOperation);
}

int CallShellFileOperation(SHFILEOPSTRUCTW* operation)
{
    return g_fileOperationHandler.load()(operation);
}

bool DeleteShellFile(const CString& path, bool permanent)
{
    FILEOP_FLAGS flags = permanent ? kSilentFlags : kSilentFlags | FOF_ALLOWUNDO;
    return RunFileOperation(FO_DELETE, path, nullptr, flags);
}

bool CopyOrMoveShellFile(const CString& source, const CString& target, bool copy)
{
    return RunFileOperation(copy ? FO_COPY : FO_MOVE, source, &target, kSilentFlags | FOF_ALLOWUNDO);
}

bool StartProgramInstance(HWND owner, const CString& arguments)
{
    CString program;
    if (!GetAppFilePath(program) || program.IsEmpty())
        return false;
    return ShellOpen(owner, program, arguments.IsEmpty() ? nullptr : arguments.GetText());
}
