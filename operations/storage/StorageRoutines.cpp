#include "base/core/Platform.h"

#include "operations/storage/StorageRoutines.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "base/files/Path.h"
#include "base/streams/StreamCopy.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"
#include "operations/paths/LocationPaths.h"
#include "services/imaging/ImageRoutines.h"
#include "services/model/ServiceManager.h"
#include "services/model/StorageRequest.h"

#include <atomic>
#include <iterator>

namespace {

std::atomic<IServiceManager*> g_manager{nullptr};

// The image's frames encoded in the format; the data rewound for reading.
int EncodeImage(IServiceManager* manager, IImage* image, const wchar_t* extension,
                CKnownPtr<IImageData>& encoded)
{
    if (image == nullptr)
        return kResultFail;
    if (extension == nullptr || manager->HasEncodeProvider(extension) == 0)
        return kResultNoEncodeProvider;
    CKnownPtr<IImageData> frames(new CImageDataMemory());
    const int saved = image->Save(frames.Get());
    if (saved < 0)
        return saved;
    frames->Seek(0, SEEK_SET, nullptr);
    CKnownPtr<IImageData> bytes(new CImageDataMemory());
    const int result = manager->EncodeImageDefault(nullptr, frames.Get(), extension, bytes.Get());
    if (result < 0)
        return result;
    bytes->Seek(0, SEEK_SET, nullptr);
    encoded = std::move(bytes);
    return kResultOk;
}

} // namespace

void SetOperationServiceManager(IServiceManager* manager)
{
    g_manager.store(manager);
}

IServiceManager* GetOperationServiceManager()
{
    return g_manager.load();
}

bool TakeItemReference(CImageController* controller, int index, CItemReference& reference)
{
    if (controller == nullptr || index < 0)
        return false;
    CImageItem* item = controller->GetItem(index);
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (source == nullptr)
        return false;
    reference.index = index;
    reference.uri = source->GetUri();
    reference.name = source->GetName();
    reference.extension = source->GetExtension();
    reference.extraText = source->GetDescription();
    ILocation* location = source->GetLocation();
    reference.location.Attach(location != nullptr ? location->Clone() : nullptr);
    return true;
}

CString MapUriThroughUpdates(const wchar_t* uri, const CImageUpdateList* updates)
{
    CString mapped(uri != nullptr ? uri : L"");
    if (updates == nullptr)
        return mapped;
    for (const CKnownPtr<IImageUpdate>& record : *updates) {
        for (IImageUpdate* step = record.Get(); step != nullptr; step = step->GetNested()) {
            if ((step->GetMask() & kUpdateUri) == 0)
                continue;
            const wchar_t* former = step->GetSourceUri();
            const wchar_t* now = step->GetUri();
            if (former == nullptr || now == nullptr || *now == L'\0')
                continue;
            if (::CompareStringOrdinal(former, -1, mapped, -1, TRUE) == CSTR_EQUAL)
                mapped = now;
        }
    }
    return mapped;
}

int DeleteStorageItem(IServiceManager* manager, HWND owner, const CItemReference& item, bool permanent,
                      IImageUpdate* update, const CImageUpdateList* updates, ProgressObserver* progress)
{
    IStorageProvider* provider =
        manager != nullptr ? manager->FindStorageProvider(item.uri, item.name, &IID_IDeleteStorageService)
                           : nullptr;
    if (provider == nullptr)
        return kResultNoStorageProvider;
    CString path(item.uri);
    if (updates != nullptr && provider->IsContainerStorage() != 0)
        path = MapUriThroughUpdates(item.uri, updates);
    CDeleteStorageParam param;
    param.owner = owner;
    param.path = path;
    param.location = item.location.Get();
    param.permanent = permanent ? 1 : 0;
    param.update = update;
    param.progress = progress;
    const int result = ExecuteStorageRequest(provider, IID_IDeleteStorageService, &param);
    if (result >= 0 && update != nullptr) {
        update->SetIndex(item.index);
        update->SetSourceUri(item.uri);
        update->SetMask(update->GetMask() | kUpdateRemoved);
    }
    return result;
}

int CopyOrMoveStorageItem(IServiceManager* manager, HWND owner, const CItemReference& item,
                          const wchar_t* folder, bool copy, int action, IImageUpdate* update)
{
    if (manager == nullptr)
        return kResultNoStorageProvider;
    IStorageProvider* provider = manager->FindStorageProvider(item.uri, folder, &IID_IMoveStorageService);
    if (provider == nullptr)
        return kResultNotSupported;
    CMoveStorageParam param;
    param.owner = owner;
    param.sourcePath = item.uri;
    param.location = item.location.Get();
    param.targetFolder = folder;
    param.copy = copy ? 1 : 0;
    param.conflictMode = action;
    param.update = update;
    const int result = ExecuteStorageRequest(provider, IID_IMoveStorageService, &param);
    if (update != nullptr) {
        update->SetIndex(-1);
        update->SetSourceUri(item.uri);
    }
    return result;
}

int UpdateStorageItem(IServiceManager* manager, HWND owner, const CItemReference& item, IImage* image,
                      IImageUpdate* update, ProgressObserver* progress)
{
    if (manager == nullptr)
        return kResultNoStorageProvider;
    CKnownPtr<IImageData> data;
    int result = EncodeImage(manager, image, item.extension, data);
    if (result < 0)
        return result;
    IStorageProvider* provider =
        manager->FindStorageProvider(item.uri, item.name, &IID_IUpdateStorageService);
    if (provider == nullptr)
        return kResultNoStorageProvider;
    CUpdateStorageParam param;
    param.owner = owner;
    param.path = item.uri;
    param.location = item.location.Get();
    param.data = data.Get();
    param.extension = item.extension;
    param.keepExisting = 0;
    param.conflictMode = kConflictOverwrite;
    param.update = update;
    param.progress = progress;
    result = ExecuteStorageRequest(provider, IID_IUpdateStorageService, &param);
    if (update != nullptr)
        update->SetIndex(item.index);
    return result;
}

int CreateStorageImage(IServiceManager* manager, HWND owner, IImage* image, const wchar_t* folder,
                       const wchar_t* fileName, const wchar_t* extension, const wchar_t* description,
                       int conflictMode, IImageUpdate* update)
{
    if (manager == nullptr)
        return kResultNoStorageProvider;
    CKnownPtr<IImageData> data;
    const int result = EncodeImage(manager, image, extension, data);
    if (result < 0)
        return result;
    return CreateStorageItem(manager, owner, folder, data.Get(), fileName, extension, description, nullptr,
                             conflictMode, update, nullptr);
}

int DeleteItemThroughStorage(CImageController* controller, int index, HWND owner, bool permanent,
                             IImageUpdate* update)
{
    return DeleteItemAt(controller, index, owner, permanent, update, nullptr, nullptr);
}

int RenameItemThroughStorage(CImageController* controller, int index, HWND owner, const wchar_t* newName,
                             int flag, IImageUpdate* update)
{
    return RenameItemAt(controller, index, owner, newName, flag, update);
}

int SaveItemAsThroughStorage(CImageController* controller, int index, HWND owner, const wchar_t* location,
                             const wchar_t* fileName, const wchar_t* extension, const wchar_t* description,
                             IImageUpdate* update)
{
    CImageItem* item = controller != nullptr && index >= 0 ? controller->GetItem(index) : nullptr;
    if (item == nullptr || item->GetImage() == nullptr)
        return kResultFail;
    const int result = CreateStorageImage(GetOperationServiceManager(), owner, item->GetImage(), location,
                                          fileName, extension, description, kConflictOverwrite, update);
    if (update != nullptr)
        update->SetIndex(-1);
    return result;
}

namespace {

bool IsEmptyText(const wchar_t* text)
{
    return text == nullptr || *text == L'\0';
}

// The item at index with an address; null otherwise.
CImageItem* ItemWithAddress(CImageController* controller, int index)
{
    if (controller == nullptr || index < 0)
        return nullptr;
    CImageItem* item = controller->GetItem(index);
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    return source != nullptr && !IsEmptyText(source->GetUri()) ? item : nullptr;
}

// The name a copy of the item takes: its own name with its extension text as
// extension (an item may be shown in one format and stored in another).
bool MakeTargetFileName(const CItemReference& item, CString& name)
{
    if (item.name.IsEmpty())
        return false;
    if (item.extension.IsEmpty()) {
        name = item.name;
        return true;
    }
    return ChangeExtension(item.name, item.extension, name) && !name.IsEmpty();
}

// The volume and index of the file at path; false when it is no file of
// the disk (or cannot be opened to ask).
bool GetFileIdentity(const wchar_t* path, BY_HANDLE_FILE_INFORMATION& info)
{
    const CKernelHandle file(::CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file && ::GetFileInformationByHandle(file.Get(), &info) != FALSE;
}

// The full form of a path ("." and ".." steps resolved, "/" as "\"); the
// path itself when it is none of the disk's.
CString FullPathOf(const wchar_t* path)
{
    wchar_t buffer[MAX_PATH * 2];
    const DWORD length = ::GetFullPathNameW(path, static_cast<DWORD>(std::size(buffer)), buffer, nullptr);
    return length > 0 && length < std::size(buffer) ? CString(buffer) : CString(path);
}

// Whether folder\name is the file at path itself, however either is spelt:
// replacing the source with its own copy and then deleting it would lose it.
bool IsSameFile(const wchar_t* path, ILocation* location, const wchar_t* folder, const wchar_t* name)
{
    CString source, target;
    ResolveLocationPath(path, location, source);
    if (source.IsEmpty())
        source = path;
    MakePath(folder, name, target);
    if (::CompareStringOrdinal(FullPathOf(source), -1, FullPathOf(target), -1, TRUE) == CSTR_EQUAL)
        return true;
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    return GetFileIdentity(source, a) && GetFileIdentity(target, b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

// The fallback of a copy or move the storages could not make directly: read
// the whole source, create it in folder as targetName and, for a move, only
// then delete the source. Every provider is found before anything is read,
// so a missing one leaves both places as they were.
int CopyThroughData(IServiceManager* manager, HWND owner, const CItemReference& item, const wchar_t* folder,
                    const wchar_t* targetName, bool copy, int action, IImageUpdate* update,
                    ProgressObserver* progress, const CImageUpdateList* updates)
{
    if (update != nullptr) {
        update->SetMask(0);
        update->SetIndex(-1);
    }
    if (manager->FindStorageProvider(folder, targetName, &IID_ICreateStorageService) == nullptr)
        return kResultNoStorageProvider;
    if (!HasDataProviderFor(manager, item.uri, item.location.Get()))
        return kResultNoDataProvider;
    if (!copy && manager->FindStorageProvider(item.uri, item.name, &IID_IDeleteStorageService) == nullptr)
        return kResultNoStorageProvider;
    // Replacing the source with itself and then deleting it would lose it:
    // like the movers, a copy onto its own file takes a new name.
    if (IsSameFile(item.uri, item.location.Get(), folder, targetName))
        action = kConflictFreeName;
    IImageData* raw = nullptr;
    int result = ReadLocationData(manager, item.uri, item.location.Get(), nullptr, &raw);
    CKnownPtr<IImageData> data(raw);
    if (result < 0)
        return result;
    result = CreateStorageItem(manager, owner, folder, data.Get(), targetName, item.extension,
                               item.extraText.IsEmpty() ? nullptr : item.extraText.GetText(), nullptr, action,
                               nullptr, progress);
    data.Reset();
    // Only a whole copy lets the source go; a skip, a taken name, a failed
    // write or a cancel of the create leaves it where it is.
    if (result < 0 || copy)
        return result;
    return DeleteStorageItem(manager, owner, item, true, update, updates, progress);
}

// The direct copy or move, then the fallback. A skip, a taken name and a
// cancel are the user's or the storage's answer, not a failure to work
// around: falling back after a cancel would go on copying against the user's
// wish and then delete the source.
int Transfer(IServiceManager* manager, HWND owner, const CItemReference& item, const wchar_t* folder,
             const wchar_t* targetName, bool copy, int action, IImageUpdate* update,
             ProgressObserver* progress, const CImageUpdateList* updates)
{
    if (manager == nullptr)
        return kResultNoStorageProvider;
    if (item.uri.IsEmpty() || IsEmptyText(folder) || IsEmptyText(targetName))
        return kResultFail;
    const int result = CopyOrMoveStorageItem(manager, owner, item, folder, copy, action, update);
    if (result >= 0)
        return kResultOk;
    if (result == kResultSkipped || result == kResultUnknownValue || result == kResultCancelled)
        return result;
    return CopyThroughData(manager, owner, item, folder, targetName, copy, action, update, progress, updates);
}

} // namespace

bool HasDataProviderFor(IServiceManager* manager, const wchar_t* path, ILocation* location)
{
    if (manager == nullptr)
        return false;
    CString own;
    ResolveLocationPath(path, location, own);
    if (!own.IsEmpty() && manager->HasDataProvider(own) != 0)
        return true;
    return !IsEmptyText(path) && manager->HasDataProvider(path) != 0;
}

int ReadLocationData(IServiceManager* manager, const wchar_t* path, ILocation* location,
                     IDataServiceController* readController, IImageData** data)
{
    if (data == nullptr)
        return kResultFail;
    *data = nullptr;
    if (manager == nullptr)
        return kResultNoDataProvider;
    CString own;
    ResolveLocationPath(path, location, own);
    if (own.IsEmpty())
        own = path != nullptr ? path : L"";
    if (own.IsEmpty())
        return kResultFail;
    IImageData* raw = nullptr;
    const int result =
        ReadImageData(manager, readController, own, location, nullptr, &raw, 0, nullptr, nullptr, nullptr);
    CKnownPtr<IImageData> read(raw);
    if (result < 0)
        return result;
    if (!read)
        return kResultFail;
    // A reader's Read cannot tell its end from a failure: a file that stops
    // giving bytes part-way looks like a shorter file. Storages write what
    // they read and replace the target with it, so the bytes are taken in
    // full here, checked against the announced size, before anyone stores
    // them.
    // A reader that cannot tell its size (0) is read to its end.
    const uint32_t size = read->GetSize();
    CKnownPtr<IImageData> whole(new CImageDataMemory());
    if (!read->Seek(0, SEEK_SET, nullptr))
        return kResultFileSystem;
    if (size > 0 ? CopyStreamBytes(read.Get(), whole.Get(), size) != size
                 : CopyStream(read.Get(), whole.Get()) == 0 && !read->IsEOF())
        return kResultFileSystem;
    whole->Seek(0, SEEK_SET, nullptr);
    *data = whole.Detach();
    return kResultOk;
}

int ReadItemData(CImageController* controller, CImageItem* item, IDataServiceController* readController,
                 IImageData** data)
{
    if (data != nullptr)
        *data = nullptr;
    if (controller == nullptr || item == nullptr || data == nullptr)
        return kResultFail;
    CString uri;
    CKnownPtr<ILocation> location;
    controller->EnterDataLock();
    IImageSource* source = item->GetSource();
    if (source != nullptr) {
        uri = source->GetUri();
        ILocation* own = source->GetLocation();
        location.Attach(own != nullptr ? own->Clone() : nullptr);
    }
    controller->LeaveDataLock();
    if (uri.IsEmpty())
        return kResultFail;
    return ReadLocationData(GetOperationServiceManager(), uri, location.Get(), readController, data);
}

int TransferFile(IServiceManager* manager, HWND owner, const wchar_t* path, ILocation* location,
                 const wchar_t* folder, const wchar_t* name, const wchar_t* extension,
                 const wchar_t* extraText, bool copy, int action, IImageUpdate* update,
                 ProgressObserver* progress)
{
    if (IsEmptyText(path) || IsEmptyText(name))
        return manager == nullptr ? kResultNoStorageProvider : kResultFail;
    CItemReference item;
    item.uri = path;
    item.name = name;
    item.extension = extension != nullptr ? extension : L"";
    item.extraText = extraText != nullptr ? extraText : L"";
    item.location.Attach(location != nullptr ? location->Clone() : nullptr);
    return Transfer(manager, owner, item, folder, name, copy, action, update, progress, nullptr);
}

int TransferItem(IServiceManager* manager, HWND owner, const CItemReference& item, const wchar_t* folder,
                 bool copy, int action, IImageUpdate* update, ProgressObserver* progress,
                 const CImageUpdateList* updates)
{
    CString targetName;
    if (!MakeTargetFileName(item, targetName))
        return manager == nullptr ? kResultNoStorageProvider : kResultFail;
    const int result =
        Transfer(manager, owner, item, folder, targetName, copy, action, update, progress, updates);
    if (result >= 0 && update != nullptr && !copy)
        update->SetIndex(item.index);
    return result;
}

int TransferItemAt(CImageController* controller, int index, HWND owner, const wchar_t* folder, bool copy,
                   int action, IImageUpdate* update, ProgressObserver* progress,
                   const CImageUpdateList* updates)
{
    CItemReference item;
    if (!TakeItemReference(controller, index, item))
        return kResultFail;
    return TransferItem(GetOperationServiceManager(), owner, item, folder, copy, action, update, progress,
                        updates);
}

int CreateItemCopy(CImageController* controller, int index, HWND owner, const wchar_t* folder,
                   const wchar_t* name, const wchar_t* extension, const wchar_t* extraText, int action,
                   IImageUpdate* update, ProgressObserver* progress)
{
    CImageItem* item = ItemWithAddress(controller, index);
    if (item == nullptr)
        return kResultFail;
    IServiceManager* manager = GetOperationServiceManager();
    if (manager == nullptr)
        return kResultNoStorageProvider;
    CKnownPtr<IImageData> data;
    int result = EncodeImage(manager, item->GetImage(), extension, data);
    if (result < 0)
        return result;
    result =
        CreateStorageItem(manager, owner, folder, data.Get(), name, extension,
                          IsEmptyText(extraText) ? nullptr : extraText, nullptr, action, update, progress);
    if (result >= 0 && update != nullptr)
        update->SetIndex(-1);
    return result;
}

int CreateItemCopyAt(CImageController* controller, int index, HWND owner, const wchar_t* folder,
                     const wchar_t* name, const wchar_t* extension, int action, IImageUpdate* update,
                     ProgressObserver* progress)
{
    CItemReference reference;
    if (ItemWithAddress(controller, index) == nullptr || !TakeItemReference(controller, index, reference))
        return kResultFail;
    return CreateItemCopy(controller, index, owner, folder, name, extension, reference.extraText, action,
                          update, progress);
}

int DeleteItemAt(CImageController* controller, int index, HWND owner, bool permanent, IImageUpdate* update,
                 const CImageUpdateList* updates, ProgressObserver* progress)
{
    CImageItem* found = ItemWithAddress(controller, index);
    CItemReference item;
    if (found == nullptr || !TakeItemReference(controller, index, item))
        return kResultFail;
    const int result =
        DeleteStorageItem(GetOperationServiceManager(), owner, item, permanent, update, updates, progress);
    if (result >= 0 && found->IsModified())
        controller->RemoveModifiedItem(found);
    return result;
}

int RenameItemAt(CImageController* controller, int index, HWND owner, const wchar_t* newName, int action,
                 IImageUpdate* update)
{
    CItemReference item;
    if (ItemWithAddress(controller, index) == nullptr || !TakeItemReference(controller, index, item))
        return kResultFail;
    IServiceManager* manager = GetOperationServiceManager();
    IStorageProvider* provider =
        manager != nullptr ? manager->FindStorageProvider(item.uri, newName, &IID_IRenameStorageService)
                           : nullptr;
    if (provider == nullptr)
        return kResultNoStorageProvider;
    CRenameStorageParam param;
    param.owner = owner;
    param.path = item.uri;
    param.location = item.location.Get();
    param.newFileName = newName;
    param.conflictMode = action;
    param.update = update;
    const int result = ExecuteStorageRequest(provider, IID_IRenameStorageService, &param);
    if (update != nullptr)
        update->SetIndex(index);
    return result;
}

int UpdateItemAt(CImageController* controller, int index, IImageUpdate* update, ProgressObserver* progress)
{
    CImageItem* found = ItemWithAddress(controller, index);
    CItemReference item;
    if (found == nullptr || !TakeItemReference(controller, index, item) || item.extension.IsEmpty())
        return kResultFail;
    IServiceManager* manager = GetOperationServiceManager();
    if (manager == nullptr ||
        manager->FindStorageProvider(item.uri, item.name, &IID_IUpdateStorageService) == nullptr)
        return kResultNoStorageProvider;
    const int result = UpdateStorageItem(manager, nullptr, item, found->GetImage(), update, progress);
    if (result >= 0)
        controller->MarkItemSaved(found);
    return result;
}

int UpdateItem(CImageController* controller, CImageItem* item, IImageUpdate* update,
               ProgressObserver* progress)
{
    if (controller == nullptr || item == nullptr || item->GetImage() == nullptr)
        return kResultFail;
    const int count = controller->GetCount();
    for (int index = 0; index < count; ++index) {
        if (controller->GetItem(index) == item)
            return UpdateItemAt(controller, index, update, progress);
    }
    return kResultFail;
}

int UpdateItemData(CImageController* controller, int index, HWND owner, IImageData* data,
                   const wchar_t* extension, const wchar_t* newName, bool keepOriginal, int action,
                   IImageUpdate* update, ProgressObserver* progress)
{
    CImageItem* found = ItemWithAddress(controller, index);
    CItemReference item;
    if (data == nullptr || found == nullptr || !TakeItemReference(controller, index, item))
        return kResultFail;
    IServiceManager* manager = GetOperationServiceManager();
    IStorageProvider* provider =
        manager != nullptr ? manager->FindStorageProvider(item.uri, item.name, &IID_IUpdateStorageService)
                           : nullptr;
    if (provider == nullptr)
        return kResultNoStorageProvider;
    data->Seek(0, SEEK_SET, nullptr);
    CUpdateStorageParam param;
    param.owner = owner;
    param.path = item.uri;
    param.location = item.location.Get();
    param.data = data;
    param.extension = !IsEmptyText(extension) ? extension : item.extension.GetText();
    param.newFileName = newName;
    param.keepExisting = keepOriginal ? 1 : 0;
    param.conflictMode = action;
    param.update = update;
    param.progress = progress;
    const int result = ExecuteStorageRequest(provider, IID_IUpdateStorageService, &param);
    if (result >= 0) {
        controller->MarkItemSaved(found);
        if (update != nullptr)
            update->SetIndex(index);
    }
    return result;
}
