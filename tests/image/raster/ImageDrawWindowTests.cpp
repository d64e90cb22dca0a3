// CImage::Draw into a real window's paint device context, read back from the
// window: 1:1 copies must be pixel-exact, and scaled or transparent draws
// must show what the same draw gives on a memory device context.
#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include "image/raster/DrawCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kWindowWidth = 96;
constexpr int kWindowHeight = 72;
constexpr uint32_t kWindowColor = 0x2A5C8E; // what the window shows under the image

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 0x9E3779B1u ^ (y + seed) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// Random pixels (random alpha at 32 bits, unless opaque), top-down (x, y).
void Paint(CImage& image, bool opaque, uint32_t seed)
{
    if (image.HasPalette()) {
        for (uint32_t i = 0; i < image.GetPaletteCount(); ++i)
            image.SetPaletteColor(i, Hash(i, 3, seed) & 0xFFFFFF);
    }
    for (int row = 0; row < image.GetHeight(); ++row) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const uint32_t value = Hash(x, row, seed) | (opaque ? 0xFF000000u : 0);
            if (image.HasPalette())
                image.SetPixelIndex(x, row, static_cast<uint8_t>(value % image.GetPaletteCount()));
            else
                image.SetPixelColor(x, row, value, true);
        }
    }
}

using Painter = std::function<bool(HDC)>;

struct PaintState
{
    Painter painter;
    bool drawn = false;
};

LRESULT CALLBACK DrawWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        auto* state = reinterpret_cast<PaintState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush =
            CreateSolidBrush(RGB(kWindowColor >> 16, (kWindowColor >> 8) & 0xFF, kWindowColor & 0xFF));
        RECT all = {0, 0, kWindowWidth, kWindowHeight};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        if (state && state->painter)
            state->drawn = state->painter(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A top-down 32-bit DIB section on a memory device context.
class Surface
{
public:
    Surface()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kWindowWidth;
        info.bmiHeader.biHeight = -kWindowHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<uint32_t*>(bits);
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~Surface()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    bool IsValid() const { return m_bits != nullptr; }
    HDC Dc() const { return m_dc; }
    void Fill(uint32_t color)
    {
        GdiFlush();
        for (int i = 0; i < kWindowWidth * kWindowHeight; ++i)
            m_bits[i] = color;
    }
    std::vector<uint32_t> Pixels() const
    {
        GdiFlush();
        std::vector<uint32_t> all(m_bits, m_bits + kWindowWidth * kWindowHeight);
        for (uint32_t& pixel : all)
            pixel &= 0xFFFFFF;
        return all;
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    uint32_t* m_bits = nullptr;
};

class ImageDrawWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        m_instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DrawWindowProc;
        wc.hInstance = m_instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kClassName;
        ASSERT_NE(RegisterClassExW(&wc), 0);
        // Topmost, so no other window of the shared desktop covers it.
        m_window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP | WS_VISIBLE,
                                   0, 0, kWindowWidth, kWindowHeight, nullptr, nullptr, m_instance, nullptr);
        ASSERT_NE(m_window, nullptr);
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_state));
        ASSERT_TRUE(m_screen.IsValid());
    }

    void TearDown() override
    {
        if (m_window) {
            SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
            DestroyWindow(m_window);
            PumpMessages();
        }
        UnregisterClassW(kClassName, m_instance);
    }

    // Paints the window with painter and reads back what it shows.
    std::vector<uint32_t> Show(const Painter& painter)
    {
        m_state.painter = painter;
        m_state.drawn = false;
        InvalidateRect(m_window, nullptr, FALSE);
        UpdateWindow(m_window);
        PumpMessages();
        GdiFlush();
        m_screen.Fill(0xCDCDCD);
        HDC windowDc = GetDC(m_window);
        EXPECT_TRUE(BitBlt(m_screen.Dc(), 0, 0, kWindowWidth, kWindowHeight, windowDc, 0, 0, SRCCOPY));
        ReleaseDC(m_window, windowDc);
        m_state.painter = nullptr;
        EXPECT_TRUE(m_state.drawn);
        return m_screen.Pixels();
    }

    // What the same painter gives on a memory device context that starts
    // with the window's colour.
    static std::vector<uint32_t> Offscreen(const Painter& painter)
    {
        Surface surface;
        surface.Fill(kWindowColor);
        EXPECT_TRUE(painter(surface.Dc()));
        return surface.Pixels();
    }

    static constexpr const wchar_t* kClassName = L"PixavonImageDrawWindowTest";
    HINSTANCE m_instance = nullptr;
    HWND m_window = nullptr;
    PaintState m_state;
    Surface m_screen;
};

TEST_F(ImageDrawWindow, OneToOneDrawsArePixelExact)
{
    for (uint32_t bits : {1u, 4u, 8u, 24u, 32u}) {
        SCOPED_TRACE(bits);
        CImage image(37, 23, bits);
        ASSERT_TRUE(image.IsValid());
        Paint(image, true, bits);
        // Partly off the window's left edge, so the visible part is cut.
        const std::vector<uint32_t> shown = Show([&](HDC dc) { return image.Draw(dc, -5, 9, -1, -1); });
        for (int y = 0; y < kWindowHeight; ++y) {
            for (int x = 0; x < kWindowWidth; ++x) {
                const int ix = x + 5;
                const int iy = y - 9;
                const bool inside = ix < 37 && iy >= 0 && iy < 23;
                const uint32_t expected =
                    inside ? image.GetPixelColor(ix, 22 - iy, false) & 0xFFFFFF : kWindowColor;
                ASSERT_EQ(shown[y * kWindowWidth + x], expected) << x << "," << y;
            }
        }
    }
}

TEST_F(ImageDrawWindow, ScaledAndTransparentDrawsMatchTheMemoryDevice)
{
    const uint32_t background = 0x606060;
    DrawCache cache;
    for (uint32_t bits : {8u, 24u, 32u}) {
        CImage image(50, 40, bits);
        ASSERT_TRUE(image.IsValid());
        Paint(image, false, 7);
        if (bits == 8)
            image.SetTransparentIndex(17);
        struct Case
        {
            RECT destination;
            const uint32_t* background;
            uint32_t flags;
            int mode;
        };
        const Case cases[] = {
            {{-10, -6, 110, 90}, nullptr, 0, CImage::kDrawAuto},  // enlarged, over the window
            {{10, 8, 40, 30}, &background, 0, CImage::kDrawAuto}, // reduced
            {{3, 3, 13, 11}, &background, CImage::kDrawChecker, CImage::kDrawAuto}, // a fifth
            {{5, 5, 90, 70},
             &background,
             CImage::kDrawChecker | CImage::kDrawSmallChecker,
             CImage::kDrawNearest},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << bits << " bits, width " << c.destination.right - c.destination.left);
            const Painter painter = [&](HDC dc) {
                return image.DrawInRect(dc, c.destination, nullptr, c.background, c.flags, c.mode, &cache);
            };
            EXPECT_EQ(Show(painter), Offscreen(painter));
        }
    }
}

} // namespace
