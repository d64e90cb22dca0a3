#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatchRename.h"

#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/files/Path.h"
#include "services/model/ImageUpdate.h"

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
    if (source.IsEmpty() || !FileExists(source))
        return kResultCannotOpen;
    CString folder;
    GetPathFolder(source, folder);
    CString oldName = item.name;
    if (oldName.IsEmpty())
        GetPathFileName(source, oldName);
    CString newName;
    if (!m_option.renaming.MakeNewName(oldName, newName))
        return kResultUnavailable;
    // The template is the user's text: it must name one file in the same
    // folder, never a path elsewhere or a device.
    if (!CCryptoStreamHelper::IsSafeFileName(newName))
        return kResultUnsafeName;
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
