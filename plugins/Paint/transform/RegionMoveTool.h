#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/transform/MoveTool.h"

namespace paint {

// A move tool that floats a surface: drawn as it is while only moved, and
// through a resized (and, when inverted, mirrored) copy once resized.
//
// Window thread only.
class CRegionMoveTool : public CMoveTool
{
public:
    CRegionMoveTool() = default;
    ~CRegionMoveTool() override = default;

    void ResetTransform() override;
    bool DrawFloating(CSurface* target, const RECT& rect) override;
    bool DrawFloatingResized(CSurface* target, const RECT& rect) override;
    // The floating surface becomes a copy of surface, placed at rect and
    // lifted; start is where it came from.
    bool PlaceFloating(const CSurface& surface, const RECT& start, const RECT& rect);

    const RECT& GetStartRect() const { return m_startRect; }
    const CSurface& GetFloating() const { return m_floating; }

protected:
    CSurface& Floating() { return m_floating; }
    void SetStartRect(const RECT& rect) { m_startRect = rect; }

private:
    CSurface m_floating;
    CSurface m_resizedCopy;
    RECT m_startRect{0, 0, 0, 0};
    bool m_resized = false;
};

} // namespace paint
