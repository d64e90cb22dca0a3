#include "base/core/Platform.h"

#include "window/gdi/CachedSolidBrush.h"

HBRUSH CCachedSolidBrush::GetBrush()
{
    if (!m_brush)
        m_brush.Attach(::CreateSolidBrush(m_color));
    return m_brush.Get();
}

bool CCachedSolidBrush::SetColor(COLORREF color)
{
    if (color == m_color)
        return false;
    m_color = color;
    DeleteBrush();
    return true;
}
