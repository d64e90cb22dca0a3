#pragma once

// What the picker tests share: client points packed as the mouse messages
// carry them, posting a mouse message and handling the queue it lands in,
// and a 32-bit surface that drawing code paints into and the test reads.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

#include <cstdint>
#include <memory>

namespace picker_test_support {

inline LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

// Handles what is queued for the thread now, without waiting: a posted
// message is in the queue the moment PostMessage returns. Bounded, so a
// window that keeps asking to be painted cannot hang the test.
inline void HandleQueued()
{
    MSG message;
    for (int handled = 0; handled < 10000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++handled) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Posts a mouse message with a client point, as the system queues it for the
// window under the pointer or holding the capture, and handles it.
inline void PostMouse(HWND window, UINT message, int x, int y)
{
    const WPARAM keys = message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE ? MK_LBUTTON : 0;
    PostMessageW(window, message, keys, At(x, y));
    HandleQueued();
}

// 0x00RRGGBB of a colour reference, as the surface answers pixels.
inline uint32_t Rgb(COLORREF color)
{
    return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}

// A top-down 32-bit surface selected into a memory context.
class CDibCanvas
{
public:
    CDibCanvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = CMemoryDC(CreateCompatibleDC(nullptr));
        void* bits = nullptr;
        m_bitmap = CGdiObject<HBITMAP>(CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = static_cast<uint32_t*>(bits);
        if (m_bitmap)
            m_selected = std::make_unique<CSelectedObject>(m_dc, m_bitmap);
    }
    ~CDibCanvas() { m_selected.reset(); }

    bool IsValid() const { return m_bits != nullptr && m_selected != nullptr; }
    HDC GetDC() const { return m_dc; }
    void Fill(COLORREF color)
    {
        CGdiObject<HBRUSH> brush(CreateSolidBrush(color));
        const RECT all{0, 0, m_width, m_height};
        FillRect(m_dc, &all, brush);
        GdiFlush();
    }
    uint32_t At(int x, int y) const
    {
        GdiFlush();
        return m_bits[static_cast<size_t>(y) * m_width + x] & 0xFFFFFFu;
    }

private:
    int m_width;
    int m_height;
    CMemoryDC m_dc;
    CGdiObject<HBITMAP> m_bitmap;
    uint32_t* m_bits = nullptr;
    std::unique_ptr<CSelectedObject> m_selected;
};

} // namespace picker_test_support
