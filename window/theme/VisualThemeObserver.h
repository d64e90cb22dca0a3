#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"

// Told by a CVisualTheme when the appearance changed (code 0: light or dark).
class CVisualThemeObserver : public CObserver
{
public:
    virtual void OnThemeChanged(int code) = 0;

protected:
    ~CVisualThemeObserver() = default;
};
