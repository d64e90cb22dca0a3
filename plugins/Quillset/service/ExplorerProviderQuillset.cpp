#include "base/core/Platform.h"

#include "plugins/Quillset/service/ExplorerProviderQuillset.h"

#include "plugins/Quillset/QuillsetResources.h"

namespace quillset {

CExplorerProviderQuillset::CExplorerProviderQuillset(CServiceQuillset* service)
    : CProviderQuillset(service, kEnabledKey, IDS_QUILLSET_EXPLORER_NAME, IDS_QUILLSET_EXPLORER_DESCRIPTION)
{}

int CExplorerProviderQuillset::EnumExplorers(IEnumExplorers**)
{
    return 0;
}

} // namespace quillset
