#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/OnSiteViewerBase.h"
#include "services/model/ExplorerInterfaces.h"

namespace paint {

// The paint viewer embedded in a host window ("PaintOnSiteViewer"), for
// every format with the score 0, taking the current image in memory (input
// mode 2). The program itself never embeds one; a host that does makes a
// worker per embedding. Owned by the provider's viewer enumerator; holds its
// provider, not owned. Main thread.
class COnSiteViewerPaint final : public kit::COnSiteViewerBase
{
public:
    static constexpr const wchar_t* kKey = L"PaintOnSiteViewer";

    explicit COnSiteViewerPaint(IViewerProvider* provider);

    // A new embedded worker (the caller releases it); 0 for a null
    // out-pointer or when memory runs out. Defined beside the worker.
    int CreateService(IOnSiteViewerService** session) override;

private:
    ~COnSiteViewerPaint() override = default;
};

} // namespace paint
