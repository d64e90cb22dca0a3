#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatchConvert.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/files/Path.h"
#include "image/data/ImageData.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "operations/batch/BatchImageFiles.h"
#include "services/model/ImageUpdate.h"
#include "services/model/WorkerInterfaces.h"

#include <new>

namespace {

int ToConflictMode(int action)
{
    switch (action) {
    case kConflictActionReplace:
        return kConflictOverwrite;
    case kConflictActionFreeName:
        return kConflictFreeName;
    default:
        return kConflictLeave;
    }
}

// Whether path is an address of the file system (a drive or a share), which
// the codecs can write to directly.
bool IsPlainPath(const CString& path)
{
    const wchar_t* text = path.GetText();
    const bool drive = ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z')) &&
                       text[1] == L':' && (text[2] == L'\\' || text[2] == L'/');
    const bool share = text[0] == L'\\' && text[1] == L'\\';
    return drive || share;
}

// Lends an image the caller keeps to the storage routines as an IImage.
class CLentImage
{
public:
    explicit CLentImage(CImage& image) : m_impl(new (std::nothrow) CImageImpl())
    {
        if (m_impl)
            m_impl->AttachImage(&image);
    }
    // The image stays the lender's: the wrapper lets go of it before it goes.
    ~CLentImage()
    {
        if (m_impl)
            m_impl->AttachImage(nullptr);
    }
    CLentImage(const CLentImage&) = delete;
    CLentImage& operator=(const CLentImage&) = delete;

    IImage* Get() const { return m_impl.Get(); }

private:
    CKnownPtr<CImageImpl> m_impl;
};

} // namespace

void CImplementerBatchConvert::MakeSequenceName(CString& name)
{
    CString number;
    if (m_option.leadingZeros > 0) {
        // More digits than an int has only pads; cap it so the format stays sane.
        const int digits = m_option.leadingZeros > 32 ? 32 : m_option.leadingZeros;
        number.Format(L"%0*d", digits, m_option.nextIndex);
    } else {
        number.Format(L"%d", m_option.nextIndex);
    }
    name = m_option.prefix;
    name += number;
    ++m_option.nextIndex;
}

int CImplementerBatchConvert::Execute()
{
    const int total = static_cast<int>(m_items.size());
    SetItemCount(total);
    if (!IsBatchOutputFormat(m_option.format) &&
        (m_option.format.IsEmpty() || !CCryptoStreamHelper::IsSafeFileName(m_option.format) ||
         GetOperationServiceManager() == nullptr))
        return kResultNoEncodeProvider;
    if (m_option.destinationKind == CBatchConvertOption::kToFolder && !m_option.targetFolder.IsEmpty() &&
        IsPlainPath(m_option.targetFolder) && !FolderExists(m_option.targetFolder))
        return kResultNotFound;
    // Clones made here belong to this thread; the option's stay the caller's.
    m_chain = m_option.transformation.processors;
    if (m_chain.GetCount() != m_option.transformation.processors.GetCount())
        return kResultOutOfMemory;
    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        const CItemReference& item = m_items[static_cast<size_t>(i)];
        SetProgress(total, i, item.name);
        const int result = ConvertItem(item);
        if (result == kResultCancelled)
            return kResultCancelled;
        if (result < 0) {
            CountFailure();
            AddError(item.name, result);
        }
    }
    SetProgress(total, total, nullptr);
    return kResultOk;
}

int CImplementerBatchConvert::ReadItemImage(const CItemReference& item, const CString& source,
                                            std::unique_ptr<CImage>& image)
{
    if (!source.IsEmpty() && FileExists(source))
        return DecodeImageFile(source, false, image);
    IServiceManager* manager = GetOperationServiceManager();
    if (manager == nullptr || !HasDataProviderFor(manager, item.uri, item.location.Get()))
        return source.IsEmpty() ? kResultNoDataProvider : kResultCannotOpen;
    IImageData* raw = nullptr;
    const int read = ReadLocationData(manager, item.uri, item.location.Get(), nullptr, &raw);
    CKnownPtr<IImageData> data(raw);
    if (read < 0)
        return read;
    return DecodeImageStream(static_cast<Stream*>(data.Get()), item.name, false, image);
}

int CImplementerBatchConvert::ConvertItem(const CItemReference& item)
{
    const CString source = GetItemPath(item);
    const bool onLocation = m_option.destinationKind == CBatchConvertOption::kOnLocation;

    // The name is made (and a running number used up) before anything else
    // can fail, so the numbers follow the items whatever becomes of them.
    CString title;
    if (m_option.rename)
        MakeSequenceName(title);
    else
        GetPathTitle(item.name.IsEmpty() ? source : item.name, title);
    if (title.IsEmpty())
        return kResultFail;
    CString fileName;
    AddFileExtension(title, m_option.format, fileName);
    // The prefix and the item's name are outside text: the name must stay
    // one file in the target folder, never a path elsewhere or a device.
    if (!CCryptoStreamHelper::IsSafeFileName(fileName))
        return kResultUnsafeName;

    const bool plainSource = !source.IsEmpty() && FileExists(source);
    if (onLocation && !plainSource) {
        // Without a plain file the item can only be written over in its
        // own storage, in its own format and name: that is the item itself,
        // replaced only with the replace action.
        if (m_option.rename || _wcsicmp(m_option.format, item.extension) != 0)
            return kResultNoStorageProvider;
        if (m_option.conflictAction != kConflictActionReplace)
            return kResultSkipped;
    }

    std::unique_ptr<CImage> image;
    const int decoded = ReadItemImage(item, source, image);
    if (decoded < 0)
        return decoded;
    if (IsCancelled())
        return kResultCancelled;
    const int transformed = TransformImage(m_option.transformation, m_chain, *image);
    if (transformed < 0)
        return transformed;

    if (onLocation && !plainSource)
        return UpdateThroughStorage(item, *image);

    CString folder = onLocation ? CString() : m_option.targetFolder;
    if (folder.IsEmpty()) {
        if (source.IsEmpty())
            return kResultNoStorageProvider;
        GetPathFolder(source, folder);
    }
    if (IsPlainPath(folder) && IsBatchOutputFormat(m_option.format))
        return WritePlainFile(item, *image, source, folder, title);
    return WriteThroughStorage(item, *image, folder, title);
}

int CImplementerBatchConvert::WritePlainFile(const CItemReference& item, CImage& image, const CString& source,
                                             const CString& folder, const CString& title)
{
    const bool onLocation = m_option.destinationKind == CBatchConvertOption::kOnLocation;
    CString target;
    MakePath(folder, title, m_option.format, target);
    bool replace = false;
    if (PathExists(target)) {
        switch (m_option.conflictAction) {
        case kConflictActionReplace:
            replace = true;
            break;
        case kConflictActionFreeName:
            if (!MakeFreeFilePath(folder, title, m_option.format, target))
                return kResultUnknownValue;
            break;
        default:
            return kResultSkipped;
        }
    }
    const bool ontoItself = !source.IsEmpty() && _wcsicmp(target, source) == 0;
    const int written = EncodeImageFile(image, target, m_option.format, m_option.quality, replace);
    if (written < 0)
        return written;
    m_written.push_back(target);

    if (ontoItself) {
        CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
        if (update) {
            update->SetIndex(item.index);
            update->SetSourceUri(item.uri);
            update->SetMask(kUpdateReloadImage | kUpdateReloadThumbnail);
            AddUpdate(update.Detach());
        }
        return kResultOk;
    }
    if (!onLocation || m_option.keepOriginal)
        return kResultOk;
    // The new file stands whole: only now may the original go. The item
    // becomes the new file.
    if (!DeleteFileW(source))
        return kResultFileSystem;
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    if (update) {
        CString name;
        GetPathFileName(target, name);
        update->SetIndex(item.index);
        update->SetSourceUri(item.uri);
        update->SetUri(target);
        update->SetName(name);
        update->SetMask(kUpdateUri | kUpdateName | kUpdateReloadImage | kUpdateReloadThumbnail);
        AddUpdate(update.Detach());
    }
    return kResultOk;
}

int CImplementerBatchConvert::WriteThroughStorage(const CItemReference& item, CImage& image,
                                                  const CString& folder, const CString& title)
{
    (void)item;
    // Only reached for a folder: on location needs a plain file.
    CLentImage lent(image);
    if (lent.Get() == nullptr)
        return kResultOutOfMemory;
    CString fileName;
    AddFileExtension(title, m_option.format, fileName);
    return CreateStorageImage(GetOperationServiceManager(), GetOwnerWindow(), lent.Get(), folder, fileName,
                              m_option.format, nullptr, ToConflictMode(m_option.conflictAction), nullptr);
}

int CImplementerBatchConvert::UpdateThroughStorage(const CItemReference& item, CImage& image)
{
    CLentImage lent(image);
    if (lent.Get() == nullptr)
        return kResultOutOfMemory;
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    if (!update)
        return kResultOutOfMemory;
    const int result = UpdateStorageItem(GetOperationServiceManager(), GetOwnerWindow(), item, lent.Get(),
                                         update.Get(), nullptr);
    if (result < 0)
        return result;
    update->SetIndex(item.index);
    if (update->GetSourceUri() == nullptr || *update->GetSourceUri() == L'\0')
        update->SetSourceUri(item.uri);
    update->SetMask(update->GetMask() | kUpdateReloadImage | kUpdateReloadThumbnail);
    AddUpdate(update.Detach());
    return kResultOk;
}
