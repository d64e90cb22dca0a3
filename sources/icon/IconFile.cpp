#include "base/core/Platform.h"

#include "sources/icon/IconFile.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/streams/FileStream.h"
#include "base/streams/Stream.h"
#include "image/codecs/ImageIcon.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/ImageArray.h"
#include "services/bases/FileDataServiceBridge.h"
#include "services/bases/WorkerBases.h"
#include "services/model/ServiceManager.h"

#include <atomic>
#include <cwchar>
#include <memory>
#include <new>

namespace {

constexpr uint32_t kHeaderSize = 6;
constexpr uint32_t kEntrySize = 16;
constexpr uint32_t kMaxSmallSide = 255;

std::atomic<IconFileStreamHook> g_streamHook{nullptr};

// The outer controller of a read: a storage worker's controller serves as
// one only when it is a data controller; the cancel request reaches the
// codec either way.
IDataServiceController* AsDataController(IController* controller)
{
    void* data = nullptr;
    if (controller != nullptr && controller->QueryInterface(IID_IDataServiceController, &data) != 0)
        return static_cast<IDataServiceController*>(data);
    return nullptr;
}

int DecodeAll(IController* controller, Stream* stream, CImageArray& images)
{
    CImageIcon decoder;
    TieCancelToImage(controller, &decoder);
    const int result = decoder.DecodeEntries(stream, &images);
    UntieCancel(controller);
    return result;
}

bool IsCursorFile(Stream* stream)
{
    int x = 0;
    int y = 0;
    const uint32_t position = stream->GetPosition();
    const bool cursor = CImageIcon::GetHotSpot(stream, 0, &x, &y);
    stream->Seek(position, 0, nullptr);
    return cursor;
}

} // namespace

int CountIconEntries(Stream* stream)
{
    const int count = CImageIcon::GetEntryCount(stream);
    if (count <= 0)
        return 0;
    // A count the file cannot hold names entries no read can reach: such a
    // file is no icon file rather than one of thousands of broken images.
    const uint32_t position = stream->GetPosition();
    const uint32_t size = stream->GetSize();
    const uint64_t available = size > position ? size - position : 0;
    if (kHeaderSize + static_cast<uint64_t>(count) * kEntrySize > available)
        return 0;
    return count;
}

int ReadIconFileData(IServiceManager* manager, IController* controller, IDataProvider* excluded,
                     const wchar_t* uri, IImageUpdate* update, IImageData** data)
{
    if (uri == nullptr || uri[0] == L'\0' || data == nullptr)
        return kResultFail;
    CFileDataServiceBridge bridge(manager, AsDataController(controller), excluded);
    CKnownPtr<IImageData> read;
    const int result = bridge.ReadData(uri, nullptr, update, read.Out());
    if (result < 0)
        return result;
    if (!read)
        return kResultFail;
    *data = read.Detach();
    return kResultOk;
}

int ReadIconFileImages(IServiceManager* manager, IController* controller, const wchar_t* path,
                       CImageArray& images)
{
    CKnownPtr<IImageData> data;
    {
        IImageData* read = nullptr;
        const int result = ReadIconFileData(manager, controller, nullptr, path, nullptr, &read);
        if (result < 0)
            return result;
        data.Attach(read);
    }
    Stream* stream = static_cast<Stream*>(data.Get());
    if (stream->GetSize() == 0)
        return kResultOk;
    const int count = CountIconEntries(stream);
    if (count == 0)
        return kResultUnreadable;
    // The writer makes icon files only: a cursor file rewritten through it
    // would lose every hot spot.
    if (IsCursorFile(stream))
        return kResultNotSupported;
    const int result = DecodeAll(controller, stream, images);
    if (result == kResultCancelled || result == kResultOutOfMemory)
        return result;
    // The file is rewritten from these images: one left out would be lost,
    // and every later one would move to another number.
    if (images.GetSize() != count)
        return kResultUnreadable;
    return kResultOk;
}

IconFileStreamHook SetIconFileStreamHook(IconFileStreamHook hook)
{
    return g_streamHook.exchange(hook);
}

int WriteIconFile(const wchar_t* path, const CImageArray& images)
{
    CString folder;
    GetPathFolder(path, folder);
    if (folder.IsEmpty())
        return kResultFail;
    wchar_t temp[MAX_PATH + 1] = {};
    if (::GetTempFileNameW(folder, L"icon", 0, temp) == 0)
        return kResultFail;

    int result = kResultOk;
    {
        CFileStream file;
        if (!file.Open(temp, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL)) {
            result = kResultCannotOpen;
        } else {
            const IconFileStreamHook hook = g_streamHook.load();
            Stream* target = hook != nullptr ? hook(&file) : &file;
            CImageIcon writer;
            result = target != nullptr ? writer.EncodeEntries(target, &images) : kResultFail;
            if (!file.Close() && result == kResultOk)
                result = kResultFail;
        }
    }
    if (result != kResultOk) {
        ForceDeleteFile(temp);
        return result;
    }
    if (!::MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ForceDeleteFile(temp);
        return kResultFileSystem;
    }
    return kResultOk;
}

int DecodeToIcons(IServiceManager* manager, IImageData* data, const wchar_t* format, CImageArray& images)
{
    if (data == nullptr || format == nullptr)
        return kResultFail;
    CKnownPtr<CImageDataMemory> converted;
    Stream* stream = static_cast<Stream*>(data);
    if (_wcsicmp(format, L"ico") != 0) {
        if (manager == nullptr)
            return kResultFail;
        converted.Attach(new (std::nothrow) CImageDataMemory());
        if (!converted)
            return kResultOutOfMemory;
        const int result = manager->ConvertImageData(nullptr, nullptr, data, format, L"ico", converted.Get());
        if (result < 0)
            return result;
        if (!converted->Seek(0, 0, nullptr))
            return kResultFail;
        stream = static_cast<Stream*>(converted.Get());
    }
    const int result = DecodeAll(nullptr, stream, images);
    if (!images.IsEmpty())
        return kResultOk;
    return result < 0 ? result : kResultFail;
}

int ChooseIconToReplace(const CImageArray& images)
{
    int best = -1;
    int bestDepth = 0;
    int64_t bestArea = 0;
    for (int i = 0; i < images.GetSize(); ++i) {
        const CImage* image = images.GetAt(i);
        if (image == nullptr)
            continue;
        if (static_cast<uint32_t>(image->GetWidth()) > kMaxSmallSide ||
            static_cast<uint32_t>(image->GetHeight()) > kMaxSmallSide)
            return i;
        const int depth = image->GetBitCount();
        const int64_t area = static_cast<int64_t>(image->GetWidth()) * image->GetHeight();
        if (best < 0 || depth > bestDepth || (depth == bestDepth && area > bestArea)) {
            best = i;
            bestDepth = depth;
            bestArea = area;
        }
    }
    return best;
}

int AppendIcons(IServiceManager* manager, IController* controller, const wchar_t* path, CImageArray& added,
                int* first, int* count)
{
    bool any = false;
    for (CImage* image : added)
        any = any || image != nullptr;
    if (!any)
        return kResultFail;
    CImageArray images;
    int result = ReadIconFileImages(manager, controller, path, images);
    if (result != kResultOk)
        return result;
    const int start = images.GetSize();
    while (!added.IsEmpty()) {
        std::unique_ptr<CImage> image(added.DetachAt(0));
        if (!image)
            continue;
        if (!images.Add(image.get()))
            return kResultOutOfMemory;
        image.release();
    }
    result = WriteIconFile(path, images);
    if (result != kResultOk)
        return result;
    if (first != nullptr)
        *first = start;
    if (count != nullptr)
        *count = images.GetSize();
    return kResultOk;
}

int DeleteIcon(IServiceManager* manager, IController* controller, const wchar_t* path, int index,
               int* countBefore)
{
    CImageArray images;
    const int result = ReadIconFileImages(manager, controller, path, images);
    if (result != kResultOk)
        return result;
    if (countBefore != nullptr)
        *countBefore = images.GetSize();
    if (index < 0 || index >= images.GetSize())
        return kResultMissingArgument;
    images.RemoveAt(index);
    return WriteIconFile(path, images);
}

int ReplaceIcon(IServiceManager* manager, IController* controller, const wchar_t* path, IImageData* data,
                const wchar_t* format, int* index)
{
    if (index == nullptr)
        return kResultFail;
    CImageArray replacement;
    if (DecodeToIcons(manager, data, format, replacement) != kResultOk || replacement.GetSize() != 1 ||
        replacement.GetAt(0) == nullptr)
        return kResultFail;
    CImageArray images;
    const int result = ReadIconFileImages(manager, controller, path, images);
    if (result != kResultOk)
        return result;
    int target = *index;
    if (target < 0)
        target = ChooseIconToReplace(images);
    if (target < 0 || target >= images.GetSize())
        return kResultMissingArgument;
    images.RemoveAt(target);
    std::unique_ptr<CImage> image(replacement.DetachAt(0));
    if (!images.InsertAt(target, image.get()))
        return kResultOutOfMemory;
    image.release();
    const int written = WriteIconFile(path, images);
    if (written == kResultOk)
        *index = target;
    return written;
}
