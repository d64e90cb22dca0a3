#include "base/core/Platform.h"

#include "plugins/Archive/service/ExplorerProviderArchive.h"

#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Archive/service/EnumExplorersArchive.h"
#include "plugins/Archive/service/ServiceArchive.h"

#include <new>

namespace archive {

CExplorerProviderArchive::CExplorerProviderArchive(CServiceArchive* service)
    : CProviderBase(service, kEnabledKey, IDS_ARCHIVE_EXPLORER_PROVIDER_NAME,
                    IDS_ARCHIVE_EXPLORER_PROVIDER_DESCRIPTION),
      m_archive(service)
{}

int CExplorerProviderArchive::EnumExplorers(IEnumExplorers** explorers)
{
    if (explorers == nullptr)
        return 0;
    if (!m_explorers) {
        m_explorers.Attach(new (std::nothrow) CEnumExplorersArchive(this, GetObjectManager()));
        if (!m_explorers)
            return 0;
    }
    *explorers = m_explorers.Get();
    return 1;
}

CArchiveObjectMgr* CExplorerProviderArchive::GetObjectManager() const
{
    return m_archive->GetObjectManager();
}

} // namespace archive
