#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/basic/ProviderBasic.h"
#include "services/basic/explorers/EnumExplorersBasic.h"

// The Basic service's explorer provider: the folder pane and the off-site
// explorers of the file system and mail. Its enumerator is made on the first
// request and kept until the provider goes (with every explorer); it is
// handed out where it stands, not rewound. Main thread.
class CExplorerProviderBasic final : public CProviderBasic<IExplorerProvider, IID_IExplorerProvider>
{
public:
    explicit CExplorerProviderBasic(IService* service)
        : CProviderBasic(service, L"ExplorerProvider", 1319, 1318)
    {}

    // 0 for a null out-pointer or when the enumerator cannot be made.
    int EnumExplorers(IEnumExplorers** explorers) override
    {
        if (explorers == nullptr)
            return 0;
        if (!m_explorers)
            m_explorers.Attach(new (std::nothrow) CEnumExplorersBasic(this));
        if (!m_explorers)
            return 0;
        *explorers = m_explorers.Get();
        return 1;
    }

protected:
    ~CExplorerProviderBasic() override = default;

private:
    CKnownPtr<CEnumExplorersBasic> m_explorers;
};
