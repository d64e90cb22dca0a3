#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"

namespace paint {

// The surface tools paint into: the work copy of the active layer and the
// backups tools keep while they draw. A type of its own so the tool
// interfaces say what they expect; it adds nothing to CSurface.
class CDrawingSurface : public CSurface
{
public:
    CDrawingSurface() = default;
    ~CDrawingSurface() override = default;
};

} // namespace paint
