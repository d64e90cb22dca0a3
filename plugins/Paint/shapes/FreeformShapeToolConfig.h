#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/FreeformShapeToolConfigBox.h"
#include "plugins/Paint/shapes/ShapeToolConfig.h"

namespace paint {

// The free shape tool's option object: the shape options and the freeform
// style, all held by its box's pickers.
//
// Window thread only.
class CFreeformShapeToolConfig : public CShapeToolConfig
{
public:
    CFreeformShapeToolConfig() = default;
    ~CFreeformShapeToolConfig() override = default;

    CFreeformShapeToolConfigBox* GetBox() override { return &m_freeformBox; }
    // 0 free line, 1 polygon, 2 lines; negative values set 0.
    virtual int GetFreeformStyle() { return GetBox()->GetFreeformStyle(); }
    virtual void SetFreeformStyle(int style) { GetBox()->SetFreeformStyle(style); }

private:
    CFreeformShapeToolConfigBox m_freeformBox;
};

} // namespace paint
