#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ArrowTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/graphics/AffineMatrix.h"
#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/tools/ToolInfo.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

const wchar_t kStartStyleKey[] = L"ArrowTool.StartStyle";
const wchar_t kEndStyleKey[] = L"ArrowTool.EndStyle";
const wchar_t kWidthKey[] = L"ArrowTool.ArrowWidth";
const wchar_t kLengthKey[] = L"ArrowTool.ArrowLength";

constexpr int kDefaultStartStyle = CArrowTool::kHeadNone;
constexpr int kDefaultEndStyle = CArrowTool::kHeadOpen;

int HeadStyleOr(int style, int fallback)
{
    return style >= CArrowTool::kHeadNone && style <= CArrowTool::kHeadSolid ? style : fallback;
}

int FactorOr(int factor, int fallback)
{
    return factor >= 1 && factor <= CArrowToolConfigBox::kMaxFactor ? factor : fallback;
}

bool HasTriangle(int style)
{
    return style == CArrowTool::kHeadClosed || style == CArrowTool::kHeadSolid;
}

// The head at tip: the triangle (sigma L, W), (0, 0), (sigma L, -W) turned by
// the shaft's angle and moved to the tip.
void PlaceHead(CGraphicsPoint head[3], CGraphicsPoint tip, double angle, double sigma, double width,
               double length)
{
    CAffineMatrix matrix;
    matrix.Translate(tip.x, tip.y);
    matrix.Rotate(angle);
    head[0] = CGraphicsPoint{sigma * length, width};
    head[1] = CGraphicsPoint{0.0, 0.0};
    head[2] = CGraphicsPoint{sigma * length, -width};
    matrix.TransformPoints(head, 3);
}

bool DrawHead(CGraphics2D* graphics, const CGraphicsPen& pen, const CGraphicsPoint head[3], int style)
{
    switch (style) {
    case CArrowTool::kHeadOpen:
        return graphics->PrimDrawLines(pen, head, 3);
    case CArrowTool::kHeadClosed:
        return graphics->PrimDrawPolygon(pen, head, 3);
    case CArrowTool::kHeadSolid: {
        CGraphicsBrush brush;
        brush.color = pen.color;
        const bool filled = graphics->PrimFillPolygon(brush, head, 3);
        return graphics->PrimDrawPolygon(pen, head, 3) && filled;
    }
    default:
        return true;
    }
}

} // namespace

CArrowTool::CArrowTool() : CControlPointShapeTool(kToolArrow)
{
    m_config.SetTool(this);
    m_config.SetStartStyle(kDefaultStartStyle);
    m_config.SetEndStyle(kDefaultEndStyle);
    m_config.SetArrowWidth(CArrowToolConfigBox::kDefaultWidth);
    m_config.SetArrowLength(CArrowToolConfigBox::kDefaultLength);
}

void CArrowTool::LoadSettings()
{
    CControlPointShapeTool::LoadSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    int startStyle = kDefaultStartStyle;
    settings->GetInt(kStartStyleKey, startStyle);
    m_config.SetStartStyle(HeadStyleOr(startStyle, kDefaultStartStyle));
    int endStyle = kDefaultEndStyle;
    settings->GetInt(kEndStyleKey, endStyle);
    m_config.SetEndStyle(HeadStyleOr(endStyle, kDefaultEndStyle));
    int width = CArrowToolConfigBox::kDefaultWidth;
    settings->GetInt(kWidthKey, width);
    m_config.SetArrowWidth(FactorOr(width, CArrowToolConfigBox::kDefaultWidth));
    int length = CArrowToolConfigBox::kDefaultLength;
    settings->GetInt(kLengthKey, length);
    m_config.SetArrowLength(FactorOr(length, CArrowToolConfigBox::kDefaultLength));
}

void CArrowTool::SaveSettings()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings != nullptr) {
        // A picker left with nothing selected stores "no head".
        settings->SetInt(kStartStyleKey, std::max(0, m_config.GetStartStyle()));
        settings->SetInt(kEndStyleKey, std::max(0, m_config.GetEndStyle()));
        settings->SetInt(kWidthKey, m_config.GetArrowWidth());
        settings->SetInt(kLengthKey, m_config.GetArrowLength());
    }
    CControlPointShapeTool::SaveSettings();
}

CArrowTool::CArrowGeometry CArrowTool::MakeGeometry(POINT start, POINT end, int lineSize, int startStyle,
                                                    int endStyle, int widthFactor, int lengthFactor)
{
    CArrowGeometry geometry;
    geometry.startStyle = HeadStyleOr(startStyle, kHeadNone);
    geometry.endStyle = HeadStyleOr(endStyle, kHeadNone);
    const double s = lineSize;
    const double width = static_cast<double>(widthFactor) * s;
    const double length = static_cast<double>(lengthFactor) * s;
    const double dx = static_cast<double>(end.x) - start.x;
    const double dy = static_cast<double>(end.y) - start.y;
    const double angle = std::atan2(dy, dx);
    const CGraphicsPoint from{static_cast<double>(start.x), static_cast<double>(start.y)};
    const CGraphicsPoint to{static_cast<double>(end.x), static_cast<double>(end.y)};
    PlaceHead(geometry.startHead, from, angle, 1.0, width, length);
    PlaceHead(geometry.endHead, to, angle, -1.0, width, length);
    geometry.shaftStart = from;
    geometry.shaftEnd = to;
    if (geometry.startStyle != kHeadNone || geometry.endStyle != kHeadNone) {
        const double c = std::cos(angle);
        const double sn = std::sin(angle);
        const double startPull = HasTriangle(geometry.startStyle) ? length : s / 2.0;
        const double endPull = HasTriangle(geometry.endStyle) ? length : s / 2.0;
        geometry.shaftStart = CGraphicsPoint{from.x + c * startPull, from.y + sn * startPull};
        geometry.shaftEnd = CGraphicsPoint{to.x - c * endPull, to.y - sn * endPull};
    }
    return geometry;
}

CArrowTool::CArrowGeometry CArrowTool::CurrentGeometry()
{
    return MakeGeometry(m_start, m_end, std::max(1, GetSavedLineSize()), m_config.GetStartStyle(),
                        m_config.GetEndStyle(), m_config.GetArrowWidth(), m_config.GetArrowLength());
}

bool CArrowTool::DrawBetween(CGraphics2D* graphics, POINT start, POINT end)
{
    if (start.x == end.x && start.y == end.y)
        return false;
    if (!graphics->BeginDraw())
        return false;
    const uint32_t color = GetForeColor();
    const CGraphicsPen pen = MakePen(color);
    const CArrowGeometry geometry =
        MakeGeometry(start, end, pen.width, m_config.GetStartStyle(), m_config.GetEndStyle(),
                     m_config.GetArrowWidth(), m_config.GetArrowLength());
    bool drawn = graphics->PrimDrawLine(pen, geometry.shaftStart.x, geometry.shaftStart.y,
                                        geometry.shaftEnd.x, geometry.shaftEnd.y);
    drawn = DrawHead(graphics, pen, geometry.startHead, geometry.startStyle) && drawn;
    drawn = DrawHead(graphics, pen, geometry.endHead, geometry.endStyle) && drawn;
    return graphics->EndDraw(color) && drawn;
}

RECT CArrowTool::GetShapeBounds()
{
    CSurface* target = GetTargetSurface();
    if (target == nullptr || (m_start.x == m_end.x && m_start.y == m_end.y))
        return RECT{0, 0, 0, 0};
    const CArrowGeometry geometry = CurrentGeometry();
    double left = geometry.shaftStart.x, top = geometry.shaftStart.y, right = left, bottom = top;
    auto add = [&](const CGraphicsPoint& p) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    };
    add(geometry.shaftEnd);
    for (int i = 0; i < 3; ++i) {
        if (geometry.startStyle != kHeadNone)
            add(geometry.startHead[i]);
        if (geometry.endStyle != kHeadNone)
            add(geometry.endHead[i]);
    }
    // The shaft's ends without heads are the drag's own points.
    add(CGraphicsPoint{static_cast<double>(m_start.x), static_cast<double>(m_start.y)});
    add(CGraphicsPoint{static_cast<double>(m_end.x), static_cast<double>(m_end.y)});
    RECT bounds{static_cast<LONG>(std::floor(left)), static_cast<LONG>(std::floor(top)),
                static_cast<LONG>(std::ceil(right)) + 1, static_cast<LONG>(std::ceil(bottom)) + 1};
    // A closed head's mitres reach up to five pen widths past its corners.
    const int lineSize = std::max(1, GetSavedLineSize());
    const bool triangles = HasTriangle(geometry.startStyle) || HasTriangle(geometry.endStyle);
    const int grow = (triangles ? 5 * lineSize : lineSize) + 1;
    InflateRect(&bounds, grow, grow);
    const RECT all = target->GetBounds();
    if (!IntersectRect(&bounds, &bounds, &all))
        return RECT{0, 0, 0, 0};
    return bounds;
}

} // namespace paint
