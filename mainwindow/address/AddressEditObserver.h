#pragma once

#include "base/core/Platform.h"

#include <shellapi.h>

// What the subclassed parts of an address box (its edit and its inner combo
// box) report to the box. The defaults do nothing.
class CAddressEditObserver
{
public:
    virtual int OnReturn() { return 0; }
    // drop: the handle of the dropped files; the edit releases it afterwards.
    virtual int OnDropFiles(HDROP drop) { return 0; }
    virtual int OnKillFocus() { return 0; }
    virtual int OnHover(int hover) { return 0; }

protected:
    ~CAddressEditObserver() = default;
};
