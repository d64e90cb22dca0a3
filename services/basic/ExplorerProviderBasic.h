#pragma once

#include "base/core/Platform.h"

#include "services/basic/ProviderBasic.h"

// The Basic service's explorer provider. Listed with its name and enabled flag; its explorers come with their
// windows.
class CExplorerProviderBasic final : public CProviderBasic<IExplorerProvider, IID_IExplorerProvider>
{
public:
    explicit CExplorerProviderBasic(IService* service)
        : CProviderBasic(service, L"ExplorerProvider", 1319, 1318)
    {}

    // No explorer is offered until the explorers exist.
    int EnumExplorers(IEnumExplorers** explorers) override
    {
        if (explorers != nullptr)
            *explorers = nullptr;
        return 0;
    }

protected:
    ~CExplorerProviderBasic() override = default;
};
