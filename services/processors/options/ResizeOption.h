#pragma once

#include "base/core/Platform.h"

// The size "Image Size" brings the picture to. Mode 0 crops the picture
// centrally to width : height and scales it to exactly that size, so it
// never distorts; modes 1 and 2 scale to the width or the height alone and
// mode 3 scales the longer side, the other side following the picture's
// proportions. All zero at first: the dialog fills in a target.
class CResizeOption
{
public:
    enum : int
    {
        kWidthAndHeight = 0,
        kWidth = 1,
        kHeight = 2,
        kLongerSide = 3,
    };

    CResizeOption() = default;
    CResizeOption(const CResizeOption&) = default;
    CResizeOption& operator=(const CResizeOption&) = default;
    virtual ~CResizeOption() = default;

    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    int GetLongerSide() const { return m_longerSide; }
    void SetLongerSide(int side) { m_longerSide = side; }
    int GetWidth() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    int GetHeight() const { return m_height; }
    void SetHeight(int height) { m_height = height; }

private:
    int m_mode = kWidthAndHeight;
    int m_longerSide = 0;
    int m_width = 0;
    int m_height = 0;
};
