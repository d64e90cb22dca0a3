#pragma once

#include "base/core/Platform.h"

// A colour kept together with the text colour that reads on it, so that the
// two are never stored out of step.
class CContrastColor
{
public:
    CContrastColor() { SetDefault(); }
    explicit CContrastColor(COLORREF color) { SetColor(color); }
    CContrastColor(const CContrastColor& other) = default;
    CContrastColor& operator=(const CContrastColor& other) = default;
    ~CContrastColor() {}

    // White and its contrast colour.
    void SetDefault() { SetColor(0xFFFFFF); }
    // Replaces the whole 32-bit value.
    void SetColor(COLORREF color);
    // Replaces the low 24 bits and keeps the stored top byte.
    void SetColorKeepAlpha(COLORREF color);
    void CopyFrom(const CContrastColor& other);
    CContrastColor& Assign(const CContrastColor& other);

    COLORREF GetColor() const { return m_color; }
    COLORREF GetContrastColor() const { return m_contrast; }

private:
    COLORREF m_color = 0xFFFFFF;
    COLORREF m_contrast = 0;
};
