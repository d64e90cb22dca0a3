#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/RegularPolygonToolConfigBox.h"
#include "plugins/Paint/shapes/ShapeToolConfig.h"

namespace paint {

// The regular polygon's options: the shape options, the style (0 simple
// polygon, 1 star), the number of sides and the star's inner radius ratio.
//
// Window thread only.
class CRegularPolygonToolConfig : public CShapeToolConfig
{
public:
    CRegularPolygonToolConfig() = default;
    ~CRegularPolygonToolConfig() override = default;

    CRegularPolygonToolConfigBox* GetBox() override { return &m_box; }
    virtual int GetPolygonStyle() { return m_box.GetPolygonStyle(); }
    virtual void SetPolygonStyle(int style) { m_box.SetPolygonStyle(style); }
    virtual int GetSides() { return m_box.GetSides(); }
    virtual void SetSides(int sides) { m_box.SetSides(sides); }
    virtual float GetInnerRadius() { return m_box.GetInnerRadius(); }
    virtual void SetInnerRadius(float ratio) { m_box.SetInnerRadius(ratio); }

private:
    CRegularPolygonToolConfigBox m_box;
};

} // namespace paint
