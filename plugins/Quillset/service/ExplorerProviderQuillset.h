#pragma once

#include "base/core/Platform.h"

#include "plugins/Quillset/service/ProviderQuillset.h"

namespace quillset {

// Offers the "New Brush" context-menu explorer. Until that explorer is built
// the provider lists none: EnumExplorers answers 0.
class CExplorerProviderQuillset final : public CProviderQuillset<IExplorerProvider, IID_IExplorerProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"ExplorerProvider";

    explicit CExplorerProviderQuillset(CServiceQuillset* service);

    int EnumExplorers(IEnumExplorers** explorers) override;

private:
    ~CExplorerProviderQuillset() override = default;
};

} // namespace quillset
