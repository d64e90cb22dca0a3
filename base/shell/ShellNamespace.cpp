#include "base/core/Platform.h"

#include "base/shell/ShellNamespace.h"

#include "base/core/ComPtr.h"
#include "base/core/HandleOwner.h"
#include "base/files/Path.h"
#include "base/shell/IdList.h"
#include "base/text/StringUtilities.h"

#include <shlwapi.h>

#include <climits>
#include <cstddef>
#include <cwchar>
#include <memory>
#include <new>

namespace {

// {000214E6-0000-0000-C000-000000000046}
const IID kIidShellFolder = {0x000214E6, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

const wchar_t* OrEmpty(const wchar_t* text)
{
    return text != nullptr ? text : L"";
}

bool IsEmptyText(const wchar_t* text)
{
    return text == nullptr || text[0] == L'\0';
}

IShellFolder* GetDesktop()
{
    IShellFolder* desktop = nullptr;
    if (FAILED(::SHGetDesktopFolder(&desktop)))
        return nullptr;
    return desktop;
}

} // namespace

// Shell namespace.

LPITEMIDLIST ParseShellDisplayName(IShellFolder* folder, const wchar_t* text)
{
    if (folder == nullptr || text == nullptr)
        return nullptr;
    // ParseDisplayName takes a writable text.
    const size_t length = std::wcslen(text);
    std::unique_ptr<wchar_t[]> copy(new (std::nothrow) wchar_t[length + 1]);
    if (!copy)
        return nullptr;
    std::wmemcpy(copy.get(), text, length + 1);
    ULONG eaten = 0;
    LPITEMIDLIST list = nullptr;
    const HRESULT hr = folder->ParseDisplayName(nullptr, nullptr, copy.get(), &eaten, &list, nullptr);
    // A failing folder is to set the list to null; whatever it left is not
    // trusted as a block to free.
    return SUCCEEDED(hr) ? list : nullptr;
}

void* BindToShellObject(IShellFolder* folder, LPCITEMIDLIST list, REFIID iid)
{
    if (folder == nullptr || list == nullptr)
        return nullptr;
    void* object = nullptr;
    if (FAILED(folder->BindToObject(list, nullptr, iid, &object)))
        return nullptr;
    return object;
}

IShellFolder* BindToShellFolder(IShellFolder* folder, LPCITEMIDLIST list)
{
    return static_cast<IShellFolder*>(BindToShellObject(folder, list, kIidShellFolder));
}

IShellFolder* BindToShellFolderByPath(IShellFolder* folder, const wchar_t* text)
{
    CIdList list(ParseShellDisplayName(folder, text));
    return list ? BindToShellFolder(folder, list.Get()) : nullptr;
}

bool GetShellDisplayName(IShellFolder* folder, LPCITEMIDLIST list, DWORD flags, CString& name)
{
    if (folder == nullptr || list == nullptr)
        return false;
    STRRET str = {};
    if (FAILED(folder->GetDisplayNameOf(list, flags, &str)))
        return false;
    // StrRetToStrW frees an allocated STRRET text in every case.
    CTaskMemory<wchar_t> text;
    if (FAILED(::StrRetToStrW(&str, list, text.Out())) || !text)
        return false;
    name = text.Get();
    return true;
}

LPITEMIDLIST FindShellChildByName(IShellFolder* folder, const wchar_t* name)
{
    if (folder == nullptr || name == nullptr)
        return nullptr;
    CComPtr<IEnumIDList> children;
    // S_FALSE with no enumerator means the folder has no children.
    const HRESULT hr = folder->EnumObjects(
        nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, children.Out());
    if (hr != S_OK || !children)
        return nullptr;
    for (;;) {
        CIdList child;
        ULONG fetched = 0;
        if (children->Next(1, child.Out(), &fetched) != S_OK || fetched != 1 || !child)
            return nullptr;
        CString display;
        if (GetShellDisplayName(folder, child.Get(), SHGDN_NORMAL, display) && ::_wcsicmp(display, name) == 0)
            return child.Detach();
    }
}

bool ParseShellPathByNames(IShellFolder* folder, const wchar_t* text, LPITEMIDLIST& list)
{
    if (folder == nullptr)
        return false;
    CStringArray parts;
    if (!SplitString(OrEmpty(text), parts, L'\\') || parts.GetSize() == 0)
        return false;

    CIdList result;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, result.Out())) || !result)
        return false;
    // Folders bound on the way; the caller's folder is never released here.
    CComPtr<IShellFolder> bound;
    IShellFolder* current = folder;
    for (int i = 0; i < parts.GetSize(); ++i) {
        CIdList child(FindShellChildByName(current, parts[i]));
        if (!child)
            return false;
        CIdList combined(CombineIdLists(result.Get(), child.Get()));
        if (!combined)
            return false;
        result.Reset(combined.Detach());
        if (i + 1 == parts.GetSize())
            break;
        IShellFolder* next = BindToShellFolder(current, child.Get());
        if (next == nullptr)
            return false;
        bound.Attach(next);
        current = next;
    }
    list = result.Detach();
    return true;
}

bool ParseShellPath(IShellFolder* folder, const wchar_t* text, LPITEMIDLIST& list)
{
    LPITEMIDLIST parsed = ParseShellDisplayName(folder, text);
    if (parsed != nullptr) {
        list = parsed;
        return true;
    }
    return ParseShellPathByNames(folder, text, list);
}

bool ParseShellPath(const wchar_t* text, LPITEMIDLIST& list)
{
    CComPtr<IShellFolder> desktop(GetDesktop());
    return desktop && ParseShellPath(desktop.Get(), text, list);
}

bool GetShellParsingPath(IShellFolder* folder, const wchar_t* text, CString& path)
{
    if (folder == nullptr || IsEmptyText(text))
        return false;
    {
        CComPtr<IShellFolder> direct(BindToShellFolderByPath(folder, text));
        if (direct) {
            path = text;
            return true;
        }
    }
    CIdList list;
    LPITEMIDLIST parsed = nullptr;
    if (!ParseShellPathByNames(folder, text, parsed))
        return false;
    list.Reset(parsed);
    return GetShellDisplayName(folder, list.Get(), SHGDN_FORPARSING, path);
}

bool GetShellParsingPath(const wchar_t* text, CString& path)
{
    CComPtr<IShellFolder> desktop(GetDesktop());
    return desktop && GetShellParsingPath(desktop.Get(), text, path);
}

bool GetShellDisplayPath(IShellFolder* folder, const wchar_t* text, CString& path)
{
    if (folder == nullptr || IsEmptyText(text))
        return false;
    CIdList list(ParseShellDisplayName(folder, text));
    if (!list) {
        path = text;
        return true;
    }
    return GetShellDisplayPathOfIdList(folder, list.Get(), path);
}

bool GetShellDisplayPath(const wchar_t* text, CString& path)
{
    CComPtr<IShellFolder> desktop(GetDesktop());
    return desktop && GetShellDisplayPath(desktop.Get(), text, path);
}

bool GetShellDisplayPathOfIdList(IShellFolder* folder, LPCITEMIDLIST list, CString& path)
{
    if (folder == nullptr || list == nullptr)
        return false;
    const int count = GetIdListCount(list);
    if (count == 0)
        return GetShellDisplayName(folder, list, SHGDN_NORMAL, path);
    CString result;
    for (int i = 0; i < count; ++i) {
        CString name;
        if (!GetShellItemName(folder, list, i, name))
            return false;
        if (i != 0)
            result.AppendChar(L'\\');
        result += name;
    }
    path = result;
    return true;
}

bool GetShellDisplayPathOfIdList(LPCITEMIDLIST list, CString& path)
{
    CComPtr<IShellFolder> desktop(GetDesktop());
    return desktop && GetShellDisplayPathOfIdList(desktop.Get(), list, path);
}

bool GetShellItemName(IShellFolder* folder, LPCITEMIDLIST list, int index, CString& name)
{
    if (folder == nullptr || list == nullptr || index < 0 || index == INT_MAX)
        return false;
    LPCITEMIDLIST end = GetIdListItem(list, index + 1);
    if (end == nullptr)
        return false;
    CIdList prefix(CloneIdList(
        list, static_cast<size_t>(reinterpret_cast<const BYTE*>(end) - reinterpret_cast<const BYTE*>(list))));
    if (!prefix)
        return false;
    CComPtr<IShellFolder> parent;
    CIdList last;
    if (FAILED(BindToParentFolder(folder, prefix.Get(), kIidShellFolder, parent.OutVoid(), last.Out())) ||
        !parent || !last)
        return false;
    return GetShellDisplayName(parent.Get(), last.Get(), SHGDN_INFOLDER, name);
}

HRESULT BindToParentFolder(IShellFolder* root, LPCITEMIDLIST list, REFIID iid, void** object,
                           LPITEMIDLIST* last)
{
    if (root == nullptr || list == nullptr || object == nullptr || GetIdListCount(list) == 0)
        return E_POINTER;
    *object = nullptr;
    HRESULT hr;
    CIdList lastItem;
    // Handed out only once the last item (when asked for) is there too.
    CComPtr<IUnknown> found;
    if (GetIdListCount(list) == 1) {
        hr = root->QueryInterface(iid, found.OutVoid());
        if (hr == S_OK && last != nullptr)
            lastItem.Reset(CloneIdList(list));
    } else {
        CIdList parentList(CloneIdListParent(list));
        if (!parentList)
            return E_OUTOFMEMORY;
        CComPtr<IShellFolder> parent;
        hr = root->BindToObject(parentList.Get(), nullptr, kIidShellFolder, parent.OutVoid());
        if (SUCCEEDED(hr) && !parent)
            hr = E_FAIL;
        if (SUCCEEDED(hr))
            hr = parent->QueryInterface(iid, found.OutVoid());
        if (hr == S_OK && last != nullptr)
            lastItem.Reset(CloneIdListLast(list));
    }
    if (FAILED(hr)) {
        // A failing object is to store null; nothing it left is trusted.
        found.Detach();
        return hr;
    }
    if (hr == S_OK && last != nullptr) {
        if (!lastItem)
            return E_OUTOFMEMORY;
        *last = lastItem.Detach();
    }
    *object = found.Detach();
    return hr;
}

HRESULT BindToParentFolderFromDesktop(LPCITEMIDLIST list, REFIID iid, void** object, LPITEMIDLIST* last)
{
    CComPtr<IShellFolder> desktop(GetDesktop());
    if (!desktop)
        return E_FAIL;
    return BindToParentFolder(desktop.Get(), list, iid, object, last);
}

bool GetSpecialFolderDisplayName(int csidl, DWORD flags, CString& name)
{
    if (csidl == 0)
        return false;
    CIdList list;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, list.Out())) || !list)
        return false;
    CComPtr<IShellFolder> desktop(GetDesktop());
    return desktop && GetShellDisplayName(desktop.Get(), list.Get(), flags, name);
}

bool GetSpecialFolderPath(int csidl, CString& path)
{
    // The shell allocator that SHGetMalloc gives is the COM task allocator
    // that FreeIdList uses.
    CIdList list;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, list.Out())) || !list)
        return false;
    wchar_t buffer[MAX_PATH + 1] = {};
    if (!::SHGetPathFromIDListW(list.Get(), buffer) || buffer[0] == L'\0')
        return false;
    path = buffer;
    return true;
}

bool GetDocumentsPath(const wchar_t* subPath, CString& path)
{
    CString folder;
    if (!GetSpecialFolderPath(CSIDL_PERSONAL, folder))
        return false;
    if (IsEmptyText(subPath))
        path = folder;
    else
        MakePath(folder, subPath, path);
    return true;
}
