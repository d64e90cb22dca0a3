#include "base/core/Platform.h"

// The updater program: carried inside Pixavon.exe as a resource, written to
// a folder of its own under the temporary folder and started when an update
// has been downloaded. Arguments, in order: the program's path, the download
// folder, the file name of the new program in it, the language id and the
// process id of the program. It waits for the program to end, copies the
// files that its manifest (written beside it by the program) lists from the
// download folder into the program's folder, each only when its SHA-256 is
// the listed one, and starts the program again.
//
// It is built on its own without the project's libraries, so that it stays
// small and depends on nothing that it may be replacing.

#include <shellapi.h>
#include <wincrypt.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

enum ExitCode
{
    kDone = 0,
    kBadArguments = 1,
    kProgramStillRunning = 2,
    kCopyFailed = 3,
    kStartFailed = 4,
};

// How long the program may take to close after starting the updater.
constexpr DWORD kExitWait = 60000;
// The manifest names a handful of files; anything longer is not one.
constexpr DWORD kMaxManifest = 64 * 1024;
const wchar_t kManifestName[] = L"PixavonUpdater.lst";

template <typename H, BOOL(WINAPI* Closer)(H, DWORD)> class CCryptOwner
{
public:
    CCryptOwner() = default;
    ~CCryptOwner()
    {
        if (m_handle != 0)
            Closer(m_handle, 0);
    }
    CCryptOwner(const CCryptOwner&) = delete;
    CCryptOwner& operator=(const CCryptOwner&) = delete;
    H* Out() { return &m_handle; }
    operator H() const { return m_handle; }

private:
    H m_handle = 0;
};

BOOL WINAPI DestroyHash(HCRYPTHASH hash, DWORD)
{
    return ::CryptDestroyHash(hash);
}

class CHandle
{
public:
    explicit CHandle(HANDLE handle) : m_handle(handle) {}
    ~CHandle()
    {
        if (IsValid())
            ::CloseHandle(m_handle);
    }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    bool IsValid() const { return m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE; }
    operator HANDLE() const { return m_handle; }

private:
    HANDLE m_handle;
};

class CArguments
{
public:
    CArguments() : m_values(::CommandLineToArgvW(::GetCommandLineW(), &m_count)) {}
    ~CArguments()
    {
        if (m_values != nullptr)
            ::LocalFree(m_values);
    }
    CArguments(const CArguments&) = delete;
    CArguments& operator=(const CArguments&) = delete;
    int Count() const { return m_values != nullptr ? m_count : 0; }
    const wchar_t* operator[](int index) const { return m_values[index]; }

private:
    int m_count = 0;
    wchar_t** m_values;
};

// The same rule the program applies before writing anything: a plain file
// name, never a path, a stream or a device.
bool IsPlainFileName(const std::wstring& name)
{
    if (name.empty() || name.size() > MAX_PATH || name == L"." || name == L"..")
        return false;
    for (wchar_t ch : name) {
        if (ch < 32 || wcschr(L"\\/:*?\"<>|", ch) != nullptr)
            return false;
    }
    if (name.back() == L'.' || name.back() == L' ')
        return false;
    std::wstring stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    for (wchar_t& ch : stem)
        ch = static_cast<wchar_t>(towupper(ch));
    static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* device : kDevices) {
        if (stem == device)
            return false;
    }
    if (stem.size() == 4 && (stem.compare(0, 3, L"COM") == 0 || stem.compare(0, 3, L"LPT") == 0) &&
        ((stem[3] >= L'0' && stem[3] <= L'9') || stem[3] == 0xB9 || stem[3] == 0xB2 || stem[3] == 0xB3))
        return false;
    return true;
}

std::wstring FolderOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring WithSlash(std::wstring folder)
{
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    return folder;
}

bool FileSha256(const std::wstring& path, std::string& hex)
{
    CHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    CCryptOwner<HCRYPTPROV, &::CryptReleaseContext> provider;
    CCryptOwner<HCRYPTHASH, &DestroyHash> hash;
    if (!file.IsValid() ||
        !::CryptAcquireContextW(provider.Out(), nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT) ||
        !::CryptCreateHash(provider, CALG_SHA_256, 0, 0, hash.Out()))
        return false;
    std::vector<BYTE> buffer(64 * 1024);
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr))
            return false;
        if (read == 0)
            break;
        if (!::CryptHashData(hash, buffer.data(), read, 0))
            return false;
    }
    BYTE digest[32];
    DWORD size = sizeof(digest);
    if (!::CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0) || size != sizeof(digest))
        return false;
    static const char kHex[] = "0123456789abcdef";
    hex.clear();
    for (BYTE byte : digest) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return true;
}

struct Entry
{
    std::wstring name;
    std::string sha256;
};

bool ReadManifest(const std::wstring& path, std::vector<Entry>& entries)
{
    CHandle file(
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid())
        return false;
    std::string text(kMaxManifest + 1, '\0');
    DWORD read = 0;
    if (!::ReadFile(file, text.data(), kMaxManifest + 1, &read, nullptr) || read > kMaxManifest)
        return false;
    text.resize(read);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || line.size() - tab - 1 != 64)
            continue;
        const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, line.data(),
                                                 static_cast<int>(tab), nullptr, 0);
        if (length <= 0)
            continue;
        Entry entry;
        entry.name.resize(static_cast<size_t>(length));
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, line.data(), static_cast<int>(tab),
                              entry.name.data(), length);
        entry.sha256 = line.substr(tab + 1);
        if (IsPlainFileName(entry.name))
            entries.push_back(entry);
    }
    return true;
}

// Waits for the program to end: by its process when the id was given, and in
// any case until its file can be opened for writing.
bool WaitForProgram(const std::wstring& program, DWORD processId)
{
    if (processId != 0) {
        CHandle process(::OpenProcess(SYNCHRONIZE, FALSE, processId));
        if (process.IsValid() && ::WaitForSingleObject(process, kExitWait) != WAIT_OBJECT_0)
            return false;
    }
    const DWORD start = ::GetTickCount();
    for (;;) {
        CHandle file(::CreateFileW(program.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        if (file.IsValid() || ::GetLastError() == ERROR_FILE_NOT_FOUND)
            return true;
        if (::GetTickCount() - start > kExitWait)
            return false;
        ::Sleep(250);
    }
}

// Copies beside the target first and then replaces it, so a failed copy never
// leaves half a file where the program's file was.
bool InstallFile(const std::wstring& source, const std::wstring& target, const std::string& sha256)
{
    const std::wstring staged = target + L".update";
    if (!::CopyFileW(source.c_str(), staged.c_str(), FALSE))
        return false;
    // Checked on the copy: the download folder may change after the check.
    std::string digest;
    if (!FileSha256(staged, digest) || digest != sha256 ||
        !::MoveFileExW(staged.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(staged.c_str());
        return false;
    }
    return true;
}

bool StartProgram(const std::wstring& program)
{
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          FolderOf(program).c_str(), &startup, &process))
        return false;
    const CHandle thread(process.hThread);
    const CHandle started(process.hProcess);
    return true;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int)
{
    CArguments arguments;
    if (arguments.Count() < 5)
        return kBadArguments;
    const std::wstring program = arguments[1];
    const std::wstring downloads = WithSlash(arguments[2]);
    const std::wstring fileName = arguments[3];
    const DWORD processId = arguments.Count() > 5 ? wcstoul(arguments[5], nullptr, 10) : 0;
    const std::wstring programFolder = FolderOf(program);
    if (programFolder.empty() || arguments[2][0] == L'\0' || !IsPlainFileName(fileName))
        return kBadArguments;

    wchar_t self[MAX_PATH * 2] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    if (length == 0 || length >= MAX_PATH * 2)
        return kBadArguments;
    std::vector<Entry> entries;
    ReadManifest(FolderOf(self) + kManifestName, entries);

    if (!WaitForProgram(program, processId))
        return kProgramStillRunning;

    int result = kDone;
    for (const Entry& entry : entries) {
        if (!InstallFile(downloads + entry.name, programFolder + entry.name, entry.sha256))
            result = kCopyFailed;
    }
    // The new version's program when it was installed under its own name,
    // else the program that was running.
    const std::wstring restarted = programFolder + fileName;
    const bool started = ::GetFileAttributesW(restarted.c_str()) != INVALID_FILE_ATTRIBUTES
                             ? StartProgram(restarted)
                             : StartProgram(program);
    if (!started && result == kDone)
        result = kStartFailed;
    return result;
}
