#include "base/core/Platform.h"

#include "plugins/Paint/commands/RegionSnapshot.h"

#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/surface/Surface.h"

namespace paint {

bool WorkSurfaceHoldsLayer(CPaintPaper& paper, int index)
{
    CPaintEditor* editor = paper.GetEditor();
    if (editor == nullptr || index < 0 || paper.GetWorkLayerIndex() != index)
        return false;
    const CImageSurface* layer = editor->GetLayer(index);
    const CSurface& work = paper.GetWorkSurface();
    return layer != nullptr && work.Is32Bit() && work.GetWidth() == layer->GetWidth() &&
           work.GetHeight() == layer->GetHeight();
}

bool ClipToLayer(const CSurface& layer, const RECT& rect, RECT& clipped)
{
    const RECT bounds = layer.GetBounds();
    return IntersectRect(&clipped, &rect, &bounds) != FALSE;
}

bool HasRectSize(const CImage& image, const RECT& rect)
{
    return image.IsValid() && image.GetBitCount() == 32 && image.GetWidth() == rect.right - rect.left &&
           image.GetHeight() == rect.bottom - rect.top;
}

bool TakeSnapshot(CSurface& snapshot, const CImage& source, const RECT& sourceRect)
{
    if (!source.IsValid() || source.GetBitCount() != 32 || IsRectEmpty(&sourceRect))
        return false;
    const RECT bounds{0, 0, source.GetWidth(), source.GetHeight()};
    RECT inside;
    if (!IntersectRect(&inside, &sourceRect, &bounds) || !EqualRect(&inside, &sourceRect))
        return false;
    CSurface copy;
    if (!copy.CopyRectFrom(source, sourceRect) || !HasRectSize(copy, sourceRect))
        return false;
    return snapshot.TakeOver(copy, true);
}

bool FitsSnapshot(const CSurface& snapshot, const CSurface& layer, const RECT& rect)
{
    if (!HasRectSize(snapshot, rect) || !layer.Is32Bit())
        return false;
    RECT inside;
    const RECT bounds = layer.GetBounds();
    return IntersectRect(&inside, &rect, &bounds) && EqualRect(&inside, &rect);
}

bool ExchangeSnapshot(CSurface& snapshot, CSurface& layer, const RECT& rect)
{
    const RECT whole{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    return layer.Swap(rect, snapshot, whole);
}

void RefreshWorkRects(CPaintPaper& paper, const RECT* rects, int count)
{
    if (paper.StoreWorkRects(rects, count))
        return;
    paper.RecomposeRects(rects, count);
    paper.UpdateOverlays();
}

} // namespace paint
