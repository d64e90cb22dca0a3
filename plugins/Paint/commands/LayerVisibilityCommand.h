#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/LayerCommand.h"

namespace paint {

// A layer shown or hidden. Each Execute exchanges the flag held here with
// the layer's, through the document so that its observers hear.
//
// Stream: nothing; the state stays in memory.
class CLayerVisibilityCommand : public CLayerCommand
{
public:
    // False for a missing paper or an index that names no layer.
    bool Init(CPaintPaper* paper, int index, bool visible);

    bool Execute() override;

    bool IsVisible() const { return m_visible; }

private:
    bool m_visible = true;
};

} // namespace paint
