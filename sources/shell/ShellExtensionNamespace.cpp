#include "base/core/Platform.h"

#include "sources/shell/ShellExtensionNamespace.h"

#include "base/core/ComPtr.h"
#include "base/files/Path.h"
#include "base/shell/IdList.h"
#include "base/shell/ShellNamespace.h"
#include "services/basic/LocationAddress.h"

#include <atomic>

namespace {

std::atomic<ShellDesktopGetter> g_desktopGetter{nullptr};

} // namespace

ShellDesktopGetter SetShellDesktopGetter(ShellDesktopGetter getter)
{
    return g_desktopGetter.exchange(getter);
}

IShellFolder* GetShellExtensionDesktop()
{
    CComPtr<IShellFolder> desktop;
    const ShellDesktopGetter getter = g_desktopGetter.load();
    const HRESULT result = getter != nullptr ? getter(desktop.Out()) : SHGetDesktopFolder(desktop.Out());
    // A failing getter's object is not trusted; its reference is given back.
    if (FAILED(result))
        return nullptr;
    return desktop.Detach();
}

void MakeShellItemUri(IShellFolder* desktop, const wchar_t* parsingName, LPCITEMIDLIST absolute, CString& uri)
{
    const wchar_t* name = parsingName != nullptr ? parsingName : L"";
    if (desktop != nullptr) {
        CIdList parsedBack(ParseShellDisplayName(desktop, name));
        CString names;
        if (!parsedBack && absolute != nullptr && GetIdListCount(absolute) > 0 &&
            GetShellDisplayPathOfIdList(desktop, absolute, names)) {
            MakeShellUri(names, uri);
            return;
        }
    }
    MakeShellUri(name, uri);
}

bool NormalizeShellParsingName(IShellFolder* desktop, const wchar_t* name, CString& normalized)
{
    if (desktop == nullptr || name == nullptr || name[0] == L'\0')
        return false;
    CIdList list(ParseShellDisplayName(desktop, name));
    CString names;
    if (list && GetIdListCount(list) > 0 && GetShellDisplayPathOfIdList(desktop, list, names)) {
        normalized = names;
        return true;
    }
    normalized = name;
    return true;
}

LPITEMIDLIST ParseShellNameFromDesktop(IShellFolder* desktop, const wchar_t* name)
{
    if (desktop == nullptr || name == nullptr || name[0] == L'\0')
        return nullptr;
    LPITEMIDLIST list = nullptr;
    if (!ParseShellPath(desktop, name, list))
        return nullptr;
    return list;
}

bool GetShellChildNames(IShellFolder* folder, LPCITEMIDLIST child, bool inFileSystem, CString& parsingName,
                        CString& displayName)
{
    if (!GetShellDisplayName(folder, child, SHGDN_FORPARSING, parsingName) || parsingName.IsEmpty())
        return false;
    if (inFileSystem) {
        GetPathFileName(parsingName, displayName);
        if (!displayName.IsEmpty())
            return true;
    }
    return GetShellDisplayName(folder, child, SHGDN_INFOLDER, displayName);
}

CString GetDisplayNameExtension(const wchar_t* displayName)
{
    CString extension;
    GetPathExtension(displayName, extension);
    return extension;
}
