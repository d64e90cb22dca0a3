#include "base/core/Platform.h"

#include "services/basic/FileSystemFolderImageComposer.h"

#include "base/core/ComPtr.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/shell/IdList.h"
#include "base/shell/ShellIcons.h"
#include "image/raster/Image.h"
#include "services/model/ServiceManager.h"
#include "window/core/SystemInfo.h"

#include <commctrl.h>
#include <shlobj.h>
#include <shlwapi.h>

namespace {

constexpr const wchar_t* kLabels[] = {
    L"Location:",
    L"Status:",
    L"Access failed. No right to access or data corrupted.",
    L"Size:",
    L"Unknown",
    L"Created:",
    L"%d folder(s), %d file(s):",
    L"%d folder(s) or more, %d file(s) or more:",
};

// The text of a shell STRRET, freeing what it holds.
bool TakeStrRet(STRRET& value, LPCITEMIDLIST item, CString& text)
{
    wchar_t* buffer = nullptr;
    if (FAILED(StrRetToStrW(&value, item, &buffer)) || buffer == nullptr)
        return false;
    text = buffer;
    CoTaskMemFree(buffer);
    return true;
}

const wchar_t* ExtensionOf(const CString& path)
{
    const wchar_t* dot = PathFindExtensionW(path);
    return *dot == L'.' ? dot + 1 : dot;
}

} // namespace

CFileSystemFolderImageComposer::CFileSystemFolderImageComposer(const wchar_t* path, IServiceManager* manager,
                                                               IController* outer, int level, bool showHidden,
                                                               int lineHeight)
    : CFolderImageComposer(path, manager, outer, lineHeight), m_showHidden(showHidden)
{
    m_level = level;
}

CFileSystemFolderImageComposer::~CFileSystemFolderImageComposer() = default;

bool CFileSystemFolderImageComposer::Gather()
{
    m_name = PathFindFileNameW(m_address);
    const wchar_t* name = PathFindFileNameW(m_address);
    m_folder = CString(m_address, 0, static_cast<size_t>(name - m_address.GetText()));
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (GetFileAttributesExW(m_address, GetFileExInfoStandard, &attributes))
        m_created = attributes.ftCreationTime;

    if (m_level == kLevelLeast)
        return true;
    if (IsCancelled())
        return false;

    m_samples.RemoveAll();
    m_files.RemoveAll();
    m_folders.RemoveAll();
    m_fileCount = m_folderCount = 0;
    m_totalSize = 0;
    m_truncated = 0;

    CComPtr<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.Out())) || !desktop)
        return false;
    CIdList folderList;
    CString address = m_address;
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, const_cast<wchar_t*>(address.GetText()), nullptr,
                                         folderList.Out(), nullptr)) ||
        !folderList)
        return false;
    CComPtr<IShellFolder> folder;
    if (FAILED(desktop->BindToObject(folderList, nullptr, IID_IShellFolder, folder.OutVoid())) || !folder)
        return false;
    CComPtr<IEnumIDList> items;
    const SHCONTF flags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | (m_showHidden ? SHCONTF_INCLUDEHIDDEN : 0);
    // S_FALSE: nothing to enumerate.
    const HRESULT enumerated = folder->EnumObjects(nullptr, flags, items.Out());
    if (FAILED(enumerated))
        return false;
    if (enumerated != S_OK || !items)
        return true;

    uint64_t sampleBytes = 0;
    int seen = 0;
    for (;;) {
        if (IsCancelled())
            return false;
        CIdList item;
        ULONG fetched = 0;
        if (items->Next(1, item.Out(), &fetched) != S_OK || fetched != 1 || !item)
            break;
        if (m_level == kLevelOptimized && seen == kOptimizedItemLimit) {
            m_truncated = 1;
            break;
        }
        ++seen;

        SFGAOF kind = SFGAO_FOLDER | SFGAO_FILESYSTEM;
        LPCITEMIDLIST child = item.Get();
        if (FAILED(folder->GetAttributesOf(1, &child, &kind)) || (kind & SFGAO_FILESYSTEM) == 0)
            continue;
        STRRET value{};
        CString path;
        if (FAILED(folder->GetDisplayNameOf(child, SHGDN_FORPARSING, &value)) ||
            !TakeStrRet(value, child, path))
            continue;

        const bool listed = m_folders.GetSize() + m_files.GetSize() < m_listSlots;
        if ((kind & SFGAO_FOLDER) != 0) {
            ++m_folderCount;
            if (listed)
                m_folders.Add(path);
            continue;
        }
        ++m_fileCount;
        if (listed)
            m_files.Add(path);
        WIN32_FILE_ATTRIBUTE_DATA data{};
        uint64_t size = 0;
        if (GetFileAttributesExW(path, GetFileExInfoStandard, &data))
            size = uint64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
        m_totalSize += size;
        if (m_level == kLevelList || m_samples.GetSize() >= kMaxSamples)
            continue;
        if (m_level == kLevelOptimized && sampleBytes >= kOptimizedSampleBytes)
            continue;
        if (size > kMaxSampleBytes || m_manager == nullptr)
            continue;
        const wchar_t* extension = ExtensionOf(path);
        if (*extension == 0 || m_manager->HasDataProvider(path) != 1 ||
            m_manager->HasDecodeProvider(extension) != 1)
            continue;
        m_samples.Add(path);
        sampleBytes += size;
    }
    return true;
}

bool CFileSystemFolderImageComposer::GetIconImage(CImage& image)
{
    return GetShellIconImage(image);
}

int CFileSystemFolderImageComposer::DrawIcon(HDC dc, POINT point)
{
    int width = 32;
    int height = 32;
    GetSystemIconSize(false, false, width, height);
    HIMAGELIST large = GetSystemImageList(false);
    const int index = GetFolderIconIndex(false, false);
    if (large != nullptr && index >= 0)
        ImageList_Draw(large, index, dc, point.x, point.y, ILD_TRANSPARENT);
    return height > 0 ? height : 32;
}

int CFileSystemFolderImageComposer::LoadSample(int index, IImage** image)
{
    if (image == nullptr || index < 0 || index >= m_samples.GetSize() || m_manager == nullptr)
        return kResultFail;
    const SIZE wanted{kSampleBox, kSampleBox};
    return m_manager->LoadThumbnail(this, GetDecodeController(), m_samples[index], nullptr,
                                    ExtensionOf(m_samples[index]), &wanted, nullptr, image);
}

int CFileSystemFolderImageComposer::ReadSampleData(int index, IImageData** data, CString& format)
{
    if (data == nullptr || index < 0 || index >= m_samples.GetSize() || m_manager == nullptr)
        return kResultFail;
    const wchar_t* extension = ExtensionOf(m_samples[index]);
    if (*extension == 0)
        return kResultFail;
    const int result = m_manager->ReadData(this, m_samples[index], nullptr, nullptr, data);
    if (result >= 0)
        format = extension;
    return result;
}

const CString* CFileSystemFolderImageComposer::GetListPath(int index) const
{
    if (index < 0)
        return nullptr;
    if (index < m_folders.GetSize())
        return &m_folders[index];
    index -= m_folders.GetSize();
    return index < m_files.GetSize() ? &m_files[index] : nullptr;
}

int CFileSystemFolderImageComposer::GetListIcon(int index)
{
    const CString* path = GetListPath(index);
    return path != nullptr ? GetShellIconIndex(*path, true, true) : -1;
}

bool CFileSystemFolderImageComposer::GetListName(int index, CString& name)
{
    const CString* path = GetListPath(index);
    if (path == nullptr)
        return false;
    name = PathFindFileNameW(*path);
    return true;
}

bool CFileSystemFolderImageComposer::GetLabel(int code, CString& label)
{
    if (code < 0 || code >= static_cast<int>(sizeof kLabels / sizeof kLabels[0]))
        return false;
    label = kLabels[code];
    return true;
}
