#include "base/core/Platform.h"

#include "operations/storage/StorageRoutines.h"

#include "base/core/Result.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"
#include "services/model/ServiceManager.h"
#include "services/model/StorageRequest.h"

#include <atomic>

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
    ILocation* location = source->GetLocation();
    reference.location.Attach(location != nullptr ? location->Clone() : nullptr);
    return true;
}

int DeleteStorageItem(IServiceManager* manager, HWND owner, const CItemReference& item, bool permanent,
                      IImageUpdate* update)
{
    IStorageProvider* provider =
        manager != nullptr ? manager->FindStorageProvider(item.uri, item.name, &IID_IDeleteStorageService)
                           : nullptr;
    if (provider == nullptr)
        return kResultNoStorageProvider;
    CDeleteStorageParam param;
    param.owner = owner;
    param.path = item.uri;
    param.location = item.location.Get();
    param.permanent = permanent ? 1 : 0;
    param.update = update;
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
                      IImageUpdate* update)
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
    CItemReference item;
    if (!TakeItemReference(controller, index, item))
        return kResultFail;
    return DeleteStorageItem(GetOperationServiceManager(), owner, item, permanent, update);
}

int CopyOrMoveItemThroughStorage(CImageController* controller, int index, HWND owner, const wchar_t* folder,
                                 bool copy, int action, IImageUpdate* update)
{
    CItemReference item;
    if (!TakeItemReference(controller, index, item))
        return kResultFail;
    return CopyOrMoveStorageItem(GetOperationServiceManager(), owner, item, folder, copy, action, update);
}

int RenameItemThroughStorage(CImageController* controller, int index, HWND owner, const wchar_t* newName,
                             int flag, IImageUpdate* update)
{
    CItemReference item;
    if (!TakeItemReference(controller, index, item))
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
    param.conflictMode = flag;
    param.update = update;
    const int result = ExecuteStorageRequest(provider, IID_IRenameStorageService, &param);
    if (update != nullptr)
        update->SetIndex(index);
    return result;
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
