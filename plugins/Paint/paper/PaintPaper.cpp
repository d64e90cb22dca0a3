#include "base/core/Platform.h"

#include "plugins/Paint/paper/PaintPaper.h"

#include "plugins/Paint/commands/RegionCommand.h"
#include "plugins/Paint/layers/ImageSurface.h"

#include <memory>

namespace paint {

CPaintPaper::CPaintPaper()
{
    m_selection.SetPaper(this);
}

CPaintPaper::~CPaintPaper()
{
    Unbind();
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
        m_workSurface.Destroy();
        m_workLayer = -1;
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
    m_selection.SetBounds(RECT{0, 0, 0, 0});
    m_workSurface.Destroy();
    m_workLayer = -1;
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

bool CPaintPaper::AttachDocument()
{
    m_workLayer = -1;
    CPaintDocument* document = GetDocument();
    if (document == nullptr)
        return false;
    const SIZE size = document->GetImageSize();
    if (size.cx <= 0 || size.cy <= 0 || !m_workSurface.Create(size.cx, size.cy))
        return false;
    if (!m_selection.ResetMask(document->GetLayers()))
        return false;
    if (!LoadWorkSurface())
        return false;
    RecomposeAll();
    return true;
}

bool CPaintPaper::LoadWorkSurface()
{
    if (m_editor == nullptr)
        return false;
    const int index = m_editor->GetActiveLayerIndex();
    if (index < 0) {
        m_workLayer = -1;
        return true;
    }
    CImageSurface* layer = m_editor->GetActiveLayer();
    if (layer == nullptr || !layer->Is32Bit()) {
        m_workLayer = -1;
        return false;
    }
    if (!m_workSurface.Create(layer->GetWidth(), layer->GetHeight())) {
        m_workLayer = -1;
        return false;
    }
    const RECT bounds = layer->GetBounds();
    if (!m_workSurface.Copy(bounds, *layer, bounds)) {
        m_workLayer = -1;
        return false;
    }
    m_workLayer = index;
    return true;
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
    if (layer == nullptr || rects == nullptr || count < 0 || m_workLayer != m_editor->GetActiveLayerIndex())
        return false;
    for (int i = 0; i < count; ++i)
        layer->Copy(rects[i], m_workSurface, rects[i]);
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
        m_workSurface.Copy(rects[i], *layer, rects[i]);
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

// Composition comes with the canvas; until then a paper has no picture to
// rebuild.
void CPaintPaper::RecomposeRect(const RECT& /*rect*/) {}
void CPaintPaper::RecomposeRects(const RECT* /*rects*/, int /*count*/) {}
void CPaintPaper::RecomposeAll() {}
void CPaintPaper::UpdateOverlays() {}

void CPaintPaper::OnImageSizeChanged(SIZE /*size*/) {}

void CPaintPaper::OnLayersReplaced()
{
    AttachDocument();
}

void CPaintPaper::OnLayerInserted(int index)
{
    // A layer put in at or below the work layer moves it up one place: the
    // work surface no longer stands for the layer at its index.
    if (m_workLayer >= 0 && index <= m_workLayer)
        m_workLayer = -1;
    RecomposeAll();
    UpdateOverlays();
}

void CPaintPaper::OnLayerDeleted(int index)
{
    // Deleting the work layer, or one below it (which moves it down), leaves
    // the work surface holding pixels of no layer at its index.
    if (m_workLayer >= 0 && index <= m_workLayer)
        m_workLayer = -1;
    RecomposeAll();
    UpdateOverlays();
}

void CPaintPaper::OnLayersSwapped(int first, int second)
{
    if (m_workLayer >= 0 && (first == m_workLayer || second == m_workLayer))
        m_workLayer = -1;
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
