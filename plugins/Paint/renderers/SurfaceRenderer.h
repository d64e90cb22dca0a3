#pragma once

#include "base/core/Platform.h"

namespace paint {

class CSurface;
class CSurfaceRendererList;

// One stage of the composed image: rebuilds its part of the image in the
// rectangles that changed. Neither the list nor the renderer owns the other;
// the destructor takes the renderer out of its list quietly.
//
// Window thread only.
class CSurfaceRenderer
{
public:
    explicit CSurfaceRenderer(CSurfaceRendererList* list = nullptr) : m_list(list) {}
    virtual ~CSurfaceRenderer();
    CSurfaceRenderer(const CSurfaceRenderer&) = delete;
    CSurfaceRenderer& operator=(const CSurfaceRenderer&) = delete;

    // The rectangles are in image pixels, inside the target and apart from
    // one another.
    virtual void Render(CSurface& target, const RECT* rects, int count) = 0;
    virtual void OnVisibilityChanging(bool visible) { (void)visible; }
    virtual void OnVisibilityChanged() {}
    // Adds a dirty rectangle to the list; nothing without one.
    virtual void Invalidate(const RECT& rect);

    void SetVisible(bool visible);
    bool IsVisible() const { return m_visible; }
    CSurfaceRendererList* GetList() const { return m_list; }
    void SetList(CSurfaceRendererList* list) { m_list = list; }

private:
    CSurfaceRendererList* m_list;
    bool m_visible = true;
};

} // namespace paint
