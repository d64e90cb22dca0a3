#include "base/core/Platform.h"

#include "plugins/Quillset/service/StorageProviderQuillset.h"

#include "base/core/KnownPtr.h"
#include "plugins/Quillset/QuillsetResources.h"
#include "plugins/Quillset/storage/StorageServiceQuillset.h"
#include "plugins/Quillset/uri/BrushUri.h"

#include <new>

namespace quillset {

namespace {

bool IsStorageOperation(const GUID* operation, const GUID& kind)
{
    return operation != nullptr && SameGuid(*operation, kind);
}

} // namespace

CStorageProviderQuillset::CStorageProviderQuillset(CServiceQuillset* service)
    : CProviderQuillset(service, kEnabledKey, IDS_QUILLSET_STORAGE_NAME, IDS_QUILLSET_STORAGE_DESCRIPTION)
{}

int CStorageProviderQuillset::CanStore(const wchar_t* uri, const wchar_t*, const GUID* operation)
{
    if (operation == nullptr || !IsBrushUriCandidate(uri))
        return 0;
    CString brushPart;
    if (SplitBrushUri(uri, nullptr, &brushPart, false) == 0)
        return 0;
    if (IsStorageOperation(operation, IID_IUpdateStorageService))
        return 1;
    if (brushPart.IsEmpty())
        return IsStorageOperation(operation, IID_ICreateStorageService) ? 1 : 0;
    return IsStorageOperation(operation, IID_IDeleteStorageService) ? 1 : 0;
}

int CStorageProviderQuillset::SupportsOperation(const GUID* operation)
{
    return IsStorageOperation(operation, IID_ICreateStorageService) ||
                   IsStorageOperation(operation, IID_IDeleteStorageService) ||
                   IsStorageOperation(operation, IID_IUpdateStorageService)
               ? 1
               : 0;
}

int CStorageProviderQuillset::CreateService(const GUID* operation, void** worker)
{
    if (worker == nullptr || !SupportsOperation(operation))
        return 0;
    CKnownPtr<CStorageServiceQuillset> service(new (std::nothrow)
                                                   CStorageServiceQuillset(this, GetQuillsetService()));
    if (!service)
        return 0;
    // The part of the operation goes out, so the caller's Release on it
    // deletes the whole worker.
    if (!service->QueryInterface(*operation, worker))
        return 0;
    service.Detach();
    return 1;
}

} // namespace quillset
