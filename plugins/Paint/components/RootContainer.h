#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/components/Container.h"

namespace paint {

// The top of a component tree: the paint view itself, its bounds covering
// the scrolled document area. Points given to it are root coordinates.
//
// While a component holds the capture, presses, releases and moves go
// straight to it, converted into its parent's space, wherever the pointer
// is: a drag that leaves the paper keeps reaching it. Double clicks and the
// cursor query always follow the pointer.
//
// Window thread only.
class CRootContainer : public CContainer
{
public:
    CRootContainer() = default;
    explicit CRootContainer(const RECT& bounds) : CContainer(bounds) {}

    int OnLButtonDown(POINT point) override;
    int OnLButtonUp(POINT point) override;
    int OnRButtonDown(POINT point) override;
    int OnRButtonUp(POINT point) override;
    int OnMouseMove(POINT point) override;
};

} // namespace paint
