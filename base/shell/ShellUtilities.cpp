#include "base/core/Platform.h"

#include "base/shell/ShellUtilities.h"

#include "base/shell/IdList.h"
#include "base/files/Path.h"
#include "base/system/Registry.h"
#include "base/text/StringUtilities.h"
#include "base/shell/SystemUtilities.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <vector>

namespace {

// {000214E6-0000-0000-C000-000000000046}
const IID kIidShellFolder = {0x000214E6, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {46EB5926-582E-4017-9FDF-E8998DAA0950}
const IID kIidImageList = {0x46EB5926, 0x582E, 0x4017, {0x9F, 0xDF, 0xE8, 0x99, 0x8D, 0xAA, 0x09, 0x50}};
// {00021401-0000-0000-C000-000000000046}
const CLSID kClsidShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Ordinals of shell32 exports that older systems export by number only.
constexpr WORD kShGetImageListOrdinal = 727;
constexpr WORD kFileIconInitOrdinal = 660;

const wchar_t kShellIconSizeValue[] = L"Shell Icon Size";

// Owns one reference to a COM interface.
template <typename T>
class CInterface
{
public:
    CInterface() noexcept = default;
    explicit CInterface(T* object) noexcept : m_object(object) {}
    CInterface(const CInterface&) = delete;
    CInterface& operator=(const CInterface&) = delete;
    ~CInterface() { Reset(); }

    T* Get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    void Reset() noexcept
    {
        if (m_object != nullptr)
            m_object->Release();
        m_object = nullptr;
    }
    void Attach(T* object) noexcept
    {
        Reset();
        m_object = object;
    }
    T* Detach() noexcept
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }
    // For out parameters: releases what is held first.
    T** Out() noexcept
    {
        Reset();
        return &m_object;
    }
    void** OutVoid() noexcept { return reinterpret_cast<void**>(Out()); }

private:
    T* m_object = nullptr;
};

// Owns one item-identifier list.
class CIdList
{
public:
    CIdList() noexcept = default;
    explicit CIdList(LPITEMIDLIST list) noexcept : m_list(list) {}
    CIdList(const CIdList&) = delete;
    CIdList& operator=(const CIdList&) = delete;
    ~CIdList() { FreeIdList(m_list); }

    LPITEMIDLIST Get() const noexcept { return m_list; }
    explicit operator bool() const noexcept { return m_list != nullptr; }
    void Reset(LPITEMIDLIST list = nullptr) noexcept
    {
        FreeIdList(m_list);
        m_list = list;
    }
    LPITEMIDLIST Detach() noexcept
    {
        LPITEMIDLIST list = m_list;
        m_list = nullptr;
        return list;
    }
    LPITEMIDLIST* Out() noexcept
    {
        Reset();
        return &m_list;
    }

private:
    LPITEMIDLIST m_list = nullptr;
};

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

DWORD_PTR GetFileInfo(const wchar_t* path, DWORD attributes, UINT flags, SHFILEINFOW& info)
{
    std::memset(&info, 0, sizeof(info));
    return ::SHGetFileInfoW(path, attributes, &info, sizeof(info), flags);
}

UINT SizeFlag(bool smallIcon)
{
    return smallIcon ? SHGFI_SMALLICON : SHGFI_LARGEICON;
}

HICON IconOrNull(DWORD_PTR result, const SHFILEINFOW& info)
{
    return result != 0 ? info.hIcon : nullptr;
}

int IndexOrMinusOne(DWORD_PTR result, const SHFILEINFOW& info)
{
    return result != 0 ? info.iIcon : -1;
}

// A shell32 loaded from the system folder by its full path, so that no
// other SHELL32.DLL on the search path can stand in for it.
HMODULE LoadSystemShell32()
{
    CString path;
    if (!GetSystemFolder(path))
        return nullptr;
    path += L"\\SHELL32.DLL";
    return ::LoadLibraryW(path);
}

// HRESULT_FROM_WIN32 of the last error, never a success code: some failing
// calls leave the last error at 0, which would convert to S_OK.
HRESULT LastErrorResult()
{
    const DWORD error = ::GetLastError();
    return error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL;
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

// One registry value as it was stored, to be put back exactly.
struct SavedValue
{
    bool present = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

bool SaveValue(CRegistry& key, const wchar_t* name, SavedValue& saved)
{
    // The value may change size between the two calls; a few tries settle it.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = 0;
        DWORD type = REG_NONE;
        if (!key.QueryValue(name, nullptr, &size, &type)) {
            if (key.GetLastError() != ERROR_FILE_NOT_FOUND)
                return false;
            saved.present = false;
            return true;
        }
        std::vector<BYTE> data(size);
        DWORD read = size;
        if (key.QueryValue(name, data.empty() ? nullptr : data.data(), &read, &type)) {
            data.resize(read);
            saved.present = true;
            saved.type = type;
            saved.data = std::move(data);
            return true;
        }
        if (key.GetLastError() != ERROR_MORE_DATA)
            return false;
    }
    return false;
}

bool RestoreValue(CRegistry& key, const wchar_t* name, const SavedValue& saved)
{
    if (saved.present) {
        // RegSetValueExW adds a terminator to a string whose count left it
        // out when the next character in memory is a NUL, reading past the
        // data. Two non-zero bytes after the data keep it to the exact bytes.
        std::vector<BYTE> data(saved.data);
        data.push_back(0xFF);
        data.push_back(0xFF);
        return key.SetValue(name, data.data(), static_cast<DWORD>(saved.data.size()), saved.type);
    }
    return key.DeleteValue(name) || key.GetLastError() == ERROR_FILE_NOT_FOUND;
}

// The icon size a saved "Shell Icon Size" holds: the shell writes it as a
// decimal text, older tools as a number. 0 when it holds no usable size.
int StoredIconSize(const SavedValue& saved)
{
    if (!saved.present)
        return 0;
    if (saved.type == REG_DWORD && saved.data.size() == sizeof(DWORD)) {
        DWORD value = 0;
        std::memcpy(&value, saved.data.data(), sizeof(value));
        return value > 0 && value <= INT_MAX ? static_cast<int>(value) : 0;
    }
    if (saved.type != REG_SZ && saved.type != REG_EXPAND_SZ)
        return 0;
    // The text need not be terminated; it ends at its first NUL or with the data.
    const size_t units = saved.data.size() / sizeof(wchar_t);
    int64_t value = 0;
    size_t digits = 0;
    for (size_t i = 0; i < units; ++i) {
        wchar_t ch = 0;
        std::memcpy(&ch, saved.data.data() + i * sizeof(wchar_t), sizeof(ch));
        if (ch == L'\0')
            break;
        if (ch < L'0' || ch > L'9')
            return 0;
        value = value * 10 + (ch - L'0');
        if (value > INT_MAX)
            return 0;
        ++digits;
    }
    return digits != 0 && value > 0 ? static_cast<int>(value) : 0;
}

bool WriteIconSize(CRegistry& key, int size)
{
    wchar_t text[16];
    const int length = std::swprintf(text, 16, L"%d", size);
    return length > 0 && key.SetString(kShellIconSizeValue, text, static_cast<DWORD>(length + 1));
}

// A copy of item position of the menu, appended at position at. Returns
// false when the item cannot be read or inserted.
bool CopyMenuItem(HMENU menu, int position, int at)
{
    const UINT mask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING | MIIM_DATA |
                      MIIM_BITMAP | MIIM_CHECKMARKS;
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = mask;
    // Asked first without a buffer, the item gives its text length, so long
    // texts are copied whole.
    if (!::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
        return false;
    std::vector<wchar_t> text(static_cast<size_t>(info.cch) + 1, L'\0');
    if ((info.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)) == 0) {
        info = {};
        info.cbSize = sizeof(info);
        info.fMask = mask;
        info.dwTypeData = text.data();
        info.cch = static_cast<UINT>(text.size());
        if (!::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
            return false;
        info.dwTypeData = text.data();
    } else {
        info.fMask &= ~static_cast<UINT>(MIIM_STRING);
    }
    return ::InsertMenuItemW(menu, static_cast<UINT>(at), TRUE, &info) != FALSE;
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
    wchar_t* text = nullptr;
    if (FAILED(::StrRetToStrW(&str, list, &text)) || text == nullptr)
        return false;
    name = text;
    ::CoTaskMemFree(text);
    return true;
}

LPITEMIDLIST FindShellChildByName(IShellFolder* folder, const wchar_t* name)
{
    if (folder == nullptr || name == nullptr)
        return nullptr;
    CInterface<IEnumIDList> children;
    // S_FALSE with no enumerator means the folder has no children.
    const HRESULT hr =
        folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, children.Out());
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
    CInterface<IShellFolder> bound;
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
    CInterface<IShellFolder> desktop(GetDesktop());
    return desktop && ParseShellPath(desktop.Get(), text, list);
}

bool GetShellParsingPath(IShellFolder* folder, const wchar_t* text, CString& path)
{
    if (folder == nullptr || IsEmptyText(text))
        return false;
    {
        CInterface<IShellFolder> direct(BindToShellFolderByPath(folder, text));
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
    CInterface<IShellFolder> desktop(GetDesktop());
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
    CInterface<IShellFolder> desktop(GetDesktop());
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
    CInterface<IShellFolder> desktop(GetDesktop());
    return desktop && GetShellDisplayPathOfIdList(desktop.Get(), list, path);
}

bool GetShellItemName(IShellFolder* folder, LPCITEMIDLIST list, int index, CString& name)
{
    if (folder == nullptr || list == nullptr || index < 0 || index == INT_MAX)
        return false;
    LPCITEMIDLIST end = GetIdListItem(list, index + 1);
    if (end == nullptr)
        return false;
    CIdList prefix(CloneIdList(list, static_cast<size_t>(reinterpret_cast<const BYTE*>(end) -
                                                         reinterpret_cast<const BYTE*>(list))));
    if (!prefix)
        return false;
    CInterface<IShellFolder> parent;
    CIdList last;
    if (FAILED(BindToParentFolder(folder, prefix.Get(), kIidShellFolder, parent.OutVoid(), last.Out())) ||
        !parent || !last)
        return false;
    return GetShellDisplayName(parent.Get(), last.Get(), SHGDN_INFOLDER, name);
}

HRESULT BindToParentFolder(IShellFolder* root, LPCITEMIDLIST list, REFIID iid, void** object, LPITEMIDLIST* last)
{
    if (root == nullptr || list == nullptr || object == nullptr || GetIdListCount(list) == 0)
        return E_POINTER;
    *object = nullptr;
    HRESULT hr;
    CIdList lastItem;
    if (GetIdListCount(list) == 1) {
        hr = root->QueryInterface(iid, object);
        if (hr == S_OK && last != nullptr)
            lastItem.Reset(CloneIdList(list));
    } else {
        CIdList parentList(CloneIdListParent(list));
        if (!parentList)
            return E_OUTOFMEMORY;
        CInterface<IShellFolder> parent;
        hr = root->BindToObject(parentList.Get(), nullptr, kIidShellFolder, parent.OutVoid());
        if (SUCCEEDED(hr) && !parent)
            hr = E_FAIL;
        if (SUCCEEDED(hr))
            hr = parent->QueryInterface(iid, object);
        if (hr == S_OK && last != nullptr)
            lastItem.Reset(CloneIdListLast(list));
    }
    if (hr == S_OK && last != nullptr) {
        if (!lastItem) {
            // The interface is not handed out without the item asked for.
            static_cast<IUnknown*>(*object)->Release();
            *object = nullptr;
            return E_OUTOFMEMORY;
        }
        *last = lastItem.Detach();
    }
    return hr;
}

HRESULT BindToParentFolderFromDesktop(LPCITEMIDLIST list, REFIID iid, void** object, LPITEMIDLIST* last)
{
    CInterface<IShellFolder> desktop(GetDesktop());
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
    CInterface<IShellFolder> desktop(GetDesktop());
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

// File types, icons and the system image list.

HICON GetShellFileIcon(const wchar_t* path, bool smallIcon, bool fileExists)
{
    if (path == nullptr)
        return nullptr;
    SHFILEINFOW info;
    const UINT flags = SHGFI_ICON | SizeFlag(smallIcon) | (fileExists ? 0 : SHGFI_USEFILEATTRIBUTES);
    return IconOrNull(GetFileInfo(path, FILE_ATTRIBUTE_NORMAL, flags, info), info);
}

int GetShellIconIndex(const wchar_t* path, bool smallIcon, bool lookAtFile)
{
    if (path == nullptr)
        return -1;
    SHFILEINFOW info;
    const bool look = lookAtFile && PathExists(path);
    const UINT flags = SHGFI_SYSICONINDEX | SizeFlag(smallIcon) | (look ? 0 : SHGFI_USEFILEATTRIBUTES);
    return IndexOrMinusOne(GetFileInfo(path, FILE_ATTRIBUTE_NORMAL, flags, info), info);
}

HICON GetShellIconByIdList(LPCITEMIDLIST list, UINT extraFlags)
{
    if (list == nullptr)
        return nullptr;
    SHFILEINFOW info;
    const UINT flags = SHGFI_PIDL | SHGFI_ICON | extraFlags;
    return IconOrNull(GetFileInfo(reinterpret_cast<const wchar_t*>(list), 0, flags, info), info);
}

int GetShellIconIndexByIdList(LPCITEMIDLIST list, UINT extraFlags)
{
    if (list == nullptr)
        return -1;
    SHFILEINFOW info;
    const UINT flags = SHGFI_PIDL | SHGFI_SYSICONINDEX | extraFlags;
    return IndexOrMinusOne(GetFileInfo(reinterpret_cast<const wchar_t*>(list), 0, flags, info), info);
}

HICON GetFolderIcon(bool smallIcon, bool open)
{
    SHFILEINFOW info;
    const UINT flags = SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | SizeFlag(smallIcon) | (open ? SHGFI_OPENICON : 0);
    return IconOrNull(GetFileInfo(L"Directory", FILE_ATTRIBUTE_DIRECTORY, flags, info), info);
}

int GetFolderIconIndex(bool smallIcon, bool open)
{
    SHFILEINFOW info;
    const UINT flags =
        SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES | SizeFlag(smallIcon) | (open ? SHGFI_OPENICON : 0);
    return IndexOrMinusOne(GetFileInfo(L"Directory", FILE_ATTRIBUTE_DIRECTORY, flags, info), info);
}

bool GetFolderTypeName(CString& name)
{
    SHFILEINFOW info;
    if (GetFileInfo(L"Directory", FILE_ATTRIBUTE_DIRECTORY, SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES, info) == 0)
        return false;
    name = info.szTypeName;
    return true;
}

bool GetFileTypeName(const wchar_t* path, CString& name)
{
    if (path == nullptr)
        return false;
    SHFILEINFOW info;
    if (GetFileInfo(path, FILE_ATTRIBUTE_NORMAL, SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES, info) == 0)
        return false;
    name = info.szTypeName;
    return true;
}

bool GetExtensionTypeName(const wchar_t* extension, CString& name)
{
    CString path(L".");
    path += OrEmpty(extension);
    return GetFileTypeName(path, name);
}

HIMAGELIST GetSystemImageListHandle(bool smallIcon, bool shellSize)
{
    SHFILEINFOW info;
    const UINT flags = SHGFI_SYSICONINDEX | (smallIcon ? SHGFI_SMALLICON : 0) | (shellSize ? SHGFI_SHELLICONSIZE : 0);
    return reinterpret_cast<HIMAGELIST>(GetFileInfo(L"c:\\", 0, flags, info));
}

HIMAGELIST GetSystemImageList(bool smallIcon)
{
    HIMAGELIST list = GetSystemImageListHandle(smallIcon, false);
    if (list != nullptr)
        return list;
    // An IImageList of comctl32 is its HIMAGELIST. The shell keeps the system
    // lists for the life of the process, so the reference is not needed to
    // keep the handle valid.
    IImageList* shellList = GetShellImageList(smallIcon ? SHIL_SMALL : SHIL_LARGE);
    if (shellList == nullptr)
        return nullptr;
    shellList->Release();
    return reinterpret_cast<HIMAGELIST>(shellList);
}

void GetSystemIconSize(bool smallIcon, bool shellSize, int& width, int& height)
{
    HIMAGELIST list = GetSystemImageListHandle(smallIcon, shellSize);
    int cx = 0;
    int cy = 0;
    if (list != nullptr && ::ImageList_GetIconSize(list, &cx, &cy)) {
        width = cx;
        height = cy;
        return;
    }
    width = 16;
    height = 16;
}

IImageList* GetShellImageList(int kind)
{
    void* object = nullptr;
    if (FAILED(LoadShellImageList(kind, kIidImageList, &object)))
        return nullptr;
    return static_cast<IImageList*>(object);
}

HRESULT LoadShellImageList(int kind, REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    HMODULE shell32 = LoadSystemShell32();
    if (shell32 == nullptr)
        return LastErrorResult();
    using GetImageListFunction = HRESULT(WINAPI*)(int, REFIID, void**);
    FARPROC address = ::GetProcAddress(shell32, "SHGetImageList");
    if (address == nullptr)
        address = ::GetProcAddress(shell32, MAKEINTRESOURCEA(kShGetImageListOrdinal));
    if (address == nullptr) {
        const HRESULT hr = LastErrorResult();
        ::FreeLibrary(shell32);
        return hr;
    }
    const auto getImageList = reinterpret_cast<GetImageListFunction>(reinterpret_cast<void*>(address));
    // This module imports shell32 too, so the library stays loaded and the
    // list stays valid after the reference taken here is dropped.
    const HRESULT hr = getImageList(kind, iid, object);
    ::FreeLibrary(shell32);
    if (FAILED(hr))
        *object = nullptr;
    return hr;
}

BOOL InitShellIconCache(BOOL restore)
{
    HMODULE shell32 = LoadSystemShell32();
    if (shell32 == nullptr)
        return FALSE;
    using FileIconInitFunction = BOOL(WINAPI*)(BOOL);
    FARPROC address = ::GetProcAddress(shell32, MAKEINTRESOURCEA(kFileIconInitOrdinal));
    BOOL result = FALSE;
    if (address != nullptr)
        result = reinterpret_cast<FileIconInitFunction>(reinterpret_cast<void*>(address))(restore);
    ::FreeLibrary(shell32);
    return result;
}

bool RefreshShellIconCacheAt(HKEY root, const wchar_t* subKey, ShellIconCacheInitializer initialize)
{
    if (initialize == nullptr)
        return false;
    CRegistry key(root, subKey, KEY_ALL_ACCESS);
    if (!key.IsOpen())
        return false;
    SavedValue saved;
    if (!SaveValue(key, kShellIconSizeValue, saved))
        return false;
    int size = StoredIconSize(saved);
    if (size == 0)
        size = ::GetSystemMetrics(SM_CXICON);

    // A different size makes the shell drop its cached icons; the second
    // change brings the size back and has them rebuilt.
    bool done = WriteIconSize(key, size - 1) && initialize(TRUE);
    done = done && WriteIconSize(key, size) && initialize(TRUE);
    // Whatever happened, the value goes back to its own data and type.
    const bool restored = RestoreValue(key, kShellIconSizeValue, saved);
    return done && restored;
}

bool RefreshShellIconCache()
{
    return RefreshShellIconCacheAt(HKEY_CURRENT_USER, L"Control Panel\\Desktop\\WindowMetrics",
                                   &InitShellIconCache);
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

// Starting programs, shortcuts and temporary files.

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

bool CreateShortcut(const wchar_t* target, const wchar_t* name, const wchar_t* workingFolder,
                    const wchar_t* arguments, const wchar_t* description, const wchar_t* folder,
                    const wchar_t* iconFile, int iconIndex)
{
    const CString file = ShortcutFile(name, folder);
    CInterface<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(kClsidShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  link.OutVoid())) ||
        !link)
        return false;
    if (FAILED(link->SetPath(OrEmpty(target))) || FAILED(link->SetWorkingDirectory(OrEmpty(workingFolder))) ||
        FAILED(link->SetArguments(OrEmpty(arguments))) || FAILED(link->SetDescription(OrEmpty(description))))
        return false;
    if (!IsEmptyText(iconFile) && FAILED(link->SetIconLocation(iconFile, iconIndex)))
        return false;
    CInterface<IPersistFile> persist;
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
    CInterface<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(kClsidShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  link.OutVoid())) ||
        !link)
        return false;
    CInterface<IPersistFile> persist;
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

// Menus, dropped files and keys.

int FindSubMenuByFirstCommand(HMENU menu, UINT command)
{
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU subMenu = ::GetSubMenu(menu, i);
        // GetMenuItemID answers -1 for an item with a submenu, which must not
        // pass for the command -1.
        if (subMenu != nullptr && ::GetMenuItemCount(subMenu) > 0 && ::GetSubMenu(subMenu, 0) == nullptr &&
            ::GetMenuItemID(subMenu, 0) == command)
            return i;
    }
    return -1;
}

int GetFirstMenuCommand(HMENU menu)
{
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (::GetSubMenu(menu, i) != nullptr)
            continue;
        const UINT id = ::GetMenuItemID(menu, i);
        if (id != 0 && id != static_cast<UINT>(-1))
            return static_cast<int>(id);
    }
    return -1;
}

bool ReverseMenuItems(HMENU menu)
{
    const int count = ::GetMenuItemCount(menu);
    if (count < 0)
        return false;
    // Each copy goes to the same position, just after the originals, so the
    // copies come out in reverse order; the originals are then removed from
    // the front. RemoveMenu, unlike DeleteMenu, leaves the submenus alive for
    // the copies.
    for (int i = 0; i < count; ++i) {
        if (!CopyMenuItem(menu, i, count)) {
            for (int made = 0; made < i; ++made)
                ::RemoveMenu(menu, static_cast<UINT>(count), MF_BYPOSITION);
            return false;
        }
    }
    for (int i = 0; i < count; ++i)
        ::RemoveMenu(menu, 0, MF_BYPOSITION);
    return true;
}

int TrackPopupMenuAt(HMENU menu, POINT point, HWND owner, UINT flags)
{
    return static_cast<int>(::TrackPopupMenu(menu, flags, point.x, point.y, 0, owner, nullptr));
}

int TrackPopupMenuFromTemplate(HMENU menu, int position, int command, POINT point, HWND owner, UINT flags,
                               bool reverse)
{
    if (menu == nullptr)
        return 0;
    HMENU popup = position < 0 ? menu : ::GetSubMenu(menu, position);
    if (popup != nullptr && command > 0) {
        const int found = FindSubMenuByFirstCommand(popup, static_cast<UINT>(command));
        popup = found >= 0 ? ::GetSubMenu(popup, found) : nullptr;
    }
    int result = 0;
    if (popup != nullptr) {
        if (reverse)
            ReverseMenuItems(popup);
        result = TrackPopupMenuAt(popup, point, owner, flags);
    }
    ::DestroyMenu(menu);
    return result;
}

bool GetDroppedFileList(IDataObject* data, CStringArray& files)
{
    if (data == nullptr)
        return false;
    FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (data->QueryGetData(&format) != S_OK)
        return false;
    STGMEDIUM medium = {};
    if (FAILED(data->GetData(&format, &medium)))
        return false;
    bool result = false;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr)
        result = GetDroppedFiles(static_cast<HDROP>(medium.hGlobal), files);
    ::ReleaseStgMedium(&medium);
    return result;
}

bool GetDroppedFiles(HDROP drop, CStringArray& files)
{
    if (drop == nullptr)
        return false;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    // Wine counts one (empty) name in a list that has none, so the answer
    // rests on the names actually read.
    bool added = false;
    for (UINT i = 0; i < count; ++i) {
        // Asked without a buffer, DragQueryFileW gives the name's length, so
        // names beyond MAX_PATH ("\\?\" paths) are read whole.
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0)
            continue;
        std::vector<wchar_t> name(static_cast<size_t>(length) + 1, L'\0');
        const UINT read = ::DragQueryFileW(drop, i, name.data(), length + 1);
        if (read == 0)
            continue;
        if (files.Add(CString(name.data(), 0, read < length ? read : length)))
            added = true;
    }
    return added;
}

bool IsControlKeyDown()
{
    return ::GetAsyncKeyState(VK_CONTROL) < 0;
}

bool IsShiftKeyDown()
{
    return ::GetAsyncKeyState(VK_SHIFT) < 0;
}
