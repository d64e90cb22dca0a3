#pragma once

#include "base/core/Platform.h"

#include "services/basic/ProviderBasic.h"

// The Basic service's mail storage provider (images sent as attachments). Listed with its name and enabled
// flag; it sends nothing until its mail worker exists.
class CStorageProviderMail final : public CProviderBasic<IStorageProvider, IID_IStorageProvider>
{
public:
    explicit CStorageProviderMail(IService* service)
        : CProviderBasic(service, L"MailStorageProvider", 2051, 2052)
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
    ~CStorageProviderMail() override = default;
};
