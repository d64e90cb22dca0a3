#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/CurveStylePicker.h"
#include "plugins/Paint/options/ShapeToolConfigBox.h"

namespace paint {

// The curve's box: the shape items, then the curve type (0 cardinal spline,
// 1 Bezier spline).
//
// Window thread only.
class CCurveToolConfigBox : public CShapeToolConfigBox
{
public:
    CCurveToolConfigBox() = default;
    ~CCurveToolConfigBox() override = default;

    bool PopulateShapeItems() override;

    int GetCurveStyle() const { return m_curveStylePicker.GetValue(); }
    // Negative values select 0.
    void SetCurveStyle(int style) { m_curveStylePicker.SetValue(style < 0 ? 0 : style); }

    CCurveStylePicker& GetCurveStylePicker() { return m_curveStylePicker; }

private:
    CCurveStylePicker m_curveStylePicker;
};

} // namespace paint
