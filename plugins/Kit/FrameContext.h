#pragma once

#include "base/core/Platform.h"

namespace kit {

// The view flags of the paint frame, in the order they are stored.
enum EPaintFrameFlag : int
{
    kFrameShowMenu = 0,
    kFrameShowToolBar,
    kFrameShowStatus,
    kFrameShowToolBox,
    kFrameShowColorBox,
    kFrameShowCell,
    kFrameShowCheckBoard,
    // 0 no grid, 1 automatic.
    kFrameShowGrid,
    // Clipboard copies and pastes keep the alpha channel.
    kFrameTransparentBitmap,
    kFrameShowLayerWindow,
    kFrameShowHistoryWindow,
    kFrameShowRuler,
    // 0 marching ants, 1 mask, 2 marching ants and mask.
    kFrameSelectionRenderMode,
    kFrameFlagCount
};

// What the paint frame shows, as it is kept between sessions. A new context
// holds the defaults. The history window stays hidden whatever was stored or
// set: its flag always answers 0, so it is also always stored as 0.
class CPaintFrameContext
{
public:
    CPaintFrameContext();
    CPaintFrameContext(const CPaintFrameContext&) = default;
    CPaintFrameContext& operator=(const CPaintFrameContext&) = default;
    virtual ~CPaintFrameContext() = default;

    // An index out of range answers 0 and is never stored.
    int Get(int flag) const;
    void Set(int flag, int value);

    // The setting key of a flag (without prefix) and its default; null and 0
    // out of range.
    static const wchar_t* GetKey(int flag);
    static int GetDefault(int flag);

private:
    int m_flags[kFrameFlagCount];
};

} // namespace kit
