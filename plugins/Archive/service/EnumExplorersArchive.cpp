#include "base/core/Platform.h"

#include "plugins/Archive/service/EnumExplorersArchive.h"

#include "plugins/Archive/pane/OnSiteExplorerArchive.h"

#include <new>

namespace archive {

CEnumExplorersArchive::CEnumExplorersArchive(IExplorerProvider* provider, CArchiveObjectMgr* objects)
    : CEnumBasic(provider)
{
    Append(new (std::nothrow) COnSiteExplorerArchive(provider, objects));
}

} // namespace archive
