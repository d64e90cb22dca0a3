#pragma once

#include "base/core/Platform.h"

#include "plugins/Quillset/service/ProviderQuillset.h"

namespace quillset {

// Adds, replaces and deletes single brushes of a set through
// CStorageServiceQuillset. A set (its URI or plain path) may be created in
// (brushes appended) and updated (brush 1 replaced); one brush may be
// deleted and updated. Nothing else is stored here.
class CStorageProviderQuillset final : public CProviderQuillset<IStorageProvider, IID_IStorageProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"StorageProvider";

    explicit CStorageProviderQuillset(CServiceQuillset* service);

    // 1 when uri passes the quick test, names an existing set and the
    // operation fits it; name is not used.
    int CanStore(const wchar_t* uri, const wchar_t* name, const GUID* operation) override;
    // 1 for create, delete and update.
    int SupportsOperation(const GUID* operation) override;
    int GetStorageLevel() override { return 1; }
    int IsContainerStorage() override { return 1; }
    // A new worker for a supported operation, handed out as the part of that
    // operation (the caller's Release on it deletes the worker); 0 otherwise.
    int CreateService(const GUID* operation, void** worker) override;

private:
    ~CStorageProviderQuillset() override = default;
};

} // namespace quillset
