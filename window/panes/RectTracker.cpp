#include "base/core/Platform.h"

#include "window/panes/RectTracker.h"

#include "base/graphics/GdiOwners.h"

#include <algorithm>
#include <cstdlib>

namespace {

enum Edge : int
{
    kLeftEdge,
    kTopEdge,
    kRightEdge,
    kBottomEdge,
};

struct HandleInfo
{
    Edge x, y;
    int centredX, centredY;
    int offsetX, offsetY;
    int invertX, invertY;
};

const HandleInfo kHandles[8] = {
    {kLeftEdge, kTopEdge, 0, 0, 0, 0, 1, 3},       {kRightEdge, kTopEdge, 0, 0, -1, 0, 0, 2},
    {kRightEdge, kBottomEdge, 0, 0, -1, -1, 3, 1}, {kLeftEdge, kBottomEdge, 0, 0, 0, -1, 2, 0},
    {kLeftEdge, kTopEdge, 1, 0, 0, 0, 4, 6},       {kRightEdge, kTopEdge, 0, 1, -1, 0, 7, 5},
    {kLeftEdge, kBottomEdge, 1, 0, 0, -1, 6, 4},   {kLeftEdge, kTopEdge, 0, 1, 0, 0, 5, 7},
};

LONG& EdgeOf(RECT& rect, Edge edge)
{
    switch (edge) {
    case kLeftEdge:
        return rect.left;
    case kTopEdge:
        return rect.top;
    case kRightEdge:
        return rect.right;
    default:
        return rect.bottom;
    }
}

HBRUSH PatternBrush(const WORD (&rows)[8])
{
    CGdiObject<HBITMAP> bitmap(CreateBitmap(8, 8, 1, 1, rows));
    return bitmap ? CreatePatternBrush(bitmap) : nullptr;
}

// Process-wide drawing objects, made on first use and kept to the end.
struct TrackerResources
{
    CGdiObject<HBRUSH> hatch;
    CGdiObject<HPEN> dotted;
    CGdiObject<HBRUSH> halftone;

    TrackerResources()
    {
        static const WORD kHatch[8] = {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88};
        static const WORD kHalftone[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        hatch.Attach(PatternBrush(kHatch));
        dotted.Attach(CreatePen(PS_DOT, 0, RGB(0, 0, 0)));
        halftone.Attach(PatternBrush(kHalftone));
    }
};

TrackerResources& Resources()
{
    static TrackerResources resources;
    return resources;
}

CGdiObject<HRGN> FrameRegion(const RECT& rect, SIZE size)
{
    CGdiObject<HRGN> outer(CreateRectRgnIndirect(&rect));
    RECT inside = rect;
    InflateRect(&inside, -size.cx, -size.cy);
    IntersectRect(&inside, &inside, &rect);
    CGdiObject<HRGN> inner(CreateRectRgnIndirect(&inside));
    CGdiObject<HRGN> frame(CreateRectRgn(0, 0, 0, 0));
    if (outer && inner && frame)
        CombineRgn(frame, outer, inner, RGN_XOR);
    return frame;
}

void InvertRegion(HDC dc, HRGN region, HBRUSH brush)
{
    SelectClipRgn(dc, region);
    RECT box{};
    GetClipBox(dc, &box);
    CSelectedObject selected(dc, brush);
    PatBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
}

void ToClipWindow(HWND window, HWND clipWindow, RECT& rect)
{
    if (clipWindow != nullptr && window != nullptr)
        MapWindowPoints(window, clipWindow, reinterpret_cast<POINT*>(&rect), 2);
}

} // namespace

CRectTracker::CRectTracker()
{
    Resources();
}

CRectTracker::CRectTracker(const RECT& rect, int style) : CRectTracker()
{
    m_rect = rect;
    m_style = style;
}

CRectTracker::~CRectTracker()
{
    ReleaseTrackDC();
}

HBRUSH CRectTracker::GetHalftoneBrush()
{
    return Resources().halftone.Get();
}

void CRectTracker::Reset()
{
    m_rect.SetRectEmpty();
    m_lastFrame.SetRectEmpty();
    m_lastThickness = CSize(0, 0);
}

void CRectTracker::SetAcceptKeys(const int* keys, int count)
{
    count = std::clamp(count, 0, kMaxAcceptKeys);
    m_acceptKeyCount = keys != nullptr ? count : 0;
    for (int i = 0; i < m_acceptKeyCount; ++i)
        m_acceptKeys[i] = keys[i];
}

bool CRectTracker::IsAcceptKey(int key) const
{
    return std::find(m_acceptKeys, m_acceptKeys + m_acceptKeyCount, key) != m_acceptKeys + m_acceptKeyCount;
}

void CRectTracker::NormalizeRect(RECT& rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
}

int CRectTracker::GetHandleSize(const RECT* rect)
{
    const RECT& r = rect != nullptr ? *rect : m_rect;
    int size = m_handleSize;
    if (!(m_style & kResizeOutside)) {
        const int smaller = std::min(std::abs(r.right - r.left), std::abs(r.bottom - r.top));
        if (2 * size > smaller)
            size = smaller / 2;
    }
    return size;
}

UINT CRectTracker::GetHandleMask()
{
    UINT mask = 0x0F;
    const int size = m_handleSize * 3;
    if (std::abs(m_rect.Width()) - size > 4)
        mask |= 0x50;
    if (std::abs(m_rect.Height()) - size > 4)
        mask |= 0xA0;
    return mask;
}

void CRectTracker::GetTrueRect(RECT& rect)
{
    rect = m_rect;
    NormalizeRect(rect);
    int grow = 0;
    if (m_style & (kResizeOutside | kHatchedBorder))
        grow += m_handleSize - 1;
    if (m_style & (kSolidLine | kDottedLine))
        ++grow;
    InflateRect(&rect, grow, grow);
}

void CRectTracker::GetHandleRect(int handle, RECT& rect)
{
    if (handle < 0 || handle > 7) {
        SetRectEmpty(&rect);
        return;
    }
    RECT area = m_rect;
    NormalizeRect(area);
    if (m_style & (kSolidLine | kDottedLine))
        InflateRect(&area, 1, 1);
    if (m_rect.Width() < 0)
        handle = kHandles[handle].invertX;
    if (m_rect.Height() < 0)
        handle = kHandles[handle].invertY;
    const int size = GetHandleSize();
    if (m_style & kResizeOutside)
        InflateRect(&area, size - 1, size - 1);
    const HandleInfo& info = kHandles[handle];
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    rect.left = EdgeOf(area, info.x) + size * info.offsetX + info.centredX * (width - size) / 2;
    rect.top = EdgeOf(area, info.y) + size * info.offsetY + info.centredY * (height - size) / 2;
    rect.right = rect.left + size;
    rect.bottom = rect.top + size;
}

int CRectTracker::HitTest(POINT point)
{
    RECT rect{};
    GetTrueRect(rect);
    if (!PtInRect(&rect, point))
        return kHitNothing;
    if (m_style & (kResizeInside | kResizeOutside))
        return HitTestHandles(point);
    return kHitMiddle;
}

int CRectTracker::HitTestHandles(POINT point)
{
    RECT rect{};
    GetTrueRect(rect);
    if (!PtInRect(&rect, point))
        return kHitNothing;
    const UINT mask = GetHandleMask();
    for (int handle = 0; handle < 8; ++handle) {
        if (!(mask & (1u << handle)))
            continue;
        GetHandleRect(handle, rect);
        if (PtInRect(&rect, point))
            return handle;
    }
    if (m_style & kHatchedBorder)
        return kHitMiddle;
    rect = m_rect;
    NormalizeRect(rect);
    InflateRect(&rect, 1, 1);
    return PtInRect(&rect, point) ? kHitMiddle : kHitNothing;
}

void CRectTracker::DrawDragRect(HDC dc, const RECT& rect, SIZE size, const RECT* last, SIZE lastSize,
                                HBRUSH brush, HBRUSH lastBrush)
{
    if (brush == nullptr)
        brush = GetHalftoneBrush();
    if (lastBrush == nullptr)
        lastBrush = brush;
    CGdiObject<HRGN> frame = FrameRegion(rect, size);
    if (!frame)
        return;
    CGdiObject<HRGN> update;
    if (last != nullptr) {
        CGdiObject<HRGN> lastFrame = FrameRegion(*last, lastSize);
        if (!lastFrame)
            return;
        if (brush == lastBrush) {
            update.Attach(CreateRectRgn(0, 0, 0, 0));
            if (update)
                CombineRgn(update, lastFrame, frame, RGN_XOR);
        } else {
            InvertRegion(dc, lastFrame, lastBrush);
        }
    }
    InvertRegion(dc, update ? update.Get() : frame.Get(), brush);
    SelectClipRgn(dc, nullptr);
}

void CRectTracker::DrawTrackerRect(const RECT& rect, HWND clipWindow, HDC dc, HWND window)
{
    RECT area = rect;
    NormalizeRect(area);
    ToClipWindow(window, clipWindow, area);
    SIZE size{0, 0};
    if (!m_finalErase) {
        if (m_style & kHatchedBorder) {
            const int thickness = std::max(1, GetHandleSize() - 1);
            size = SIZE{thickness, thickness};
            InflateRect(&area, thickness, thickness);
        } else {
            size = SIZE{1, 1};
        }
    }
    if ((!m_erase || m_finalErase) && dc != nullptr)
        DrawDragRect(dc, area, size, &m_lastFrame, m_lastThickness);
    m_lastFrame = area;
    m_lastThickness = CSize(size.cx, size.cy);
}

void CRectTracker::DrawTracker()
{
    HDC dc = m_trackingDC;
    if (dc == nullptr)
        return;
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    RECT rect = m_rect;
    NormalizeRect(rect);
    TrackerResources& resources = Resources();
    if (m_style & (kSolidLine | kDottedLine)) {
        SelectObject(dc, (m_style & kSolidLine) ? GetStockObject(BLACK_PEN) : resources.dotted.Get());
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        SetROP2(dc, R2_COPYPEN);
        Rectangle(dc, rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1);
    }
    if (m_style & (kHatchInside | kHatchedBorder))
        UnrealizeObject(resources.hatch);
    if (m_style & kHatchInside) {
        SelectObject(dc, GetStockObject(NULL_PEN));
        SelectObject(dc, resources.hatch.Get());
        SetBkMode(dc, TRANSPARENT);
        SetROP2(dc, R2_MASKNOTPEN);
        Rectangle(dc, rect.left + 1, rect.top + 1, rect.right, rect.bottom);
        SetROP2(dc, R2_COPYPEN);
    }
    if (m_style & kHatchedBorder) {
        SelectObject(dc, resources.hatch.Get());
        SetBkMode(dc, OPAQUE);
        RECT outer{};
        GetTrueRect(outer);
        PatBlt(dc, outer.left, outer.top, outer.right - outer.left, rect.top - outer.top, 0x000F0001);
        PatBlt(dc, outer.left, rect.bottom, outer.right - outer.left, outer.bottom - rect.bottom, 0x000F0001);
        PatBlt(dc, outer.left, rect.top, rect.left - outer.left, rect.bottom - rect.top, 0x000F0001);
        PatBlt(dc, rect.right, rect.top, outer.right - rect.right, rect.bottom - rect.top, 0x000F0001);
    }
    if (m_style & (kResizeInside | kResizeOutside)) {
        const UINT mask = GetHandleMask();
        SetBkColor(dc, RGB(0, 0, 0));
        for (int handle = 0; handle < 8; ++handle) {
            if (!(mask & (1u << handle)))
                continue;
            RECT box{};
            GetHandleRect(handle, box);
            ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
        }
    }
    RestoreDC(dc, saved);
}

void CRectTracker::Draw(HWND window, bool erase, HWND clipWindow)
{
    const bool own = m_trackingDC == nullptr;
    if (own && !GetTrackDC(window, clipWindow))
        return;
    RECT rect = m_rect;
    NormalizeRect(rect);
    ToClipWindow(window, clipWindow, rect);
    int thickness = 1;
    if (m_style & kHatchedBorder) {
        thickness = std::max(1, GetHandleSize() - 1);
        InflateRect(&rect, thickness, thickness);
    }
    const SIZE size{thickness, thickness};
    if (erase) {
        const RECT none{0, 0, 0, 0};
        DrawDragRect(m_trackingDC, none, SIZE{0, 0}, &rect, size);
        m_lastFrame.SetRectEmpty();
        m_lastThickness = CSize(0, 0);
    } else {
        DrawDragRect(m_trackingDC, rect, size, nullptr, SIZE{0, 0});
        m_lastFrame = rect;
        m_lastThickness = CSize(size.cx, size.cy);
    }
    if (own)
        ReleaseTrackDC();
}

int CRectTracker::GetTrackDC(HWND window, HWND clipWindow)
{
    ReleaseTrackDC();
    if (m_screenMode) {
        HWND desktop = GetDesktopWindow();
        if (!LockWindowUpdate(desktop))
            return 0;
        m_trackingDC = GetDCEx(desktop, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
        if (m_trackingDC == nullptr) {
            LockWindowUpdate(nullptr);
            return 0;
        }
        m_trackingWindow = desktop;
        return 1;
    }
    if (clipWindow != nullptr) {
        m_trackingDC = GetDCEx(clipWindow, nullptr, DCX_CACHE);
        m_trackingWindow = clipWindow;
    } else {
        m_trackingDC = GetDC(window);
        m_trackingWindow = window;
    }
    if (m_trackingDC == nullptr)
        m_trackingWindow = nullptr;
    return m_trackingDC != nullptr ? 1 : 0;
}

int CRectTracker::ReleaseTrackDC()
{
    if (m_trackingDC == nullptr)
        return 0;
    ReleaseDC(m_trackingWindow, m_trackingDC);
    if (m_screenMode && m_trackingWindow == GetDesktopWindow())
        LockWindowUpdate(nullptr);
    m_trackingDC = nullptr;
    m_trackingWindow = nullptr;
    return 1;
}

int CRectTracker::Track(HWND window, POINT point, HWND clipWindow, bool allowInvert)
{
    const int hit = HitTestHandles(point);
    if (hit == kHitNothing)
        return 0;
    m_allowInvert = allowInvert ? 1 : 0;
    return TrackHandle(hit, window, point, clipWindow);
}

int CRectTracker::TrackRubberBand(HWND window, POINT point, bool allowInvert)
{
    m_allowInvert = allowInvert ? 1 : 0;
    if (m_screenMode)
        ::ClientToScreen(window, &point);
    m_rect.SetRect(point.x, point.y, point.x, point.y);
    return TrackHandle(kHitBottomRight, window, point, nullptr);
}

int CRectTracker::TrackHandle(int hit, HWND window, POINT point, HWND clipWindow)
{
    if (hit < 0 || hit > kHitMiddle || window == nullptr)
        return 0;
    HWND captured = GetCapture();
    if (captured != nullptr && captured != window)
        return 0;
    m_releaseCapture = captured == window ? 0 : 1;
    if (m_releaseCapture)
        SetCapture(window);

    const int width = m_rect.Width();
    const int height = m_rect.Height();
    const CRect saved = m_rect;
    UpdateWindow(window);
    if (clipWindow != nullptr)
        UpdateWindow(clipWindow);

    // The edges the handle drags; the middle drags like the top-left corner
    // with the other two edges following.
    const HandleInfo& info = kHandles[hit == kHitMiddle ? kHitTopLeft : hit];
    LONG* movingX = info.invertX != hit ? &EdgeOf(m_rect, info.x) : nullptr;
    LONG* movingY = info.invertY != hit ? &EdgeOf(m_rect, info.y) : nullptr;
    if (hit == kHitMiddle) {
        movingX = &m_rect.left;
        movingY = &m_rect.top;
    }
    const int offsetX = movingX != nullptr ? point.x - *movingX : 0;
    const int offsetY = movingY != nullptr ? point.y - *movingY : 0;

    const bool ownDC = m_trackingDC == nullptr;
    if (ownDC)
        GetTrackDC(window, clipWindow);
    HDC dc = m_trackingDC;
    m_lastMessage = MSG{};

    bool moved = false;
    auto cancel = [&](const MSG& message) {
        if (moved) {
            m_erase = 1;
            m_finalErase = 1;
            DrawTrackerRect(m_rect, clipWindow, dc, window);
        }
        m_rect = saved;
        m_lastMessage = message;
    };

    for (;;) {
        MSG message{};
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The thread is quitting: restore as for Escape and hand the
            // quit on to the loop that owns the thread.
            cancel(message);
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) {
            cancel(message);
            break;
        }
        if (GetCapture() != window) {
            // Someone took the capture: the rectangle stays as it was last
            // moved, the frame goes, and the message is not lost.
            if (moved) {
                m_erase = 1;
                m_finalErase = 1;
                DrawTrackerRect(m_rect, clipWindow, dc, window);
            }
            m_lastMessage = message;
            DispatchMessageW(&message);
            break;
        }
        bool done = false;
        switch (message.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            const CRect old = m_rect;
            POINT at{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
            if (m_screenMode)
                ::ClientToScreen(window, &at);
            if (movingX != nullptr)
                *movingX = at.x - offsetX;
            if (movingY != nullptr)
                *movingY = at.y - offsetY;
            if (hit == kHitMiddle) {
                m_rect.right = m_rect.left + width;
                m_rect.bottom = m_rect.top + height;
            }
            AdjustRect(hit, m_rect);
            m_finalErase = message.message == WM_LBUTTONUP ? 1 : 0;
            const bool changed = old != m_rect;
            if (changed || m_finalErase) {
                if (moved) {
                    m_erase = 1;
                    DrawTrackerRect(old, clipWindow, dc, window);
                }
                OnChangedRect(old);
                if (message.message != WM_LBUTTONUP)
                    moved = true;
            }
            if (m_finalErase) {
                m_lastMessage = message;
                done = true;
                break;
            }
            if (changed) {
                m_erase = 0;
                DrawTrackerRect(m_rect, clipWindow, dc, window);
            }
            break;
        }
        case WM_KEYDOWN:
            if (IsAcceptKey(static_cast<int>(message.wParam))) {
                if (moved) {
                    m_erase = 1;
                    m_finalErase = 1;
                    DrawTrackerRect(m_rect, clipWindow, dc, window);
                }
                m_lastMessage = message;
                done = true;
            } else if (message.wParam == VK_ESCAPE) {
                cancel(message);
                done = true;
            }
            break;
        case WM_RBUTTONDOWN:
            cancel(message);
            done = true;
            break;
        default:
            DispatchMessageW(&message);
            break;
        }
        if (done)
            break;
    }

    if (ownDC)
        ReleaseTrackDC();
    if (m_releaseCapture && GetCapture() == window)
        ReleaseCapture();
    if (!moved)
        m_rect = saved;
    m_erase = 0;
    m_finalErase = 0;
    return m_rect != saved ? 1 : 0;
}
