#pragma once

#include "base/core/Platform.h"

#include "services/bases/EnumBasic.h"
#include "services/model/ExplorerInterfaces.h"

// The Basic service's explorers in their list order: the on-site folder pane
// first, then new file, open files, open folder, save to a folder, save to a
// file, the two context-menu explorers, and the mail recipient last. Each is
// made with the explorer provider as its owner.
class CEnumExplorersBasic final : public CEnumBasic<IEnumExplorers, IExplorer, IID_IEnumExplorers>
{
public:
    explicit CEnumExplorersBasic(IExplorerProvider* provider);

protected:
    ~CEnumExplorersBasic() override = default;
};
