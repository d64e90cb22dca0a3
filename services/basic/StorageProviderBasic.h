#pragma once

#include "base/core/Platform.h"

#include "services/basic/ProviderBasic.h"

// The Basic service's storage provider for the local file system: it answers
// which of the five storage operations it can do on an item and makes the
// worker (CStorageServiceBasic) that does one. Drops onto its locations move
// by default.
class CStorageProviderBasic final : public CProviderBasic<IStorageProvider, IID_IStorageProvider>
{
public:
    // The drop effect of a drop onto a local folder: 2, move.
    static constexpr int kStorageLevel = 2;

    explicit CStorageProviderBasic(IService* service)
        : CProviderBasic(service, L"StorageProvider", 1335, 1283)
    {}

    // 1 when uri names an existing item that the operation applies to: create,
    // delete and rename on a folder; delete, rename and update on a file; move
    // of either when target names an existing folder.
    int CanStore(const wchar_t* uri, const wchar_t* target, const GUID* operation) override;
    int SupportsOperation(const GUID* operation) override;
    int GetStorageLevel() override { return kStorageLevel; }
    int IsContainerStorage() override { return 0; }
    // A new worker's part for the operation (the caller releases it); 0, with
    // nothing made, for another operation or a null out-pointer.
    int CreateService(const GUID* operation, void** worker) override;

protected:
    ~CStorageProviderBasic() override = default;
};
