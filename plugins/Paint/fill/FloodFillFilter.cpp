#include "base/core/Platform.h"

#include "plugins/Paint/fill/FloodFillFilter.h"

#include "plugins/Paint/surface/BitMask.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/surface/Surface.h"

#include <algorithm>
#include <vector>

namespace paint {

namespace {

int Channel(uint32_t color, int shift)
{
    return static_cast<int>((color >> shift) & 0xFF);
}

// The pixels of picture line y. Surfaces are 32-bit and rows DWORD aligned,
// so a line is an array of 0xAARRGGBB values.
uint32_t* LineOf(CSurface& surface, int y)
{
    return reinterpret_cast<uint32_t*>(surface.GetRow(surface.RowOfLine(y)));
}

const uint32_t* LineOf(const CSurface& surface, int y)
{
    return reinterpret_cast<const uint32_t*>(surface.GetRow(surface.RowOfLine(y)));
}

bool Cut(const RECT& a, const RECT& b, RECT& out)
{
    out.left = std::max(a.left, b.left);
    out.top = std::max(a.top, b.top);
    out.right = std::min(a.right, b.right);
    out.bottom = std::min(a.bottom, b.bottom);
    return out.left < out.right && out.top < out.bottom;
}

// One fill's state: the surfaces, the visited map over the clip rectangle
// and the match limit.
class CScanlineFill
{
public:
    CScanlineFill(CSurface& target, const CSurface& source, const CSurface* mask, const RECT& clip,
                  uint32_t reference, uint32_t color, int tolerance, int mode)
        : m_target(target), m_source(source), m_mask(mask), m_clip(clip), m_reference(reference),
          m_color(color), m_tolerance(tolerance), m_mode(mode)
    {}

    bool Prepare()
    {
        if (!m_visited.Create(m_clip.right - m_clip.left, m_clip.bottom - m_clip.top, false))
            return false;
        if (m_mask == nullptr)
            return true;
        // Unselected pixels count as visited: the fill never enters them.
        for (int y = m_clip.top; y < m_clip.bottom; ++y) {
            const uint32_t* line = LineOf(*m_mask, y);
            for (int x = m_clip.left; x < m_clip.right; ++x)
                if ((line[x] >> 24) == 0)
                    Visit(x, y);
        }
        return true;
    }

    RECT Run(POINT seed)
    {
        RECT box{0, 0, 0, 0};
        bool any = false;
        // Most recently added seed first: a stack on the heap.
        std::vector<POINT> seeds;
        seeds.push_back(seed);
        while (!seeds.empty()) {
            const POINT at = seeds.back();
            seeds.pop_back();
            if (IsVisited(at.x, at.y) || !MatchesAt(at.x, at.y))
                continue;
            int left = at.x;
            while (left - 1 >= m_clip.left && !IsVisited(left - 1, at.y) && MatchesAt(left - 1, at.y)) {
                --left;
                WriteAt(left, at.y);
            }
            int right = at.x;
            while (right < m_clip.right && !IsVisited(right, at.y) && MatchesAt(right, at.y)) {
                WriteAt(right, at.y);
                ++right;
            }
            --right;
            if (at.y - 1 >= m_clip.top)
                AddRunSeeds(seeds, left, right, at.y - 1);
            if (at.y + 1 < m_clip.bottom)
                AddRunSeeds(seeds, left, right, at.y + 1);
            if (!any) {
                box = RECT{left, at.y, right + 1, at.y + 1};
                any = true;
            } else {
                box.left = std::min<LONG>(box.left, left);
                box.right = std::max<LONG>(box.right, right + 1);
                box.top = std::min<LONG>(box.top, at.y);
                box.bottom = std::max<LONG>(box.bottom, at.y + 1);
            }
        }
        return box;
    }

private:
    bool IsVisited(int x, int y) const { return m_visited.GetBit(x - m_clip.left, y - m_clip.top); }
    void Visit(int x, int y) { m_visited.SetBit(x - m_clip.left, y - m_clip.top, true); }
    bool MatchesAt(int x, int y) const
    {
        // A copy of the reference always matches (every term is 0), and in
        // a uniform region that is nearly every pixel: skip the distance.
        const uint32_t pixel = LineOf(m_source, y)[x];
        return pixel == m_reference || CFloodFillFilter::Matches(m_reference, pixel, m_tolerance);
    }
    void WriteAt(int x, int y)
    {
        uint32_t& pixel = LineOf(m_target, y)[x];
        const uint32_t written = CFloodFillFilter::WritePixel(pixel, m_color, m_mode);
        const int weight = m_mask != nullptr ? static_cast<int>(LineOf(*m_mask, y)[x] >> 24) : 255;
        if (weight >= 255) {
            pixel = written;
        } else {
            // A partly selected pixel takes the written colour only in
            // proportion to its selection, as every masked paint does.
            uint8_t bytes[4];
            uint8_t other[4];
            ColorToPixel(pixel, bytes);
            ColorToPixel(written, other);
            MixPixel(bytes, other, weight);
            pixel = PixelToColor(bytes);
        }
        Visit(x, y);
    }
    // One seed at the leftmost position of every run of unvisited matching
    // positions of line y between left and right.
    void AddRunSeeds(std::vector<POINT>& seeds, int left, int right, int y)
    {
        bool inRun = false;
        for (int x = left; x <= right; ++x) {
            const bool open = !IsVisited(x, y) && MatchesAt(x, y);
            if (open && !inRun)
                seeds.push_back(POINT{x, y});
            inRun = open;
        }
    }

    CSurface& m_target;
    const CSurface& m_source;
    const CSurface* m_mask;
    RECT m_clip;
    uint32_t m_reference;
    uint32_t m_color;
    int m_tolerance;
    int m_mode;
    CBitMask m_visited;
};

} // namespace

bool CFloodFillFilter::Matches(uint32_t reference, uint32_t pixel, int tolerance)
{
    const int64_t t = tolerance > 0 ? tolerance : 0;
    const int64_t ar = Channel(reference, 24);
    int64_t d = 0;
    for (int shift : {16, 8, 0}) {
        const int64_t delta = Channel(reference, shift) - Channel(pixel, shift);
        d += ar * (delta * delta + 1) / 256;
    }
    const int64_t alphaDelta = ar - Channel(pixel, 24);
    d += alphaDelta * alphaDelta;
    return 4 * t * t >= d;
}

uint32_t CFloodFillFilter::WritePixel(uint32_t pixel, uint32_t color, int mode)
{
    if (mode == kCompositeClear)
        return 0;
    if (mode != kCompositeSourceOver)
        return color;
    const int a = Channel(color, 24);
    const int d = Mul255(Channel(pixel, 24), 255 - a);
    const int sum = a + d;
    if (sum == 0)
        return 0;
    uint32_t result = static_cast<uint32_t>(sum) << 24;
    for (int shift : {16, 8, 0}) {
        const int value = (Channel(color, shift) * a + Channel(pixel, shift) * d) / sum;
        result |= static_cast<uint32_t>(value) << shift;
    }
    return result;
}

bool CFloodFillFilter::Fill(RECT& out, CSurface& target, const CSurface& source, const RECT& clip, POINT seed,
                            uint32_t color, int tolerance, const CSurface* mask) const
{
    out = RECT{0, 0, 0, 0};
    if (!target.Is32Bit() || !source.Is32Bit() || (mask != nullptr && !mask->Is32Bit()))
        return false;
    RECT area;
    if (!Cut(clip, source.GetBounds(), area) || !Cut(area, target.GetBounds(), area))
        return true;
    if (mask != nullptr && !Cut(area, mask->GetBounds(), area))
        return true;
    if (seed.x < area.left || seed.x >= area.right || seed.y < area.top || seed.y >= area.bottom)
        return true;
    const uint32_t reference = LineOf(source, seed.y)[seed.x];
    CScanlineFill fill(target, source, mask, area, reference, color, tolerance, m_writeMode);
    if (!fill.Prepare())
        return false;
    out = fill.Run(seed);
    return true;
}

} // namespace paint
