#include "base/core/Platform.h"

#include "window/views/ImageScrollView.h"

#include "image/raster/Image.h"
#include "window/drawing/Fills.h"
#include "window/drawing/Layout.h"
#include "window/zoom/ZoomSteps.h"

#include <algorithm>
#include <cmath>

namespace {

POINT PointFrom(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LONG Scale(LONG value, double factor)
{
    // Plus 0.5, truncated toward zero.
    return static_cast<LONG>(value * factor + 0.5);
}

} // namespace

CImageScrollView::CImageScrollView()
{
    SetCenterContent(false);
}

CImageScrollView::~CImageScrollView() = default;

int CImageScrollView::CreateView(HWND parent, UINT id, DWORD style, const RECT* rect, bool clientEdge)
{
    const RECT place = rect != nullptr ? *rect : RECT{0, 0, 0, 0};
    if (!Create(L"", style | WS_CHILD, place.left, place.top, place.right - place.left,
                place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                nullptr))
        return 0;
    if (clientEdge)
        ModifyStyleEx(0, WS_EX_CLIENTEDGE, 0);
    UpdateWindow(m_window);
    Refresh();
    return 1;
}

int CImageScrollView::CreateView(CWindow* parent, UINT id, DWORD style, const RECT* rect, bool clientEdge)
{
    return CreateView(parent != nullptr ? parent->GetHandle() : nullptr, id, style, rect, clientEdge);
}

// ---- Layout ----

CSize CImageScrollView::ReadImageSize()
{
    const CImage* image = GetImage();
    if (image == nullptr || !image->IsValid())
        return CSize(0, 0);
    return CSize(image->GetWidth(), image->GetHeight());
}

CSize CImageScrollView::GetZoomedImageSize() const
{
    return CSize(Scale(m_imageSize.cx, m_zoom), Scale(m_imageSize.cy, m_zoom));
}

CSize CImageScrollView::GetImageSizeWithMargins()
{
    const int margin = GetImageMargin();
    return CSize(m_imageSize.cx + 2 * margin, m_imageSize.cy + 2 * margin);
}

void CImageScrollView::GetLayoutRect(const RECT& client, RECT& layout)
{
    const int margin = GetImageMargin();
    const int width = static_cast<int>(m_imageSize.cx * m_zoom) + 2 * margin;
    const int height = static_cast<int>(m_imageSize.cy * m_zoom) + 2 * margin;
    layout = RECT{0, 0, width, height};
    CenterRectInRect(client, layout);
}

CSize CImageScrollView::GetLayoutSize()
{
    RECT client{};
    GetClientRect(m_window, &client);
    RECT layout{};
    GetLayoutRect(client, layout);
    return CSize(layout.right - layout.left, layout.bottom - layout.top);
}

void CImageScrollView::DeflateByMargin(const RECT& in, RECT& out)
{
    const int margin = GetImageMargin();
    out = in;
    InflateRect(&out, -margin, -margin);
}

void CImageScrollView::UpdateImageRect()
{
    m_imageSize = ReadImageSize();
    OnImageSized();
    RECT client{};
    GetClientRect(m_window, &client);
    RECT layout{};
    GetLayoutRect(client, layout);
    RECT inner{};
    DeflateByMargin(layout, inner);
    m_imageRect.SetRect(inner.left, inner.top, inner.left + m_imageSize.cx, inner.top + m_imageSize.cy);
}

void CImageScrollView::UpdateScrollSizes()
{
    RECT client{};
    GetClientRect(m_window, &client);
    RECT layout{};
    GetLayoutRect(client, layout);
    const int divisor = std::max(1, GetLineDivisor());
    const SIZE total{layout.right - layout.left, layout.bottom - layout.top};
    const SIZE page{client.right, client.bottom};
    const SIZE line{client.right / divisor, client.bottom / divisor};
    SetScrollSizes(MM_TEXT, total, page, line);
    InvalidateRect(m_window, nullptr, TRUE);
}

void CImageScrollView::UpdateLayout()
{
    if (m_window == nullptr)
        return;
    UpdateImageRect();
    UpdateScrollSizes();
    InvalidateRect(m_window, nullptr, TRUE);
}

void CImageScrollView::OnImageSized()
{
    if (m_fitToWindow)
        FitToWindow();
}

// ---- Zoom ----

void CImageScrollView::FitToWindow()
{
    if (m_window == nullptr)
        return;
    CSize size(0, 0), bars(0, 0);
    GetTrueClientSize(size, bars);
    const int margin = GetImageMargin();
    RECT box{0, 0, std::max(0L, size.cx - 2L * margin), std::max(0L, size.cy - 2L * margin)};
    FitSizeToRect(SIZE{m_imageSize.cx, m_imageSize.cy}, box, FitPicture);
    const int fitted = box.right - box.left;
    if (m_imageSize.cx > 0 && fitted > 0)
        SetZoom(static_cast<double>(fitted) / static_cast<double>(m_imageSize.cx));
}

int CImageScrollView::SetZoom(double zoom)
{
    if (!(zoom > 0.0) || zoom > kZoomFactorUpperLimit)
        return 0;
    m_zoom = zoom;
    OnZoomChanged(zoom);
    return 1;
}

int CImageScrollView::Zoom(double zoom)
{
    m_fitToWindow = 0;
    if (zoom == m_zoom || zoom > kZoomFactorUpperLimit)
        return 0;
    SetZoom(zoom);
    UpdateLayout();
    return 1;
}

int CImageScrollView::ZoomToFit()
{
    m_fitToWindow = 1;
    UpdateLayout();
    return 1;
}

void CImageScrollView::ZoomStep(bool zoomIn, int mode)
{
    double zoom = m_zoom;
    if (StepZoomFactor(zoomIn, zoom, mode))
        ZoomKeepingCentre(zoom);
}

int CImageScrollView::ZoomKeepingCentre(double zoom)
{
    RECT client{};
    GetClientRect(m_window, &client);
    if (client.right - client.left < 1 || client.bottom - client.top < 1)
        return 0;
    const CSize old = GetLayoutSize();
    RECT visible = client;
    ClientToContent(visible);
    const RECT whole{0, 0, old.cx, old.cy};
    IntersectRect(&visible, &visible, &whole);
    if (!Zoom(zoom))
        return 0;
    CPoint position(0, 0);
    const DWORD style = GetStyle();
    if (old.cx > 0 && old.cy > 0 && (style & (WS_HSCROLL | WS_VSCROLL))) {
        auto place = [&](int bar, int start, int extent, int whole, int page) {
            const int centre = extent / 2 + start;
            int minimum = 0, maximum = 0;
            GetScrollRange(bar, &minimum, &maximum);
            const int wanted = static_cast<int>(static_cast<float>(centre) / static_cast<float>(whole) *
                                                    static_cast<float>(maximum) -
                                                static_cast<float>(page / 2));
            return std::clamp(wanted, 0, std::max(0, GetScrollLimit(bar)));
        };
        if (style & WS_HSCROLL)
            position.x = place(SB_HORZ, visible.left, visible.right - visible.left, old.cx, m_pageDevice.cx);
        if (style & WS_VSCROLL)
            position.y = place(SB_VERT, visible.top, visible.bottom - visible.top, old.cy, m_pageDevice.cy);
    }
    ScrollToDevicePosition(position);
    return 1;
}

int CImageScrollView::OnMouseWheel(UINT keys, short delta, POINT point)
{
    if (keys & MK_CONTROL) {
        ZoomStep(delta >= 0, ZoomStepGrid);
        return 1;
    }
    if (keys & MK_SHIFT) {
        ZoomStep(delta >= 0, ZoomStepOnePercent);
        return 1;
    }
    return CScrollView::OnMouseWheel(keys, delta, point);
}

// ---- Coordinates ----

CPoint CImageScrollView::GetBarPositions() const
{
    // A bar whose position cannot be read counts as 0.
    CPoint position(0, 0);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    if (::GetScrollInfo(m_window, SB_HORZ, &info))
        position.x = info.nPos;
    info.nPos = 0;
    if (::GetScrollInfo(m_window, SB_VERT, &info))
        position.y = info.nPos;
    return position;
}

void CImageScrollView::ContentToClient(RECT& rect) const
{
    const CPoint scroll = GetDeviceScrollPosition();
    OffsetRect(&rect, -scroll.x, -scroll.y);
}

void CImageScrollView::ClientToContent(RECT& rect) const
{
    const CPoint scroll = GetDeviceScrollPosition();
    OffsetRect(&rect, scroll.x, scroll.y);
}

void CImageScrollView::ClientToZoomedImage(POINT& point) const
{
    const CPoint bars = GetBarPositions();
    point.x += bars.x - m_imageRect.left;
    point.y += bars.y - m_imageRect.top;
}

void CImageScrollView::ClientToZoomedImage(RECT& rect) const
{
    CRect normal(rect);
    normal.NormalizeRect();
    ClientToZoomedImage(normal.TopLeft());
    ClientToZoomedImage(normal.BottomRight());
    rect = normal;
}

void CImageScrollView::RemoveZoom(POINT& point) const
{
    point.x = static_cast<LONG>(point.x / m_zoom + 0.5);
    point.y = static_cast<LONG>(point.y / m_zoom + 0.5);
}

void CImageScrollView::RemoveZoom(RECT& rect) const
{
    RemoveZoom(reinterpret_cast<POINT*>(&rect)[0]);
    RemoveZoom(reinterpret_cast<POINT*>(&rect)[1]);
}

void CImageScrollView::ApplyZoom(POINT& point) const
{
    point.x = Scale(point.x, m_zoom);
    point.y = Scale(point.y, m_zoom);
}

void CImageScrollView::ApplyZoom(RECT& rect) const
{
    ApplyZoom(reinterpret_cast<POINT*>(&rect)[0]);
    ApplyZoom(reinterpret_cast<POINT*>(&rect)[1]);
}

void CImageScrollView::ClientToImage(POINT& point) const
{
    ClientToZoomedImage(point);
    RemoveZoom(point);
}

void CImageScrollView::ClientToImage(RECT& rect) const
{
    ClientToZoomedImage(rect);
    RemoveZoom(rect);
}

void CImageScrollView::ClientToImageOffset(POINT& point) const
{
    ClientToImage(point);
    point.x += m_imageRect.left;
    point.y += m_imageRect.top;
}

void CImageScrollView::ZoomedImageToClient(POINT& point) const
{
    const CPoint bars = GetBarPositions();
    point.x += m_imageRect.left - bars.x;
    point.y += m_imageRect.top - bars.y;
}

void CImageScrollView::ZoomedImageToClient(RECT& rect) const
{
    CRect normal(rect);
    normal.NormalizeRect();
    ZoomedImageToClient(normal.TopLeft());
    ZoomedImageToClient(normal.BottomRight());
    rect = normal;
}

void CImageScrollView::ImageToClient(POINT& point) const
{
    ApplyZoom(point);
    ZoomedImageToClient(point);
}

void CImageScrollView::ImageToClient(RECT& rect) const
{
    ApplyZoom(rect);
    ZoomedImageToClient(rect);
}

// ---- Scrolling ----

void CImageScrollView::SetHorzPos(int position)
{
    SCROLLINFO info{};
    info.fMask = SIF_POS;
    info.nPos = std::max(0, position);
    SetScrollInfo(SB_HORZ, &info, true);
}

void CImageScrollView::SetVertPos(int position)
{
    SCROLLINFO info{};
    info.fMask = SIF_POS;
    info.nPos = std::max(0, position);
    SetScrollInfo(SB_VERT, &info, true);
}

int CImageScrollView::ScrollBar(int bar, int delta)
{
    if (m_window == nullptr || !(GetStyle() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)))
        return 0;
    SCROLLINFO info{};
    if (!GetScrollInfo(bar, &info, SIF_ALL))
        return 0;
    const int old = info.nPos;
    if (bar == SB_HORZ)
        SetHorzPos(old + delta);
    else
        SetVertPos(old + delta);
    const int now = GetScrollPos(bar);
    if (now != old) {
        RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        OnScrolled();
    }
    return now - old;
}

int CImageScrollView::ScrollHorz(int delta)
{
    return ScrollBar(SB_HORZ, delta);
}

int CImageScrollView::ScrollVert(int delta)
{
    return ScrollBar(SB_VERT, delta);
}

int CImageScrollView::DragScrollBy(SIZE offset)
{
    const DWORD style = GetStyle();
    if (!(style & (WS_HSCROLL | WS_VSCROLL)))
        return 0;
    const int moved = ScrollBy(offset, 1);
    if (moved)
        UpdateWindow(m_window);
    return moved;
}

CSize CImageScrollView::AutoScrollAtEdge(POINT point)
{
    RECT client{};
    GetClientRect(m_window, &client);
    CSize changed(0, 0);
    if (point.x > client.right)
        changed.cx = ScrollHorz(10);
    else if (point.x < 0)
        changed.cx = ScrollHorz(-10);
    if (point.y > client.bottom)
        changed.cy = ScrollVert(10);
    else if (point.y < 0)
        changed.cy = ScrollVert(-10);
    return changed;
}

void CImageScrollView::BeginDrag(POINT point)
{
    SetCapture(m_window);
    m_mouseMode = kDragMode;
    ::ClientToScreen(m_window, &point);
    m_lastDragPoint = CPoint(point.x, point.y);
}

void CImageScrollView::DragTo(POINT point)
{
    ::ClientToScreen(m_window, &point);
    const SIZE offset{m_lastDragPoint.x - point.x, m_lastDragPoint.y - point.y};
    m_lastDragPoint = CPoint(point.x, point.y);
    DragScrollBy(offset);
}

void CImageScrollView::EndDrag()
{
    m_mouseMode = 0;
    if (GetCapture() == m_window)
        ReleaseCapture();
}

// ---- Painting ----

void CImageScrollView::OnDraw(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    RECT layout{};
    GetLayoutRect(client, layout);
    RECT inner{};
    DeflateByMargin(layout, inner);
    FillRectFrame(dc, GetSysColorBrush(COLOR_APPWORKSPACE), layout, inner);
    DrawImage(dc, inner);
}

void CImageScrollView::DrawImage(HDC dc, const RECT& rect)
{
    const CImage* image = GetImage();
    if (image == nullptr || !image->IsValid())
        return;
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const uint32_t background =
        0xFF000000u | (GetRValue(window) << 16) | (GetGValue(window) << 8) | GetBValue(window);
    image->DrawInRect(dc, rect, nullptr, &background, 0, CImage::kDrawAuto, &m_drawCache);
}

LRESULT CImageScrollView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        UpdateLayout();
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_window, &paint);
        if (dc != nullptr) {
            PrepareDC(dc);
            OnDraw(dc);
        }
        EndPaint(m_window, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        RECT client{};
        GetClientRect(m_window, &client);
        RECT layout{};
        GetLayoutRect(client, layout);
        ContentToClient(layout);
        FillRectExcluding(dc, client, GetSysColorBrush(COLOR_APPWORKSPACE), &layout, 1);
        return 1;
    }
    case WM_SETCURSOR: {
        HCURSOR cursor = GetCursorAt(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
        if (cursor != nullptr) {
            SetCursor(cursor);
            return 1;
        }
        break;
    }
    case WM_MOUSEMOVE:
        if (m_mouseMode == kDragMode)
            DragTo(PointFrom(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        BeginDrag(PointFrom(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (m_mouseMode == kDragMode)
            EndDrag();
        return 0;
    case WM_CAPTURECHANGED:
        if (m_mouseMode == kDragMode && reinterpret_cast<HWND>(lParam) != m_window)
            m_mouseMode = 0;
        break;
    }
    return CScrollView::HandleMessage(message, wParam, lParam);
}
