#pragma once

#include "base/core/Platform.h"

#include "plugins/Quillset/service/ProviderQuillset.h"

namespace quillset {

// Adds, replaces and deletes single brushes of a set. Until the storage
// workers are built it stores nothing: CanStore, SupportsOperation and
// CreateService answer 0, so the host never picks it.
class CStorageProviderQuillset final : public CProviderQuillset<IStorageProvider, IID_IStorageProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"StorageProvider";

    explicit CStorageProviderQuillset(CServiceQuillset* service);

    int CanStore(const wchar_t* uri, const wchar_t* name, const GUID* operation) override;
    int SupportsOperation(const GUID* operation) override;
    int GetStorageLevel() override { return 1; }
    int IsContainerStorage() override { return 1; }
    int CreateService(const GUID* operation, void** worker) override;

private:
    ~CStorageProviderQuillset() override = default;
};

} // namespace quillset
