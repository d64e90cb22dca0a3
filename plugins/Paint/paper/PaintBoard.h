#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/components/Container.h"
#include "plugins/Paint/paper/PaintPaper.h"

namespace paint {

// The component of the paint view that frames the paper with margins. The
// paper is its only child; the board's size is the view's scroll size.
//
// The paper is sized to the zoomed image and placed at the top-left margin;
// when the board is larger than the image plus the margins (a small image in
// a large window) the paper is centred in the space inside the margins, so
// the image is never stretched to fill it.
//
// Window thread only.
class CPaintBoard : public CContainer
{
public:
    CPaintBoard();
    ~CPaintBoard() override;

    // Widths of the left, top, right and bottom margins; negative widths
    // count as 0. The paper is laid out again.
    void SetMargins(const RECT& margins);
    const RECT& GetMargins() const { return m_margins; }
    CPaintPaper& GetPaper() { return m_paper; }
    const CPaintPaper& GetPaper() const { return m_paper; }

    // The paper's zoom; the paper is laid out again. A factor of 0 or below
    // is ignored.
    void SetZoom(double zoom);
    double GetZoom() const { return m_paper.GetZoom(); }

    // The zoomed image size plus the margins: the view's scroll size.
    SIZE GetExtent() const;
    // The same with the image at its own size.
    SIZE GetUnzoomedExtent() const;
    // The zoom at which the image fits into the available rectangle less the
    // margins, keeping its aspect ratio: 1.0 when it fits already or has no
    // size, otherwise below 1 (never 0 or negative: a rectangle with no
    // room gives the smallest zoom that keeps one pixel).
    double FitZoom(const RECT& available) const;

    // The board's area outside the paper in the application-workspace
    // colour, then the paper.
    void Paint(HDC dc) override;
    void OnBoundsChanged() override;
    // Places the paper again after its image size or zoom changed.
    void LayoutPaper();

private:
    RECT m_margins{0, 0, 0, 0};
    CPaintPaper m_paper;
};

} // namespace paint
