#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/PercentageSlider.h"
#include "plugins/Paint/options/PolygonStylePicker.h"
#include "plugins/Paint/options/ShapeToolConfigBox.h"

namespace paint {

// The regular polygon's box: the shape items, then the style (0 simple
// polygon, 1 star), the number of sides (3 to 100) and the star's inner
// radius as a share of the outer one.
//
// Window thread only.
class CRegularPolygonToolConfigBox : public CShapeToolConfigBox
{
public:
    static constexpr int kMinSides = 3;
    static constexpr int kMaxSides = 100;

    CRegularPolygonToolConfigBox() = default;
    ~CRegularPolygonToolConfigBox() override = default;

    bool PopulateShapeItems() override;

    int GetPolygonStyle() const { return m_stylePicker.GetValue(); }
    // Negative values select 0.
    void SetPolygonStyle(int style) { m_stylePicker.SetValue(style < 0 ? 0 : style); }
    // Empty text 3; below 3, 3; above 100, 100.
    int GetSides() const;
    void SetSides(int sides) { WriteEditValue(m_sidesItem, sides); }
    // 0 to 1.
    float GetInnerRadius() const { return m_innerRadiusSlider.GetValue(); }
    void SetInnerRadius(float ratio) { m_innerRadiusSlider.SetValue(ratio); }

    CPolygonStylePicker& GetStylePicker() { return m_stylePicker; }
    CEditConfigItem& GetSidesItem() { return m_sidesItem; }
    CPercentageSlider& GetInnerRadiusSlider() { return m_innerRadiusSlider; }

private:
    CPolygonStylePicker m_stylePicker;
    CEditConfigItem m_sidesItem;
    CPercentageSlider m_innerRadiusSlider;
};

} // namespace paint
