#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/GradientRendererPicker.h"
#include "plugins/Paint/options/PaintToolConfigBox.h"

namespace paint {

class CGradientRenderer;
class CGradientTool;

// The option box of the gradient tool: the inline draw mode, the gradient's
// shape as a row of live previews, then the common paint items. The shape
// picker owns the renderers the tool draws with.
//
// Window thread only.
class CGradientToolConfigBox : public CPaintToolConfigBox
{
public:
    CGradientToolConfigBox() = default;
    ~CGradientToolConfigBox() override = default;

    // Null when the stored tool is no gradient tool.
    virtual CGradientTool* GetGradientTool() const;

    bool PopulateItems() override;

    // The selected shape's renderer; null while nothing is selected.
    CGradientRenderer* GetRenderer() const { return m_rendererPicker.GetRenderer(); }
    // The selected shape: 0 linear clamped, 1 linear reflected, 2 linear
    // diamond, 3 radial; -1 while nothing is selected.
    int GetRendererIndex() const { return m_rendererPicker.GetValue(); }
    // A negative value selects the first shape; one past the last leaves the
    // selection as it is.
    void SetRenderer(int index) { m_rendererPicker.SetValue(index); }

    CGradientRendererPicker& GetRendererPicker() { return m_rendererPicker; }

private:
    CGradientRendererPicker m_rendererPicker;
};

} // namespace paint
