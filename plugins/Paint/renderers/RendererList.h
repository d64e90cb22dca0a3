#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "base/threads/ObserverTarget.h"
#include "image/color/PixelMapping.h"

#include <cstdint>
#include <vector>

namespace paint {

class CRenderer;
class CSurface;

class CRendererListObserver : public CObserver
{
public:
    // The image area (in image pixels) must be painted again.
    virtual void OnInvalidate(const RECT& rect) = 0;
};

// The view renderers of one canvas and the mapping between the view (the
// zoomed paper) and the image. Background renderers draw first, then the
// foreground ones, each in the order added; the context list draws onto the
// window's device context after the buffer is shown. The list does not own
// its renderers.
//
// Window thread only.
class CRendererList : public CObserverTarget
{
public:
    CRendererList() = default;
    ~CRendererList() override;

    // False for null or a renderer already in the list (it would draw
    // twice). Each change invalidates the whole image.
    bool AddRenderer(CRenderer* renderer, bool foreground);
    // False when the renderer is in neither list.
    bool RemoveRenderer(CRenderer* renderer);
    bool AddDCRenderer(CRenderer* renderer);
    bool RemoveDCRenderer(CRenderer* renderer);
    bool Contains(const CRenderer* renderer) const;

    // Every visible background renderer, then every visible foreground one.
    void Render(CSurface& buffer, const RECT& rect);
    void RenderDC(HDC dc, const RECT& rect);

    // When the size differs: stored, the tables dropped and every
    // background and foreground renderer told.
    void SetViewSize(SIZE size);
    void SetImageSize(SIZE size);
    SIZE GetViewSize() const { return m_mapping.GetViewSize(); }
    SIZE GetImageSize() const { return m_mapping.GetImageSize(); }
    // (0, 0, image width, image height).
    RECT GetImageRect() const;
    // The view width over the image width; 1 while either is 0. The canvas
    // sizes the view to its zoomed image, so this is the canvas's zoom as the
    // renderers see it.
    double GetZoom() const;

    // Nearest-pixel tables, one entry per coordinate plus one for the far
    // edge: view column or row to image column or row, and back. Null while
    // the source side is 0.
    const int32_t* GetViewToImageX() { return m_mapping.GetViewToImageX(); }
    const int32_t* GetViewToImageY() { return m_mapping.GetViewToImageY(); }
    const int32_t* GetImageToViewX() { return m_mapping.GetImageToViewX(); }
    const int32_t* GetImageToViewY() { return m_mapping.GetImageToViewY(); }

    // Every observer's OnInvalidate.
    void Invalidate(const RECT& rect);
    void InvalidateAll() { Invalidate(GetImageRect()); }

    bool AddObserver(CRendererListObserver* observer)
    {
        return CObserverTarget::AddObserver(observer, nullptr, 0);
    }
    bool RemoveObserver(CRendererListObserver* observer) { return CObserverTarget::RemoveObserver(observer); }

    // Takes a renderer out of every list without telling anyone: its
    // destructor calls it.
    void Forget(CRenderer* renderer);

private:
    std::vector<CRenderer*> m_background;
    std::vector<CRenderer*> m_foreground;
    std::vector<CRenderer*> m_dcRenderers;
    CPixelMapping m_mapping;
};

} // namespace paint
