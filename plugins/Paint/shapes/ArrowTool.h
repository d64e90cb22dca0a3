#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ArrowToolConfig.h"
#include "plugins/Paint/shapes/ControlPointShapeTool.h"

namespace paint {

// Draws a shaft from the drag's start to its end with a head at either end:
// none, open (two strokes), closed (outlined triangle) or solid (filled
// triangle). Heads are sized in multiples of the line width and turned to
// the shaft through an affine matrix.
//
// Window thread only.
class CArrowTool : public CControlPointShapeTool
{
public:
    enum : int
    {
        kHeadNone = 0,
        kHeadOpen = 1,
        kHeadClosed = 2,
        kHeadSolid = 3,
    };

    // The shaft's ends after pulling in and the three points of each head
    // (base corner, tip, base corner).
    struct CArrowGeometry
    {
        CGraphicsPoint shaftStart;
        CGraphicsPoint shaftEnd;
        CGraphicsPoint startHead[3];
        CGraphicsPoint endHead[3];
        int startStyle = kHeadNone;
        int endStyle = kHeadNone;
    };

    CArrowTool();
    ~CArrowTool() override = default;

    CShapeToolConfig* GetShapeConfig() override { return &m_config; }
    // The shape keys, then "ArrowTool.StartStyle", "ArrowTool.EndStyle",
    // "ArrowTool.ArrowWidth" and "ArrowTool.ArrowLength".
    void LoadSettings() override;
    void SaveSettings() override;

    bool CanFill() const override { return false; }
    void Constrain(POINT start, POINT& end, int mode, double ratio) override
    {
        ConstrainAxis(start, end, mode, ratio);
    }
    bool DrawBetween(CGraphics2D* graphics, POINT start, POINT end) override;
    // The heads' points and the shaft's ends, grown by the line width + 1;
    // empty when start equals end.
    RECT GetShapeBounds() override;

    // The geometry for a line width and head factors; styles outside 0 .. 3
    // draw no head.
    static CArrowGeometry MakeGeometry(POINT start, POINT end, int lineSize, int startStyle, int endStyle,
                                       int widthFactor, int lengthFactor);

private:
    CArrowGeometry CurrentGeometry();

    CArrowToolConfig m_config;
};

} // namespace paint
