#include "base/core/Platform.h"

#include "plugins/Paint/paper/CompositionRenderer.h"

#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintContext.h"
#include "plugins/Paint/paper/PaintPaper.h"

namespace paint {

namespace {

// The work surface stands in for the layer only while it is the active
// layer's copy and of the layer's size; anything else would show pixels of
// another layer or read past the copy.
const CBGRAImage& LayerOrWork(const CImageSurface& layer, int index, int workIndex, int activeIndex,
                              const CSurface& work)
{
    if (index == workIndex && index == activeIndex && work.Is32Bit() && work.GetWidth() == layer.GetWidth() &&
        work.GetHeight() == layer.GetHeight())
        return work;
    return layer;
}

} // namespace

void CCompositionRenderer::Render(CSurface& target, const RECT* rects, int count)
{
    if (m_context == nullptr || rects == nullptr || count <= 0)
        return;
    CPaintPaper* paper = m_context->GetPaper();
    CPaintDocument* document = paper != nullptr ? paper->GetDocument() : nullptr;
    if (document == nullptr)
        return;
    const CMultiLayerImage& layers = document->GetLayers();
    const int layerCount = layers.GetLayerCount();
    if (layerCount <= 0)
        return;
    const int workIndex = m_context->GetWorkLayerIndex();
    const int activeIndex = paper->GetEditor() != nullptr ? paper->GetEditor()->GetActiveLayerIndex() : -1;
    const CSurface& work = m_context->GetWorkSurface();

    for (int r = 0; r < count; ++r) {
        const RECT& rect = rects[r];
        int first = 0;
        const CImageSurface* bottom = layers.GetLayer(0);
        if (bottom != nullptr && bottom->IsVisible() && bottom->GetOpacity() == 255) {
            target.Copy(rect, LayerOrWork(*bottom, 0, workIndex, activeIndex, work), rect);
            first = 1;
        } else {
            target.Fill(rect, 0);
        }
        for (int i = first; i < layerCount; ++i) {
            const CImageSurface* layer = layers.GetLayer(i);
            if (layer == nullptr || !layer->IsVisible())
                continue;
            target.BlendRect(rect, LayerOrWork(*layer, i, workIndex, activeIndex, work), rect,
                             layer->GetOpacity());
        }
    }
}

} // namespace paint
