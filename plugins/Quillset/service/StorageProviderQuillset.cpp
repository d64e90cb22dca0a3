#include "base/core/Platform.h"

#include "plugins/Quillset/service/StorageProviderQuillset.h"

#include "plugins/Quillset/QuillsetResources.h"

namespace quillset {

CStorageProviderQuillset::CStorageProviderQuillset(CServiceQuillset* service)
    : CProviderQuillset(service, kEnabledKey, IDS_QUILLSET_STORAGE_NAME, IDS_QUILLSET_STORAGE_DESCRIPTION)
{}

int CStorageProviderQuillset::CanStore(const wchar_t*, const wchar_t*, const GUID*)
{
    return 0;
}

int CStorageProviderQuillset::SupportsOperation(const GUID*)
{
    return 0;
}

int CStorageProviderQuillset::CreateService(const GUID*, void**)
{
    return 0;
}

} // namespace quillset
