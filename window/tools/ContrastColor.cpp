#include "base/core/Platform.h"

#include "window/tools/ContrastColor.h"

#include "window/drawing/Metrics.h"

void CContrastColor::SetColor(COLORREF color)
{
    m_color = color;
    m_contrast = ::GetContrastColor(color);
}

void CContrastColor::SetColorKeepAlpha(COLORREF color)
{
    m_color = (m_color & 0xFF000000u) | (color & 0x00FFFFFFu);
    m_contrast = ::GetContrastColor(color);
}

void CContrastColor::CopyFrom(const CContrastColor& other)
{
    if (this != &other) {
        m_color = other.m_color;
        m_contrast = other.m_contrast;
    }
}

CContrastColor& CContrastColor::Assign(const CContrastColor& other)
{
    CopyFrom(other);
    return *this;
}
