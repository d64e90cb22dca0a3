#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ShapeToolConfigBox.h"
#include "plugins/Paint/tools/PaintToolConfig.h"

namespace paint {

// The option object of the shape tools: the common paint options, the line
// width, the fill mode and the smoothing, all held by its box's pickers.
// The tools with options of their own derive from it and answer their own
// box from GetBox.
//
// Window thread only.
class CShapeToolConfig : public CPaintToolConfig
{
public:
    CShapeToolConfig() = default;
    ~CShapeToolConfig() override = default;

    CShapeToolConfigBox* GetBox() override { return &m_box; }
    // One of the line-size list's widths; an unknown one selects the first.
    virtual int GetLineSize() { return GetBox()->GetLineSize(); }
    virtual void SetLineSize(int size) { GetBox()->SetLineSize(size); }
    // 0 outline, 1 interior, 2 both.
    virtual int GetFillMode() { return GetBox()->GetFillMode(); }
    virtual void SetFillMode(int mode) { GetBox()->SetFillMode(mode); }
    // 0 anti-aliased, 1 not; negative values set 0.
    virtual int GetSmoothingMode() { return GetBox()->GetSmoothingMode(); }
    virtual void SetSmoothingMode(int mode) { GetBox()->SetSmoothingMode(mode); }

private:
    CShapeToolConfigBox m_box;
};

} // namespace paint
