#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/LayerCommand.h"

namespace paint {

// A command on the layer that is active when it is attached; it keeps that
// index even when another layer becomes active later.
class CActiveLayerCommand : public CLayerCommand
{
public:
    // False for a missing paper or when the editor has no active layer.
    bool Attach(CPaintPaper* paper) override;
};

} // namespace paint
