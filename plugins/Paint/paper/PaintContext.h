#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/renderers/SurfaceRendererList.h"
#include "plugins/Paint/surface/CachedSurface.h"
#include "plugins/Paint/surface/Surface.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace paint {

class CBaseRenderer;
class CCellRenderer;
class CCompositionRenderer;
class CGridRenderer;
class CMultiLayerImage;
class CPaintPaper;
class CPaperViewContext;
class CSelectionRenderer;

// The pictures of one paper and how they reach the screen: the composed
// image of all visible layers (rebuilt by rectangle through the surface
// renderer list), the work surface (the editable copy of the active layer),
// and the view buffer the view renderers draw into before it is copied to
// the window.
//
// Window thread only.
class CPaintContext : public CRendererListObserver
{
public:
    CPaintContext();
    ~CPaintContext();
    CPaintContext(const CPaintContext&) = delete;
    CPaintContext& operator=(const CPaintContext&) = delete;

    // Makes the renderers; run once by the paper. False when called again.
    bool Attach(CPaintPaper* paper);
    // Composed image and work surface of the stack's size, the active layer
    // copied, the renderers told, everything recomposed.
    bool AttachDocument(const CMultiLayerImage& layers);
    // Frees the pictures; the work layer index becomes -1.
    void Release();
    // The whole active layer copied into the work surface; nothing to copy
    // (index -1) is no failure.
    bool LoadWorkSurface();

    // Image rectangles: clipped to the image, rebuilt at the next paint and
    // invalidated on screen.
    void RecomposeRect(const RECT& rect);
    void RecomposeRects(const RECT* rects, int count);
    void RecomposeAll();
    // Image rectangles invalidated on screen (2 pixels around them), without
    // erasing; nothing without a view context or window.
    void InvalidateView(const RECT& rect);
    void InvalidateViewRects(const RECT* rects, int count);
    void InvalidateViewAll();
    void OnInvalidate(const RECT& rect) override { InvalidateView(rect); }

    // Paints the root-space rectangle: the dirty parts of the composed image
    // rebuilt, the view renderers run into the buffer, the buffer drawn, the
    // device-context renderers on top.
    void Paint(HDC dc, const RECT& rect);
    void UpdateNow();
    void Redraw(const RECT* rect, HRGN region, UINT flags);

    void SetViewSize(SIZE size);
    void SetImageSize(SIZE size);
    // Not owned; null allowed.
    void SetViewContext(CPaperViewContext* viewContext) { m_viewContext = viewContext; }
    CPaperViewContext* GetViewContext() const { return m_viewContext; }

    // View settings.
    void SetCheckerboard(bool checkerboard);
    bool GetCheckerboard() const;
    void SetShowCell(bool show);
    // 0 hides the grid; any other value is the spacing and shows it.
    void SetGrid(int spacing);
    void SetSelectionRenderMode(int mode);
    // One step of the selection outline's animation; false when nothing moved.
    bool AnimateSelection();
    // Non-zero: the buffer is drawn colour-managed (kDrawColorManaged).
    void SetDrawOption(int option) { m_drawOption = option; }
    int GetDrawOption() const { return m_drawOption; }
    // What puts the view buffer's used part onto the device at area with the
    // image drawing flags; CImage::Draw unless replaced (colour management
    // cannot be seen in the pixels, so a test records the flags instead).
    using BufferDrawer =
        std::function<bool(const CSurface& buffer, HDC dc, const RECT& area, uint32_t flags)>;
    void SetBufferDrawer(BufferDrawer drawer) { m_bufferDrawer = std::move(drawer); }

    CPaintPaper* GetPaper() const { return m_paper; }
    CSurface& GetComposedImage() { return m_composed; }
    CSurface& GetWorkSurface() { return m_workSurface; }
    int GetWorkLayerIndex() const { return m_workLayer; }
    // The work surface no longer stands for a layer (it was deleted or
    // moved); composition shows the real layers until the next reload.
    void DropWorkLayer() { m_workLayer = -1; }
    CCachedSurface& GetViewBuffer() { return m_viewBuffer; }
    CRendererList& GetRendererList() { return m_renderers; }
    CSurfaceRendererList& GetSurfaceRendererList() { return m_surfaceRenderers; }
    CBaseRenderer* GetBaseRenderer() const { return m_base.get(); }
    CCellRenderer* GetCellRenderer() const { return m_cell.get(); }
    CGridRenderer* GetGridRenderer() const { return m_grid.get(); }
    CSelectionRenderer* GetSelectionRenderer() const { return m_selectionRenderer.get(); }

private:
    // The image-pixel rectangle as a client rectangle of the view window, 2
    // pixels larger each way; false without a window.
    bool ToWindowRect(const RECT& rect, RECT& windowRect) const;

    CPaintPaper* m_paper = nullptr;
    CPaperViewContext* m_viewContext = nullptr;
    CSurface m_composed;
    CCachedSurface m_viewBuffer;
    CRendererList m_renderers;
    std::unique_ptr<CBaseRenderer> m_base;
    std::unique_ptr<CSelectionRenderer> m_selectionRenderer;
    std::unique_ptr<CCellRenderer> m_cell;
    std::unique_ptr<CGridRenderer> m_grid;
    CSurfaceRendererList m_surfaceRenderers;
    std::unique_ptr<CCompositionRenderer> m_composition;
    CSurface m_workSurface;
    int m_workLayer = -1;
    int m_drawOption = 0;
    BufferDrawer m_bufferDrawer;
};

} // namespace paint
