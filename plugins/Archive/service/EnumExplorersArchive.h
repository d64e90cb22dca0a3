#pragma once

#include "base/core/Platform.h"

#include "services/bases/EnumBasic.h"
#include "services/model/ExplorerInterfaces.h"

namespace archive {

class CArchiveObjectMgr;

// The explorers of the archive service's explorer provider: the archive
// pane alone. Owned by the provider, which outlives it, as does the object
// manager the pane borrows.
class CEnumExplorersArchive final : public CEnumBasic<IEnumExplorers, IExplorer, IID_IEnumExplorers>
{
public:
    CEnumExplorersArchive(IExplorerProvider* provider, CArchiveObjectMgr* objects);

private:
    ~CEnumExplorersArchive() override = default;
};

} // namespace archive
