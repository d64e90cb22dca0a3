#include "base/core/Platform.h"

#include "transitions/TransitionSplitGradient.h"

#include "base/threads/ScopedLock.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRamp = CTransitionSplitGradient::kRamp;

int OneAxis(int v)
{
    if (v >= kRamp)
        return 255;
    if (v < 0)
        return 0;
    return v * 255 / kRamp;
}

// The squared distance term of one axis, in single precision as the weights
// are defined.
float Term(int v)
{
    const float f = static_cast<float>(v);
    return f * f * 65025.0f / 10000.0f;
}

// The distance index of position p in a band: 1 next to the centre line
// (Inside) or at the band's edge (Outside), growing away from it.
int DistanceIndex(int p, int start, int centre, int end, bool inside)
{
    if (inside)
        return p < centre ? centre - p : p - centre + 1;
    return p < centre ? p - start + 1 : end - p;
}

} // namespace

int CTransitionSplitGradient::Weight(int vx, int vy, bool movesX, bool movesY, bool hide)
{
    if (!movesY)
        return OneAxis(vx);
    if (!movesX)
        return OneAxis(vy);
    if (hide) {
        if (vx >= kRamp || vy >= kRamp)
            return 255;
        if (vx < 0 && vy < 0)
            return 0;
        if (vx < 0)
            return OneAxis(vy);
        if (vy < 0)
            return OneAxis(vx);
        return std::min(255, static_cast<int>(std::floor(std::sqrt(Term(vx) + Term(vy)))));
    }
    if (vx < 0 || vy < 0)
        return 0;
    if (vx >= kRamp && vy >= kRamp)
        return 255;
    if (vx >= kRamp)
        return OneAxis(vy);
    if (vy >= kRamp)
        return OneAxis(vx);
    const int s = static_cast<int>(std::floor(std::sqrt(Term(kRamp - vx) + Term(kRamp - vy))));
    return s < 256 ? 255 - s : 0;
}

bool CTransitionSplitGradient::PrepareBuffers()
{
    if (!CTransitionSplit::PrepareBuffers())
        return false;
    m_sourceBuffer = AcquireDC(m_areaRect.right, m_areaRect.bottom);
    if (!m_sourceBuffer)
        return false;
    m_sourceBuffer->BitBltFrom(m_areaRect, *m_frameBuffer, {0, 0});
    return true;
}

void CTransitionSplitGradient::Render(HDC dc)
{
    CGrid grid;
    if (!MakeGrid(kFrameDivisor, grid) || !m_frameBuffer || !m_sourceBuffer || !m_targetBuffer)
        return;
    const bool movesX = MovesX();
    const bool movesY = MovesY();
    const bool inside = m_motion == 0;
    const bool hide = m_style == 0;
    int frames = 1;
    unsigned divisor = 1;
    for (const CAxis* axis : {movesX ? &grid.x : nullptr, movesY ? &grid.y : nullptr}) {
        if (axis == nullptr)
            continue;
        // The front runs a ramp past the travel before the edge has passed.
        frames = std::max(frames, (axis->steps + kRamp + axis->step - 1) / axis->step);
        divisor = std::max(divisor, static_cast<unsigned>((axis->steps + kRamp) / axis->step));
    }
    const int width = m_areaRect.right;
    const int height = m_areaRect.bottom;
    BeginFrames(divisor);
    for (int k = 0; k < frames; ++k) {
        const int fx = k * grid.x.step;
        const int fy = k * grid.y.step;
        {
            CScopedLock lock(GetLock());
            ::GdiFlush();
            for (int y = 0; y < height; ++y) {
                int vy = 0;
                if (movesY) {
                    const int start = y / grid.y.cellSize * grid.y.cellSize;
                    const int u =
                        DistanceIndex(y, start, start + grid.y.steps, start + grid.y.cellSize, inside);
                    vy = u - 1 + kRamp - fy;
                }
                BYTE* out = m_frameBuffer->GetPixelPtr(0, y);
                const BYTE* from = m_sourceBuffer->GetPixelPtr(0, y);
                const BYTE* to = m_targetBuffer->GetPixelPtr(0, y);
                for (int x = 0; x < width; ++x, out += 3, from += 3, to += 3) {
                    int vx = 0;
                    if (movesX) {
                        const int start = x / grid.x.cellSize * grid.x.cellSize;
                        const int u =
                            DistanceIndex(x, start, start + grid.x.steps, start + grid.x.cellSize, inside);
                        vx = u - 1 + kRamp - fx;
                    }
                    const int m = Weight(vx, vy, movesX, movesY, hide);
                    for (int c = 0; c < 3; ++c) {
                        out[c] = m <= 0     ? to[c]
                                 : m >= 255 ? from[c]
                                            : static_cast<BYTE>((to[c] * (255 - m) + from[c] * m) >> 8);
                    }
                }
            }
        }
        if (k > 0)
            AddUpdateRect(m_areaRect);
        EndFrame(dc);
    }
}
