#include "base/core/Platform.h"

#include "services/basic/StorageProviderBasic.h"

#include "base/core/KnownPtr.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/StorageServiceBasic.h"

#include <new>

namespace {

bool IsOperation(const GUID* operation, const GUID& kind)
{
    return operation != nullptr && SameGuid(*operation, kind);
}

bool IsExistingFolder(const wchar_t* address)
{
    bool isFolder = false;
    return address != nullptr && ParseLocalLocation(address, &isFolder, nullptr, nullptr) && isFolder;
}

} // namespace

int CStorageProviderBasic::CanStore(const wchar_t* uri, const wchar_t* target, const GUID* operation)
{
    bool isFolder = false;
    if (uri == nullptr || operation == nullptr || !ParseLocalLocation(uri, &isFolder, nullptr, nullptr))
        return 0;
    if (IsOperation(operation, IID_IMoveStorageService))
        return IsExistingFolder(target) ? 1 : 0;
    if (IsOperation(operation, IID_IDeleteStorageService) ||
        IsOperation(operation, IID_IRenameStorageService))
        return 1;
    if (IsOperation(operation, IID_ICreateStorageService))
        return isFolder ? 1 : 0;
    if (IsOperation(operation, IID_IUpdateStorageService))
        return isFolder ? 0 : 1;
    return 0;
}

int CStorageProviderBasic::SupportsOperation(const GUID* operation)
{
    return IsOperation(operation, IID_ICreateStorageService) ||
                   IsOperation(operation, IID_IDeleteStorageService) ||
                   IsOperation(operation, IID_IRenameStorageService) ||
                   IsOperation(operation, IID_IUpdateStorageService) ||
                   IsOperation(operation, IID_IMoveStorageService)
               ? 1
               : 0;
}

int CStorageProviderBasic::CreateService(const GUID* operation, void** worker)
{
    if (worker == nullptr || !SupportsOperation(operation))
        return 0;
    CKnownPtr<CStorageServiceBasic> service(new (std::nothrow) CStorageServiceBasic(this));
    if (!service)
        return 0;
    // QueryInterface hands out the part of the operation, so the caller's
    // Release on that part deletes the whole worker.
    if (!service->QueryInterface(*operation, worker))
        return 0;
    service.Detach();
    return 1;
}
