#pragma once

#include "base/core/Platform.h"

// What an address box reports to the bar that holds it; the main window's
// address bar and the viewer's full-screen one each plug in their own. The
// defaults do nothing.
class CAddressBoxHandler
{
public:
    virtual int OnEnter() { return 0; }
    virtual int OnEditKillFocus() { return 0; }
    virtual int OnHover(int hover) { return 0; }

protected:
    ~CAddressBoxHandler() = default;
};
