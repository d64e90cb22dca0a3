#include "base/core/Platform.h"

#include "base/system/SystemModule.h"

#include "base/files/Path.h"
#include "base/text/String.h"

HMODULE FindSystemModule(const wchar_t* name, CLibraryHandle& loaded)
{
    loaded.Close();
    if (name == nullptr || *name == L'\0')
        return nullptr;
    if (HMODULE module = ::GetModuleHandleW(name))
        return module;
    loaded = LoadSystemLibrary(name);
    return loaded.Get();
}

CLibraryHandle LoadSystemLibrary(const wchar_t* name)
{
    CString path;
    if (name == nullptr || *name == L'\0' || !GetSystemFolder(path))
        return {};
    if (path.GetLength() == 0 || path[path.GetLength() - 1] != L'\\')
        path += L"\\";
    path += name;
    // A full path is not searched for: only that file is loaded.
    return CLibraryHandle(::LoadLibraryExW(path, nullptr, 0));
}

bool RestrictLibrarySearchToSystem()
{
    // Looked up rather than imported, so that a system without it still
    // starts the program.
    BOOL(WINAPI * setDefault)(DWORD) = nullptr;
    FindProc(::GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories", setDefault);
    if (setDefault != nullptr && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32))
        return true;
    ::SetDllDirectoryW(L"");
    return false;
}
