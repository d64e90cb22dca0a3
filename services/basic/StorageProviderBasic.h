#pragma once

#include "base/core/Platform.h"

#include "services/basic/ProviderBasic.h"

// The Basic service's storage provider for the local file system. Listed with its name and enabled flag; it
// stores nothing until its file operations exist.
class CStorageProviderBasic final : public CProviderBasic<IStorageProvider, IID_IStorageProvider>
{
public:
    explicit CStorageProviderBasic(IService* service)
        : CProviderBasic(service, L"StorageProvider", 1335, 1283)
    {}

    int CanStore(const wchar_t*, const wchar_t*, const GUID*) override { return 0; }
    int SupportsOperation(const GUID*) override { return 0; }
    int GetStorageLevel() override { return 0; }
    int IsContainerStorage() override { return 0; }
    int CreateService(const GUID*, void** worker) override
    {
        if (worker != nullptr)
            *worker = nullptr;
        return 0;
    }

protected:
    ~CStorageProviderBasic() override = default;
};
