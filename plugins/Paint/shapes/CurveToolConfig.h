#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/CurveToolConfigBox.h"
#include "plugins/Paint/shapes/ShapeToolConfig.h"

namespace paint {

// The curve tool's options: the shape options and the curve style (0 cardinal spline, 1 Bezier spline).
//
// Window thread only.
class CCurveToolConfig : public CShapeToolConfig
{
public:
    CCurveToolConfig() = default;
    ~CCurveToolConfig() override = default;

    CCurveToolConfigBox* GetBox() override { return &m_box; }
    virtual int GetCurveStyle() { return m_box.GetCurveStyle(); }
    virtual void SetCurveStyle(int value) { m_box.SetCurveStyle(value); }

private:
    CCurveToolConfigBox m_box;
};

} // namespace paint
