#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "plugins/Kit/ProviderBase.h"

namespace archive {

class CArchiveObjectMgr;
class CServiceArchive;

// The archive service's explorer provider: lends the one enumerator of its
// explorers (the archive pane, COnSiteExplorerArchive), made on the first
// request and handed out as it stands, never rewound. Made by the service's
// provider list on the main thread; owns the enumerator.
class CExplorerProviderArchive final : public kit::CProviderBase<IExplorerProvider, IID_IExplorerProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"ExplorerProvider";

    explicit CExplorerProviderArchive(CServiceArchive* service);

    int EnumExplorers(IEnumExplorers** explorers) override;

    // The service's object manager, which the pane's sessions use.
    CArchiveObjectMgr* GetObjectManager() const;

private:
    ~CExplorerProviderArchive() override = default;

    CServiceArchive* m_archive;
    CKnownPtr<IEnumExplorers> m_explorers;
};

} // namespace archive
