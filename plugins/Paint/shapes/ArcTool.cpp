#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ArcTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/tools/ToolInfo.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

const wchar_t kArcStyleKey[] = L"ArcTool.ArcStyle";
constexpr double kPi = 3.14159265358979323846;
constexpr int kStartHandle = 2;
constexpr int kEndHandle = 3;

double NormalizeOnce(double angle)
{
    if (angle < 0.0)
        angle += 360.0;
    else if (angle > 360.0)
        angle -= 360.0;
    return angle;
}

// The angle, in degrees, of point around centre (y down, so clockwise on
// screen).
double PolarAngle(double cx, double cy, POINT point)
{
    return std::atan2(point.y - cy, point.x - cx) * 180.0 / kPi;
}

// The difference taken in (-180, 180].
double AngleStep(double from, double to)
{
    double step = to - from;
    while (step <= -180.0)
        step += 360.0;
    while (step > 180.0)
        step -= 360.0;
    return step;
}

} // namespace

CArcTool::CArcTool() : CControlPointShapeTool(kToolArc)
{
    m_config.SetTool(this);
}

void CArcTool::LoadSettings()
{
    CControlPointShapeTool::LoadSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    int style = 0;
    settings->GetInt(kArcStyleKey, style);
    m_config.SetArcStyle(style == 1 ? 1 : 0);
}

void CArcTool::SaveSettings()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings != nullptr)
        settings->SetInt(kArcStyleKey, m_config.GetArcStyle());
    CControlPointShapeTool::SaveSettings();
}

void CArcTool::OnBeginShape()
{
    CControlPointShapeTool::OnBeginShape();
    m_startAngle = kInitialAngle;
    m_sweep = kInitialAngle;
}

double CArcTool::MirrorAngle(double angle, double sweep, POINT start, POINT end)
{
    double drawn = angle;
    if (end.y < start.y)
        drawn = 360.0 - drawn - sweep;
    if (end.x < start.x)
        drawn = 180.0 - drawn - sweep;
    return NormalizeOnce(drawn);
}

double CArcTool::GetDrawnStartAngle() const
{
    return MirrorAngle(m_startAngle, m_sweep, m_start, m_end);
}

POINT CArcTool::PointOnEllipse(const RECT& box, double angle)
{
    const double a = (box.right - box.left) / 2.0;
    const double b = (box.bottom - box.top) / 2.0;
    const double cx = box.left + a;
    const double cy = box.top + b;
    const double theta = angle * kPi / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double denominator = std::sqrt(b * b * c * c + a * a * s * s);
    // A flat box has no ellipse: its points collapse onto the centre.
    const double distance = denominator > 0.0 ? a * b / denominator : 0.0;
    return POINT{static_cast<LONG>(cx + distance * c), static_cast<LONG>(cy + distance * s)};
}

bool CArcTool::DrawBetween(CGraphics2D* graphics, POINT start, POINT end)
{
    const CGraphicsRect box{
        static_cast<double>(std::min(start.x, end.x)), static_cast<double>(std::min(start.y, end.y)),
        static_cast<double>(std::max(start.x, end.x)), static_cast<double>(std::max(start.y, end.y))};
    const float angle = static_cast<float>(MirrorAngle(m_startAngle, m_sweep, start, end));
    const float sweep = static_cast<float>(m_sweep);
    const CGraphicsPen pen = MakePen(GetForeColor());
    if (m_config.GetArcStyle() != 1)
        return graphics->DrawArc(pen, box, angle, sweep);
    CGraphicsBrush brush;
    switch (GetSavedFillMode()) {
    case 1:
        brush.color = GetForeColor();
        return graphics->FillPie(brush, box, angle, sweep);
    case 2: {
        brush.color = GetBackColor();
        const bool filled = graphics->FillPie(brush, box, angle, sweep);
        return graphics->DrawPie(pen, box, angle, sweep) && filled;
    }
    default:
        return graphics->DrawPie(pen, box, angle, sweep);
    }
}

void CArcTool::PlaceAngleHandles()
{
    std::vector<POINT>& points = GetControlPoints().GetPoints();
    if (points.size() <= kEndHandle)
        return;
    const RECT box = GetNormalizedRect();
    const double drawn = GetDrawnStartAngle();
    const POINT startHandle = PointOnEllipse(box, drawn);
    const POINT endHandle = PointOnEllipse(box, drawn + m_sweep);
    // Through SetPoint, so the markers are repainted where they moved.
    GetControlPoints().SetPoint(kStartHandle, startHandle);
    GetControlPoints().SetPoint(kEndHandle, endHandle);
}

void CArcTool::AddControlPoints()
{
    std::vector<POINT>& points = GetControlPoints().GetPoints();
    points.push_back(m_start);
    points.push_back(m_end);
    points.push_back(POINT{0, 0});
    points.push_back(POINT{0, 0});
    PlaceAngleHandles();
}

void CArcTool::MovePoint(int index, POINT oldPoint, POINT newPoint)
{
    if (index == 0) {
        m_start = newPoint;
    } else if (index == 1) {
        m_end = newPoint;
    } else if (index == kStartHandle || index == kEndHandle) {
        const RECT box = GetNormalizedRect();
        const double cx = (box.left + box.right) / 2.0;
        const double cy = (box.top + box.bottom) / 2.0;
        const POINT previous = GetLastDragPoint();
        const POINT pointer{previous.x + newPoint.x - oldPoint.x, previous.y + newPoint.y - oldPoint.y};
        const double step = AngleStep(PolarAngle(cx, cy, previous), PolarAngle(cx, cy, pointer));
        const double drawn = GetDrawnStartAngle();
        if (index == kStartHandle) {
            const double newStart = drawn + step;
            m_sweep = std::clamp(drawn + m_sweep - newStart, -360.0, 360.0);
            m_startAngle = MirrorAngle(newStart, m_sweep, m_start, m_end);
        } else {
            const double newEnd = drawn + m_sweep + step;
            m_sweep = std::clamp(newEnd - drawn, -360.0, 360.0);
            m_startAngle = MirrorAngle(drawn, m_sweep, m_start, m_end);
        }
    }
    PlaceAngleHandles();
}

} // namespace paint
