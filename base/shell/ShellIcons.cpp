#include "base/core/Platform.h"

#include "base/shell/ShellIcons.h"

#include "base/system/SystemModule.h"

#include "base/core/ComPtr.h"
#include "base/core/HandleOwner.h"
#include "base/files/Path.h"
#include "base/system/Registry.h"

#include <shellapi.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// {46EB5926-582E-4017-9FDF-E8998DAA0950}
const IID kIidImageList = {0x46EB5926, 0x582E, 0x4017, {0x9F, 0xDF, 0xE8, 0x99, 0x8D, 0xAA, 0x09, 0x50}};

// Ordinals of shell32 exports that older systems export by number only.
constexpr WORD kShGetImageListOrdinal = 727;
constexpr WORD kFileIconInitOrdinal = 660;

const wchar_t kShellIconSizeValue[] = L"Shell Icon Size";

const wchar_t* OrEmpty(const wchar_t* text)
{
    return text != nullptr ? text : L"";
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

// HRESULT_FROM_WIN32 of the last error, never a success code: some failing
// calls leave the last error at 0, which would convert to S_OK.
HRESULT LastErrorResult()
{
    const DWORD error = ::GetLastError();
    return error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL;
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

} // namespace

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
    const UINT flags =
        SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | SizeFlag(smallIcon) | (open ? SHGFI_OPENICON : 0);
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
    if (GetFileInfo(L"Directory", FILE_ATTRIBUTE_DIRECTORY, SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES, info) ==
        0)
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
    const UINT flags =
        SHGFI_SYSICONINDEX | (smallIcon ? SHGFI_SMALLICON : 0) | (shellSize ? SHGFI_SHELLICONSIZE : 0);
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
    const CComPtr<IImageList> shellList(GetShellImageList(smallIcon ? SHIL_SMALL : SHIL_LARGE));
    return reinterpret_cast<HIMAGELIST>(shellList.Get());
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
    const CLibraryHandle shell32 = LoadSystemLibrary(L"shell32.dll");
    if (!shell32)
        return LastErrorResult();
    using GetImageListFunction = HRESULT(WINAPI*)(int, REFIID, void**);
    FARPROC address = ::GetProcAddress(shell32, "SHGetImageList");
    if (address == nullptr)
        address = ::GetProcAddress(shell32, MAKEINTRESOURCEA(kShGetImageListOrdinal));
    if (address == nullptr)
        return LastErrorResult();
    const auto getImageList = reinterpret_cast<GetImageListFunction>(reinterpret_cast<void*>(address));
    // This module imports shell32 too, so the library stays loaded and the
    // list stays valid after the reference taken here is dropped.
    const HRESULT hr = getImageList(kind, iid, object);
    if (FAILED(hr))
        *object = nullptr;
    return hr;
}

BOOL InitShellIconCache(BOOL restore)
{
    const CLibraryHandle shell32 = LoadSystemLibrary(L"shell32.dll");
    if (!shell32)
        return FALSE;
    using FileIconInitFunction = BOOL(WINAPI*)(BOOL);
    FARPROC address = ::GetProcAddress(shell32, MAKEINTRESOURCEA(kFileIconInitOrdinal));
    BOOL result = FALSE;
    if (address != nullptr)
        result = reinterpret_cast<FileIconInitFunction>(reinterpret_cast<void*>(address))(restore);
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
