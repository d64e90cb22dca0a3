#include "base/core/Platform.h"

#include "plugins/Paint/shapes/RegularPolygonTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/tools/ToolInfo.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

const wchar_t kStyleKey[] = L"PolygonTool.Style";
const wchar_t kSidesKey[] = L"PolygonTool.Sides";
const wchar_t kInnerRadiusKey[] = L"PolygonTool.InnerRadius";

constexpr int kDefaultSides = 5;
constexpr int kDefaultInnerRadius = 400;
constexpr int kInnerRadiusScale = 1000;
constexpr double kPi = 3.14159265358979323846;

} // namespace

CRegularPolygonTool::CRegularPolygonTool() : CClosedRectangularShapeTool(kToolRegularPolygon)
{
    m_config.SetTool(this);
    m_config.SetSides(kDefaultSides);
    m_config.SetInnerRadius(kDefaultInnerRadius / static_cast<float>(kInnerRadiusScale));
}

void CRegularPolygonTool::LoadSettings()
{
    CClosedRectangularShapeTool::LoadSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    int style = 0;
    settings->GetInt(kStyleKey, style);
    m_config.SetPolygonStyle(style == 1 ? 1 : 0);
    int sides = kDefaultSides;
    settings->GetInt(kSidesKey, sides);
    m_config.SetSides(
        std::clamp(sides, CRegularPolygonToolConfigBox::kMinSides, CRegularPolygonToolConfigBox::kMaxSides));
    int inner = kDefaultInnerRadius;
    settings->GetInt(kInnerRadiusKey, inner);
    inner = std::clamp(inner, 0, kInnerRadiusScale);
    m_config.SetInnerRadius(inner / static_cast<float>(kInnerRadiusScale));
}

void CRegularPolygonTool::SaveSettings()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings != nullptr) {
        settings->SetInt(kStyleKey, m_config.GetPolygonStyle());
        settings->SetInt(kSidesKey, m_config.GetSides());
        settings->SetInt(kInnerRadiusKey,
                         static_cast<int>(std::floor(m_config.GetInnerRadius() * kInnerRadiusScale)));
    }
    CClosedRectangularShapeTool::SaveSettings();
}

std::vector<CGraphicsPoint> CRegularPolygonTool::MakeVertices(POINT centre, POINT tip, int sides, bool star,
                                                              double innerRatio)
{
    const double dx = static_cast<double>(tip.x) - centre.x;
    const double dy = static_cast<double>(tip.y) - centre.y;
    const double radius = std::sqrt(dx * dx + dy * dy);
    const double phi = std::atan2(dy, dx);
    const int count = star ? 2 * sides : sides;
    std::vector<CGraphicsPoint> vertices(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double angle = phi + i * 2.0 * kPi / count;
        const double r = star && (i % 2) == 1 ? radius * innerRatio : radius;
        vertices[static_cast<size_t>(i)].x = static_cast<int>(centre.x + std::cos(angle) * r);
        vertices[static_cast<size_t>(i)].y = static_cast<int>(centre.y + std::sin(angle) * r);
    }
    return vertices;
}

std::vector<CGraphicsPoint> CRegularPolygonTool::CurrentVertices()
{
    return MakeVertices(m_start, m_end, m_config.GetSides(), m_config.GetPolygonStyle() == 1,
                        m_config.GetInnerRadius());
}

RECT CRegularPolygonTool::GetShapeBounds()
{
    CSurface* target = GetTargetSurface();
    if (target == nullptr)
        return RECT{0, 0, 0, 0};
    const std::vector<CGraphicsPoint> vertices = CurrentVertices();
    double left = vertices.front().x, top = vertices.front().y;
    double right = left, bottom = top;
    for (const CGraphicsPoint& v : vertices) {
        left = std::min(left, v.x);
        top = std::min(top, v.y);
        right = std::max(right, v.x);
        bottom = std::max(bottom, v.y);
    }
    RECT bounds{static_cast<LONG>(std::floor(left)), static_cast<LONG>(std::floor(top)),
                static_cast<LONG>(std::ceil(right)) + 1, static_cast<LONG>(std::ceil(bottom)) + 1};
    const int fillMode = GetSavedFillMode();
    if (fillMode == 0 || fillMode == 2) {
        // A sharp point's mitre reaches up to five pen widths past the vertex
        // (the back ends' mitre limit of 10 half-widths); anything cut off
        // here would stay behind on the next redraw.
        const int grow = 5 * std::max(1, GetSavedLineSize()) + 1;
        InflateRect(&bounds, grow, grow);
    }
    const RECT all = target->GetBounds();
    if (!IntersectRect(&bounds, &bounds, &all))
        return RECT{0, 0, 0, 0};
    return bounds;
}

bool CRegularPolygonTool::DrawClosedShape(CGraphics2D* graphics, const CGraphicsPen* pen,
                                          const CGraphicsBrush* brush, POINT start, POINT end)
{
    const std::vector<CGraphicsPoint> vertices = MakeVertices(
        start, end, m_config.GetSides(), m_config.GetPolygonStyle() == 1, m_config.GetInnerRadius());
    const int count = static_cast<int>(vertices.size());
    bool drawn = true;
    if (brush != nullptr)
        drawn = graphics->FillPolygon(*brush, vertices.data(), count) && drawn;
    if (pen != nullptr)
        drawn = graphics->DrawPolygon(*pen, vertices.data(), count) && drawn;
    return drawn;
}

} // namespace paint
