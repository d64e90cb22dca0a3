#include "base/core/Platform.h"

#include "transitions/TransitionBorderGradient.h"

#include "base/threads/ScopedLock.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRamp = CTransitionBorderGradient::kRamp;

// One axis's ramp: 0 once the front is more than a ramp ahead.
int LinearWeight(int depth, int front)
{
    if (depth < front - kRamp)
        return 0;
    return std::min(255, (depth - front + kRamp) * 255 / kRamp);
}

} // namespace

int CTransitionBorderGradient::Weight(int dx, int dy, int fx, int fy, bool movesX, bool movesY, bool hide)
{
    if (movesX && dx >= fx)
        return 255;
    if (movesY && dy >= fy)
        return 255;
    if (!movesY)
        return LinearWeight(dx, fx);
    if (!movesX)
        return LinearWeight(dy, fy);
    const bool pastX = dx < fx - kRamp;
    const bool pastY = dy < fy - kRamp;
    if (pastX && pastY)
        return 0;
    if (pastX)
        return LinearWeight(dy, fy);
    if (pastY)
        return LinearWeight(dx, fx);
    if (hide) {
        const double ex = dx - fx + kRamp;
        const double ey = dy - fy + kRamp;
        const int m = static_cast<int>(std::floor(255.0 * std::sqrt(ex * ex + ey * ey) / kRamp));
        return std::min(255, m);
    }
    const double gx = fx - dx;
    const double gy = fy - dy;
    const int l = static_cast<int>(std::floor(255.0 * std::sqrt(gx * gx + gy * gy) / kRamp));
    return l < 256 ? 255 - l : 0;
}

bool CTransitionBorderGradient::PrepareBuffers()
{
    if (!CTransitionBorder::PrepareBuffers())
        return false;
    m_sourceBuffer = AcquireDC(m_areaRect.right, m_areaRect.bottom);
    if (!m_sourceBuffer)
        return false;
    m_sourceBuffer->BitBltFrom(m_areaRect, *m_frameBuffer, {0, 0});
    return true;
}

void CTransitionBorderGradient::BlendCell(const CLayout& layout, int i, int j, int fx, int fy)
{
    RECT box = DepthBox(layout, i, j, 0, std::min(fx, layout.CellW()), 0, std::min(fy, layout.CellH()));
    if (!ClipToArea(box) || !m_frameBuffer || !m_sourceBuffer || !m_targetBuffer)
        return;
    const RECT origin = DepthBox(layout, i, j, 0, 0, 0, 0);
    const bool hide = m_style == 0;
    {
        CScopedLock lock(GetLock());
        ::GdiFlush();
        for (int y = box.top; y < box.bottom; ++y) {
            const int dy = layout.dirY >= 0 ? y - origin.top : origin.top - 1 - y;
            BYTE* out = m_frameBuffer->GetPixelPtr(box.left, y);
            const BYTE* from = m_sourceBuffer->GetPixelPtr(box.left, y);
            const BYTE* to = m_targetBuffer->GetPixelPtr(box.left, y);
            for (int x = box.left; x < box.right; ++x, out += 3, from += 3, to += 3) {
                const int dx = layout.dirX >= 0 ? x - origin.left : origin.left - 1 - x;
                const int m = Weight(dx, dy, fx, fy, layout.movesX, layout.movesY, hide);
                for (int c = 0; c < 3; ++c) {
                    out[c] = m <= 0     ? to[c]
                             : m >= 255 ? from[c]
                                        : static_cast<BYTE>((from[c] * m + to[c] * (255 - m)) >> 8);
                }
            }
        }
    }
    AddUpdateRect(box);
}

void CTransitionBorderGradient::Render(HDC dc)
{
    const CLayout layout = MakeLayout(kFrameDivisor);
    // The edge trails the front by a ramp, so the front runs a ramp past the
    // cell before the last blended pixel turns into the new picture.
    int frames = 0;
    unsigned divisor = 1;
    const CAxis* axes[2] = {layout.movesX ? &layout.grid.x : nullptr,
                            layout.movesY ? &layout.grid.y : nullptr};
    for (const CAxis* axis : axes) {
        if (axis == nullptr)
            continue;
        const int reach = (axis->steps + kRamp) / axis->step;
        frames = std::max(frames, reach + 1);
        divisor = std::max(divisor, static_cast<unsigned>(reach));
    }
    frames = std::max(frames, 1);
    BeginFrames(divisor);
    for (int k = 0; k < frames; ++k) {
        const int fx = k * layout.grid.x.step;
        const int fy = k * layout.grid.y.step;
        for (int j = 0; j < layout.CellsY(); ++j) {
            for (int i = 0; i < layout.CellsX(); ++i)
                BlendCell(layout, i, j, fx, fy);
        }
        EndFrame(dc);
    }
}
