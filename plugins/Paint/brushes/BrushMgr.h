#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/brushes/BrushTip.h"

#include <memory>
#include <vector>

namespace paint {

// The brush tips the brush, the eraser and the clone stamp share, in the
// order the brush picker shows them; the tools keep a tip's index (the
// "...Tool.Brush" keys). The paint frame creates the manager empty and fills
// it with the standard set on the first request.
//
// Window thread only.
class CBrushMgr
{
public:
    // The standard set: 25 round tips (roundness 1, aspect 1, angle 0): 14
    // that fall off from the centre (hardness 1), then 11 whose inner half is
    // fully covered (hardness 0.5), each group from small to large.
    static constexpr int kStandardBrushCount = 25;

    CBrushMgr() = default;
    CBrushMgr(const CBrushMgr&) = delete;
    CBrushMgr& operator=(const CBrushMgr&) = delete;

    // Drops every tip, then makes the standard set in order. False, and the
    // manager left empty, when a tip cannot be made: a gap would move every
    // later tip to another index.
    bool CreateStandardBrushes();
    // Takes the tip over and appends it; a null tip is refused.
    bool Add(std::unique_ptr<CBrushTip> brush);
    // Null when the index is negative or not below the count.
    CBrushTip* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_brushes.size()); }
    void RemoveAll() { m_brushes.clear(); }

private:
    std::vector<std::unique_ptr<CBrushTip>> m_brushes;
};

} // namespace paint
