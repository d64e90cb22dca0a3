#include "base/core/Platform.h"

#include "base/shell/SystemUtilities.h"

#include "base/core/HandleOwner.h"
#include "base/files/Path.h"
#include "base/system/Registry.h"

#include <shellapi.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

namespace {

BOOL SystemShellExecute(SHELLEXECUTEINFOW* info)
{
    return ::ShellExecuteExW(info);
}

std::atomic<ShellExecuteHandler> g_shellExecuteHandler{&SystemShellExecute};

const wchar_t* OrEmpty(const wchar_t* text)
{
    return text != nullptr ? text : L"";
}

bool IsEmptyText(const wchar_t* text)
{
    return text == nullptr || text[0] == L'\0';
}

} // namespace

ShellExecuteHandler SetShellExecuteHandler(ShellExecuteHandler handler)
{
    return g_shellExecuteHandler.exchange(handler != nullptr ? handler : &SystemShellExecute);
}

BOOL CallShellExecute(SHELLEXECUTEINFOW* info)
{
    return g_shellExecuteHandler.load()(info);
}

bool ShellOpen(HWND owner, const wchar_t* file, const wchar_t* parameters)
{
    if (file == nullptr || file[0] == L'\0')
        return false;
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = owner;
    info.lpVerb = L"open";
    info.lpFile = file;
    info.lpParameters = parameters;
    info.nShow = SW_SHOWNORMAL;
    return CallShellExecute(&info) != FALSE;
}

bool ShellExecuteFile(HWND owner, const wchar_t* path)
{
    if (IsEmptyText(path))
        return false;
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = owner;
    info.lpFile = path;
    info.nShow = SW_SHOWNORMAL;
    return CallShellExecute(&info) != FALSE;
}

bool ShowInExplorer(HWND owner, const wchar_t* path)
{
    // The path sits between quotes in Explorer's parameters: a quote of its
    // own would end it there and let the rest pass as further parameters.
    if (std::wcschr(OrEmpty(path), L'"') != nullptr) {
        ::SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    CString explorer;
    if (!GetWindowsFolder(explorer))
        return false;
    AddTrailingSlash(explorer);
    explorer += L"explorer.exe";
    CString parameters(L"/n,/e,/select,\"");
    parameters += OrEmpty(path);
    parameters += L"\"";
    return ShellOpen(owner, explorer, parameters);
}

bool ShellRunAsAdmin(HWND owner, const wchar_t* file, const wchar_t* parameters, bool wait, DWORD* exitCode)
{
    if (file == nullptr || file[0] == L'\0')
        return false;
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC | (wait ? SEE_MASK_NOCLOSEPROCESS : 0);
    info.hwnd = owner;
    info.lpVerb = L"runas";
    info.lpFile = file;
    info.lpParameters = parameters;
    info.nShow = SW_SHOWNORMAL;
    if (!CallShellExecute(&info))
        return false;
    // The shell gives no process handle when it handed the file to a
    // program that was already running (DDE); there is nothing to wait for.
    const CKernelHandle process(info.hProcess);
    if (process) {
        ::WaitForSingleObject(process, INFINITE);
        DWORD code = 0;
        if (exitCode != nullptr && ::GetExitCodeProcess(process, &code))
            *exitCode = code;
    }
    return true;
}

bool RunProcess(const wchar_t* application, const wchar_t* commandLine, bool wait, DWORD* exitCode)
{
    const size_t applicationLength = application != nullptr ? std::wcslen(application) : 0;
    const size_t argumentsLength = commandLine != nullptr ? std::wcslen(commandLine) : 0;
    if (applicationLength == 0 && argumentsLength == 0)
        return false;
    // The program name is parsed up to the closing quote, with no escapes, so
    // a quote inside it would end the name early and turn the rest into
    // arguments. No file name contains one.
    if (std::wmemchr(application != nullptr ? application : L"", L'"', applicationLength) != nullptr) {
        ::SetLastError(ERROR_INVALID_NAME);
        return false;
    }

    // CreateProcessW may write into the command line, so it gets its own
    // buffer: "application" arguments, or the caller's command line as is.
    const size_t length = applicationLength == 0
                              ? argumentsLength
                              : applicationLength + 2 + (argumentsLength != 0 ? 1 : 0) + argumentsLength;
    std::unique_ptr<wchar_t[]> line(new (std::nothrow) wchar_t[length + 1]);
    if (!line) {
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    wchar_t* at = line.get();
    if (applicationLength != 0) {
        *at++ = L'"';
        std::wmemcpy(at, application, applicationLength);
        at += applicationLength;
        *at++ = L'"';
        if (argumentsLength != 0)
            *at++ = L' ';
    }
    if (argumentsLength != 0) {
        std::wmemcpy(at, commandLine, argumentsLength);
        at += argumentsLength;
    }
    *at = L'\0';

    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, line.get(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return false;
    const CKernelHandle thread(process.hThread);
    const CKernelHandle processHandle(process.hProcess);
    if (wait) {
        ::WaitForSingleObject(processHandle, INFINITE);
        DWORD code = 0;
        if (exitCode != nullptr && ::GetExitCodeProcess(processHandle, &code))
            *exitCode = code;
    }
    return true;
}

CString QuoteCommandLineArgument(const wchar_t* argument)
{
    if (argument == nullptr)
        argument = L"";
    if (argument[0] != L'\0' && std::wcspbrk(argument, L" \t\n\v\r\"") == nullptr)
        return CString(argument);

    CString quoted(L"\"");
    size_t backslashes = 0;
    for (const wchar_t* at = argument; *at != L'\0'; ++at) {
        if (*at == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count as escapes only in front of a quote: there each
        // one is doubled and the quote gets one of its own.
        const size_t repeat = *at == L'"' ? backslashes * 2 + 1 : backslashes;
        for (size_t i = 0; i < repeat; ++i)
            quoted.AppendChar(L'\\');
        backslashes = 0;
        quoted.AppendChar(*at);
    }
    // The closing quote follows, so trailing backslashes are doubled too.
    for (size_t i = 0; i < backslashes * 2; ++i)
        quoted.AppendChar(L'\\');
    quoted.AppendChar(L'"');
    return quoted;
}

bool SetClipboardText(HWND owner, const wchar_t* text)
{
    if (text == nullptr)
        return false;
    const size_t length = std::wcslen(text);
    if (length >= SIZE_MAX / sizeof(wchar_t))
        return false;
    const size_t bytes = (length + 1) * sizeof(wchar_t);

    // The block is filled before the clipboard is opened, so a failed
    // allocation leaves the clipboard's contents alone.
    CGlobalMemory block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, bytes));
    if (!block)
        return false;
    void* data = ::GlobalLock(block);
    if (data == nullptr)
        return false;
    std::memcpy(data, text, bytes);
    ::GlobalUnlock(block);

    if (!::OpenClipboard(owner))
        return false;
    ::EmptyClipboard();
    // Once SetClipboardData succeeds the clipboard owns the block.
    const bool stored = ::SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    if (stored)
        block.Detach();
    ::CloseClipboard();
    return stored;
}

uint64_t GetMemoryTotals(uint64_t* totalVirtual)
{
    using GlobalMemoryStatusExFunction = BOOL(WINAPI*)(LPMEMORYSTATUSEX);
    auto statusEx = reinterpret_cast<GlobalMemoryStatusExFunction>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"Kernel32.dll"), "GlobalMemoryStatusEx")));
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof(status);
    if (statusEx != nullptr && statusEx(&status)) {
        if (totalVirtual != nullptr)
            *totalVirtual = status.ullTotalVirtual;
        return status.ullTotalPhys;
    }
    MEMORYSTATUS legacy = {};
    legacy.dwLength = sizeof(legacy);
    ::GlobalMemoryStatus(&legacy);
    if (totalVirtual != nullptr)
        *totalVirtual = legacy.dwTotalVirtual;
    return legacy.dwTotalPhys;
}

bool ReadClassKeyDefault(const wchar_t* className, CString& text)
{
    if (className == nullptr || className[0] == L'\0')
        return false;
    CRegistry key(HKEY_CLASSES_ROOT, className, KEY_READ);
    CString value;
    if (!key.IsOpen() || !key.QueryDefaultString(value) || value.IsEmpty())
        return false;
    text = value;
    return true;
}

bool GetDefaultShellVerb(const wchar_t* name, CString& verb)
{
    if (name == nullptr || name[0] == L'\0')
        return false;
    CString className(name);
    CString linked;
    if (ReadClassKeyDefault(name, linked))
        className = linked;
    CString shellKey(className);
    shellKey += L"\\shell";
    return ReadClassKeyDefault(shellKey, verb);
}
