#include "base/core/Platform.h"

#include "controls/skins/SkinImage.h"

namespace {

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

// Restores the stretch mode on every path out.
class CStretchModeScope
{
public:
    CStretchModeScope(HDC dc, bool set, bool halftone) : m_dc(dc)
    {
        if (set)
            m_previous = SetStretchBltMode(dc, COLORONCOLOR + (halftone ? 1 : 0));
    }
    ~CStretchModeScope()
    {
        if (m_previous != 0)
            SetStretchBltMode(m_dc, m_previous);
    }
    CStretchModeScope(const CStretchModeScope&) = delete;
    CStretchModeScope& operator=(const CStretchModeScope&) = delete;

private:
    HDC m_dc;
    int m_previous = 0;
};

enum class Tile
{
    Stretch,
    Across,
    Down,
    Both,
};

// Tiles of Q laid over P; the last tile on each axis is cut, with its source
// cut alike, so the pattern is never squeezed. fullHeight (fullWidth) makes
// the across (down) tiles span P's whole other side, stretched.
template <typename DrawPart>
void TilePart(const RECT& p, const RECT& q, Tile tile, bool fullSpan, DrawPart& draw)
{
    if (tile == Tile::Stretch) {
        draw(p, q);
        return;
    }
    const int qWidth = Width(q);
    const int qHeight = Height(q);
    if (Width(p) <= 0 || Height(p) <= 0 || qWidth <= 0 || qHeight <= 0)
        return;
    const bool across = tile == Tile::Across || tile == Tile::Both;
    const bool down = tile == Tile::Down || tile == Tile::Both;
    for (int top = p.top; top < p.bottom || (!down && top == p.top); top += qHeight) {
        RECT target{};
        RECT source = q;
        target.top = top;
        if (down) {
            target.bottom = top + qHeight;
            if (target.bottom > p.bottom) {
                source.bottom -= target.bottom - p.bottom;
                target.bottom = p.bottom;
            }
        } else {
            target.bottom = fullSpan ? p.bottom : p.top + qHeight;
        }
        for (int left = p.left; left < p.right || (!across && left == p.left); left += qWidth) {
            RECT part = target;
            RECT partSource = source;
            part.left = left;
            if (across) {
                part.right = left + qWidth;
                if (part.right > p.right) {
                    partSource.right -= part.right - p.right;
                    part.right = p.right;
                }
            } else {
                part.right = fullSpan ? p.right : p.left + qWidth;
            }
            draw(part, partSource);
            if (!across)
                break;
        }
        if (!down)
            break;
    }
}

template <typename DrawPart>
void DrawGrid(HDC dc, const RECT& d, const RECT& s, const RECT& m, UINT mode, bool drawCentre, DrawPart& draw)
{
    auto visible = [dc](const RECT& r) { return RectVisible(dc, &r) != FALSE; };
    if (mode == 1) {
        const int width = Width(s);
        const int height = Height(s);
        const RECT target{d.left + (Width(d) - width) / 2, d.top + (Height(d) - height) / 2, 0, 0};
        const RECT placed{target.left, target.top, target.left + width, target.top + height};
        if (visible(placed))
            draw(placed, s);
        return;
    }
    const Tile acrossEdge = mode == 3 || mode == 5 ? Tile::Across : Tile::Stretch;
    const Tile downEdge = mode == 4 || mode == 5 ? Tile::Down : Tile::Stretch;
    const Tile centre = mode == 3   ? Tile::Across
                        : mode == 4 ? Tile::Down
                        : mode == 5 ? Tile::Both
                                    : Tile::Stretch;
    struct Part
    {
        bool condition;
        RECT target;
        RECT source;
        Tile tile;
        bool fullSpan;
    };
    const Part parts[] = {
        {m.left > 0 && m.top > 0,
         {d.left, d.top, d.left + m.left, d.top + m.top},
         {s.left, s.top, s.left + m.left, s.top + m.top},
         Tile::Stretch,
         false},
        {m.top > 0,
         {d.left + m.left, d.top, d.right - m.right, d.top + m.top},
         {s.left + m.left, s.top, s.right - m.right, s.top + m.top},
         acrossEdge,
         false},
        {m.right > 0 && m.top > 0,
         {d.right - m.right, d.top, d.right, d.top + m.top},
         {s.right - m.right, s.top, s.right, s.top + m.top},
         Tile::Stretch,
         false},
        {m.left > 0,
         {d.left, d.top + m.top, d.left + m.left, d.bottom - m.bottom},
         {s.left, s.top + m.top, s.left + m.left, s.bottom - m.bottom},
         downEdge,
         false},
        {m.right > 0,
         {d.right - m.right, d.top + m.top, d.right, d.bottom - m.bottom},
         {s.right - m.right, s.top + m.top, s.right, s.bottom - m.bottom},
         downEdge,
         false},
        {m.left > 0 && m.bottom > 0,
         {d.left, d.bottom - m.bottom, d.left + m.left, d.bottom},
         {s.left, s.bottom - m.bottom, s.left + m.left, s.bottom},
         Tile::Stretch,
         false},
        {m.bottom > 0,
         {d.left + m.left, d.bottom - m.bottom, d.right - m.right, d.bottom},
         {s.left + m.left, s.bottom - m.bottom, s.right - m.right, s.bottom},
         acrossEdge,
         false},
        {m.right > 0 && m.bottom > 0,
         {d.right - m.right, d.bottom - m.bottom, d.right, d.bottom},
         {s.right - m.right, s.bottom - m.bottom, s.right, s.bottom},
         Tile::Stretch,
         false},
        {drawCentre,
         {d.left + m.left, d.top + m.top, d.right - m.right, d.bottom - m.bottom},
         {s.left + m.left, s.top + m.top, s.right - m.right, s.bottom - m.bottom},
         centre,
         true},
    };
    for (const Part& part : parts) {
        if (part.condition && visible(part.target))
            TilePart(part.target, part.source, part.tile, part.fullSpan, draw);
    }
}

} // namespace

// Lends an image the section its nine-grid parts share for one frame. The
// pixels cannot change between the parts, so one premultiplied copy serves
// them all; building it per part cost a fresh section and a copy of the
// whole image for every tile. The section belongs to the caller and is
// declared before the lend, so it outlives it; when the lend ends the image
// gets back the pointer it had (null, or an enclosing frame's section).
class CFrameSectionScope
{
public:
    CFrameSectionScope(CSkinImage& image, CGdiObject<HBITMAP>& section)
        : m_image(image), m_previous(image.m_frameSection)
    {
        if (m_previous == nullptr)
            m_image.m_frameSection = &section;
    }
    ~CFrameSectionScope() { m_image.m_frameSection = m_previous; }
    CFrameSectionScope(const CFrameSectionScope&) = delete;
    CFrameSectionScope& operator=(const CFrameSectionScope&) = delete;

private:
    CSkinImage& m_image;
    CGdiObject<HBITMAP>* const m_previous;
};

namespace {

RECT WholeImage(const CSkinImage& image)
{
    const CSize size = image.GetSize();
    return RECT{0, 0, size.cx, size.cy};
}

} // namespace

bool CSkinImage::DrawNineGrid(HDC dc, const RECT& destination, const RECT& source, const RECT& margins,
                              UINT mode, bool drawCentre, bool halftone, DWORD rop) const
{
    if (mode == 0)
        return true;
    if (IsEmpty() || dc == nullptr)
        return false;
    CStretchModeScope stretchMode(dc, mode >= 1 && mode <= 5, halftone);
    auto draw = [&](const RECT& target, const RECT& from) { Draw(dc, target, from, rop); };
    if (mode <= 5)
        DrawGrid(dc, destination, source, margins, mode, drawCentre, draw);
    return true;
}

bool CSkinImage::DrawNineGridAlpha(HDC dc, const RECT& destination, const RECT& source, const RECT& margins,
                                   UINT mode, bool drawCentre, bool halftone, int alpha)
{
    if (mode == 0)
        return true;
    if (IsEmpty() || dc == nullptr)
        return false;
    CStretchModeScope stretchMode(dc, mode >= 2 && mode <= 5, halftone);
    CGdiObject<HBITMAP> frameSection;
    const CFrameSectionScope lend(*this, frameSection);
    auto draw = [&](const RECT& target, const RECT& from) { DrawAlpha(dc, target, from, alpha); };
    if (mode <= 5)
        DrawGrid(dc, destination, source, margins, mode, drawCentre, draw);
    return true;
}

bool CSkinImage::DrawStretched(HDC dc, const RECT& d, const RECT& s, const RECT& m, int a, int b,
                               bool drawCentre, bool halftone, DWORD rop) const
{
    if (IsEmpty() || dc == nullptr)
        return false;
    CStretchModeScope stretchMode(dc, true, halftone);
    auto part = [&](const RECT& target, const RECT& from) {
        if (target.left < target.right && target.top < target.bottom && from.left < from.right &&
            from.top < from.bottom)
            Draw(dc, target, from, rop);
    };
    if (m.top > 0 || a > 0) {
        part({d.left + m.left, d.top, d.right - m.right, d.top + m.top + a},
             {s.left + m.left, s.top, s.right - m.right, s.top + m.top + b});
        if (m.left > 0) {
            part({d.left, d.top, d.left + m.left, d.top + m.top},
                 {s.left, s.top, s.left + m.left, s.top + m.top});
            if (a > 0)
                part({d.left, d.top + m.top, d.left + m.left, d.top + m.top + a},
                     {s.left, s.top + m.top, s.left + m.left, s.top + m.top + b});
        }
        if (m.right > 0) {
            part({d.right - m.right, d.top, d.right, d.top + m.top},
                 {s.right - m.right, s.top, s.right, s.top + m.top});
            if (a > 0)
                part({d.right - m.right, d.top + m.top, d.right, d.top + m.top + a},
                     {s.right - m.right, s.top + m.top, s.right, s.top + m.top + b});
        }
    }
    if (m.bottom > 0)
        part({d.left + m.left, d.bottom - m.bottom, d.right - m.right, d.bottom},
             {s.left + m.left, s.bottom - m.bottom, s.right - m.right, s.bottom});
    if (m.left > 0) {
        part({d.left, d.top + m.top + a, d.left + m.left, d.bottom - m.bottom},
             {s.left, s.top + m.top + b, s.left + m.left, s.bottom - m.bottom});
        if (m.bottom > 0)
            part({d.left, d.bottom - m.bottom, d.left + m.left, d.bottom},
                 {s.left, s.bottom - m.bottom, s.left + m.left, s.bottom});
    }
    if (m.right > 0) {
        part({d.right - m.right, d.top + m.top + a, d.right, d.bottom - m.bottom},
             {s.right - m.right, s.top + m.top + b, s.right, s.bottom - m.bottom});
        if (m.bottom > 0)
            part({d.right - m.right, d.bottom - m.bottom, d.right, d.bottom},
                 {s.right - m.right, s.bottom - m.bottom, s.right, s.bottom});
    }
    if (drawCentre)
        part({d.left + m.left, d.top + m.top + a, d.right - m.right, d.bottom - m.bottom},
             {s.left + m.left, s.top + m.top + b, s.right - m.right, s.bottom - m.bottom});
    return true;
}

bool CSkinImage::DrawNineGrid(HDC dc, const RECT& destination, const RECT& margins, UINT mode,
                              bool drawCentre, bool halftone, DWORD rop) const
{
    if (IsEmpty() || dc == nullptr)
        return false;
    return DrawNineGrid(dc, destination, WholeImage(*this), margins, mode, drawCentre, halftone, rop);
}

bool CSkinImage::DrawNineGridAlpha(HDC dc, const RECT& destination, const RECT& margins, UINT mode,
                                   bool drawCentre, bool halftone, int alpha)
{
    if (IsEmpty() || dc == nullptr)
        return false;
    return DrawNineGridAlpha(dc, destination, WholeImage(*this), margins, mode, drawCentre, halftone, alpha);
}

bool CSkinImage::DrawStretched(HDC dc, const RECT& destination, const RECT& margins, int destinationBand,
                               int sourceBand, bool drawCentre, bool halftone, DWORD rop) const
{
    if (IsEmpty() || dc == nullptr)
        return false;
    return DrawStretched(dc, destination, WholeImage(*this), margins, destinationBand, sourceBand, drawCentre,
                         halftone, rop);
}
