#pragma once

#include "base/core/Platform.h"

#include "services/basic/ProviderBasic.h"

// The Basic service's mail storage provider: storing to the folder "mail:"
// sends the encoded image as the attachment of a new message in the user's
// mail program (CStorageServiceMail). Only the create operation exists.
class CStorageProviderMail final : public CProviderBasic<IStorageProvider, IID_IStorageProvider>
{
public:
    explicit CStorageProviderMail(IService* service)
        : CProviderBasic(service, L"MailStorageProvider", 2051, 2052)
    {}

    // 1 for a URI that begins with "mail:" in any case and the create
    // operation; the target is not looked at.
    int CanStore(const wchar_t* uri, const wchar_t* target, const GUID* operation) override;
    int SupportsOperation(const GUID* operation) override;
    int GetStorageLevel() override { return 2; }
    int IsContainerStorage() override { return 0; }
    // A new mail worker's create part (the caller releases it); 0 for another
    // operation or a null out-pointer.
    int CreateService(const GUID* operation, void** worker) override;

protected:
    ~CStorageProviderMail() override = default;
};
