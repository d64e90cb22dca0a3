// A window of known pixels for the capture tests: a borderless top-level
// window painting a pattern, run on a thread of its own (the hand never picks
// the capture window's own thread's windows), holding a group box with a
// button, and the helpers that read captured bitmaps and the screen back.
#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "support/PumpMessages.h"
#include "support/ScreenBitmap.h"

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace test {

inline constexpr RECT kPatternRect{600, 400, 1000, 700};
inline constexpr RECT kGroupRect{220, 20, 380, 200};
inline constexpr RECT kButtonRect{240, 60, 340, 100};

inline COLORREF PatternColour(int x, int y)
{
    return RGB((x * 7) & 255, (y * 11) & 255, ((x + y) * 3) & 255);
}

inline LPARAM PackPoint(POINT point)
{
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

// A borderless top-level window painting the pattern, made and run on a
// thread of its own until Stop.
class CPatternWindow
{
public:
    CPatternWindow()
    {
        m_thread = std::thread([this] { Run(); });
        PumpMessagesUntil([this] { return m_painted.load(); }, 200);
    }
    ~CPatternWindow()
    {
        if (m_window != nullptr)
            PostMessageW(m_window, WM_CLOSE, 0, 0);
        m_thread.join();
    }

    HWND Window() const { return m_window; }
    HWND Group() const { return m_group; }
    HWND Button() const { return m_button; }
    bool Painted() const { return m_painted; }
    // A point of the pattern window's client area in screen coordinates.
    static POINT Screen(int x, int y) { return POINT{kPatternRect.left + x, kPatternRect.top + y}; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<CPatternWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(window, &paint);
            const int width = kPatternRect.right - kPatternRect.left;
            const int height = kPatternRect.bottom - kPatternRect.top;
            std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const COLORREF colour = PatternColour(x, y);
                    pixels[static_cast<size_t>(y) * width + x] =
                        (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
                }
            }
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof(info.bmiHeader);
            info.bmiHeader.biWidth = width;
            info.bmiHeader.biHeight = -height;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
            EndPaint(window, &paint);
            if (self != nullptr) {
                // The children paint after their parent.
                UpdateWindow(self->m_group);
                UpdateWindow(self->m_button);
                self->m_painted = true;
            }
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void Run()
    {
        WNDCLASSW type{};
        type.lpfnWndProc = &Procedure;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = L"PixavonCapturePattern";
        RegisterClassW(&type);
        HWND window = CreateWindowExW(
            0, type.lpszClassName, L"Pattern", WS_POPUP | WS_CLIPCHILDREN, kPatternRect.left,
            kPatternRect.top, kPatternRect.right - kPatternRect.left, kPatternRect.bottom - kPatternRect.top,
            nullptr, nullptr, type.hInstance, nullptr);
        // The group box comes first in z-order, so a point on the button
        // finds the group box first and the button as a later sibling.
        m_group =
            CreateWindowExW(0, L"BUTTON", L"Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, kGroupRect.left,
                            kGroupRect.top, kGroupRect.right - kGroupRect.left,
                            kGroupRect.bottom - kGroupRect.top, window, nullptr, type.hInstance, nullptr);
        m_button =
            CreateWindowExW(0, L"BUTTON", L"Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, kButtonRect.left,
                            kButtonRect.top, kButtonRect.right - kButtonRect.left,
                            kButtonRect.bottom - kButtonRect.top, window, nullptr, type.hInstance, nullptr);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_window = window;
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    std::thread m_thread;
    std::atomic<HWND> m_window{nullptr};
    HWND m_group = nullptr;
    HWND m_button = nullptr;
    std::atomic<bool> m_painted{false};
};

struct CCapture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, top-down

    COLORREF At(int x, int y) const
    {
        const uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
        return RGB((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255);
    }
};

inline CCapture ReadBitmap(HDC dc, HBITMAP bitmap)
{
    CCapture capture;
    BITMAP header{};
    GetObjectW(bitmap, sizeof(header), &header);
    capture.width = header.bmWidth;
    capture.height = header.bmHeight;
    capture.pixels.resize(static_cast<size_t>(capture.width) * capture.height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = capture.width;
    info.bmiHeader.biHeight = -capture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(capture.height), capture.pixels.data(), &info, DIB_RGB_COLORS);
    for (uint32_t& pixel : capture.pixels)
        pixel &= 0xFFFFFF;
    return capture;
}

// The screen's pixels of a rectangle as the capture window should see them.
inline CCapture ReadScreen(const RECT& rect)
{
    const CGdiObject<HBITMAP> bitmap = CopyScreen(rect);
    const CClientDC screen(nullptr);
    return ReadBitmap(screen, bitmap);
}

} // namespace test
