#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ArcToolConfigBox.h"
#include "plugins/Paint/shapes/ShapeToolConfig.h"

namespace paint {

// The arc tool's options: the shape options and the arc style (0 arc, 1 pie).
//
// Window thread only.
class CArcToolConfig : public CShapeToolConfig
{
public:
    CArcToolConfig() = default;
    ~CArcToolConfig() override = default;

    CArcToolConfigBox* GetBox() override { return &m_box; }
    virtual int GetArcStyle() { return m_box.GetArcStyle(); }
    virtual void SetArcStyle(int value) { m_box.SetArcStyle(value); }

private:
    CArcToolConfigBox m_box;
};

} // namespace paint
