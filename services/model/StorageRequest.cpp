#include "base/core/Platform.h"

#include "services/model/StorageRequest.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"

namespace {

template <class TService, class TParam, int (TService::*Operation)(TParam*)>
int Execute(IStorageProvider* provider, const GUID& kind, void* request)
{
    void* part = nullptr;
    if (!provider->CreateService(&kind, &part) || part == nullptr)
        return kResultNoWorker;
    CKnownPtr<TService> service(static_cast<TService*>(part));
    const int result = (service.Get()->*Operation)(static_cast<TParam*>(request));
    return result < 0 ? result : kResultOk;
}

} // namespace

int ExecuteStorageRequest(IStorageProvider* provider, const GUID& kind, void* request)
{
    if (provider == nullptr)
        return kResultNoStorageProvider;
    if (SameGuid(kind, IID_ICreateStorageService))
        return Execute<ICreateStorageService, CCreateStorageParam, &ICreateStorageService::CreateItem>(
            provider, kind, request);
    if (SameGuid(kind, IID_IDeleteStorageService))
        return Execute<IDeleteStorageService, CDeleteStorageParam, &IDeleteStorageService::DeleteItem>(
            provider, kind, request);
    if (SameGuid(kind, IID_IRenameStorageService))
        return Execute<IRenameStorageService, CRenameStorageParam, &IRenameStorageService::RenameItem>(
            provider, kind, request);
    if (SameGuid(kind, IID_IUpdateStorageService))
        return Execute<IUpdateStorageService, CUpdateStorageParam, &IUpdateStorageService::UpdateItem>(
            provider, kind, request);
    if (SameGuid(kind, IID_IMoveStorageService))
        return Execute<IMoveStorageService, CMoveStorageParam, &IMoveStorageService::MoveItem>(provider, kind,
                                                                                               request);
    return kResultFail;
}

int CreateStorageItem(IServiceManager* manager, HWND owner, const wchar_t* targetFolder, IImageData* data,
                      const wchar_t* name, const wchar_t* extension, const wchar_t* extraText,
                      const uint64_t* creationTime, int conflictMode, IImageUpdate* update,
                      ProgressObserver* progress)
{
    IStorageProvider* provider =
        manager != nullptr ? manager->FindStorageProvider(targetFolder, name, &IID_ICreateStorageService)
                           : nullptr;
    if (provider == nullptr)
        return kResultNoStorageProvider;
    CCreateStorageParam param;
    param.owner = owner;
    param.targetFolder = targetFolder;
    param.data = data;
    param.fileName = name;
    param.extraText = extraText != nullptr && *extraText != L'\0' ? extraText : nullptr;
    param.extension = extension;
    param.creationTime = creationTime;
    param.conflictMode = conflictMode;
    param.update = update;
    param.progress = progress;
    return ExecuteStorageRequest(provider, IID_ICreateStorageService, &param);
}
