#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatchRename.h"

#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/files/Path.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ServiceManager.h"
#include "services/model/StorageRequest.h"
#include "services/model/WorkerInterfaces.h"

int CImplementerBatchRename::Execute()
{
    const int total = static_cast<int>(m_items.size());
    SetItemCount(total);
    m_option.renaming.Reset();
    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        const CItemReference& item = m_items[static_cast<size_t>(i)];
        SetProgress(total, i, item.name);
        const int result = RenameItem(item);
        if (result < 0) {
            CountFailure();
            AddError(item.name, result);
        }
    }
    SetProgress(total, total, nullptr);
    return kResultOk;
}

int CImplementerBatchRename::RenameItem(const CItemReference& item)
{
    const CString source = GetItemPath(item);
    const bool plainFile = !source.IsEmpty() && FileExists(source);
    CString oldName = item.name;
    if (oldName.IsEmpty())
        GetPathFileName(plainFile ? source : item.uri, oldName);
    CString newName;
    if (!m_option.renaming.MakeNewName(oldName, newName))
        return kResultUnavailable;
    // The template is the user's text: it must name one file in the same
    // folder, never a path elsewhere or a device.
    if (!CCryptoStreamHelper::IsSafeFileName(newName))
        return kResultUnsafeName;
    if (!plainFile)
        return RenameThroughStorage(item, newName);
    CString folder;
    GetPathFolder(source, folder);
    CString target;
    MakePath(folder, newName, target);
    if (_wcsicmp(target, source) == 0)
        return kResultSkipped;
    if (!MoveFileExW(source, target, 0))
        return PathExists(target) ? kResultUnknownValue : kResultFileSystem;
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    if (update) {
        update->SetIndex(item.index);
        update->SetSourceUri(item.uri);
        update->SetUri(target);
        update->SetName(newName);
        update->SetMask(kUpdateUri | kUpdateName);
        AddUpdate(update.Detach());
    }
    return kResultOk;
}

int CImplementerBatchRename::RenameThroughStorage(const CItemReference& item, const CString& newName)
{
    IServiceManager* manager = GetOperationServiceManager();
    IStorageProvider* provider =
        manager != nullptr && !item.uri.IsEmpty()
            ? manager->FindStorageProvider(item.uri, newName, &IID_IRenameStorageService)
            : nullptr;
    if (provider == nullptr)
        return kResultNoStorageProvider;
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    if (!update)
        return kResultOutOfMemory;
    CRenameStorageParam param;
    param.owner = GetOwnerWindow();
    param.path = item.uri;
    param.location = item.location.Get();
    param.newFileName = newName;
    // As for plain files: a taken name fails the item, nothing is replaced.
    param.conflictMode = kConflictLeave;
    param.update = update.Get();
    const int result = ExecuteStorageRequest(provider, IID_IRenameStorageService, &param);
    if (result < 0)
        return result;
    update->SetIndex(item.index);
    if (update->GetSourceUri() == nullptr || *update->GetSourceUri() == L'\0')
        update->SetSourceUri(item.uri);
    AddUpdate(update.Detach());
    return kResultOk;
}
