#include "base/core/Platform.h"

#include "plugins/Paint/paper/PaintPaper.h"

#include "plugins/Paint/commands/RegionCommand.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintBoard.h"
#include "plugins/Paint/paper/PaperViewContext.h"

#include <memory>

namespace paint {

CPaintPaper::CPaintPaper()
{
    m_selection.SetPaper(this);
    m_context.Attach(this);
}

CPaintPaper::~CPaintPaper()
{
    Unbind();
    // The selection renderer observes the selection, which goes first.
    m_context.Release();
}

bool CPaintPaper::Bind(CPaintEditor* editor)
{
    Unbind();
    if (editor == nullptr || editor->GetDocument() == nullptr)
        return false;
    m_editor = editor;
    CPaintDocument* document = editor->GetDocument();
    if (document->GetLayerCount() > 0)
        editor->SetActiveLayer(document->GetLayerCount() - 1);
    if (!AttachDocument()) {
        m_editor = nullptr;
        m_context.Release();
        return false;
    }
    document->AddObserver(this);
    editor->AddObserver(this);
    return true;
}

void CPaintPaper::Unbind()
{
    if (m_editor == nullptr)
        return;
    if (CPaintDocument* document = m_editor->GetDocument())
        document->RemoveObserver(this);
    m_editor->RemoveObserver(this);
    m_selection.FreeMask();
    m_context.Release();
    m_selection.SetBounds(RECT{0, 0, 0, 0});
    m_editor = nullptr;
}

CPaintDocument* CPaintPaper::GetDocument() const
{
    return m_editor != nullptr ? m_editor->GetDocument() : nullptr;
}

CImageSurface* CPaintPaper::GetActiveLayer() const
{
    return m_editor != nullptr ? m_editor->GetActiveLayer() : nullptr;
}

void CPaintPaper::NotifyLayerChanged(int index)
{
    if (CPaintDocument* document = GetDocument())
        document->NotifyLayerChanged(index);
}

SIZE CPaintPaper::GetImageSize() const
{
    CPaintDocument* document = GetDocument();
    return document != nullptr ? document->GetImageSize() : SIZE{0, 0};
}

CTool* CPaintPaper::GetCurrentTool() const
{
    return m_editor != nullptr ? m_editor->GetCurrentTool() : nullptr;
}

bool CPaintPaper::AttachDocument()
{
    m_context.DropWorkLayer();
    CPaintDocument* document = GetDocument();
    if (document == nullptr)
        return false;
    const SIZE size = document->GetImageSize();
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    if (!m_selection.ResetMask(document->GetLayers()))
        return false;
    if (!m_context.AttachDocument(document->GetLayers()))
        return false;
    // A board places the paper anew for the new image size.
    if (auto* board = dynamic_cast<CPaintBoard*>(GetParent()))
        board->LayoutPaper();
    return true;
}

bool CPaintPaper::LoadWorkSurface()
{
    return m_context.LoadWorkSurface();
}

// The work surface may be copied into the active layer only while it is
// that layer's copy: after the active layer was deleted or moved it holds
// another layer's pixels until the next reload.
bool CPaintPaper::LoadWorkRect(const RECT& rect)
{
    return LoadWorkRects(&rect, 1);
}

bool CPaintPaper::LoadWorkRects(const RECT* rects, int count)
{
    CImageSurface* layer = GetActiveLayer();
    if (layer == nullptr || rects == nullptr || count < 0 ||
        GetWorkLayerIndex() != m_editor->GetActiveLayerIndex())
        return false;
    for (int i = 0; i < count; ++i)
        layer->Copy(rects[i], GetWorkSurface(), rects[i]);
    return true;
}

bool CPaintPaper::StoreWorkRect(const RECT& rect)
{
    return StoreWorkRects(&rect, 1);
}

bool CPaintPaper::StoreWorkRects(const RECT* rects, int count)
{
    CImageSurface* layer = GetActiveLayer();
    if (layer == nullptr || rects == nullptr || count < 0)
        return false;
    for (int i = 0; i < count; ++i)
        GetWorkSurface().Copy(rects[i], *layer, rects[i]);
    if (count == 1)
        RecomposeRect(rects[0]);
    else
        RecomposeRects(rects, count);
    UpdateOverlays();
    return true;
}

bool CPaintPaper::RecordRegion(const RECT& rect)
{
    if (m_editor == nullptr)
        return false;
    std::unique_ptr<CCommand> command;
    {
        auto region = std::make_unique<CRegionCommand>();
        if (!region->Init(this, rect, false))
            return false;
        command = std::move(region);
    }
    // On failure the command is still ours and goes with this scope.
    return m_editor->GetUndoMgr().Execute(command);
}

void CPaintPaper::RecomposeRect(const RECT& rect)
{
    m_context.RecomposeRect(rect);
}

void CPaintPaper::RecomposeRects(const RECT* rects, int count)
{
    m_context.RecomposeRects(rects, count);
}

void CPaintPaper::RecomposeAll()
{
    m_context.RecomposeAll();
}

void CPaintPaper::RecomposeMaskRect(const RECT& rect)
{
    m_context.InvalidateView(rect);
}

void CPaintPaper::RecomposeMaskRects(const RECT* rects, int count)
{
    m_context.InvalidateViewRects(rects, count);
}

void CPaintPaper::RecomposeMaskAll()
{
    m_context.InvalidateViewAll();
}

void CPaintPaper::UpdateOverlays()
{
    m_context.UpdateNow();
}

void CPaintPaper::Paint(HDC dc)
{
    if (!m_context.GetComposedImage().IsValid())
        return;
    RECT clip{};
    if (GetClipBox(dc, &clip) == ERROR)
        return;
    RECT area{};
    if (IntersectRect(&area, &clip, &static_cast<const RECT&>(GetRootBounds())))
        m_context.Paint(dc, area);
}

int CPaintPaper::OnMouseMove(POINT point)
{
    if (CPaperViewContext* view = m_context.GetViewContext()) {
        const POINT own = ParentToComponent(point);
        const double zoom = GetZoom();
        view->SetPointerPosition(POINT{static_cast<LONG>(own.x / zoom), static_cast<LONG>(own.y / zoom)});
    }
    return CCanvas::OnMouseMove(point);
}

void CPaintPaper::OnBoundsChanged()
{
    m_context.SetViewSize(GetSize());
}

void CPaintPaper::OnImageSizeChanged(SIZE /*size*/) {}

void CPaintPaper::OnLayersReplaced()
{
    AttachDocument();
}

void CPaintPaper::OnLayerInserted(int index)
{
    // A layer put in at or below the work layer moves it up one place: the
    // work surface no longer stands for the layer at its index.
    if (GetWorkLayerIndex() >= 0 && index <= GetWorkLayerIndex())
        m_context.DropWorkLayer();
    RecomposeAll();
    UpdateOverlays();
}

void CPaintPaper::OnLayerDeleted(int index)
{
    // Deleting the work layer, or one below it (which moves it down), leaves
    // the work surface holding pixels of no layer at its index.
    if (GetWorkLayerIndex() >= 0 && index <= GetWorkLayerIndex())
        m_context.DropWorkLayer();
    RecomposeAll();
    UpdateOverlays();
}

void CPaintPaper::OnLayersSwapped(int first, int second)
{
    const int work = GetWorkLayerIndex();
    if (work >= 0 && (first == work || second == work))
        m_context.DropWorkLayer();
    RecomposeAll();
    UpdateOverlays();
}

void CPaintPaper::OnLayerChanged(int /*index*/) {}

void CPaintPaper::OnLayerVisibilityChanged(int /*index*/, bool /*visible*/)
{
    RecomposeAll();
    UpdateOverlays();
}

void CPaintPaper::OnLayerNameChanged(int /*index*/, const std::wstring& /*name*/) {}

void CPaintPaper::OnLayerOpacityChanged(int /*index*/, uint8_t /*opacity*/)
{
    RecomposeAll();
    UpdateOverlays();
}

void CPaintPaper::OnActiveLayerChanged(int /*oldIndex*/, int newIndex)
{
    if (newIndex >= 0)
        LoadWorkSurface();
}

} // namespace paint
