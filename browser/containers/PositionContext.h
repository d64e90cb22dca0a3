#pragma once

#include "base/core/Platform.h"

// The controller's current position (the item shown in the image view) and
// thumbnail anchor (the item around which thumbnails are prefetched); -1 for
// none.
class CPositionContext
{
public:
    CPositionContext() = default;
    virtual ~CPositionContext() = default;

    int GetPosition() const { return m_position; }
    void SetPosition(int position) { m_position = position; }
    int GetAnchor() const { return m_anchor; }
    void SetAnchor(int anchor) { m_anchor = anchor; }

private:
    int m_position = -1;
    int m_anchor = -1;
};
