#include "base/core/Platform.h"

#include "plugins/Paint/renderers/MarkerRenderer.h"

#include "plugins/Paint/surface/PixelRules.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

// 2 pi as a float holds it; the pulse curve is computed with that value.
constexpr double kTwoPi = 6.2831854820251465;
constexpr uint32_t kMarkerWhite = 0xFFFFFFFF;
constexpr uint32_t kMarkerBlack = 0xFF000000;

} // namespace

bool CMarkerRenderer::EnsureMarkerImage()
{
    if (m_marker.Is32Bit())
        return true;
    if (!m_marker.Create(kMarkerSize, kMarkerSize))
        return false;
    m_marker.FillAll(kMarkerWhite);
    m_marker.Fill(RECT{1, 1, kMarkerSize - 1, kMarkerSize - 1}, kMarkerBlack);
    m_marker.Fill(RECT{2, 2, kMarkerSize - 2, kMarkerSize - 2}, kMarkerWhite);
    return true;
}

void CMarkerRenderer::OnTimer()
{
    AdvancePhase(kPulseCycle / 10);
    InvalidateMarkers();
}

void CMarkerRenderer::DrawMarker(CSurface& target, const RECT& covered, POINT centre, int opacity)
{
    if (!target.Is32Bit() || !EnsureMarkerImage())
        return;
    const int half = kMarkerSize / 2;
    const RECT square{centre.x - half, centre.y - half, centre.x + half, centre.y + half};
    // The buffer may be smaller than the covered rectangle it is said to
    // hold; nothing is written past it.
    const RECT buffer{covered.left, covered.top, covered.left + target.GetWidth(),
                      covered.top + target.GetHeight()};
    RECT part;
    if (!IntersectRect(&part, &square, &covered) || !IntersectRect(&part, &part, &buffer))
        return;
    opacity = std::clamp(opacity, 0, 255);
    for (int y = part.top; y < part.bottom; ++y) {
        const uint8_t* source =
            m_marker.GetRow(m_marker.RowOfLine(y - square.top)) + 4 * (part.left - square.left);
        uint8_t* out = target.GetRow(target.RowOfLine(y - covered.top)) + 4 * (part.left - covered.left);
        for (int x = part.left; x < part.right; ++x, source += 4, out += 4)
            OverPixel(source, Mul255(source[3], opacity), out, out);
    }
}

void CMarkerRenderer::InvalidateMarker(POINT point)
{
    const double zoom = GetZoom();
    const int reach = (zoom > 0 ? static_cast<int>(kMarkerSize / 2 / zoom) : 0) + 1;
    Invalidate(RECT{point.x - reach, point.y - reach, point.x + reach, point.y + reach});
}

int CMarkerRenderer::PulseOpacity(int i, int n) const
{
    n = std::max(n, 1);
    const double turn = static_cast<double>(i * (kPulseCycle / n) + m_phase % kPulseCycle) / kPulseCycle;
    const double v = std::sin(kTwoPi * turn);
    return static_cast<int>(((std::min(0.5, v) + 1.0) * 0.5 + 0.25) * 255.0);
}

} // namespace paint
