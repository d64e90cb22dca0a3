#include "base/core/Platform.h"

#include "plugins/Paint/freehand/FreeHand.h"

#include "plugins/Paint/freehand/FreeHandHandler.h"
#include "plugins/Paint/surface/PixelRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace paint {

namespace {

constexpr float kNoDab = -10000.0f;
// 1001 samples of each segment: fine enough that a dab spacing of one pixel
// never skips a step on a segment up to several hundred pixels long.
constexpr int kSegmentSamples = 1000;

bool IsEmptyRect(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

bool Intersect(const RECT& a, const RECT& b, RECT& result)
{
    result.left = std::max(a.left, b.left);
    result.top = std::max(a.top, b.top);
    result.right = std::min(a.right, b.right);
    result.bottom = std::min(a.bottom, b.bottom);
    return !IsEmptyRect(result);
}

RECT Offset(const RECT& rect, LONG dx, LONG dy)
{
    return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

int PositiveModulo(int value, int size)
{
    const int rest = value % size;
    return rest < 0 ? rest + size : rest;
}

// The pixel bytes of picture line y at column x (rows are stored bottom-up).
uint8_t* PixelOf(CSurface& surface, int x, int y)
{
    return surface.GetBits() + static_cast<size_t>(surface.RowOfLine(y)) * surface.GetStride() +
           static_cast<size_t>(x) * 4;
}

const uint8_t* PixelOf(const CSurface& surface, int x, int y)
{
    return surface.GetBits() + static_cast<size_t>(surface.RowOfLine(y)) * surface.GetStride() +
           static_cast<size_t>(x) * 4;
}

// The tip's pixels of rect into scratch with their alpha scaled by
// opacity (0..255); tip and scratch are of one size.
void ScaleCoverage(CSurface& scratch, const CSurface& tip, const RECT& rect, int opacity)
{
    for (int y = rect.top; y < rect.bottom; ++y) {
        const uint8_t* from = PixelOf(tip, rect.left, y);
        uint8_t* to = PixelOf(scratch, rect.left, y);
        for (int x = rect.left; x < rect.right; ++x, from += 4, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = static_cast<uint8_t>(Mul255(from[3], opacity));
        }
    }
}

} // namespace

bool CFreeHand::Attach(CFreeHandHandler* handler, CSurface* target, const RECT& clip, const CSurface* source,
                       const CSurface* mask, const RECT* maskRect)
{
    if (handler == nullptr || target == nullptr || !target->Is32Bit() || IsEmptyRect(clip))
        return false;
    // Dabs are also kept inside the target, so a clip rectangle reaching past
    // it never lets a dab write outside the pixels.
    RECT clipped;
    if (!Intersect(clip, RECT{0, 0, target->GetWidth(), target->GetHeight()}, clipped))
        return false;
    m_handler = handler;
    m_target = target;
    m_source = source;
    m_mask = mask != nullptr && mask->Is32Bit() ? mask : nullptr;
    const RECT& maskArea = maskRect != nullptr ? *maskRect : clip;
    // The mask is read at the same offset from the clip's corner as given,
    // whatever the clipping above took off.
    m_maskRect = Offset(clipped, maskArea.left - clip.left, maskArea.top - clip.top);
    m_clip = clipped;
    return true;
}

bool CFreeHand::PrepareTip()
{
    CSurface* tip = m_handler != nullptr ? m_handler->GetBrushTip(m_params.brush) : nullptr;
    if (tip == nullptr || !tip->Is32Bit() || !m_tip.CopyFromAs32(*tip))
        return false;
    if (m_params.scale != 1.0f && (!std::isfinite(m_params.scale) || m_params.scale <= 0.0f ||
                                   !m_tip.Scale(static_cast<double>(m_params.scale))))
        return false;
    if (m_params.rotation != 0.0f && !m_tip.RotateByAngle(static_cast<double>(m_params.rotation)))
        return false;
    const int width = m_tip.GetWidth();
    const int height = m_tip.GetHeight();
    return m_tip.Is32Bit() && m_colorSurface.Create(width, height) && m_dabSurface.Create(width, height);
}

void CFreeHand::Begin(POINT point)
{
    End(nullptr);
    if (m_handler == nullptr || m_target == nullptr)
        return;
    if (!PrepareTip()) {
        End(nullptr);
        return;
    }
    m_fadeCounter = m_params.fadeLength;
    const float pressure = std::clamp(m_params.pressure, 0.0f, 1.0f);
    m_pressureFactor = pressure * pressure;
    m_spacing = std::max(1, m_params.spacing);
    m_opacityBase = m_params.flow;
    m_lastDab = SPointF{kNoDab, kNoDab};
    m_deferred = m_params.deferredStart != 0;
    m_started = false;
    m_dabCount = 0;
    m_colorValid = false;

    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    const int left = static_cast<int>(std::floor(x - static_cast<float>(m_tip.GetWidth() / 2)));
    const int top = static_cast<int>(std::floor(y - static_cast<float>(m_tip.GetHeight() / 2)));
    if (!FillColorSurface(left, top)) {
        End(nullptr);
        return;
    }
    for (SPointF& control : m_points)
        control = SPointF{x, y};
    m_active = true;
    if (!m_deferred)
        DrawSegment();
}

void CFreeHand::AddPoint(POINT point)
{
    if (!m_active)
        return;
    m_points[0] = m_points[1];
    m_points[1] = m_points[2];
    m_points[2] = m_points[3];
    m_points[3] = SPointF{static_cast<float>(point.x), static_cast<float>(point.y)};
    if (m_deferred) {
        RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        if (LayDab(m_points[2].x, m_points[2].y, box))
            ReportBox(box);
        m_lastDab = m_points[2];
        m_deferred = false;
    }
    DrawSegment();
    m_started = true;
}

void CFreeHand::End(const POINT* point)
{
    if (m_active && point != nullptr && m_started)
        AddPoint(*point);
    m_active = false;
    m_tip.Destroy();
    m_colorSurface.Destroy();
    m_dabSurface.Destroy();
    m_colorValid = false;
}

bool CFreeHand::FillColorSurface(int left, int top)
{
    if (m_params.mode != SStrokeParams::kModeClone) {
        if (m_colorValid && m_lastColor == m_params.color)
            return true;
        if (!m_colorSurface.FillAll(m_params.color))
            return false;
        m_lastColor = m_params.color;
        m_colorValid = true;
        return true;
    }

    const int blockLeft = left + m_params.sourcePoint.x - m_params.destinationPoint.x;
    const int blockTop = top + m_params.sourcePoint.y - m_params.destinationPoint.y;
    if (m_colorValid && m_lastCloneOrigin.x == blockLeft && m_lastCloneOrigin.y == blockTop)
        return true;
    if (m_source == nullptr || !m_source->Is32Bit())
        return false;
    // The source tiles: a block running past an edge goes on with the pixels
    // of the opposite edge.
    const int sourceWidth = m_source->GetWidth();
    const int sourceHeight = m_source->GetHeight();
    const int width = m_colorSurface.GetWidth();
    const int height = m_colorSurface.GetHeight();
    const int firstColumn = PositiveModulo(blockLeft, sourceWidth);
    for (int y = 0; y < height; ++y) {
        const int sourceY = PositiveModulo(blockTop + y, sourceHeight);
        const uint8_t* sourceRow = PixelOf(*m_source, 0, sourceY);
        uint8_t* to = PixelOf(m_colorSurface, 0, y);
        int x = 0;
        int sourceX = firstColumn;
        while (x < width) {
            const int run = std::min(width - x, sourceWidth - sourceX);
            std::memcpy(to + static_cast<size_t>(x) * 4, sourceRow + static_cast<size_t>(sourceX) * 4,
                        static_cast<size_t>(run) * 4);
            x += run;
            sourceX = 0;
        }
    }
    m_lastCloneOrigin = POINT{blockLeft, blockTop};
    m_colorValid = true;
    return true;
}

void CFreeHand::DrawSegment()
{
    const SPointF p0 = m_points[0];
    const SPointF p1 = m_points[1];
    const SPointF p2 = m_points[2];
    const SPointF p3 = m_points[3];
    const float spacing = static_cast<float>(m_spacing);
    const float minimum = spacing * spacing;
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    bool laid = false;
    for (int i = 0; i <= kSegmentSamples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kSegmentSamples);
        const float t2 = t * t;
        const float t3 = t2 * t;
        const float u = 1.0f - t;
        const float w0 = u * u * u / 6.0f;
        const float w2 = (-3.0f * t3 + 3.0f * t2 + 3.0f * t + 1.0f) / 6.0f;
        const float w3 = t3 / 6.0f;
        // The B-spline weights add up to 1, so the point is written as P1
        // plus weighted offsets: equal control points then give exactly P1
        // (the plain weighted sum can land a hair below an integer, and the
        // dab's floored corner one pixel off).
        const float x = p1.x + w0 * (p0.x - p1.x) + w2 * (p2.x - p1.x) + w3 * (p3.x - p1.x);
        const float y = p1.y + w0 * (p0.y - p1.y) + w2 * (p2.y - p1.y) + w3 * (p3.y - p1.y);
        const float dx = x - m_lastDab.x;
        const float dy = y - m_lastDab.y;
        if (dx * dx + dy * dy > minimum) {
            laid = LayDab(x, y, box) || laid;
            m_lastDab = SPointF{x, y};
        }
    }
    if (laid)
        ReportBox(box);
}

bool CFreeHand::LayDab(float x, float y, RECT& box)
{
    float opacity = m_opacityBase;
    if (m_params.fadeLength != 0) {
        opacity = m_opacityBase * static_cast<float>(m_fadeCounter) / static_cast<float>(m_params.fadeLength);
        if (m_fadeCounter > 0)
            --m_fadeCounter;
    }
    opacity *= m_pressureFactor;
    if (!(opacity > 0.0f))
        return false;
    opacity = std::min(opacity, 1.0f);

    const int width = m_tip.GetWidth();
    const int height = m_tip.GetHeight();
    const int left = static_cast<int>(std::floor(x - static_cast<float>(width / 2)));
    const int top = static_cast<int>(std::floor(y - static_cast<float>(height / 2)));
    if (m_params.mode == SStrokeParams::kModeClone && !FillColorSurface(left, top))
        return false;

    RECT destination;
    if (!Intersect(RECT{left, top, left + width, top + height}, m_clip, destination))
        return false;
    const RECT part = Offset(destination, -left, -top);

    const CSurface* coverage = &m_tip;
    const int alpha = static_cast<int>(opacity * 255.0f);
    if (m_mask != nullptr) {
        ScaleCoverage(m_dabSurface, m_tip, part, alpha);
        const RECT maskPart = Offset(destination, m_maskRect.left - m_clip.left, m_maskRect.top - m_clip.top);
        m_dabSurface.CompositeRect(part, *m_mask, maskPart, kCompositeDestinationIn);
        coverage = &m_dabSurface;
    } else if (opacity != 1.0f) {
        ScaleCoverage(m_dabSurface, m_tip, part, alpha);
        coverage = &m_dabSurface;
    }
    m_target->CompositeRectMasked(destination, *coverage, part, m_colorSurface, part,
                                  m_params.blendOperation);

    box.left = std::min<LONG>(box.left, left);
    box.top = std::min<LONG>(box.top, top);
    box.right = std::max<LONG>(box.right, left + width + 1);
    box.bottom = std::max<LONG>(box.bottom, top + height + 1);
    ++m_dabCount;
    return true;
}

void CFreeHand::ReportBox(const RECT& box)
{
    // One pixel of margin round the dabs, kept inside the clip: nothing
    // outside it changed.
    RECT changed;
    if (Intersect(RECT{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}, m_clip, changed))
        m_handler->OnStrokeRect(changed);
}

} // namespace paint
