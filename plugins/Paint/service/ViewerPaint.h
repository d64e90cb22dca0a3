#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ViewerBase.h"
#include "services/model/ExplorerInterfaces.h"

namespace paint {

// The paint viewer as the host lists it: a viewer with a window of its own
// for every format, taking the current image in memory (input mode 2). Its
// score is 0 for every item, so the host offers it among the viewer
// commands but never picks it by itself, and it reuses no worker (the host
// makes a fresh one per request). Owned by the provider's viewer
// enumerator; holds its provider, not owned. Main thread.
class CViewerPaint final : public kit::CViewerBase
{
public:
    explicit CViewerPaint(IViewerProvider* provider);

    // A new viewing worker (the caller releases it); 0 for a null
    // out-pointer or when memory runs out. Defined beside the worker.
    int CreateService(IOffSiteViewerService** session) override;

private:
    ~CViewerPaint() override = default;
};

} // namespace paint
