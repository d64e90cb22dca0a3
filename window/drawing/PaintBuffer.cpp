#include "base/core/Platform.h"

#include "window/drawing/PaintBuffer.h"

#include <utility>

void CPaintBuffer::Init(bool exactSize)
{
    Free();
    m_exactSize = exactSize;
}

int CPaintBuffer::Begin(HDC target, const RECT& area)
{
    if (target == nullptr)
        return 0;
    m_area = area;
    if (!m_dc)
        m_dc.Attach(CreateCompatibleDC(target));
    if (!m_dc)
        return 0;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const bool replace = !m_bitmap || m_width < width || m_height < height ||
                         (m_exactSize && m_width != width && m_height != height);
    if (replace) {
        // An empty area has nothing to paint and no bitmap to size by.
        if (width <= 0 || height <= 0)
            return 0;
        CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(target, width, height));
        if (!bitmap)
            return 0;
        HGDIOBJ previous = SelectObject(m_dc, bitmap);
        if (previous == nullptr || previous == HGDI_ERROR)
            return 0;
        // The former bitmap has left the DC now and may go.
        if (m_previousBitmap == nullptr)
            m_previousBitmap = previous;
        m_bitmap = std::move(bitmap);
        m_width = width;
        m_height = height;
    }
    SetWindowOrgEx(m_dc, area.left, area.top, nullptr);
    BitBlt(m_dc, area.left, area.top, width, height, target, area.left, area.top, SRCCOPY);
    return 1;
}

int CPaintBuffer::BeginClipBox(HDC target)
{
    RECT box{};
    if (target == nullptr || GetClipBox(target, &box) == ERROR)
        return 0;
    return Begin(target, box);
}

int CPaintBuffer::BlitTo(HDC target) const
{
    if (target == nullptr || !m_dc || !m_bitmap)
        return 0;
    BitBlt(target, m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, m_dc,
           m_area.left, m_area.top, SRCCOPY);
    return 1;
}

void CPaintBuffer::Free()
{
    if (m_dc && m_previousBitmap != nullptr)
        SelectObject(m_dc, m_previousBitmap);
    m_previousBitmap = nullptr;
    m_dc.Close();
    m_bitmap.Close();
    m_width = 0;
    m_height = 0;
}
