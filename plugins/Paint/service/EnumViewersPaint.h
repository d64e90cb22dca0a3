#pragma once

#include "base/core/Platform.h"

#include "services/bases/EnumBasic.h"
#include "services/model/ExplorerInterfaces.h"

namespace paint {

// The viewers of the paint viewer provider: the viewer with a window of its
// own, then the embedded one, both made with the provider as their owner.
// Owned by the provider, which outlives it.
class CEnumViewersPaint final : public CEnumBasic<IEnumViewers, IViewer, IID_IEnumViewers>
{
public:
    explicit CEnumViewersPaint(IViewerProvider* provider);

private:
    ~CEnumViewersPaint() override = default;
};

} // namespace paint
