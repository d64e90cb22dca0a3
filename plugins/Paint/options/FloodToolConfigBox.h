#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/PaintToolConfigBox.h"
#include "plugins/Paint/options/PercentageSlider.h"

namespace paint {

class CFloodTool;

// The option box of the fill tool (and, through the wand's box, of the
// magic wand): the inline draw mode (when the tool has one), the colour
// tolerance as a percentage bar, then the common paint items.
//
// Window thread only.
class CFloodToolConfigBox : public CPaintToolConfigBox
{
public:
    CFloodToolConfigBox() = default;
    ~CFloodToolConfigBox() override = default;

    // Null when the stored tool is no flood tool.
    virtual CFloodTool* GetFloodTool() const;

    bool PopulateItems() override;

    // 0 to 1; values outside are held to the ends.
    float GetTolerance() const { return m_toleranceSlider.GetValue(); }
    void SetTolerance(float tolerance);

    CPercentageSlider& GetToleranceSlider() { return m_toleranceSlider; }

private:
    CPercentageSlider m_toleranceSlider;
};

} // namespace paint
