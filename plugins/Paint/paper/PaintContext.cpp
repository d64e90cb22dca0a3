#include "base/core/Platform.h"

#include "plugins/Paint/paper/PaintContext.h"

#include "image/raster/Image.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/layers/MultiLayerImage.h"
#include "plugins/Paint/paper/CompositionRenderer.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/paper/PaperViewContext.h"
#include "plugins/Paint/renderers/BaseRenderer.h"
#include "plugins/Paint/renderers/CellRenderer.h"
#include "plugins/Paint/renderers/GridRenderer.h"
#include "plugins/Paint/renderers/SelectionRenderer.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace paint {

namespace {

// Room around an invalidated image area for outlines drawn just outside it.
constexpr int kInvalidateMargin = 2;

} // namespace

CPaintContext::CPaintContext() = default;

CPaintContext::~CPaintContext()
{
    m_renderers.RemoveObserver(this);
    if (m_selectionRenderer)
        m_selectionRenderer->SetPaper(nullptr);
}

bool CPaintContext::Attach(CPaintPaper* paper)
{
    if (m_paper != nullptr || paper == nullptr)
        return false;
    m_base.reset(new (std::nothrow) CBaseRenderer());
    m_cell.reset(new (std::nothrow) CCellRenderer());
    m_grid.reset(new (std::nothrow) CGridRenderer());
    m_selectionRenderer.reset(new (std::nothrow) CSelectionRenderer());
    m_composition.reset(new (std::nothrow) CCompositionRenderer(this));
    if (!m_base || !m_cell || !m_grid || !m_selectionRenderer || !m_composition)
        return false;
    m_paper = paper;
    // Pixel cells and the grid are view settings the frame turns on.
    m_cell->SetVisible(false);
    m_grid->SetVisible(false);
    m_selectionRenderer->SetCanvas(paper);
    m_renderers.AddRenderer(m_base.get(), false);
    m_renderers.AddRenderer(m_cell.get(), true);
    m_renderers.AddRenderer(m_grid.get(), true);
    m_renderers.AddRenderer(m_selectionRenderer.get(), true);
    m_renderers.AddObserver(this);
    m_surfaceRenderers.AddRenderer(m_composition.get(), false);
    return true;
}

bool CPaintContext::AttachDocument(const CMultiLayerImage& layers)
{
    const SIZE size = layers.GetSize();
    m_workLayer = -1;
    if (m_paper == nullptr || size.cx <= 0 || size.cy <= 0 || !m_composed.Create(size.cx, size.cy) ||
        !m_workSurface.Create(size.cx, size.cy))
        return false;
    if (!LoadWorkSurface())
        return false;
    m_base->SetImage(&m_composed);
    m_selectionRenderer->SetPaper(m_paper);
    SetImageSize(size);
    RecomposeAll();
    return true;
}

void CPaintContext::Release()
{
    if (m_base)
        m_base->SetImage(nullptr);
    if (m_selectionRenderer)
        m_selectionRenderer->SetPaper(nullptr);
    m_composed.Destroy();
    m_workSurface.Destroy();
    m_workLayer = -1;
}

bool CPaintContext::LoadWorkSurface()
{
    CPaintEditor* editor = m_paper != nullptr ? m_paper->GetEditor() : nullptr;
    if (editor == nullptr)
        return false;
    const int index = editor->GetActiveLayerIndex();
    if (index < 0) {
        m_workLayer = -1;
        return true;
    }
    m_workLayer = -1;
    CImageSurface* layer = editor->GetActiveLayer();
    if (layer == nullptr || !layer->Is32Bit())
        return false;
    if ((m_workSurface.GetWidth() != layer->GetWidth() || m_workSurface.GetHeight() != layer->GetHeight() ||
         !m_workSurface.Is32Bit()) &&
        !m_workSurface.Create(layer->GetWidth(), layer->GetHeight()))
        return false;
    const RECT bounds = layer->GetBounds();
    if (!m_workSurface.Copy(bounds, *layer, bounds))
        return false;
    m_workLayer = index;
    return true;
}

void CPaintContext::RecomposeRect(const RECT& rect)
{
    const RECT& full = m_surfaceRenderers.GetFullRect();
    RECT clipped{};
    if (!IntersectRect(&clipped, &rect, &full))
        return;
    m_surfaceRenderers.AddDirtyRect(clipped);
    InvalidateView(clipped);
}

void CPaintContext::RecomposeRects(const RECT* rects, int count)
{
    if (rects == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        RecomposeRect(rects[i]);
}

void CPaintContext::RecomposeAll()
{
    m_surfaceRenderers.InvalidateAll();
    InvalidateViewAll();
}

bool CPaintContext::ToWindowRect(const RECT& rect, RECT& windowRect) const
{
    if (m_viewContext == nullptr || m_paper == nullptr || m_viewContext->GetWindow() == nullptr)
        return false;
    RECT root = m_paper->CanvasToRoot(rect);
    InflateRect(&root, kInvalidateMargin, kInvalidateMargin);
    windowRect = m_viewContext->RootToClient(root);
    return true;
}

void CPaintContext::InvalidateView(const RECT& rect)
{
    RECT windowRect{};
    if (ToWindowRect(rect, windowRect))
        InvalidateRect(m_viewContext->GetWindow(), &windowRect, FALSE);
}

void CPaintContext::InvalidateViewRects(const RECT* rects, int count)
{
    if (rects == nullptr || count <= 0)
        return;
    std::vector<RECT> windowRects;
    windowRects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        RECT windowRect{};
        if (!ToWindowRect(rects[i], windowRect))
            return;
        windowRects.push_back(windowRect);
    }
    // One invalid area for all of them: the union is repainted in one pass.
    for (const RECT& windowRect : windowRects)
        InvalidateRect(m_viewContext->GetWindow(), &windowRect, FALSE);
}

void CPaintContext::InvalidateViewAll()
{
    InvalidateView(m_surfaceRenderers.GetFullRect());
}

namespace {

// The view renderers leave every buffer pixel opaque, so the buffer goes to
// the device as a plain blit of its top-left part. The image library's
// drawing would treat the 32-bit buffer as transparent and blend it through
// a scratch copy, which costs more than rendering the whole view.
void DrawViewBuffer(const CSurface& buffer, HDC dc, const RECT& area, uint32_t flags)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const bool colorManaged = (flags & CImage::kDrawColorManaged) != 0;
    if (colorManaged)
        SetICMMode(dc, ICM_ON);
    // Rows are stored bottom-up: the buffer's top line is its last row.
    SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0,
                      buffer.GetHeight() - height, 0, static_cast<UINT>(buffer.GetHeight()), buffer.GetBits(),
                      buffer.GetDib(), DIB_RGB_COLORS);
    if (colorManaged)
        SetICMMode(dc, ICM_OFF);
}

} // namespace

void CPaintContext::Paint(HDC dc, const RECT& rect)
{
    if (dc == nullptr || m_paper == nullptr || !m_composed.Is32Bit())
        return;
    RECT clip{};
    if (GetClipBox(dc, &clip) == ERROR)
        return;
    RECT area{};
    if (!IntersectRect(&area, &rect, &clip))
        return;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (!m_viewBuffer.Ensure(width, height))
        return;
    const RECT view = m_paper->RootToComponent(area);
    m_surfaceRenderers.Render(m_composed);
    m_renderers.Render(m_viewBuffer, view);
    const uint32_t flags = m_drawOption != 0 ? static_cast<uint32_t>(CImage::kDrawColorManaged) : 0u;
    if (m_bufferDrawer) {
        m_bufferDrawer(m_viewBuffer, dc, area, flags);
    } else {
        DrawViewBuffer(m_viewBuffer, dc, area, flags);
    }
    m_renderers.RenderDC(dc, view);
}

void CPaintContext::UpdateNow()
{
    if (m_viewContext != nullptr && m_viewContext->GetWindow() != nullptr)
        UpdateWindow(m_viewContext->GetWindow());
}

void CPaintContext::Redraw(const RECT* rect, HRGN region, UINT flags)
{
    if (m_viewContext != nullptr && m_viewContext->GetWindow() != nullptr)
        RedrawWindow(m_viewContext->GetWindow(), rect, region, flags);
}

void CPaintContext::SetViewSize(SIZE size)
{
    m_renderers.SetViewSize(size);
}

void CPaintContext::SetImageSize(SIZE size)
{
    m_renderers.SetImageSize(size);
    m_surfaceRenderers.SetFullRect(RECT{0, 0, std::max<LONG>(size.cx, 0), std::max<LONG>(size.cy, 0)});
}

void CPaintContext::SetCheckerboard(bool checkerboard)
{
    if (m_base)
        m_base->SetCheckerboard(checkerboard);
}

bool CPaintContext::GetCheckerboard() const
{
    return m_base ? m_base->GetCheckerboard() : true;
}

void CPaintContext::SetShowCell(bool show)
{
    if (m_cell)
        m_cell->SetVisible(show);
}

void CPaintContext::SetGrid(int spacing)
{
    if (!m_grid)
        return;
    if (spacing == 0) {
        m_grid->SetVisible(false);
        return;
    }
    m_grid->SetSpacing(spacing);
    m_grid->SetVisible(true);
}

void CPaintContext::SetSelectionRenderMode(int mode)
{
    if (m_selectionRenderer)
        m_selectionRenderer->SetRenderMode(mode);
}

bool CPaintContext::AnimateSelection()
{
    return m_selectionRenderer ? m_selectionRenderer->Tick() : false;
}

} // namespace paint
