#include "base/core/Platform.h"

#include "plugins/Quillset/storage/StorageServiceQuillset.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/text/String.h"
#include "image/raster/ImageArray.h"
#include "plugins/Quillset/service/MonitorProviderQuillset.h"
#include "plugins/Quillset/service/ServiceQuillset.h"
#include "plugins/Quillset/storage/BrushSetLock.h"
#include "plugins/Quillset/storage/BrushSetStorage.h"
#include "plugins/Quillset/uri/BrushItems.h"
#include "plugins/Quillset/uri/BrushUri.h"
#include "services/model/ImageUpdate.h"

namespace quillset {

namespace {

bool IsEmptyText(const wchar_t* text)
{
    return text == nullptr || text[0] == L'\0';
}

// A record that states a smaller size than ours was made for an older
// layout: no field past its size may be read.
template <class T> bool IsWholeRequest(const T* param)
{
    return param->size >= sizeof(T);
}

} // namespace

IServiceManager* CStorageServiceQuillset::GetManager() const
{
    return m_service != nullptr ? m_service->GetServiceManager() : nullptr;
}

CMonitorProviderQuillset* CStorageServiceQuillset::GetMonitors() const
{
    return m_service != nullptr ? m_service->GetBrushMonitors() : nullptr;
}

int CStorageServiceQuillset::CreateItem(CCreateStorageParam* param)
{
    if (param == nullptr || !IsWholeRequest(param))
        return kResultMissingArgument;
    if (param->data == nullptr || IsEmptyText(param->targetFolder) || IsEmptyText(param->fileName) ||
        IsEmptyText(param->extension))
        return kResultFail;
    const int check = CheckRequest(param);
    if (check < 0)
        return check;
    CString setPath;
    CString brushPart;
    if (SplitBrushUri(param->targetFolder, &setPath, &brushPart, false) == 0 || !brushPart.IsEmpty())
        return kResultFail;

    CImageArray brushes;
    if (DecodeBrushesToAdd(GetManager(), GetController(), param->data, param->extension, &brushes) < 0)
        return kResultFail;
    CBrushSetLock lock(setPath);
    if (!lock.IsHeld())
        return kResultFail;
    int total = 0;
    const int first = InsertBrushes(GetManager(), GetController(), setPath, &brushes, &total);
    if (first < 0)
        return kResultFail;
    if (param->update != nullptr)
        FillBrushUpdate(param->update, setPath, first, false);
    else if (CMonitorProviderQuillset* monitors = GetMonitors())
        monitors->NotifyBrushesAdded(param->targetFolder, setPath, total, first);
    return kResultOk;
}

int CStorageServiceQuillset::DeleteItem(CDeleteStorageParam* param)
{
    if (param == nullptr || !IsWholeRequest(param))
        return kResultMissingArgument;
    if (IsEmptyText(param->path))
        return kResultFail;
    const int check = CheckRequest(param);
    if (check < 0)
        return check;
    CString setPath;
    CString brushPart;
    if (SplitBrushUri(param->path, &setPath, &brushPart, false) == 0 || brushPart.IsEmpty())
        return kResultFail;
    const int number = ParseBrushNumber(brushPart);
    if (number <= 0)
        return kResultMissingArgument;

    CBrushSetLock lock(setPath);
    if (!lock.IsHeld())
        return kResultOutOfMemory;
    int total = 0;
    const int result = RemoveBrush(GetManager(), GetController(), setPath, number - 1, &total);
    if (result < 0)
        return result;
    if (IImageUpdate* update = param->update) {
        update->SetMask(kUpdateRemoved);
        // Every later brush moves down by one: the removal heads a chain of
        // renumberings, one nested in the other.
        IImageUpdate* last = update;
        for (int oldIndex = number; oldIndex < total; ++oldIndex) {
            CKnownPtr<CImageUpdate> moved = MakeBrushUpdate(setPath, oldIndex, oldIndex - 1);
            if (!moved)
                continue;
            IImageUpdate* next = moved.Detach();
            last->SetNested(next);
            last = next;
        }
    }
    if (CMonitorProviderQuillset* monitors = GetMonitors())
        monitors->NotifyBrushRemoved(param->path, setPath, total, number - 1);
    return kResultOk;
}

int CStorageServiceQuillset::UpdateItem(CUpdateStorageParam* param)
{
    if (param == nullptr || !IsWholeRequest(param))
        return kResultMissingArgument;
    if (param->data == nullptr || IsEmptyText(param->path) || IsEmptyText(param->extension))
        return kResultFail;
    const int check = CheckRequest(param);
    if (check < 0)
        return check;
    CString setPath;
    CString brushPart;
    if (SplitBrushUri(param->path, &setPath, &brushPart, false) == 0)
        return kResultFail;
    // The set itself stands for its first brush.
    const bool wholeSet = brushPart.IsEmpty();
    int index = 0;
    if (!wholeSet) {
        const int number = ParseBrushNumber(brushPart);
        if (number <= 0)
            return kResultFail;
        index = number - 1;
    }
    CImageArray brushes;
    int result = DecodeBrushesToAdd(GetManager(), GetController(), param->data, param->extension, &brushes);
    if (result < 0)
        return result;
    if (brushes.GetSize() != 1)
        return kResultFail;
    CBrushSetLock lock(setPath);
    if (!lock.IsHeld())
        return kResultOutOfMemory;
    result = ReplaceBrush(GetManager(), GetController(), setPath, index, &brushes);
    if (result < 0)
        return result;
    if (param->update != nullptr)
        FillBrushUpdate(param->update, setPath, index, wholeSet);
    return kResultOk;
}

} // namespace quillset
