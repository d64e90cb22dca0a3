#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/shapes/FreeformShapeTool.h"
#include "plugins/Paint/shapes/FreeformShapeToolConfig.h"

namespace paint {

// The free shape tool: freeform shapes painted in the colour box's colours
// ("Free Shape Tool", shortcut H). Besides the shape keys it keeps its style
// as "FreeformShapeTool.FreeformStyle" (default "Polygon").
//
// Window thread only.
class CFreeShapeTool : public CFreeformShapeTool
{
public:
    static constexpr const wchar_t* kFreeformStyleKey = L"FreeformShapeTool.FreeformStyle";

    CFreeShapeTool();
    ~CFreeShapeTool() override = default;

    CFreeformShapeToolConfig* GetFreeformConfig() override { return &m_config; }
    void LoadSettings() override;
    void SaveSettings() override;

private:
    CFreeformShapeToolConfig m_config;
};

} // namespace paint
