#include "base/core/Platform.h"

#include "controls/skins/SkinImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// GDI regions are made in batches, so one region never holds an unbounded
// rectangle list.
constexpr size_t kBatch = 2000;

bool InRange(BYTE channel, BYTE key, BYTE tolerance)
{
    return channel >= key && channel <= std::min(255, int(key) + int(tolerance));
}

// Turns the collected runs into a region and merges it into result.
void FlushRuns(std::vector<RECT>& runs, bool mirror, int width, CGdiObject<HRGN>& result)
{
    if (mirror) {
        for (RECT& r : runs) {
            const LONG left = width - r.right;
            r.right = width - r.left;
            r.left = left;
        }
    }
    std::vector<BYTE> buffer(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(runs.size());
    data->rdh.rcBound = RECT{0x7FFFFFFF, 0x7FFFFFFF, 0, 0};
    for (const RECT& r : runs) {
        data->rdh.rcBound.left = std::min(data->rdh.rcBound.left, r.left);
        data->rdh.rcBound.top = std::min(data->rdh.rcBound.top, r.top);
        data->rdh.rcBound.right = std::max(data->rdh.rcBound.right, r.right);
        data->rdh.rcBound.bottom = std::max(data->rdh.rcBound.bottom, r.bottom);
    }
    if (!runs.empty())
        std::memcpy(data->Buffer, runs.data(), runs.size() * sizeof(RECT));
    CGdiObject<HRGN> batch(ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data));
    runs.clear();
    if (!batch)
        return;
    if (!result)
        result = std::move(batch);
    else
        CombineRgn(result.Get(), result.Get(), batch.Get(), RGN_OR);
}

RECT ClipCorner(const RECT& area, const RECT& margins, bool left, bool top)
{
    RECT corner;
    corner.left = left ? area.left : area.right - margins.right;
    corner.right = left ? area.left + margins.left : area.right;
    corner.top = top ? area.top : area.bottom - margins.bottom;
    corner.bottom = top ? area.top + margins.top : area.bottom;
    return corner;
}

template <typename Transparent>
CGdiObject<HRGN> CornerRegion(bool mirror, const RECT& destination, const RECT& source, const RECT& margins,
                              bool left, bool top, Transparent transparent)
{
    const RECT from = ClipCorner(source, margins, left, top);
    const RECT to = ClipCorner(destination, margins, left, top);
    CGdiObject<HRGN> result;
    for (int y = from.top; y < from.bottom; ++y) {
        for (int x = from.left; x < from.right; ++x) {
            if (!transparent(x, y))
                continue;
            int dx = to.left + (x - from.left);
            const int dy = to.top + (y - from.top);
            if (mirror)
                dx = to.left + to.right - dx - 1;
            if (!result) {
                result.Attach(CreateRectRgn(0, 0, 0, 0));
                if (!result)
                    return {};
            }
            CGdiObject<HRGN> pixel(CreateRectRgn(dx, dy, dx + 1, dy + 1));
            if (!pixel || CombineRgn(result.Get(), result.Get(), pixel.Get(), RGN_OR) == ERROR)
                return {};
        }
    }
    return result;
}

RECT WholeImage(const CSkinImage& image)
{
    const CSize size = image.GetSize();
    return RECT{0, 0, size.cx, size.cy};
}

CGdiObject<HRGN> CutCorners(const RECT& destination, CGdiObject<HRGN> corners[4])
{
    if (!corners[0] && !corners[1] && !corners[2] && !corners[3])
        return {};
    CGdiObject<HRGN> result(CreateRectRgnIndirect(&destination));
    if (!result)
        return {};
    for (int i = 0; i < 4; ++i) {
        if (corners[i])
            CombineRgn(result.Get(), result.Get(), corners[i].Get(), RGN_DIFF);
    }
    return result;
}

} // namespace

CGdiObject<HRGN> CSkinImage::CreateRegion(bool mirror, COLORREF key, COLORREF tolerance) const
{
    if (IsEmpty())
        return {};
    if (GetBitsPerPixel() != 32) {
        CSkinImage copy(*this);
        if (!copy.EnsureAlpha32())
            return {};
        return copy.CreateRegion(mirror, key, tolerance);
    }
    const CSize size = GetSize();
    const int64_t stride = GetRowStride(size.cx, 32);
    const bool premultiplied = IsPremultiplied();
    // Each channel is compared with its own key and tolerance.
    const BYTE keyRed = GetRValue(key), keyGreen = GetGValue(key), keyBlue = GetBValue(key);
    const BYTE tolRed = GetRValue(tolerance), tolGreen = GetGValue(tolerance), tolBlue = GetBValue(tolerance);
    auto transparent = [&](const BYTE* bgra) {
        return InRange(bgra[2], keyRed, tolRed) && InRange(bgra[1], keyGreen, tolGreen) &&
               InRange(bgra[0], keyBlue, tolBlue);
    };
    std::vector<RECT> runs;
    runs.reserve(kBatch);
    CGdiObject<HRGN> result;
    for (int u = 0; u < size.cy; ++u) {
        const int y = size.cy - 1 - u;
        const BYTE* row = GetRowPointer(m_dib.get(), u, stride);
        int x = 0;
        while (x < size.cx) {
            BYTE straight[4];
            auto pixel = [&](int at) -> const BYTE* {
                if (!premultiplied)
                    return row + at * 4;
                GetPixel(at, y, straight);
                return straight;
            };
            while (x < size.cx && transparent(pixel(x)))
                ++x;
            if (x >= size.cx)
                break;
            const int start = x;
            while (x < size.cx && !transparent(pixel(x)))
                ++x;
            runs.push_back(RECT{start, y, x, y + 1});
            if (runs.size() == kBatch)
                FlushRuns(runs, mirror, size.cx, result);
        }
    }
    FlushRuns(runs, mirror, size.cx, result);
    return result;
}

CGdiObject<HRGN> CSkinImage::CreateCornerAlphaRegion(bool mirror, const RECT& destination, const RECT* source,
                                                     const RECT& margins, bool left, bool top, int alphaLow,
                                                     int alphaHigh) const
{
    if (IsEmpty())
        return {};
    return CornerRegion(mirror, destination, source != nullptr ? *source : WholeImage(*this), margins, left,
                        top, [&](int x, int y) {
                            BYTE bgra[4];
                            return GetPixel(x, y, bgra) && bgra[3] >= alphaLow && bgra[3] <= alphaHigh;
                        });
}

CGdiObject<HRGN> CSkinImage::CreateCornerColorRegion(bool mirror, const RECT& destination, const RECT* source,
                                                     const RECT& margins, COLORREF color, bool left,
                                                     bool top) const
{
    if (IsEmpty())
        return {};
    return CornerRegion(mirror, destination, source != nullptr ? *source : WholeImage(*this), margins, left,
                        top, [&](int x, int y) { return GetPixelColor(x, y) == color; });
}

CGdiObject<HRGN> CSkinImage::CreateCornerRegion(bool mirror, const RECT& destination, const RECT* source,
                                                const RECT& margins, int alphaLow, int alphaHigh) const
{
    if (IsEmpty())
        return {};
    CGdiObject<HRGN> corners[4] = {
        CreateCornerAlphaRegion(mirror, destination, source, margins, true, true, alphaLow, alphaHigh),
        CreateCornerAlphaRegion(mirror, destination, source, margins, true, false, alphaLow, alphaHigh),
        CreateCornerAlphaRegion(mirror, destination, source, margins, false, true, alphaLow, alphaHigh),
        CreateCornerAlphaRegion(mirror, destination, source, margins, false, false, alphaLow, alphaHigh)};
    return CutCorners(destination, corners);
}

CGdiObject<HRGN> CSkinImage::CreateCornerRegionByColor(bool mirror, const RECT& destination,
                                                       const RECT* source, const RECT& margins,
                                                       COLORREF color) const
{
    if (IsEmpty())
        return {};
    CGdiObject<HRGN> corners[4] = {
        CreateCornerColorRegion(mirror, destination, source, margins, color, true, true),
        CreateCornerColorRegion(mirror, destination, source, margins, color, true, false),
        CreateCornerColorRegion(mirror, destination, source, margins, color, false, true),
        CreateCornerColorRegion(mirror, destination, source, margins, color, false, false)};
    return CutCorners(destination, corners);
}
