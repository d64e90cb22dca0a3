#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "plugins/Quillset/service/ProviderQuillset.h"

namespace quillset {

// Offers the "New Brush" context-menu explorer. The enumerator of that one
// explorer is made on the first request and kept until the provider goes.
class CExplorerProviderQuillset final : public CProviderQuillset<IExplorerProvider, IID_IExplorerProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"ExplorerProvider";

    explicit CExplorerProviderQuillset(CServiceQuillset* service);

    // Lends the provider's enumerator as it stands (not reset); 0 without an
    // out pointer or when it cannot be made.
    int EnumExplorers(IEnumExplorers** explorers) override;

private:
    ~CExplorerProviderQuillset() override;

    CKnownPtr<IEnumExplorers> m_explorers;
};

} // namespace quillset
