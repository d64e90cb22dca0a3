#include "base/core/Platform.h"

#include "services/model/RequestCheck.h"

#include "base/core/Result.h"

namespace {

// The stated size is read before anything else: a record from an older or
// foreign caller may be shorter than the one this library knows.
template <typename T> bool IsWhole(const T* param)
{
    return param != nullptr && param->size >= sizeof(T);
}

// Beside leave, overwrite and a free name, 3 asks: the worker answers -6
// only when the name is taken, so nobody is asked about a free one.
constexpr int32_t kConflictAsk = 3;

bool IsKnownConflictMode(int32_t mode)
{
    return mode == kConflictLeave || mode == kConflictOverwrite || mode == kConflictFreeName ||
           mode == kConflictAsk;
}

} // namespace

int CheckRequest(const CDataServiceParam* param)
{
    if (!IsWhole(param) || param->uri == nullptr || param->data == nullptr)
        return kResultFail;
    if (param->wantedWidth < 0 || param->wantedHeight < 0 || (param->flags & ~kDataFlagsKnown) != 0)
        return kResultFail;
    return kResultOk;
}

int CheckRequest(const CDecodeServiceParam* param)
{
    if (!IsWhole(param) || param->extension == nullptr || param->image == nullptr)
        return kResultFail;
    if (param->wantedWidth < 0 || param->wantedHeight < 0 || (param->flags & ~kDecodeFlagsKnown) != 0)
        return kResultFail;
    return kResultOk;
}

int CheckRequest(const CEncodeServiceParam* param)
{
    if (!IsWhole(param) || param->source == nullptr || param->extension == nullptr ||
        param->destination == nullptr)
        return kResultFail;
    if ((param->metadataFlags & ~kEncodeMetadataFlagsKnown) != 0)
        return kResultFail;
    return kResultOk;
}

int CheckRequest(const CAttributeServiceParam* param)
{
    if (!IsWhole(param) || param->uri == nullptr || param->attributes == nullptr)
        return kResultFail;
    return kResultOk;
}

int CheckRequest(const CCreateStorageParam* param)
{
    if (!IsWhole(param) || param->targetFolder == nullptr || param->data == nullptr ||
        param->fileName == nullptr)
        return kResultMissingArgument;
    return IsKnownConflictMode(param->conflictMode) ? kResultOk : kResultUnknownValue;
}

int CheckRequest(const CDeleteStorageParam* param)
{
    if (!IsWhole(param) || param->path == nullptr)
        return kResultMissingArgument;
    return kResultOk;
}

int CheckRequest(const CRenameStorageParam* param)
{
    if (!IsWhole(param) || param->path == nullptr || param->newFileName == nullptr)
        return kResultMissingArgument;
    return IsKnownConflictMode(param->conflictMode) ? kResultOk : kResultUnknownValue;
}

int CheckRequest(const CUpdateStorageParam* param)
{
    if (!IsWhole(param) || param->path == nullptr || param->data == nullptr)
        return kResultMissingArgument;
    return IsKnownConflictMode(param->conflictMode) ? kResultOk : kResultUnknownValue;
}

int CheckRequest(const CMoveStorageParam* param)
{
    if (!IsWhole(param) || param->sourcePath == nullptr || param->targetFolder == nullptr)
        return kResultMissingArgument;
    return IsKnownConflictMode(param->conflictMode) ? kResultOk : kResultUnknownValue;
}
