#pragma once

#include "base/core/Platform.h"

#include "support/TransitionDoubles.h"
#include "transitions/TransitionRunner.h"
#include "window/drawing/MemDC.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace test {

// Two pictures of known pixels that differ from each other everywhere and
// from pixel to pixel (odd multipliers are one-to-one modulo 256), so that a
// pixel copied from the wrong place or the wrong picture shows.
inline uint32_t FromPixel(int x, int y)
{
    return (static_cast<uint32_t>((x * 13 + 1) & 0xFF) << 16) |
           (static_cast<uint32_t>((y * 17 + 3) & 0xFF) << 8) | 40u | 0xFF000000u;
}
inline uint32_t ToPixel(int x, int y)
{
    return (220u << 16) | (static_cast<uint32_t>((x * 11 + 5) & 0xFF) << 8) |
           static_cast<uint32_t>((y * 19 + 7) & 0xFF) | 0xFF000000u;
}
inline uint32_t BackgroundPixel()
{
    const COLORREF c = MemoryTransitionView::kBackground;
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
           GetBValue(c) | 0xFF000000u;
}
// (from x weight + to x (255 - weight)) >> 8 per channel; 0 and 255 exact.
inline uint32_t BlendPixel(uint32_t from, uint32_t to, int weight)
{
    if (weight <= 0)
        return to;
    if (weight >= 255)
        return from;
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t a = (from >> shift) & 0xFF;
        const uint32_t b = (to >> shift) & 0xFF;
        out |= ((a * static_cast<uint32_t>(weight) + b * static_cast<uint32_t>(255 - weight)) >> 8) << shift;
    }
    return out;
}

// A captured window: width x height pixels, row by row.
struct Frame
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline Frame Capture(const CMemDC& surface)
{
    GdiFlush();
    Frame frame;
    frame.width = surface.GetWidth();
    frame.height = surface.GetHeight();
    frame.pixels.reserve(static_cast<size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x)
            frame.pixels.push_back(surface.GetPixel(x, y));
    }
    return frame;
}

// A memory view that shows the two pattern pictures at the client's size.
class PatternTransitionView : public MemoryTransitionView
{
public:
    PatternTransitionView(int width, int height) : MemoryTransitionView(width, height)
    {
        fromSize = {width, height};
        toSize = {width, height};
    }
    void DrawFromImage(HDC dc, const RECT& rect) override { Paint(dc, rect, &FromPixel); }
    void DrawToImage(HDC dc, const RECT& rect) override { Paint(dc, rect, &ToPixel); }

private:
    static void Paint(HDC dc, const RECT& rect, uint32_t (*pixel)(int, int))
    {
        CMemDC picture;
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        if (!picture.Create(width, height))
            return;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                picture.SetPixel(x, y, pixel(x, y));
        }
        BitBlt(dc, rect.left, rect.top, width, height, picture.GetDC(), 0, 0, SRCCOPY);
    }
};

// Records every wait like its base and captures the window as it is at that
// moment: the frame just drawn.
class CapturingWaiter : public RecordingTransitionWaiter
{
public:
    explicit CapturingWaiter(const CMemDC& window) : m_window(window) {}
    DWORD Wait(HANDLE stopEvent, DWORD milliseconds) override
    {
        frames.push_back(Capture(m_window));
        return RecordingTransitionWaiter::Wait(stopEvent, milliseconds);
    }
    std::vector<Frame> frames;

private:
    const CMemDC& m_window;
};

// Runs one renderer through a real runner over a pattern view of that size,
// with a clock standing still at 1000 ms and a waiter answering at once.
// frames holds the window after every frame, waits every requested pause.
class RendererRun
{
public:
    RendererRun(int width, int height) : view(width, height), waiter(view.Window()), ticks(1000, 0)
    {
        runner.SetWaiter(&waiter);
        runner.SetTickSource(&ticks);
    }
    ~RendererRun() { runner.StopThread(); }

    // True when the renderer ran to its end.
    bool Run(std::function<std::unique_ptr<CTransition>()> make)
    {
        view.makeTransition = [make](int, int) { return make(); };
        if (!runner.IsThreadStarted() && !runner.Initialize(&view))
            return false;
        // The window already shows the old picture, as a view does before a
        // transition; renderers that copy only what changes rely on it.
        const RECT client{0, 0, view.Window().GetWidth(), view.Window().GetHeight()};
        view.DrawFromImage(view.Window().GetDC(), client);
        GdiFlush();
        if (!runner.Start(0, 1, 0))
            return false;
        return WaitForSingleObject(view.FinishedEvent(), INFINITE) == WAIT_OBJECT_0;
    }
    Frame Window() { return Capture(view.Window()); }

    PatternTransitionView view;
    CapturingWaiter waiter;
    ManualTickSource ticks;
    CTransitionRunner runner;
};

} // namespace test
