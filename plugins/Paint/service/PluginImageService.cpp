#include "base/core/Platform.h"

#include "plugins/Paint/service/PluginImageService.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/files/Path.h"
#include "base/shell/ShellFiles.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"
#include "image/layered/VqdImageDecoder.h"
#include "image/raster/Image.h"
#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintServiceResources.h"
#include "plugins/Paint/service/ServiceManagerProvider.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ServiceManager.h"
#include "window/dialogs/FileDialog.h"

#include <new>

namespace paint {

namespace {

// Overwrite prompt, hide read-only, path must exist.
constexpr DWORD kSaveDialogFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
constexpr DWORD kOpenDialogFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr uint32_t kCopyChunk = 64 * 1024;

// The dialog's start: the path's folder and its file name.
void SplitStart(const CString& path, CString& folder, CString& fileName)
{
    if (path.IsEmpty())
        return;
    GetPathFolder(path, folder);
    GetPathFileName(path, fileName);
}

bool RunFileDialog(bool open, HWND owner, const CString& filter, DWORD flags, CString& path)
{
    CString folder, fileName;
    SplitStart(path, folder, fileName);
    CFileDialog dialog(open, nullptr, fileName.GetText(), flags,
                       filter.IsEmpty() ? nullptr : filter.GetText(), nullptr, owner, folder.GetText());
    if (dialog.DoModal() != IDOK)
        return false;
    const wchar_t* position = dialog.GetFileBuffer();
    const CString chosen = dialog.GetNextPathName(position);
    if (chosen.IsEmpty())
        return false;
    path = chosen;
    return true;
}

// The host's image copied into target; the host's object is released in
// every case.
bool TakeHostImage(IImage* loaded, CImage& target)
{
    const CKnownPtr<IImage> owned(loaded);
    if (!owned)
        return false;
    CImage copy;
    if (!CVqdImageDecoder::ImageToCImage(owned.Get(), &copy) || !copy.IsValid())
        return false;
    return target.TakeOver(copy, true);
}

// Every byte of data into the file, from its start. False on any short
// write: the caller then throws the file away.
bool WriteWhole(HANDLE file, IImageData* data)
{
    Stream* stream = data;
    if (!stream->Seek(0, 0, nullptr))
        return false;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kCopyChunk]);
    if (!buffer)
        return false;
    uint32_t left = stream->GetSize();
    while (left > 0) {
        const uint32_t count = left < kCopyChunk ? left : kCopyChunk;
        if (stream->Read(buffer.get(), count) != count)
            return false;
        DWORD written = 0;
        if (!::WriteFile(file, buffer.get(), count, &written, nullptr) || written != count)
            return false;
        left -= count;
    }
    return ::FlushFileBuffers(file) != FALSE;
}

// The encoded bytes in target's place: written whole to a temporary file in
// target's folder (so the final rename stays on one volume), then renamed
// over target. Target is untouched unless the rename happens.
bool ReplaceFileWith(const wchar_t* target, IImageData* data)
{
    CString folder, temporary;
    GetPathFolder(target, folder);
    if (folder.IsEmpty() || !GetTempFileNameIn(folder, L"pnt", temporary))
        return false;
    bool written = false;
    {
        const CKernelHandle file(::CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
        written = file && WriteWhole(file.Get(), data);
    }
    if (!written || !::MoveFileExW(temporary, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(temporary);
        return false;
    }
    return true;
}

} // namespace

IServiceManager* CPluginImageService::GetServiceManager() const
{
    return m_provider != nullptr ? m_provider->GetServiceManager() : nullptr;
}

CString CPluginImageService::CollectFilters(IServiceManager* manager, bool open)
{
    CString filter;
    if (manager == nullptr)
        return filter;
    const int count = manager->GetServiceCount();
    for (int index = 0; index < count; ++index) {
        IService* service = manager->GetService(index);
        IFilterStringService* filters = nullptr;
        if (service == nullptr ||
            service->QueryInterface(IID_IFilterStringService, reinterpret_cast<void**>(&filters)) == 0 ||
            filters == nullptr)
            continue;
        const wchar_t* part = open ? filters->GetOpenFilter() : filters->GetSaveFilter();
        if (part == nullptr || part[0] == L'\0')
            continue;
        filter += part;
        // The next service's entries must not run into this one's last
        // pattern.
        if (filter[filter.GetLength() - 1] != L'|')
            filter += L'|';
    }
    return filter;
}

bool CPluginImageService::ShowOpenDialog(HWND owner, CString& path)
{
    CString filter = CollectFilters(GetServiceManager(), true);
    CString allFiles;
    if (kit::LoadLibraryText(IDS_PAINT_ALL_FILES_FILTER, allFiles))
        filter += allFiles;
    // The dialog closes the list with the system's double NUL itself; extra
    // bars here would only add empty entries.
    return RunFileDialog(true, owner, filter, kOpenDialogFlags, path);
}

bool CPluginImageService::ShowSaveDialog(HWND owner, CString& path)
{
    return RunFileDialog(false, owner, CollectFilters(GetServiceManager(), false), kSaveDialogFlags, path);
}

bool CPluginImageService::LoadImage(const wchar_t* path, CImage& image)
{
    if (path == nullptr || path[0] == L'\0')
        return false;
    CString extension;
    GetPathExtension(path, extension);
    IServiceManager* manager = GetServiceManager();
    if (extension.IsEmpty() || manager == nullptr)
        return false;
    IImage* loaded = nullptr;
    if (manager->LoadImage(nullptr, nullptr, path, nullptr, extension, nullptr, &loaded) < 0) {
        // A failing host may still have handed something out.
        const CKnownPtr<IImage> dropped(loaded);
        return false;
    }
    return TakeHostImage(loaded, image);
}

bool CPluginImageService::SaveImage(const wchar_t* path, const CImage& image, const wchar_t* extension)
{
    IServiceManager* manager = GetServiceManager();
    if (manager == nullptr || path == nullptr || path[0] == L'\0' || extension == nullptr || !image.IsValid())
        return false;
    CKnownPtr<CImageDataMemory> source(new (std::nothrow) CImageDataMemory);
    CKnownPtr<CImageDataMemory> encoded(new (std::nothrow) CImageDataMemory);
    if (!source || !encoded)
        return false;
    {
        // Writing a raw frame only reads the image; the helper's signature
        // predates const.
        CImageDataHelper writer(source.Get());
        if (!writer.EncodeImage(const_cast<CImage*>(&image)) || !source->Seek(0, 0, nullptr))
            return false;
    }
    // The target is not opened before the encoder has produced every byte:
    // an encoder that fails must leave the old file as it was.
    if (manager->EncodeImageDefault(nullptr, source.Get(), extension, encoded.Get()) < 0)
        return false;
    source.Reset();
    if (encoded->GetSize() == 0)
        return false;
    return ReplaceFileWith(path, encoded.Get());
}

int CPluginImageService::DecodeImageData(IImageData* data, const wchar_t* extension, CImage& image)
{
    IServiceManager* manager = GetServiceManager();
    if (manager == nullptr)
        return -1;
    IImage* decoded = nullptr;
    const int result = manager->DecodeImageData(nullptr, data, extension, nullptr, 0, nullptr, &decoded);
    if (result < 0) {
        const CKnownPtr<IImage> dropped(decoded);
        return result;
    }
    return TakeHostImage(decoded, image) ? 0 : -20;
}

const std::vector<IProcessor*>& CPluginImageService::GetProcessors()
{
    if (m_processorsGathered)
        return m_processors;
    IServiceManager* manager = GetServiceManager();
    if (manager == nullptr)
        return m_processors;
    m_processorsGathered = true;
    const int count = manager->GetServiceCount();
    for (int index = 0; index < count; ++index) {
        IService* service = manager->GetService(index);
        IEnumProviders* providers = nullptr;
        if (service == nullptr || service->EnumProviders(&providers) == 0 || providers == nullptr)
            continue;
        IProvider* provider = nullptr;
        while (providers->Next(&provider) != 0) {
            GUID kind = {};
            if (provider == nullptr || provider->GetKind(&kind) == 0 ||
                !SameGuid(kind, IID_IProcessorProvider))
                continue;
            IProcessorProvider* processorProvider = nullptr;
            if (provider->QueryInterface(IID_IProcessorProvider,
                                         reinterpret_cast<void**>(&processorProvider)) == 0 ||
                processorProvider == nullptr)
                continue;
            IEnumProcessors* processors = nullptr;
            if (processorProvider->EnumProcessors(&processors) == 0 || processors == nullptr)
                continue;
            // Some providers hand their enumerator out where the last walk
            // left it.
            processors->Reset();
            IProcessor* processor = nullptr;
            while (processors->Next(&processor) != 0) {
                try {
                    m_processors.push_back(processor);
                } catch (const std::bad_alloc&) {
                    return m_processors;
                }
                processor = nullptr;
            }
        }
    }
    return m_processors;
}

bool CPluginImageService::IsProcessorUsable(IProcessor* processor)
{
    IProcessorProvider* provider = processor != nullptr ? processor->GetProvider() : nullptr;
    if (provider == nullptr || provider->IsEnabled() == 0)
        return false;
    IService* service = provider->GetService();
    return service != nullptr && service->IsEnabled() != 0;
}

} // namespace paint
