#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/SurfaceRenderer.h"

namespace paint {

class CPaintContext;

// Rebuilds the composed image from the document's layers, with the work
// surface in place of the active layer while it is that layer's copy: the
// same over rule as the layer stack's Composite, one dirty rectangle at a
// time.
//
// Window thread only.
class CCompositionRenderer : public CSurfaceRenderer
{
public:
    explicit CCompositionRenderer(CPaintContext* context, CSurfaceRendererList* list = nullptr)
        : CSurfaceRenderer(list), m_context(context)
    {}
    ~CCompositionRenderer() override = default;

    void Render(CSurface& target, const RECT* rects, int count) override;

private:
    CPaintContext* m_context;
};

} // namespace paint
