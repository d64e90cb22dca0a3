#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "base/threads/ObserverTarget.h"

#include <vector>

namespace paint {

class CSurface;
class CSurfaceRenderer;

class CSurfaceRendererListObserver : public CObserver
{
public:
    // An image area (in image pixels) became dirty.
    virtual void OnInvalidate(const RECT& rect) = 0;
};

// The surface renderers that rebuild the composed image, and the image areas
// waiting to be rebuilt. Overlapping dirty rectangles are rendered as the
// rectangles of their union, so no pixel is composed twice in one pass. The
// list does not own its renderers.
//
// Window thread only.
class CSurfaceRendererList : public CObserverTarget
{
public:
    CSurfaceRendererList() = default;
    ~CSurfaceRendererList() override;

    // False for null or a renderer already in the list.
    bool AddRenderer(CSurfaceRenderer* renderer, bool foreground);
    bool RemoveRenderer(CSurfaceRenderer* renderer);

    // (0, 0, image width, image height).
    void SetFullRect(const RECT& rect) { m_fullRect = rect; }
    const RECT& GetFullRect() const { return m_fullRect; }
    // The dirty list becomes the full rectangle alone; observers are told.
    void InvalidateAll();
    // Ignored when empty; otherwise kept and observers told.
    void AddDirtyRect(const RECT& rect);
    const std::vector<RECT>& GetDirtyRects() const { return m_dirty; }

    // Rebuilds the dirty areas, clipped to the full rectangle and to the
    // target, with every visible background renderer, then every visible
    // foreground one; the dirty list is then empty. True when nothing was
    // dirty; false (the areas stay dirty) when their union cannot be formed.
    bool Render(CSurface& target);

    bool AddObserver(CSurfaceRendererListObserver* observer)
    {
        return CObserverTarget::AddObserver(observer, nullptr, 0);
    }
    bool RemoveObserver(CSurfaceRendererListObserver* observer)
    {
        return CObserverTarget::RemoveObserver(observer);
    }

    // Takes a renderer out without telling anyone: its destructor calls it.
    void Forget(CSurfaceRenderer* renderer);

private:
    void RenderRects(CSurface& target, const RECT* rects, int count);
    void Notify(const RECT& rect);

    RECT m_fullRect{0, 0, 0, 0};
    std::vector<CSurfaceRenderer*> m_background;
    std::vector<CSurfaceRenderer*> m_foreground;
    std::vector<RECT> m_dirty;
};

} // namespace paint
