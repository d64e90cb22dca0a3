#include "base/core/Platform.h"

#include "plugins/Paint/shapes/CurveTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/tools/ToolInfo.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

const wchar_t kCurveStyleKey[] = L"CurveTool.CurveStyle";
constexpr int kCurvePointCount = 4;

} // namespace

CCurveTool::CCurveTool() : CControlPointShapeTool(kToolCurve)
{
    m_config.SetTool(this);
}

void CCurveTool::LoadSettings()
{
    CControlPointShapeTool::LoadSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    int style = 0;
    settings->GetInt(kCurveStyleKey, style);
    m_config.SetCurveStyle(style == 1 ? 1 : 0);
}

void CCurveTool::SaveSettings()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings != nullptr)
        settings->SetInt(kCurveStyleKey, m_config.GetCurveStyle());
    CControlPointShapeTool::SaveSettings();
}

void CCurveTool::AddControlPoints()
{
    std::vector<POINT>& points = GetControlPoints().GetPoints();
    const float dx = static_cast<float>(m_end.x - m_start.x);
    const float dy = static_cast<float>(m_end.y - m_start.y);
    points.push_back(m_start);
    points.push_back(
        POINT{m_start.x + static_cast<LONG>(dx / 3.0f), m_start.y + static_cast<LONG>(dy / 3.0f)});
    points.push_back(POINT{m_start.x + static_cast<LONG>(2.0f * dx / 3.0f),
                           m_start.y + static_cast<LONG>(2.0f * dy / 3.0f)});
    points.push_back(m_end);
}

bool CCurveTool::DrawBetween(CGraphics2D* graphics, POINT start, POINT end)
{
    const CGraphicsPen pen = MakePen(GetForeColor());
    const std::vector<POINT>& points = GetControlPoints().GetPoints();
    if (points.size() < kCurvePointCount)
        return graphics->DrawLine(pen, start.x, start.y, end.x, end.y);
    CGraphicsPoint curve[kCurvePointCount];
    for (int i = 0; i < kCurvePointCount; ++i)
        curve[i] = CGraphicsPoint{static_cast<double>(points[i].x), static_cast<double>(points[i].y)};
    if (m_config.GetCurveStyle() == 1)
        return graphics->DrawBeziers(pen, curve, kCurvePointCount);
    return graphics->DrawCurve(pen, curve, kCurvePointCount);
}

RECT CCurveTool::GetShapeBounds()
{
    const std::vector<POINT>& points = GetControlPoints().GetPoints();
    if (points.size() < kCurvePointCount)
        return CControlPointShapeTool::GetShapeBounds();
    CSurface* target = GetTargetSurface();
    if (target == nullptr)
        return RECT{0, 0, 0, 0};
    // A cardinal spline's segment between points i and i + 1 lies in the
    // hull of its Bezier points p(i) + (p(i+1) - p(i-1)) * t / 3; a tension
    // t of 1 bounds the back ends' 0.5. A Bezier lies in its own points'
    // hull, which this contains.
    double left = points[0].x, top = points[0].y, right = left, bottom = top;
    auto add = [&](double x, double y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    };
    for (int i = 0; i < kCurvePointCount; ++i) {
        const POINT& p = points[i];
        const POINT& previous = points[std::max(0, i - 1)];
        const POINT& next = points[std::min(kCurvePointCount - 1, i + 1)];
        const double tx = (next.x - previous.x) / 3.0;
        const double ty = (next.y - previous.y) / 3.0;
        add(p.x, p.y);
        add(p.x + tx, p.y + ty);
        add(p.x - tx, p.y - ty);
    }
    RECT bounds{static_cast<LONG>(std::floor(left)), static_cast<LONG>(std::floor(top)),
                static_cast<LONG>(std::ceil(right)) + 1, static_cast<LONG>(std::ceil(bottom)) + 1};
    const int grow = std::max(1, GetSavedLineSize()) + 1;
    InflateRect(&bounds, grow, grow);
    const RECT all = target->GetBounds();
    if (!IntersectRect(&bounds, &bounds, &all))
        return RECT{0, 0, 0, 0};
    return bounds;
}

} // namespace paint
