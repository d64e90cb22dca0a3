#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "window/colors/ColorValue.h"

#include <cstdint>

// The observer interfaces through which the colour controls talk. Colours
// travel as BGRA colours (0xAARRGGBB) unless a CColorValue is named.

// Told by a slider or an input whenever the user changed its position.
class CColorSliderObserver : public CObserver
{
public:
    virtual void OnColorValueChanged(const CColorValue& value) = 0;

protected:
    ~CColorSliderObserver() = default;
};

// An input's observer also moves the focus on Tab.
class CColorInputObserver : public CColorSliderObserver
{
public:
    virtual void MoveFocus(int id) = 0;

protected:
    ~CColorInputObserver() = default;
};

// Told by the slider box when the user changed the colour.
class CColorChangeObserver : public CObserver
{
public:
    virtual void OnColorChanged(uint32_t color) = 0;

protected:
    ~CColorChangeObserver() = default;
};

// Told by the colour box when the foreground or background colour changed.
class CColorBoxObserver : public CObserver
{
public:
    virtual void OnForeColorChanged(uint32_t color) = 0;
    virtual void OnBackColorChanged(uint32_t color) = 0;

protected:
    ~CColorBoxObserver() = default;
};
