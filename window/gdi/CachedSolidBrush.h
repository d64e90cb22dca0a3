#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

// A colour with its solid brush, made on first use and dropped when the
// colour changes, so a view keeps the brush of its background as a member
// and repaints without creating one each time. Copies take the colour only:
// a brush handle is never shared. Window thread only.
class CCachedSolidBrush
{
public:
    CCachedSolidBrush() = default;
    explicit CCachedSolidBrush(COLORREF color) : m_color(color) {}
    CCachedSolidBrush(const CCachedSolidBrush& other) : m_color(other.m_color) {}
    CCachedSolidBrush& operator=(const CCachedSolidBrush& other)
    {
        if (this != &other)
            SetColor(other.m_color);
        return *this;
    }
    ~CCachedSolidBrush() = default;

    COLORREF GetColor() const { return m_color; }
    // The brush of the colour, made now when there is none; null when GDI
    // refused (tried again at the next call). The object keeps it.
    HBRUSH GetBrush();
    // False when the colour is the current one (the brush stays); otherwise
    // the brush is dropped and true.
    bool SetColor(COLORREF color);
    void DeleteBrush() { m_brush.Close(); }

private:
    COLORREF m_color = 0;
    CGdiObject<HBRUSH> m_brush;
};
