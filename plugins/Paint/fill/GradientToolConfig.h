#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/GradientToolConfigBox.h"
#include "plugins/Paint/tools/PaintToolConfig.h"

namespace paint {

class CGradientRenderer;

// The option object of the gradient tool: the common paint options and the
// gradient's shape, all held by its box's pickers.
//
// Window thread only.
class CGradientToolConfig : public CPaintToolConfig
{
public:
    CGradientToolConfig() = default;
    ~CGradientToolConfig() override = default;

    CGradientToolConfigBox* GetBox() override { return &m_box; }
    // The renderer of the selected shape; null while none is selected.
    virtual CGradientRenderer* GetRenderer() { return m_box.GetRenderer(); }
    // 0 linear clamped, 1 linear reflected, 2 linear diamond, 3 radial.
    virtual int GetRendererIndex() { return m_box.GetRendererIndex(); }
    // Negative values select 0; values past 3 change nothing.
    virtual void SetRendererIndex(int index) { m_box.SetRenderer(index); }

private:
    CGradientToolConfigBox m_box;
};

} // namespace paint
