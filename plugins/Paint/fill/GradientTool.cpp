#include "base/core/Platform.h"

#include "plugins/Paint/fill/GradientTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/renderers/GradientMarkerRenderer.h"
#include "plugins/Paint/renderers/GradientRenderer.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

namespace {

RECT UnionOf(const RECT& a, const RECT& b)
{
    if (IsRectEmpty(&a))
        return b;
    if (IsRectEmpty(&b))
        return a;
    RECT both;
    UnionRect(&both, &a, &b);
    return both;
}

} // namespace

CGradientTool::CGradientTool()
{
    SetToolRow(kToolGradient);
    m_config.SetTool(this);
}

CGradientTool::~CGradientTool()
{
    RemoveMarker();
}

POINT CGradientTool::ToImage(POINT viewPoint) const
{
    CPaintPaper* paper = GetPaper();
    return paper != nullptr ? paper->ViewToCanvas(viewPoint) : viewPoint;
}

void CGradientTool::OnActivate()
{
    CPaintTool::OnActivate();
    CPaintPaper* paper = GetPaper();
    if (paper != nullptr) {
        if (m_marker == nullptr) {
            m_marker = std::make_unique<CGradientMarkerRenderer>();
            m_marker->SetVisible(false);
        }
        m_marker->SetCanvas(static_cast<CCanvas*>(paper));
        CRendererList& list = paper->GetContext().GetRendererList();
        if (m_marker->GetList() != &list) {
            RemoveMarker();
            list.AddRenderer(m_marker.get(), true);
        }
    }
    ShowTwoPointStatus(m_start, m_end);
}

void CGradientTool::OnDeactivate()
{
    RemoveMarker();
    if (m_pending)
        Commit();
    ClearStatus();
    CPaintTool::OnDeactivate();
}

void CGradientTool::RemoveMarker()
{
    if (m_marker == nullptr)
        return;
    if (CRendererList* list = m_marker->GetList())
        list->RemoveRenderer(m_marker.get());
}

int CGradientTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    CPaintTool::OnLButtonDown(canvas, point);
    // A drag whose release never came (the capture was lost) is kept, not
    // drawn over.
    if (m_pending)
        Commit();
    CacheDrawSettings();
    m_pending = true;
    m_start = ToImage(point);
    m_end = m_start;
    if (m_marker != nullptr) {
        m_marker->SetStartPoint(m_start);
        m_marker->SetEndPoint(m_end);
    }
    // A line of no length draws nothing; what it drew (if a renderer ever
    // does) is kept in the drawn area so the first move puts it back.
    DrawGradient();
    if (m_marker != nullptr)
        m_marker->SetVisible(true);
    ShowTwoPointStatus(m_start, m_end);
    return 1;
}

int CGradientTool::OnMouseMove(CCanvas* canvas, POINT point)
{
    CPaintTool::OnMouseMove(canvas, point);
    if (!m_pending) {
        ShowPointColorStatus(point);
        return 1;
    }
    m_end = ToImage(point);
    if (m_marker != nullptr)
        m_marker->SetEndPoint(m_end);
    DrawGradient();
    ShowTwoPointStatus(m_start, m_end);
    return 1;
}

int CGradientTool::OnLButtonUp(CCanvas* canvas, POINT point)
{
    CPaintTool::OnLButtonUp(canvas, point);
    if (!m_pending)
        return 0;
    m_end = ToImage(point);
    if (m_marker != nullptr)
        m_marker->SetEndPoint(m_end);
    DrawGradient();
    ShowTwoPointStatus(m_start, m_end);
    Commit();
    return 1;
}

int CGradientTool::OnKeyDown(CCanvas* canvas, UINT key, UINT flags)
{
    if (key == VK_ESCAPE && m_pending) {
        CancelEdit();
        return 1;
    }
    return CPaintTool::OnKeyDown(canvas, key, flags);
}

void CGradientTool::Commit()
{
    if (IsPaintingMask())
        DiscardBackup();
    else if (!IsRectEmpty(&m_drawn))
        CommitRegion(m_drawn);
    m_drawn = RECT{0, 0, 0, 0};
    if (m_marker != nullptr)
        m_marker->SetVisible(false);
    m_pending = false;
}

bool CGradientTool::CancelEdit()
{
    if (!m_pending)
        return false;
    if (!IsRectEmpty(&m_drawn)) {
        if (IsPaintingMask()) {
            RestoreBackupRect(m_drawn, m_drawn);
            InvalidateImageRegion2(m_drawn);
        } else {
            RevertRegion(m_drawn);
            InvalidateImageRegion2(m_drawn);
        }
    }
    DiscardBackup();
    m_drawn = RECT{0, 0, 0, 0};
    if (m_marker != nullptr)
        m_marker->SetVisible(false);
    m_pending = false;
    return true;
}

bool CGradientTool::DrawGradient()
{
    CSurface* target = GetTargetSurface();
    if (target == nullptr || !target->Is32Bit())
        return false;
    RECT area = target->GetBounds();
    CSelection* selection = GetSelection();
    const bool throughMask = IsPaintingImage() && selection != nullptr && !selection->IsEmpty();
    if (throughMask) {
        const RECT selected = selection->GetBounds();
        if (!IntersectRect(&area, &area, &selected))
            return false;
    }
    if (IsRectEmpty(&area))
        return false;
    // The mask has no undo record of its own: this copy is what Esc puts
    // back.
    if (IsPaintingMask() && !HasBackup())
        BeginEdit(target->GetBounds());

    // Every drawing starts from the pixels before the drag, so a gradient
    // blended over is never blended over its own previous drawing.
    const RECT previous = m_drawn;
    if (!IsRectEmpty(&previous)) {
        if (IsPaintingMask())
            RestoreBackupRect(previous, previous);
        else
            RevertRegion(previous);
    }
    m_drawn = RECT{0, 0, 0, 0};

    CGradientRenderer* renderer = m_config.GetRenderer();
    bool drawn = false;
    if (renderer != nullptr) {
        renderer->SetStartPoint(m_start);
        renderer->SetEndPoint(m_end);
        renderer->SetStartColor(GetForeColor());
        renderer->SetEndColor(GetBackColor());
        renderer->SetPixelMode(GetBlendMode());
        RECT out{0, 0, 0, 0};
        drawn = throughMask ? renderer->RenderMasked(*target, area, selection->GetMask(), area, out)
                            : renderer->Render(*target, area, out);
        if (drawn)
            m_drawn = out;
    }
    const RECT changed = UnionOf(previous, m_drawn);
    if (!IsRectEmpty(&changed))
        InvalidateImageRegion2(changed);
    return drawn;
}

void CGradientTool::LoadSettings()
{
    CPaintTool::LoadSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    // Missing: the first shape. Negative: the first shape too; past the
    // last: the selection stays as it was.
    int stored = 0;
    settings->GetInt(kRendererKey, stored);
    m_config.SetRendererIndex(stored);
}

void CGradientTool::SaveSettings()
{
    CPaintTool::SaveSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    const int index = m_config.GetRendererIndex();
    settings->SetInt(kRendererKey, index < 0 ? 0 : index);
}

} // namespace paint
