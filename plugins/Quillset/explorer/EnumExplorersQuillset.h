#pragma once

#include "base/core/Platform.h"

#include "services/bases/EnumBasic.h"

namespace quillset {

class CExplorerProviderQuillset;

// The brush-set service's explorers: "New Brush" alone. Made by the explorer
// provider on its first request and owned by it; it owns the explorer.
class CEnumExplorersQuillset final : public CEnumBasic<IEnumExplorers, IExplorer, IID_IEnumExplorers>
{
public:
    explicit CEnumExplorersQuillset(CExplorerProviderQuillset* provider);

private:
    ~CEnumExplorersQuillset() override = default;
};

} // namespace quillset
