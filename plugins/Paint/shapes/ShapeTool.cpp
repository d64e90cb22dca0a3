#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ShapeTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/shapes/ShapeToolConfig.h"
#include "plugins/Paint/surface/PixelRules.h"

#include <algorithm>

namespace paint {

namespace {

const wchar_t kLineSizeKey[] = L"ShapeTool.LineSize";
const wchar_t kFillModeKey[] = L"ShapeTool.FillMode";
const wchar_t kSmoothingModeKey[] = L"ShapeTool.SmoothingMode";

constexpr int kFillModeCount = 3;
constexpr int kSmoothingModeCount = 2;

int InRangeOrZero(int value, int count)
{
    return value >= 0 && value < count ? value : 0;
}

} // namespace

CShapeTool::CShapeTool(int toolRow)
{
    SetToolRow(toolRow);
}

CShapeTool::~CShapeTool() = default;

CShapeToolConfig* CShapeTool::GetShapeConfig()
{
    if (m_ownConfig == nullptr) {
        m_ownConfig = std::make_unique<CShapeToolConfig>();
        m_ownConfig->SetTool(this);
    }
    return m_ownConfig.get();
}

void* CShapeTool::GetConfig()
{
    return static_cast<CToolConfig*>(GetShapeConfig());
}

CPaintToolConfig* CShapeTool::GetPaintConfig()
{
    return GetShapeConfig();
}

int CShapeTool::GetSavedLineSize()
{
    return GetShapeConfig()->GetLineSize();
}

int CShapeTool::GetSavedFillMode()
{
    return GetShapeConfig()->GetFillMode();
}

int CShapeTool::GetSavedSmoothingMode()
{
    return GetShapeConfig()->GetSmoothingMode();
}

void CShapeTool::LoadSettings()
{
    CDrawingTool::LoadSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    CShapeToolConfig* config = GetShapeConfig();
    // A width the list does not hold selects its first width.
    int lineSize = 0;
    settings->GetInt(kLineSizeKey, lineSize);
    config->SetLineSize(lineSize);
    int fillMode = 0;
    settings->GetInt(kFillModeKey, fillMode);
    config->SetFillMode(InRangeOrZero(fillMode, kFillModeCount));
    int smoothing = 0;
    settings->GetInt(kSmoothingModeKey, smoothing);
    config->SetSmoothingMode(InRangeOrZero(smoothing, kSmoothingModeCount));
}

void CShapeTool::SaveSettings()
{
    CDrawingTool::SaveSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    CShapeToolConfig* config = GetShapeConfig();
    settings->SetInt(kLineSizeKey, config->GetLineSize());
    settings->SetInt(kFillModeKey, config->GetFillMode());
    settings->SetInt(kSmoothingModeKey, config->GetSmoothingMode());
}

POINT CShapeTool::ToImage(POINT viewPoint) const
{
    CPaintPaper* paper = GetPaper();
    return paper != nullptr ? paper->ViewToCanvas(viewPoint) : viewPoint;
}

CGraphicsPen CShapeTool::MakePen(uint32_t color)
{
    CGraphicsPen pen;
    pen.width = std::max(1, GetSavedLineSize());
    pen.color = color;
    return pen;
}

bool CShapeTool::DrawWith(CGraphics2D* graphics)
{
    if (graphics == nullptr)
        return false;
    graphics->SetCompositeMode(GetBlendMode());
    return DrawShape(graphics);
}

void CShapeTool::OnBeginShape()
{
    CacheDrawSettings();
    // The mask has no undo record of its own: this copy is what Esc puts
    // back.
    if (IsPaintingMask()) {
        if (CSurface* target = GetTargetSurface())
            BeginEdit(target->GetBounds());
    }
}

int CShapeTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    CDrawingTool::OnLButtonDown(canvas, point);
    m_dragging = true;
    m_pending = true;
    OnBeginShape();
    return 1;
}

int CShapeTool::OnLButtonUp(CCanvas* canvas, POINT point)
{
    CDrawingTool::OnLButtonUp(canvas, point);
    m_dragging = false;
    return 1;
}

int CShapeTool::OnKeyDown(CCanvas* canvas, UINT key, UINT flags)
{
    if (key == VK_ESCAPE && m_pending) {
        CancelEdit();
        return 1;
    }
    return CDrawingTool::OnKeyDown(canvas, key, flags);
}

bool CShapeTool::CancelEdit()
{
    if (!m_pending)
        return false;
    UndrawShape();
    ResetShape();
    return true;
}

void CShapeTool::OnDeactivate()
{
    if (m_pending)
        FinishShape();
    ClearStatus();
    CDrawingTool::OnDeactivate();
}

bool CShapeTool::RenderShape(CSurface* target)
{
    if (target == nullptr)
        return false;
    RECT bounds = GetShapeBounds();
    const RECT all = target->GetBounds();
    if (!IntersectRect(&bounds, &bounds, &all))
        return false;
    return DrawOnTarget(target, bounds, IsPaintingImage(), GetSavedSmoothingMode());
}

RECT CShapeTool::PutBackShapeArea()
{
    if (!m_shapeBackup.IsValid() || IsRectEmpty(&m_shapeBackupRect))
        return RECT{0, 0, 0, 0};
    CSurface* target = GetTargetSurface();
    if (target != nullptr) {
        const RECT source{0, 0, m_shapeBackupRect.right - m_shapeBackupRect.left,
                          m_shapeBackupRect.bottom - m_shapeBackupRect.top};
        target->CompositeRect(m_shapeBackupRect, m_shapeBackup, source, kCompositeCopy);
    }
    return m_shapeBackupRect;
}

bool CShapeTool::BackUpShapeArea(const CSurface& target, const RECT& area)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // The shape usually grows move by move: the backup keeps its pixels
    // and grows by half again, so that a drag allocates a few times, not at
    // every move.
    if (!m_shapeBackup.IsValid() || m_shapeBackup.GetWidth() < width || m_shapeBackup.GetHeight() < height) {
        const int grownWidth = std::min(std::max(width, m_shapeBackup.GetWidth() * 3 / 2), target.GetWidth());
        const int grownHeight =
            std::min(std::max(height, m_shapeBackup.GetHeight() * 3 / 2), target.GetHeight());
        if (!m_shapeBackup.Create(std::max(width, grownWidth), std::max(height, grownHeight)))
            return false;
    }
    return m_shapeBackup.CompositeRect(RECT{0, 0, width, height}, target, area, kCompositeCopy);
}

void CShapeTool::RedrawShape()
{
    CSurface* target = GetTargetSurface();
    if (target == nullptr)
        return;
    const RECT old = PutBackShapeArea();
    RECT bounds = GetShapeBounds();
    const RECT all = target->GetBounds();
    if (!IntersectRect(&bounds, &bounds, &all) || !BackUpShapeArea(*target, bounds)) {
        m_shapeBackup.Destroy();
        m_shapeBackupRect = RECT{0, 0, 0, 0};
    } else {
        m_shapeBackupRect = bounds;
        RenderShape(target);
    }
    RECT changed[2];
    int count = 0;
    if (!IsRectEmpty(&old))
        changed[count++] = old;
    if (!IsRectEmpty(&m_shapeBackupRect))
        changed[count++] = m_shapeBackupRect;
    if (count > 0)
        InvalidateImageRegion(changed, count);
}

void CShapeTool::RestoreShapeArea()
{
    const RECT area = PutBackShapeArea();
    if (!IsRectEmpty(&area))
        InvalidateImageRegion2(area);
}

void CShapeTool::UndrawShape()
{
    RestoreShapeArea();
    if (IsPaintingMask())
        RestoreBackup();
}

void CShapeTool::CommitShape()
{
    if (IsPaintingMask()) {
        DiscardBackup();
        return;
    }
    // What was drawn is what the backup covers: a shape whose bounds left the
    // image drew nothing and commits nothing.
    if (!m_shapeBackup.IsValid())
        return;
    const RECT bounds = GetShapeBounds();
    if (!IsRectEmpty(&bounds))
        CommitRegion(bounds);
}

void CShapeTool::ResetShape()
{
    m_shapeBackup.Destroy();
    m_shapeBackupRect = RECT{0, 0, 0, 0};
    m_pending = false;
}

void CShapeTool::FinishShape()
{
    CommitShape();
    ResetShape();
}

} // namespace paint
