#pragma once

#include "base/core/Platform.h"

#include "services/bases/EnumBasic.h"
#include "services/model/ExplorerInterfaces.h"

namespace panorama {

// The viewers of the panorama viewer provider: the panorama viewer alone,
// made with the provider as its owner. Owned by the provider, which outlives
// it.
class CEnumViewersPanorama final : public CEnumBasic<IEnumViewers, IViewer, IID_IEnumViewers>
{
public:
    explicit CEnumViewersPanorama(IViewerProvider* provider);

private:
    ~CEnumViewersPanorama() override = default;
};

} // namespace panorama
