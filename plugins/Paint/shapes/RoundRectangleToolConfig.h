#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/RoundRectangleToolConfigBox.h"
#include "plugins/Paint/shapes/ShapeToolConfig.h"

namespace paint {

// The round rectangle's options: the shape options and the corner radius in pixels (0 automatic).
//
// Window thread only.
class CRoundRectangleToolConfig : public CShapeToolConfig
{
public:
    CRoundRectangleToolConfig() = default;
    ~CRoundRectangleToolConfig() override = default;

    CRoundRectangleToolConfigBox* GetBox() override { return &m_box; }
    virtual int GetRoundRadius() { return m_box.GetRoundRadius(); }
    virtual void SetRoundRadius(int value) { m_box.SetRoundRadius(value); }

private:
    CRoundRectangleToolConfigBox m_box;
};

} // namespace paint
