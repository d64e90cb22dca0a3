#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/freehand/FreeLineToolConfig.h"
#include "plugins/Paint/tools/DrawingTool.h"

#include <vector>

namespace paint {

// Hard-edged free-hand lines: every pointer move draws a straight segment
// from the previous point, stamping a square of the line width at every
// pixel the segment visits (the Windows line DDA, then the end point), with
// no anti-aliasing. A press starts the line, the release commits it as one
// undoable step (the whole line's box grown by the half widths); Esc puts
// back what the line changed.
//
// Painting the selection mask, the whole mask is backed up at the press so
// Esc can put it back; the backup is dropped when the line is committed.
//
// Window thread only.
class CFreeLineTool : public CDrawingTool
{
public:
    CFreeLineTool();
    ~CFreeLineTool() override = default;

    void* GetConfig() override { return static_cast<CToolConfig*>(&m_config); }
    CPaintToolConfig* GetPaintConfig() override { return &m_config; }
    CFreeLineToolConfig& GetFreeLineConfig() { return m_config; }

    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    int OnMouseMove(CCanvas* canvas, POINT point) override;
    int OnLButtonUp(CCanvas* canvas, POINT point) override;
    int OnKeyDown(CCanvas* canvas, UINT key, UINT flags) override;
    void OnDeactivate() override;
    bool HasPendingEdit() const override { return m_pending; }
    // Reverts a pending line; false when none was pending.
    bool CancelEdit() override;

    bool SupportsMaskPainting() const override { return true; }
    bool SupportsDrawMode() const override { return true; }
    const wchar_t* GetDrawModeKey() const override { return L"FreeLineTool.DrawMode"; }
    int GetDefaultDrawMode() const override { return kDrawReplace; }

    // The squares of the segment from the last to the current point.
    bool DrawWith(CGraphics2D* graphics) override;

    int GetLineWidth() const { return m_lineWidth; }
    // The image box of every point of the line so far (right and bottom
    // inclusive: the points themselves).
    const RECT& GetDirtyBox() const { return m_dirty; }
    // The box grown by the square half widths: what the line may have
    // changed, right and bottom exclusive.
    RECT GetLineRect() const;

    // The pixels the line DDA visits from one point to another, the end
    // point included once (a point to itself visits only itself).
    static void WalkSegment(POINT from, POINT to, std::vector<POINT>& pixels);
    // The square of width w stamped at a pixel: from (x - w/2, y - w/2), w
    // pixels wide and high.
    static RECT StampRect(POINT pixel, int width);

protected:
    // Draws the segment to a view point (only while pending).
    void DrawTo(POINT viewPoint);
    void Commit();

private:
    RECT GrowByHalfWidths(const RECT& box) const;

    CFreeLineToolConfig m_config;
    POINT m_last{0, 0};
    POINT m_current{0, 0};
    bool m_pending = false;
    int m_lineWidth = 1;
    RECT m_dirty{0, 0, 0, 0};
};

} // namespace paint
