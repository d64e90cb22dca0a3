#include "base/core/Platform.h"

#include "plugins/Paint/fill/FloodTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/fill/FloodFillFilter.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/Surface.h"

#include <algorithm>
#include <cmath>

namespace paint {

CFloodTool::~CFloodTool() = default;

CFloodToolConfig* CFloodTool::GetFloodConfig()
{
    if (m_config == nullptr) {
        m_config = std::make_unique<CFloodToolConfig>();
        m_config->SetTool(this);
    }
    return m_config.get();
}

int CFloodTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    CPaintTool::OnLButtonDown(canvas, point);
    CacheDrawSettings();
    FillAt(point);
    return 1;
}

int CFloodTool::OnMouseMove(CCanvas* canvas, POINT point)
{
    CPaintTool::OnMouseMove(canvas, point);
    ShowPointColorStatus(point);
    return 1;
}

void CFloodTool::OnDeactivate()
{
    ClearStatus();
    CPaintTool::OnDeactivate();
}

void CFloodTool::LoadSettings()
{
    CPaintTool::LoadSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    int stored = kDefaultTolerance;
    settings->GetInt(kToleranceKey, stored);
    stored = std::clamp(stored, 0, 1000);
    GetFloodConfig()->SetTolerance(static_cast<float>(stored) / 1000.0f);
}

void CFloodTool::SaveSettings()
{
    CPaintTool::SaveSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    // Rounded, not cut: a float such as 0.7f is 0.69999..., which cut would
    // store as 699 and lose a thousandth on every save.
    const float tolerance = std::clamp(GetFloodConfig()->GetTolerance(), 0.0f, 1.0f);
    settings->SetInt(kToleranceKey, static_cast<int>(std::lround(tolerance * 1000.0)));
}

CSurface* CFloodTool::GetFillSource()
{
    if (IsPaintingMask()) {
        CPaintPaper* paper = GetPaper();
        return paper != nullptr ? &paper->GetWorkSurface() : nullptr;
    }
    return GetTargetSurface();
}

uint32_t CFloodTool::GetFillColor()
{
    return GetForeColor();
}

int CFloodTool::GetFillWriteMode()
{
    return GetBlendMode();
}

float CFloodTool::GetTolerance()
{
    return GetFloodConfig()->GetTolerance();
}

int CFloodTool::ToleranceValue(float tolerance)
{
    if (!(tolerance > 0.0f))
        return 0;
    tolerance = std::min(tolerance, 1.0f);
    return static_cast<int>(std::floor(static_cast<double>(tolerance) * tolerance * 256.0));
}

bool CFloodTool::FillAt(POINT viewPoint)
{
    CPaintPaper* paper = GetPaper();
    CSurface* target = GetTargetSurface();
    CSurface* source = GetFillSource();
    if (paper == nullptr || target == nullptr || source == nullptr || !target->Is32Bit() ||
        !source->Is32Bit())
        return false;
    const POINT point = paper->ViewToCanvas(viewPoint);
    const RECT bounds = source->GetBounds();
    if (!PtInRect(&bounds, point))
        return false;
    RECT changed{0, 0, 0, 0};
    if (!FloodFill(changed, *target, *source, bounds, point, GetFillColor(), ToleranceValue(GetTolerance())))
        return false;
    if (IsRectEmpty(&changed))
        return true;
    InvalidateImageRegion2(changed);
    return CommitFill(changed);
}

bool CFloodTool::FloodFill(RECT& out, CSurface& target, const CSurface& source, const RECT& clip, POINT point,
                           uint32_t color, int tolerance)
{
    CFloodFillFilter filter(GetFillWriteMode());
    RECT area = clip;
    const CSurface* mask = nullptr;
    CSelection* selection = GetSelection();
    if (IsPaintingImage() && selection != nullptr && !selection->IsEmpty()) {
        const RECT selected = selection->GetBounds();
        if (!IntersectRect(&area, &area, &selected)) {
            out = RECT{0, 0, 0, 0};
            return true;
        }
        mask = &selection->GetMask();
    }
    return filter.Fill(out, target, source, area, point, color, tolerance, mask);
}

bool CFloodTool::CommitFill(const RECT& rect)
{
    if (IsPaintingMask()) {
        DiscardBackup();
        return true;
    }
    return CommitRegion(rect);
}

} // namespace paint
