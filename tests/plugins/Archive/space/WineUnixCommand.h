#pragma once

// Host programs run from a test under Wine: Debian's zip writing archives
// with traditional passwords, ln making a link loop the way a user's disk
// would hold one. Wine starts a Unix program from CreateProcessW but hands
// back no handle to wait on, so the caller waits for the file the program
// makes to appear (the folder's change notification, bounded), and the
// programs used here write their result under a temporary name and rename
// it only when it is complete.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

#include <memory>
#include <string>
#include <vector>

namespace wine_unix_command {

// A FindFirstChangeNotificationW handle.
struct SChangeHandleTraits
{
    using Handle = HANDLE;
    static Handle Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Handle handle) noexcept
    {
        return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    }
    static void Close(Handle handle) noexcept { ::FindCloseChangeNotification(handle); }
};

struct SHeapText
{
    void operator()(char* text) const { ::HeapFree(::GetProcessHeap(), 0, text); }
};

// Wine's own path conversions; empty when not running under Wine.
inline std::string UnixPath(const std::wstring& path)
{
    using Convert = char*(CDECL*)(const wchar_t*);
    const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (convert == nullptr)
        return {};
    std::unique_ptr<char, SHeapText> text(convert(path.c_str()));
    return text ? std::string(text.get()) : std::string();
}

inline bool IsWine()
{
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Starts the host program (a Unix path) with arguments (plain ASCII, no
// quotes inside). False when it cannot start.
inline bool StartUnixProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::wstring windowsProgram = L"Z:" + std::wstring(program.begin(), program.end());
    for (wchar_t& ch : windowsProgram)
        if (ch == L'/')
            ch = L'\\';
    std::wstring line = L"\"" + std::wstring(program.begin(), program.end()) + L"\"";
    for (const std::string& argument : arguments)
        line += L" \"" + std::wstring(argument.begin(), argument.end()) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(windowsProgram.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return false;
    // Wine hands back no process to wait on for a Unix program; whatever
    // came is closed.
    const CKernelHandle thread(process.hThread);
    const CKernelHandle started(process.hProcess);
    return true;
}

// Waits until path exists (or, without exists, until it is gone), woken by
// changes in folder; false when that did not happen within the bound.
inline bool WaitForPath(const std::wstring& folder, const std::wstring& path, bool exists = true,
                        DWORD boundMs = 60000)
{
    const CHandleOwner<SChangeHandleTraits> change(::FindFirstChangeNotificationW(
        folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME));
    if (!change)
        return false;
    const auto done = [&] {
        return (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) == exists;
    };
    const ULONGLONG start = ::GetTickCount64();
    bool reached = done();
    while (!reached) {
        const ULONGLONG spent = ::GetTickCount64() - start;
        if (spent >= boundMs)
            break;
        if (::WaitForSingleObject(change, static_cast<DWORD>(boundMs - spent)) != WAIT_OBJECT_0)
            break;
        // Armed again before looking, so a change after the look still wakes.
        ::FindNextChangeNotification(change);
        reached = done();
    }
    return reached;
}

} // namespace wine_unix_command
