#pragma once

#include "base/core/Platform.h"

namespace paint {

class CRendererList;
class CSurface;

// One stage of the view picture: draws its part of the view into the view
// buffer. The buffer covers the view rectangle it is handed, its pixel (0, 0)
// being the rectangle's top-left corner; view coordinates are those of the
// zoomed paper. A renderer never deletes its list, and a list never deletes
// its renderers: whoever made a renderer owns it and removes it from its
// list before destroying it (the destructor takes it out quietly otherwise,
// so a list never calls a renderer that is gone).
//
// Window thread only.
class CRenderer
{
public:
    explicit CRenderer(CRendererList* list = nullptr) : m_list(list) {}
    virtual ~CRenderer();
    CRenderer(const CRenderer&) = delete;
    CRenderer& operator=(const CRenderer&) = delete;

    // Draws into target, which covers the view rectangle rect.
    virtual void Render(CSurface& target, const RECT& rect) = 0;
    virtual void OnImageSizeChanged() {}
    virtual void OnViewSizeChanged() {}
    virtual void OnVisibilityChanging(bool visible) { (void)visible; }
    virtual void OnVisibilityChanged() {}
    // The image area (in image pixels) must be drawn again; passed to the
    // list, nothing without one.
    virtual void Invalidate(const RECT& rect);
    // Drawing straight onto the window's context, for the renderers of the
    // list's context list; nothing by default.
    virtual void RenderDC(HDC dc, const RECT& rect)
    {
        (void)dc;
        (void)rect;
    }

    // Nothing when unchanged; otherwise OnVisibilityChanging with the new
    // flag, the flag stored, then OnVisibilityChanged.
    void SetVisible(bool visible);
    bool IsVisible() const { return m_visible; }

    CRendererList* GetList() const { return m_list; }
    // Set by the list that takes the renderer in, cleared when it lets go.
    void SetList(CRendererList* list) { m_list = list; }

private:
    CRendererList* m_list;
    bool m_visible = true;
};

} // namespace paint
