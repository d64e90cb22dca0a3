#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/FloodToolConfigBox.h"
#include "plugins/Paint/tools/PaintToolConfig.h"

namespace paint {

// The option object of the fill tool: the common paint options and the
// colour tolerance (0 to 1), held by its box's controls.
//
// Window thread only.
class CFloodToolConfig : public CPaintToolConfig
{
public:
    CFloodToolConfig() = default;
    ~CFloodToolConfig() override = default;

    CFloodToolConfigBox* GetBox() override { return &m_box; }
    virtual float GetTolerance() { return GetBox()->GetTolerance(); }
    // Held to 0 .. 1.
    virtual void SetTolerance(float tolerance) { GetBox()->SetTolerance(tolerance); }

private:
    CFloodToolConfigBox m_box;
};

} // namespace paint
