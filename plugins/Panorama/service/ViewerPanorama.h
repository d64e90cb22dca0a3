#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ViewerBase.h"
#include "services/model/ExplorerInterfaces.h"

namespace panorama {

// The panorama viewer as the host lists it: a viewer of its own window for
// every format, taking the current image in memory (input mode 2). Its score
// is 0 for every item, so the host offers it among the viewer commands but
// never picks it by itself. Each run is a viewing service it makes. Owned by
// the provider's viewer enumerator; holds its provider, not owned. Main
// thread.
class CViewerPanorama final : public kit::CViewerBase
{
public:
    explicit CViewerPanorama(IViewerProvider* provider);

    // A new viewing service (the caller releases it); 0 for a null
    // out-pointer or when memory runs out.
    int CreateService(IOffSiteViewerService** session) override;

private:
    ~CViewerPanorama() override = default;
};

} // namespace panorama
