#include "base/core/Platform.h"

#include "plugins/Paint/paper/PaintBoard.h"

#include <algorithm>

namespace paint {

namespace {

LONG NonNegative(LONG value)
{
    return std::max<LONG>(value, 0);
}

} // namespace

CPaintBoard::CPaintBoard()
{
    AddChild(&m_paper);
}

// The paper leaves the child list by itself when it goes, before the
// container's destructor runs.
CPaintBoard::~CPaintBoard() = default;

void CPaintBoard::SetMargins(const RECT& margins)
{
    m_margins = RECT{NonNegative(margins.left), NonNegative(margins.top), NonNegative(margins.right),
                     NonNegative(margins.bottom)};
    LayoutPaper();
}

void CPaintBoard::SetZoom(double zoom)
{
    m_paper.SetZoom(zoom);
    LayoutPaper();
}

SIZE CPaintBoard::GetExtent() const
{
    const SIZE image = m_paper.GetZoomedSize();
    return SIZE{image.cx + m_margins.left + m_margins.right, image.cy + m_margins.top + m_margins.bottom};
}

SIZE CPaintBoard::GetUnzoomedExtent() const
{
    const SIZE image = m_paper.GetImageSize();
    return SIZE{image.cx + m_margins.left + m_margins.right, image.cy + m_margins.top + m_margins.bottom};
}

double CPaintBoard::FitZoom(const RECT& available) const
{
    const SIZE image = m_paper.GetImageSize();
    if (image.cx <= 0 || image.cy <= 0)
        return 1.0;
    const LONG width = NonNegative(available.right - available.left - m_margins.left - m_margins.right);
    const LONG height = NonNegative(available.bottom - available.top - m_margins.top - m_margins.bottom);
    if (image.cx <= width && image.cy <= height)
        return 1.0;
    const float scale = std::min(static_cast<float>(width) / static_cast<float>(image.cx),
                                 static_cast<float>(height) / static_cast<float>(image.cy));
    // A zoom of 0 would be ignored by the paper and leave the image at its
    // old size: a window with no room still shows one pixel's worth.
    const int fittedWidth = std::max(static_cast<int>(static_cast<float>(image.cx) * scale), 1);
    return static_cast<double>(static_cast<float>(fittedWidth) / static_cast<float>(image.cx));
}

void CPaintBoard::Paint(HDC dc)
{
    const RECT board = GetRootBounds();
    const RECT paper = m_paper.GetRootBounds();
    // The system's brush: nothing to free.
    HBRUSH brush = GetSysColorBrush(COLOR_APPWORKSPACE);
    const RECT strips[] = {
        {board.left, board.top, board.right, paper.top},
        {board.left, paper.bottom, board.right, board.bottom},
        {board.left, paper.top, paper.left, paper.bottom},
        {paper.right, paper.top, board.right, paper.bottom},
    };
    for (const RECT& strip : strips) {
        if (strip.left < strip.right && strip.top < strip.bottom)
            FillRect(dc, &strip, brush);
    }
    CContainer::Paint(dc);
}

void CPaintBoard::OnBoundsChanged()
{
    LayoutPaper();
}

void CPaintBoard::LayoutPaper()
{
    const SIZE board = GetSize();
    const SIZE image = m_paper.GetZoomedSize();
    const LONG roomWidth = NonNegative(board.cx - m_margins.left - m_margins.right);
    const LONG roomHeight = NonNegative(board.cy - m_margins.top - m_margins.bottom);
    const LONG left = m_margins.left + NonNegative(roomWidth - image.cx) / 2;
    const LONG top = m_margins.top + NonNegative(roomHeight - image.cy) / 2;
    m_paper.SetBounds(RECT{left, top, left + image.cx, top + image.cy});
}

} // namespace paint
