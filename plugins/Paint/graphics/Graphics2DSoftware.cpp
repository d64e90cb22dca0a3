#include "base/core/Platform.h"

#include "plugins/Paint/graphics/Graphics2DSoftware.h"

#include "plugins/Paint/surface/PixelRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace paint {

namespace {

using Polygon = std::vector<CGraphicsPoint>;

constexpr double kPi = 3.14159265358979323846;
// Flattened curves stay within this many pixels of the true curve.
constexpr double kFlatness = 0.05;
// Past this many half widths a corner's miter becomes a bevel.
constexpr double kMiterLimit = 10.0;
// Figures are cut into at most this many pieces, whatever their size.
constexpr int kMaxCurvePieces = 100000;

bool IsFinite(const CGraphicsPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool AllFinite(const CGraphicsPoint* points, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!IsFinite(points[i]))
            return false;
    }
    return true;
}

bool IsFiniteRect(const CGraphicsRect& rect)
{
    return std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.right) &&
           std::isfinite(rect.bottom);
}

bool SamePoint(const CGraphicsPoint& a, const CGraphicsPoint& b)
{
    return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9;
}

// Whole pixels for the ellipse, as the GDI+ back end places it.
int ToWholePixel(double value)
{
    if (!std::isfinite(value))
        return 0;
    constexpr double kLimit = 1 << 27;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

double SignedArea(const Polygon& polygon)
{
    double area = 0.0;
    const size_t count = polygon.size();
    for (size_t i = 0; i < count; ++i) {
        const CGraphicsPoint& a = polygon[i];
        const CGraphicsPoint& b = polygon[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2.0;
}

// Pieces of a stroke are filled by the non-zero rule; all of them must turn
// the same way or an overlap would cancel out into a hole.
void AddOriented(std::vector<Polygon>& polygons, Polygon polygon)
{
    const double area = SignedArea(polygon);
    if (std::fabs(area) < 1e-12)
        return;
    if (area < 0)
        std::reverse(polygon.begin(), polygon.end());
    polygons.push_back(std::move(polygon));
}

// The point of the ellipse (centre, radii) on the ray at angle degrees.
CGraphicsPoint PointOnEllipse(double cx, double cy, double rx, double ry, double degrees)
{
    const double a = degrees * kPi / 180.0;
    const double t = std::atan2(rx * std::sin(a), ry * std::cos(a));
    return CGraphicsPoint{cx + rx * std::cos(t), cy + ry * std::sin(t)};
}

// Pieces for an arc of that many radians on a radius of r pixels.
int CurvePieces(double radians, double r)
{
    double step = 2.0 * std::acos(std::max(-1.0, 1.0 - kFlatness / std::max(r, kFlatness)));
    if (!(step > 0.0))
        step = kPi / 2.0;
    const double pieces = std::ceil(std::fabs(radians) / step) * 2.0;
    return static_cast<int>(std::clamp(pieces, 4.0, static_cast<double>(kMaxCurvePieces)));
}

// One figure widened by half width hw into oriented pieces: a quadrilateral
// per segment and a miter (or bevel) wedge on the outer side of each corner.
void WidenFigure(Polygon points, bool closed, double hw, std::vector<Polygon>& out)
{
    Polygon clean;
    for (const CGraphicsPoint& point : points) {
        if (clean.empty() || !SamePoint(clean.back(), point))
            clean.push_back(point);
    }
    if (closed && clean.size() > 1 && SamePoint(clean.front(), clean.back()))
        clean.pop_back();
    const size_t count = clean.size();
    if (count < 2)
        return;
    const size_t segments = closed ? count : count - 1;
    struct Direction
    {
        double x, y;
    };
    std::vector<Direction> directions(segments);
    for (size_t i = 0; i < segments; ++i) {
        const CGraphicsPoint& a = clean[i];
        const CGraphicsPoint& b = clean[(i + 1) % count];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        directions[i] = Direction{(b.x - a.x) / length, (b.y - a.y) / length};
        const double nx = -directions[i].y * hw;
        const double ny = directions[i].x * hw;
        AddOriented(
            out,
            Polygon{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    }
    const size_t firstJoin = closed ? 0 : 1;
    const size_t lastJoin = closed ? count : count - 1;
    for (size_t i = firstJoin; i < lastJoin; ++i) {
        const Direction& in = directions[(i + segments - 1) % segments];
        const Direction& outgoing = directions[i % segments];
        const double cross = in.x * outgoing.y - in.y * outgoing.x;
        const double dot = in.x * outgoing.x + in.y * outgoing.y;
        if (std::fabs(cross) < 1e-12)
            continue;
        const CGraphicsPoint& p = clean[i];
        // The outer side is away from the turn.
        const double side = cross > 0 ? -1.0 : 1.0;
        const CGraphicsPoint a{p.x - in.y * hw * side, p.y + in.x * hw * side};
        const CGraphicsPoint b{p.x - outgoing.y * hw * side, p.y + outgoing.x * hw * side};
        const double halfCos = std::sqrt(std::max(0.0, (1.0 + dot) / 2.0));
        if (halfCos > 1.0 / kMiterLimit) {
            double mx = (a.x - p.x) + (b.x - p.x);
            double my = (a.y - p.y) + (b.y - p.y);
            const double length = std::hypot(mx, my);
            if (length > 0) {
                const double reach = hw / halfCos;
                mx = mx / length * reach;
                my = my / length * reach;
                AddOriented(out, Polygon{p, a, {p.x + mx, p.y + my}, b});
                continue;
            }
        }
        AddOriented(out, Polygon{p, a, b});
    }
}

// Darkens the memory bitmap by the share of each pixel the polygons cover
// (non-zero or alternate rule), samples x samples points per pixel. The
// polygons are in target coordinates; origin is the bitmap's top-left there.
class CCoverageRaster
{
public:
    CCoverageRaster(CMemDC& dc, POINT origin, int samples)
        : m_dc(dc), m_origin(origin), m_samples(samples), m_width(dc.GetWidth()), m_height(dc.GetHeight())
    {}

    void Fill(const std::vector<Polygon>& polygons, bool nonZero)
    {
        struct Edge
        {
            double x0, y0, y1, slope;
            int direction;
        };
        std::vector<Edge> edges;
        double top = std::numeric_limits<double>::infinity();
        double bottom = -top;
        for (const Polygon& polygon : polygons) {
            const size_t count = polygon.size();
            for (size_t i = 0; i < count && count > 1; ++i) {
                CGraphicsPoint a{polygon[i].x - m_origin.x, polygon[i].y - m_origin.y};
                CGraphicsPoint b{polygon[(i + 1) % count].x - m_origin.x,
                                 polygon[(i + 1) % count].y - m_origin.y};
                if (a.y == b.y)
                    continue;
                const int direction = b.y > a.y ? 1 : -1;
                if (a.y > b.y)
                    std::swap(a, b);
                edges.push_back(Edge{a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y), direction});
                top = std::min(top, a.y);
                bottom = std::max(bottom, b.y);
            }
        }
        if (edges.empty() || m_width <= 0 || m_height <= 0)
            return;
        std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
        const int firstRow =
            static_cast<int>(std::floor(std::clamp(top, 0.0, static_cast<double>(m_height))));
        const int endRow =
            static_cast<int>(std::ceil(std::clamp(bottom, 0.0, static_cast<double>(m_height))));

        m_covered.assign(static_cast<size_t>(m_width) + 1, 0);
        m_runs.assign(static_cast<size_t>(m_width) + 2, 0);
        std::vector<size_t> active;
        std::vector<std::pair<double, int>> crossings;
        size_t next = 0;
        for (int row = firstRow; row < endRow; ++row) {
            bool touched = false;
            for (int j = 0; j < m_samples; ++j) {
                const double y = row + (j + 0.5) / m_samples;
                while (next < edges.size() && edges[next].y0 <= y)
                    active.push_back(next++);
                active.erase(std::remove_if(active.begin(), active.end(),
                                            [&](size_t index) { return edges[index].y1 <= y; }),
                             active.end());
                crossings.clear();
                for (size_t index : active) {
                    const Edge& edge = edges[index];
                    if (y >= edge.y0 && y < edge.y1)
                        crossings.emplace_back(edge.x0 + (y - edge.y0) * edge.slope, edge.direction);
                }
                if (crossings.size() < 2)
                    continue;
                std::sort(crossings.begin(), crossings.end());
                int winding = 0;
                for (size_t k = 0; k + 1 < crossings.size(); ++k) {
                    winding += crossings[k].second;
                    const bool inside = nonZero ? winding != 0 : (winding & 1) != 0;
                    if (inside && AddSpan(crossings[k].first, crossings[k + 1].first))
                        touched = true;
                }
            }
            if (touched)
                WriteRow(row);
        }
    }

private:
    // Counts the sample columns (k + 0.5) / samples inside [left, right).
    bool AddSpan(double left, double right)
    {
        const double limit = static_cast<double>(m_width) + 1.0;
        left = std::clamp(left, -1.0, limit);
        right = std::clamp(right, -1.0, limit);
        const int64_t columns = static_cast<int64_t>(m_width) * m_samples;
        const int64_t k0 =
            std::clamp<int64_t>(static_cast<int64_t>(std::ceil(left * m_samples - 0.5)), 0, columns);
        const int64_t k1 =
            std::clamp<int64_t>(static_cast<int64_t>(std::ceil(right * m_samples - 0.5)), 0, columns);
        if (k0 >= k1)
            return false;
        const int64_t p0 = k0 / m_samples;
        const int64_t p1 = (k1 - 1) / m_samples;
        if (p0 == p1) {
            m_covered[p0] += static_cast<int>(k1 - k0);
            return true;
        }
        m_covered[p0] += static_cast<int>(m_samples * (p0 + 1) - k0);
        m_covered[p1] += static_cast<int>(k1 - m_samples * p1);
        // Whole pixels between, through a running sum.
        m_runs[p0 + 1] += m_samples;
        m_runs[p1] -= m_samples;
        return true;
    }

    void WriteRow(int row)
    {
        const int total = m_samples * m_samples;
        BYTE* pixels = m_dc.GetRowPtr(row);
        int running = 0;
        for (int x = 0; x < m_width; ++x) {
            running += m_runs[x];
            const int count = std::min(total, m_covered[x] + running);
            if (count > 0) {
                const int darkness = (count * 255 + total / 2) / total;
                for (int c = 0; c < 3; ++c)
                    pixels[x * 3 + c] = static_cast<BYTE>(Mul255(pixels[x * 3 + c], 255 - darkness));
            }
        }
        std::fill(m_covered.begin(), m_covered.end(), 0);
        std::fill(m_runs.begin(), m_runs.end(), 0);
    }

    CMemDC& m_dc;
    POINT m_origin;
    int m_samples;
    int m_width;
    int m_height;
    std::vector<int> m_covered;
    std::vector<int> m_runs;
};

} // namespace

CGraphics2DSoftware::CGraphics2DSoftware()
{
    SetSmoothingMode(kSmoothingAntiAlias);
}

int CGraphics2DSoftware::SamplesPerSide() const
{
    return GetSmoothingMode() == kSmoothingNone ? 1 : kSamples;
}

template <typename AddShape> bool CGraphics2DSoftware::StrokeShape(const CGraphicsPen& pen, AddShape add)
{
    return IsReady() && BeginPath() && add() && EndPath() && PrimStrokePath(pen);
}

template <typename AddShape> bool CGraphics2DSoftware::FillShape(AddShape add)
{
    return IsReady() && BeginPath() && add() && EndPath() && PrimFillPath(CGraphicsBrush{});
}

bool CGraphics2DSoftware::PrimDrawLine(const CGraphicsPen& pen, double x1, double y1, double x2, double y2)
{
    return StrokeShape(pen, [&] { return AddLine(x1, y1, x2, y2); });
}

bool CGraphics2DSoftware::PrimDrawLines(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    return StrokeShape(pen, [&] { return AddLines(points, count); });
}

bool CGraphics2DSoftware::PrimDrawRectangle(const CGraphicsPen& pen, double x1, double y1, double x2,
                                            double y2)
{
    return StrokeShape(pen, [&] { return AddRectangle(x1, y1, x2, y2); });
}

bool CGraphics2DSoftware::PrimDrawRoundRect(const CGraphicsPen& pen, double x1, double y1, double x2,
                                            double y2, double radius)
{
    return StrokeShape(pen, [&] { return AddRoundRect(x1, y1, x2, y2, radius); });
}

bool CGraphics2DSoftware::PrimDrawEllipse(const CGraphicsPen& pen, double x1, double y1, double x2, double y2)
{
    return StrokeShape(pen, [&] { return AddEllipse(x1, y1, x2, y2); });
}

bool CGraphics2DSoftware::PrimDrawPolygon(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    return StrokeShape(pen, [&] { return AddPolygon(points, count); });
}

bool CGraphics2DSoftware::PrimDrawCurve(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    return StrokeShape(pen, [&] { return AddCurve(points, count); });
}

bool CGraphics2DSoftware::PrimDrawBeziers(const CGraphicsPen& pen, const CGraphicsPoint* points, int count)
{
    return StrokeShape(pen, [&] { return AddBeziers(points, count); });
}

bool CGraphics2DSoftware::PrimDrawArc(const CGraphicsPen& pen, const CGraphicsRect& rect, float start,
                                      float sweep)
{
    return StrokeShape(pen, [&] { return AddArc(rect, start, sweep); });
}

bool CGraphics2DSoftware::PrimDrawPie(const CGraphicsPen& pen, const CGraphicsRect& rect, float start,
                                      float sweep)
{
    return StrokeShape(pen, [&] { return AddPie(rect, start, sweep); });
}

bool CGraphics2DSoftware::PrimStrokePath(const CGraphicsPen& pen)
{
    if (!IsReady() || GetPathState() != kPathClosed)
        return false;
    // A pen narrower than a pixel still draws a one-pixel outline.
    const double halfWidth = std::max(pen.width, 1) / 2.0;
    std::vector<Polygon> pieces;
    for (const Figure& figure : m_figures)
        WidenFigure(figure.points, figure.closed, halfWidth, pieces);
    const RECT& rect = GetTargetRect();
    CCoverageRaster(GetDrawingDC(), POINT{rect.left, rect.top}, SamplesPerSide()).Fill(pieces, true);
    return true;
}

bool CGraphics2DSoftware::PrimFillRectangle(const CGraphicsBrush&, double x1, double y1, double x2, double y2)
{
    return FillShape([&] { return AddRectangle(x1, y1, x2, y2); });
}

bool CGraphics2DSoftware::PrimFillRoundRect(const CGraphicsBrush&, double x1, double y1, double x2, double y2,
                                            double radius)
{
    return FillShape([&] { return AddRoundRect(x1, y1, x2, y2, radius); });
}

bool CGraphics2DSoftware::PrimFillEllipse(const CGraphicsBrush&, double x1, double y1, double x2, double y2)
{
    return FillShape([&] { return AddEllipse(x1, y1, x2, y2); });
}

bool CGraphics2DSoftware::PrimFillPolygon(const CGraphicsBrush&, const CGraphicsPoint* points, int count)
{
    return FillShape([&] { return AddPolygon(points, count); });
}

bool CGraphics2DSoftware::PrimFillPie(const CGraphicsBrush&, const CGraphicsRect& rect, float start,
                                      float sweep)
{
    return FillShape([&] { return AddPie(rect, start, sweep); });
}

bool CGraphics2DSoftware::PrimFillPath(const CGraphicsBrush&)
{
    if (!IsReady() || GetPathState() != kPathClosed)
        return false;
    std::vector<Polygon> polygons;
    for (const Figure& figure : m_figures) {
        if (figure.points.size() > 2)
            polygons.push_back(figure.points);
    }
    const RECT& rect = GetTargetRect();
    CCoverageRaster(GetDrawingDC(), POINT{rect.left, rect.top}, SamplesPerSide()).Fill(polygons, false);
    return true;
}

bool CGraphics2DSoftware::BeginPath()
{
    m_figures.clear();
    SetPathState(kPathBuilding);
    return true;
}

bool CGraphics2DSoftware::EndPath()
{
    if (GetPathState() != kPathBuilding)
        return false;
    SetPathState(kPathClosed);
    return true;
}

bool CGraphics2DSoftware::GetPathBounds(RECT& bounds, const CGraphicsPen* pen)
{
    if (GetPathState() != kPathClosed)
        return false;
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (const Figure& figure : m_figures) {
        for (const CGraphicsPoint& point : figure.points) {
            left = std::min(left, point.x);
            top = std::min(top, point.y);
            right = std::max(right, point.x);
            bottom = std::max(bottom, point.y);
        }
    }
    if (left > right) {
        bounds = RECT{};
        return true;
    }
    if (pen != nullptr) {
        const double half = std::max(pen->width, 1) / 2.0;
        left -= half;
        top -= half;
        right += half;
        bottom += half;
    }
    bounds = RECT{ToWholePixel(std::floor(left)), ToWholePixel(std::floor(top)),
                  ToWholePixel(std::ceil(right)), ToWholePixel(std::ceil(bottom))};
    return true;
}

void CGraphics2DSoftware::StartFigure()
{
    if (m_figures.empty() || !m_figures.back().points.empty())
        m_figures.emplace_back();
}

void CGraphics2DSoftware::CloseFigure()
{
    if (!m_figures.empty() && !m_figures.back().points.empty())
        m_figures.back().closed = true;
}

void CGraphics2DSoftware::Append(const CGraphicsPoint& point)
{
    if (m_figures.empty() || m_figures.back().closed)
        m_figures.emplace_back();
    m_figures.back().points.push_back(point);
}

bool CGraphics2DSoftware::AddLine(double x1, double y1, double x2, double y2)
{
    const CGraphicsPoint points[2] = {{x1, y1}, {x2, y2}};
    if (GetPathState() != kPathBuilding || !AllFinite(points, 2))
        return false;
    Append(points[0]);
    Append(points[1]);
    return true;
}

bool CGraphics2DSoftware::AddLines(const CGraphicsPoint* points, int count)
{
    if (GetPathState() != kPathBuilding || points == nullptr || count < 2 || !AllFinite(points, count))
        return false;
    for (int i = 0; i < count; ++i)
        Append(points[i]);
    return true;
}

bool CGraphics2DSoftware::AddRectangle(double x1, double y1, double x2, double y2)
{
    const CGraphicsPoint corners[2] = {{x1, y1}, {x2, y2}};
    if (GetPathState() != kPathBuilding || !AllFinite(corners, 2))
        return false;
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (left == right || top == bottom)
        return true;
    StartFigure();
    Append({left, top});
    Append({right, top});
    Append({right, bottom});
    Append({left, bottom});
    CloseFigure();
    return true;
}

bool CGraphics2DSoftware::AddRoundRect(double x1, double y1, double x2, double y2, double radius)
{
    const CGraphicsPoint corners[2] = {{x1, y1}, {x2, y2}};
    if (GetPathState() != kPathBuilding || !AllFinite(corners, 2) || std::isnan(radius))
        return false;
    const double x = std::min(x1, x2), y = std::min(y1, y2);
    const double w = std::fabs(x1 - x2), h = std::fabs(y1 - y2);
    if (!(radius > 0.0))
        return AddRectangle(x1, y1, x2, y2);
    if (radius >= std::min(w, h) / 2.0) {
        // A capsule: the two ends are half circles joined by straight sides.
        bool added = false;
        if (h < w)
            added = AppendArc({x, y, x + h, y + h}, 90.0f, 180.0f) &&
                    AppendArc({x + w - h, y, x + w, y + h}, 270.0f, 180.0f);
        else if (h > w)
            added = AppendArc({x, y, x + w, y + w}, 180.0f, 180.0f) &&
                    AppendArc({x, y + h - w, x + w, y + h}, 0.0f, 180.0f);
        else
            return AddEllipse(x, y, x + w, y + h);
        CloseFigure();
        return added;
    }
    const double d = 2.0 * radius;
    const bool added = AppendArc({x, y, x + d, y + d}, 180.0f, 90.0f) &&
                       AppendArc({x + w - d, y, x + w, y + d}, 270.0f, 90.0f) &&
                       AppendArc({x + w - d, y + h - d, x + w, y + h}, 0.0f, 90.0f) &&
                       AppendArc({x, y + h - d, x + d, y + h}, 90.0f, 90.0f);
    CloseFigure();
    return added;
}

bool CGraphics2DSoftware::AddEllipse(double x1, double y1, double x2, double y2)
{
    const CGraphicsPoint corners[2] = {{x1, y1}, {x2, y2}};
    if (GetPathState() != kPathBuilding || !AllFinite(corners, 2))
        return false;
    const int left = ToWholePixel(x1), top = ToWholePixel(y1);
    const int right = ToWholePixel(x2), bottom = ToWholePixel(y2);
    if (left == right || top == bottom)
        return true;
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = std::fabs(right - left) / 2.0, ry = std::fabs(bottom - top) / 2.0;
    const int pieces = CurvePieces(2.0 * kPi, std::max(rx, ry));
    StartFigure();
    for (int i = 0; i < pieces; ++i) {
        const double t = 2.0 * kPi * i / pieces;
        Append({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    CloseFigure();
    return true;
}

bool CGraphics2DSoftware::AddPolygon(const CGraphicsPoint* points, int count)
{
    if (GetPathState() != kPathBuilding || points == nullptr || count < 3 || !AllFinite(points, count))
        return false;
    StartFigure();
    for (int i = 0; i < count; ++i)
        Append(points[i]);
    CloseFigure();
    return true;
}

void CGraphics2DSoftware::AppendBezier(const CGraphicsPoint& p0, const CGraphicsPoint& p1,
                                       const CGraphicsPoint& p2, const CGraphicsPoint& p3, int depth)
{
    // Flat enough when both control points lie within the flatness of the
    // chord (measured crudely by their distance from the chord's ends).
    const double dx = p3.x - p0.x, dy = p3.y - p0.y;
    const double chord = std::hypot(dx, dy);
    double d1, d2;
    if (chord > 1e-9) {
        d1 = std::fabs((p1.x - p0.x) * dy - (p1.y - p0.y) * dx) / chord;
        d2 = std::fabs((p2.x - p0.x) * dy - (p2.y - p0.y) * dx) / chord;
    } else {
        d1 = std::hypot(p1.x - p0.x, p1.y - p0.y);
        d2 = std::hypot(p2.x - p0.x, p2.y - p0.y);
    }
    if (depth >= 16 || std::max(d1, d2) <= kFlatness) {
        Append(p3);
        return;
    }
    const auto mid = [](const CGraphicsPoint& a, const CGraphicsPoint& b) {
        return CGraphicsPoint{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    };
    const CGraphicsPoint p01 = mid(p0, p1), p12 = mid(p1, p2), p23 = mid(p2, p3);
    const CGraphicsPoint p012 = mid(p01, p12), p123 = mid(p12, p23);
    const CGraphicsPoint centre = mid(p012, p123);
    AppendBezier(p0, p01, p012, centre, depth + 1);
    AppendBezier(centre, p123, p23, p3, depth + 1);
}

bool CGraphics2DSoftware::AddCurve(const CGraphicsPoint* points, int count)
{
    if (GetPathState() != kPathBuilding || points == nullptr || count < 2 || !AllFinite(points, count))
        return false;
    // A cardinal spline of tension 0.5: each piece is a Bezier whose inner
    // points follow the chord of the two neighbours.
    constexpr double kTension = 0.5;
    Append(points[0]);
    for (int i = 0; i + 1 < count; ++i) {
        const CGraphicsPoint& before = points[std::max(i - 1, 0)];
        const CGraphicsPoint& from = points[i];
        const CGraphicsPoint& to = points[i + 1];
        const CGraphicsPoint& after = points[std::min(i + 2, count - 1)];
        const CGraphicsPoint c1{from.x + kTension * (to.x - before.x) / 3.0,
                                from.y + kTension * (to.y - before.y) / 3.0};
        const CGraphicsPoint c2{to.x - kTension * (after.x - from.x) / 3.0,
                                to.y - kTension * (after.y - from.y) / 3.0};
        AppendBezier(from, c1, c2, to, 0);
    }
    return true;
}

bool CGraphics2DSoftware::AddBeziers(const CGraphicsPoint* points, int count)
{
    if (GetPathState() != kPathBuilding || points == nullptr || count < 4 || (count - 1) % 3 != 0 ||
        !AllFinite(points, count))
        return false;
    Append(points[0]);
    for (int i = 0; i + 3 < count; i += 3)
        AppendBezier(points[i], points[i + 1], points[i + 2], points[i + 3], 0);
    return true;
}

bool CGraphics2DSoftware::AppendArc(const CGraphicsRect& rect, float start, float sweep)
{
    if (!IsFiniteRect(rect) || !std::isfinite(start) || !std::isfinite(sweep))
        return false;
    const double rx = std::fabs(rect.right - rect.left) / 2.0;
    const double ry = std::fabs(rect.bottom - rect.top) / 2.0;
    if (rx <= 0.0 || ry <= 0.0)
        return false;
    const double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
    const double turn = std::clamp(static_cast<double>(sweep), -360.0, 360.0);
    const int pieces = CurvePieces(turn * kPi / 180.0, std::max(rx, ry));
    for (int i = 0; i <= pieces; ++i)
        Append(PointOnEllipse(cx, cy, rx, ry, start + turn * i / pieces));
    return true;
}

bool CGraphics2DSoftware::AddArc(const CGraphicsRect& rect, float start, float sweep)
{
    return GetPathState() == kPathBuilding && AppendArc(rect, start, sweep);
}

bool CGraphics2DSoftware::AddPie(const CGraphicsRect& rect, float start, float sweep)
{
    if (GetPathState() != kPathBuilding || !IsFiniteRect(rect))
        return false;
    StartFigure();
    Append({(rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0});
    const bool added = AppendArc(rect, start, sweep);
    CloseFigure();
    return added;
}

} // namespace paint
