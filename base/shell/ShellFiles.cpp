#include "base/core/Platform.h"

#include "base/shell/ShellFiles.h"

#include "base/core/ComPtr.h"
#include "base/files/Path.h"
#include "base/shell/IdList.h"
#include "base/shell/ShellNamespace.h"

#include <objidl.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cwchar>
#include <vector>

namespace {

// {00021401-0000-0000-C000-000000000046}
const CLSID kClsidShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

const wchar_t* OrEmpty(const wchar_t* text)
{
    return text != nullptr ? text : L"";
}

bool IsEmptyText(const wchar_t* text)
{
    return text == nullptr || text[0] == L'\0';
}

// The shortcut file folder\name.lnk.
CString ShortcutFile(const wchar_t* name, const wchar_t* folder)
{
    CString file(OrEmpty(folder));
    file += L"\\";
    file += OrEmpty(name);
    file += L".lnk";
    return file;
}

} // namespace

bool CreateShortcut(const wchar_t* target, const wchar_t* name, const wchar_t* workingFolder,
                    const wchar_t* arguments, const wchar_t* description, const wchar_t* folder,
                    const wchar_t* iconFile, int iconIndex)
{
    const CString file = ShortcutFile(name, folder);
    CComPtr<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(kClsidShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  link.OutVoid())) ||
        !link)
        return false;
    if (FAILED(link->SetPath(OrEmpty(target))) || FAILED(link->SetWorkingDirectory(OrEmpty(workingFolder))) ||
        FAILED(link->SetArguments(OrEmpty(arguments))) || FAILED(link->SetDescription(OrEmpty(description))))
        return false;
    if (!IsEmptyText(iconFile) && FAILED(link->SetIconLocation(iconFile, iconIndex)))
        return false;
    CComPtr<IPersistFile> persist;
    if (FAILED(link->QueryInterface(IID_IPersistFile, persist.OutVoid())) || !persist)
        return false;
    return SUCCEEDED(persist->Save(file, TRUE));
}

bool CreateShortcutInSpecialFolder(const wchar_t* target, const wchar_t* name, const wchar_t* workingFolder,
                                   const wchar_t* arguments, const wchar_t* description, int csidl)
{
    CString folder;
    if (!GetSpecialFolderPath(csidl, folder))
        return false;
    return CreateShortcut(target, name, workingFolder, arguments, description, folder, nullptr, 0);
}

bool DeleteShortcut(const wchar_t* name, const wchar_t* folder)
{
    const CString file = ShortcutFile(name, folder);
    return !PathExists(file) || ForceDeleteFile(file);
}

bool DeleteShortcutInSpecialFolder(const wchar_t* name, int csidl)
{
    CString folder;
    if (!GetSpecialFolderPath(csidl, folder))
        return false;
    return DeleteShortcut(name, folder);
}

bool ResolveShortcut(const wchar_t* shortcut, CString& target)
{
    if (IsEmptyText(shortcut))
        return false;
    CComPtr<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(kClsidShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  link.OutVoid())) ||
        !link)
        return false;
    CComPtr<IPersistFile> persist;
    if (FAILED(link->QueryInterface(IID_IPersistFile, persist.OutVoid())) || !persist)
        return false;
    if (FAILED(persist->Load(shortcut, STGM_READ)))
        return false;
    wchar_t buffer[MAX_PATH + 1] = {};
    // S_FALSE: the shortcut names no file-system path.
    if (link->GetPath(buffer, MAX_PATH, nullptr, 0) != S_OK || buffer[0] == L'\0')
        return false;
    // A shortcut keeps its target twice: as an item-identifier list and as a
    // path in the ANSI code page. Where GetPath answers from the ANSI copy
    // (Wine does), characters that code page lacks come back as '?', which
    // no file name holds; the list still has the whole name.
    if (std::wcschr(buffer + (std::wcsncmp(buffer, L"\\\\?\\", 4) == 0 ? 4 : 0), L'?') != nullptr) {
        CIdList list;
        wchar_t fromList[MAX_PATH + 1] = {};
        if (SUCCEEDED(link->GetIDList(list.Out())) && list && ::SHGetPathFromIDListW(list.Get(), fromList) &&
            fromList[0] != L'\0') {
            target = fromList;
            return true;
        }
    }
    target = buffer;
    return true;
}

bool GetTempFileNameIn(const wchar_t* folder, const wchar_t* prefix, CString& path)
{
    if (folder == nullptr)
        return false;
    wchar_t buffer[MAX_PATH + 1] = {};
    if (::GetTempFileNameW(folder, OrEmpty(prefix), 0, buffer) == 0)
        return false;
    path = buffer;
    return true;
}

bool CreateTempFileName(const wchar_t* prefix, CString& path)
{
    CString folder;
    if (!GetTempFolder(folder))
        return false;
    return GetTempFileNameIn(folder, prefix, path);
}

bool CompactPath(const wchar_t* path, CString& text, int maxChars)
{
    if (path == nullptr || maxChars <= 0)
        return false;
    if (std::wcslen(path) < static_cast<size_t>(maxChars)) {
        text = path;
        return true;
    }
    std::vector<wchar_t> buffer(static_cast<size_t>(maxChars), L'\0');
    if (!::PathCompactPathExW(buffer.data(), path, static_cast<UINT>(maxChars), 0))
        return false;
    buffer.back() = L'\0';
    text = buffer.data();
    return true;
}
