#include "base/core/Platform.h"

#include "plugins/Quillset/service/ExplorerProviderQuillset.h"

#include "plugins/Quillset/QuillsetResources.h"
#include "plugins/Quillset/explorer/EnumExplorersQuillset.h"

#include <new>

namespace quillset {

CExplorerProviderQuillset::CExplorerProviderQuillset(CServiceQuillset* service)
    : CProviderQuillset(service, kEnabledKey, IDS_QUILLSET_EXPLORER_NAME, IDS_QUILLSET_EXPLORER_DESCRIPTION)
{}

// The explorer keeps a plain pointer to this provider: the enumerator, and
// with it the explorer, goes first.
CExplorerProviderQuillset::~CExplorerProviderQuillset() = default;

int CExplorerProviderQuillset::EnumExplorers(IEnumExplorers** explorers)
{
    if (explorers == nullptr)
        return 0;
    if (!m_explorers)
        m_explorers.Attach(new (std::nothrow) CEnumExplorersQuillset(this));
    if (!m_explorers)
        return 0;
    *explorers = m_explorers.Get();
    return 1;
}

} // namespace quillset
