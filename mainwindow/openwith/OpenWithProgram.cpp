#include "base/core/Platform.h"

#include "mainwindow/openwith/OpenWithProgram.h"

#include "base/shell/SystemUtilities.h"
#include "base/system/FileVersionInfo.h"
#include "base/system/Registry.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <iterator>
#include <memory>
#include <new>

namespace {

// The text of a string value, with the type it was stored with. Values of
// any other type (a number or binary data written where a command belongs)
// are not text and are refused.
bool QueryText(CRegistry& key, const wchar_t* name, CString& text, DWORD& type)
{
    DWORD size = 0;
    type = REG_NONE;
    if (!key.QueryValue(name, nullptr, &size, &type))
        return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return false;
    return name != nullptr ? key.QueryString(name, text) : key.QueryDefaultString(text);
}

bool Expand(const CString& text, CString& expanded)
{
    std::unique_ptr<wchar_t[]> buffer(new (std::nothrow) wchar_t[COpenWithProgram::kExpandLength]);
    if (!buffer)
        return false;
    DWORD needed = ExpandEnvironmentStringsW(text, buffer.get(), COpenWithProgram::kExpandLength);
    if (needed == 0)
        return false;
    if (needed > COpenWithProgram::kExpandLength) {
        // Longer than the first buffer: once more with the size asked for.
        const DWORD size = needed;
        buffer.reset(new (std::nothrow) wchar_t[size]);
        if (!buffer)
            return false;
        needed = ExpandEnvironmentStringsW(text, buffer.get(), size);
        if (needed == 0 || needed > size)
            return false;
    }
    expanded = buffer.get();
    return true;
}

// The command of the program's "open" verb, else of the first verb under
// "shell" that has one.
bool ReadCommand(CRegistry& application, CString& command, DWORD& type)
{
    CRegistry open(application.GetKey(), L"shell\\open\\command");
    if (open.IsOpen())
        return QueryText(open, nullptr, command, type);
    CRegistry shell(application.GetKey(), L"shell");
    if (!shell.IsOpen())
        return false;
    for (DWORD index = 0;; ++index) {
        wchar_t verb[256];
        DWORD length = static_cast<DWORD>(std::size(verb));
        if (!shell.EnumKey(index, verb, &length))
            return false;
        CString path(verb);
        path += L"\\command";
        CRegistry verbCommand(shell.GetKey(), path);
        if (verbCommand.IsOpen())
            return QueryText(verbCommand, nullptr, command, type);
    }
}

bool IsExistingFile(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

void COpenWithProgram::Clear()
{
    m_name = L"";
    m_executable = L"";
    m_displayName = L"";
    m_icon.Close();
}

bool COpenWithProgram::ExecutableFromCommand(const wchar_t* command, const wchar_t* name, CString& executable)
{
    if (command == nullptr || name == nullptr || name[0] == L'\0')
        return false;
    const wchar_t* start = command[0] == L'"' ? command + 1 : command;
    const wchar_t* found = StrStrIW(start, name);
    if (found == nullptr)
        return false;
    executable = CString(start, 0, static_cast<size_t>(found - start) + wcslen(name));
    return true;
}

CString COpenWithProgram::DisplayNameOf(const wchar_t* executable)
{
    CFileVersionInfo version;
    if (version.Load(executable)) {
        wchar_t text[MAX_PATH];
        for (int field : {CFileVersionInfo::kFileDescription, CFileVersionInfo::kCompanyName}) {
            if (version.GetStringValue(field, text, static_cast<int>(std::size(text))) && text[0] != L'\0')
                return CString(text);
        }
    }
    const wchar_t* fileName = PathFindFileNameW(executable);
    const wchar_t* extension = PathFindExtensionW(fileName);
    return CString(fileName, 0, static_cast<size_t>(extension - fileName));
}

bool COpenWithProgram::Resolve(const wchar_t* name)
{
    Clear();
    if (name == nullptr || name[0] == L'\0')
        return false;
    CString path(L"Applications\\");
    path += name;
    CRegistry application(HKEY_CLASSES_ROOT, path, KEY_READ);
    if (!application.IsOpen())
        return false;
    // The program asks not to be offered, whatever the value holds.
    if (application.QueryValue(L"NoOpenWith", nullptr, nullptr, nullptr))
        return false;

    CString command;
    DWORD type = REG_NONE;
    if (!ReadCommand(application, command, type))
        return false;
    if (type == REG_EXPAND_SZ) {
        CString expanded;
        if (!Expand(command, expanded))
            return false;
        command = expanded;
    }

    CString executable;
    if (!ExecutableFromCommand(command, name, executable) || !IsExistingFile(executable))
        return false;
    CString displayName = DisplayNameOf(executable);
    if (displayName.IsEmpty())
        return false;

    SHFILEINFOW info{};
    if (SHGetFileInfoW(executable, FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                       SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES) != 0)
        m_icon.Attach(info.hIcon);
    m_name = name;
    m_executable = executable;
    m_displayName = displayName;
    return true;
}

bool COpenWithProgram::Run(HWND owner, const wchar_t* file) const
{
    if (file == nullptr || file[0] == L'\0' || m_executable.IsEmpty())
        return false;
    CString parameters(L"\"");
    parameters += file;
    parameters += L"\"";
    return ShellOpen(owner, m_executable, parameters);
}
