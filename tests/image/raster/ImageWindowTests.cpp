// Draws images straight from their packed DIB to a real window and reads the
// screen back, proving that the block CImage keeps is what GDI expects:
// header, palette, bottom-up rows and row padding included.
#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int kWindowWidth = 64;
constexpr int kWindowHeight = 48;
// An odd width, so the 8- and 24-bit rows carry padding.
constexpr int kImageWidth = 13;
constexpr int kImageHeight = 10;

// Quadrant colours (0xRRGGBB): top-left, top-right, bottom-left, bottom-right.
constexpr uint32_t kQuadrants[4] = {0x123456, 0xA0B0C0, 0x3C9A21, 0xE0106F};

uint32_t QuadrantOf(int x, int pictureY)
{
    return (pictureY < kImageHeight / 2 ? 0 : 2) + (x < kImageWidth / 2 ? 0 : 1);
}

struct PaintState
{
    const CImage* image = nullptr;
    int linesDrawn = -1;
};

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers the whole client area
    case WM_PAINT: {
        auto* state = reinterpret_cast<PaintState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        PatBlt(dc, 0, 0, kWindowWidth, kWindowHeight, BLACKNESS);
        if (state && state->image) {
            const CImage& image = *state->image;
            state->linesDrawn =
                SetDIBitsToDevice(dc, 0, 0, image.GetWidth(), image.GetHeight(), 0, 0, 0, image.GetHeight(),
                                  image.GetBits(), image.GetDib(), DIB_RGB_COLORS);
        }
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

void FillQuadrants(CImage& image)
{
    if (image.HasPalette()) {
        for (int i = 0; i < 4; ++i)
            image.SetPaletteColor(i + 1, kQuadrants[i]);
    }
    for (int row = 0; row < kImageHeight; ++row) {
        const int pictureY = kImageHeight - 1 - row; // rows are stored bottom-up
        for (int x = 0; x < kImageWidth; ++x) {
            const uint32_t quadrant = QuadrantOf(x, pictureY);
            if (image.HasPalette())
                image.SetPixelIndex(x, row, static_cast<uint8_t>(quadrant + 1));
            else
                image.SetPixelColor(x, row, 0xFF000000u | kQuadrants[quadrant], true);
        }
    }
}

TEST(ImageWindow, DibDrawsPixelExactIntoAWindow)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"PixavonImageWindowTest";
    ASSERT_NE(RegisterClassExW(&wc), 0);

    // Topmost, so no other window of the shared desktop covers the pixels
    // that are read back.
    HWND hwnd =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0,
                        kWindowWidth, kWindowHeight, nullptr, nullptr, instance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    PaintState state;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));

    // The read-back target: a top-down 32-bit DIB section.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWindowWidth;
    info.bmiHeader.biHeight = -kWindowHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* sectionBits = nullptr;
    HDC memoryDc = CreateCompatibleDC(nullptr);
    HBITMAP section = CreateDIBSection(memoryDc, &info, DIB_RGB_COLORS, &sectionBits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    HGDIOBJ oldBitmap = SelectObject(memoryDc, section);
    const auto* screen = static_cast<const uint32_t*>(sectionBits);

    for (uint32_t bits : {24u, 32u, 8u}) {
        SCOPED_TRACE(bits);
        CImage image(kImageWidth, kImageHeight, bits);
        ASSERT_TRUE(image.IsValid());
        FillQuadrants(image);

        state.image = &image;
        state.linesDrawn = -1;
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        PumpMessages();
        GdiFlush();
        EXPECT_EQ(state.linesDrawn, kImageHeight);

        HDC windowDc = GetDC(hwnd);
        ASSERT_NE(windowDc, nullptr);
        std::memset(sectionBits, 0xCD, kWindowWidth * kWindowHeight * 4);
        ASSERT_TRUE(BitBlt(memoryDc, 0, 0, kWindowWidth, kWindowHeight, windowDc, 0, 0, SRCCOPY));
        GdiFlush();
        const COLORREF topLeft = GetPixel(windowDc, 0, 0);
        ReleaseDC(hwnd, windowDc);
        EXPECT_EQ(topLeft, RGB(0x12, 0x34, 0x56));

        for (int y = 0; y < kImageHeight + 1; ++y) {
            for (int x = 0; x < kImageWidth + 1; ++x) {
                const bool inside = x < kImageWidth && y < kImageHeight;
                // Beyond the image the window stays black: the rows neither
                // ran long nor wrapped.
                const uint32_t expected = inside ? kQuadrants[QuadrantOf(x, y)] : 0;
                ASSERT_EQ(screen[y * kWindowWidth + x] & 0xFFFFFF, expected) << x << "," << y;
            }
        }
        state.image = nullptr;
    }

    SelectObject(memoryDc, oldBitmap);
    DeleteObject(section);
    DeleteDC(memoryDc);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    EXPECT_TRUE(DestroyWindow(hwnd));
    PumpMessages();
    UnregisterClassW(wc.lpszClassName, instance);
}

} // namespace
