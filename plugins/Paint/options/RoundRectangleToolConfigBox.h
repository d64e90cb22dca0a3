#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ShapeToolConfigBox.h"

namespace paint {

// The round rectangle's box: the shape items, then the corner radius field
// (0 to 1000 pixels, 0 automatic).
//
// Window thread only.
class CRoundRectangleToolConfigBox : public CShapeToolConfigBox
{
public:
    static constexpr int kMaxRadius = 1000;

    CRoundRectangleToolConfigBox() = default;
    ~CRoundRectangleToolConfigBox() override = default;

    bool PopulateShapeItems() override;

    // Empty text 0; below 0, 0; above 1000, 1000.
    int GetRoundRadius() const;
    void SetRoundRadius(int radius) { WriteEditValue(m_radiusItem, radius); }

    CEditConfigItem& GetRadiusItem() { return m_radiusItem; }

private:
    CEditConfigItem m_radiusItem;
};

} // namespace paint
