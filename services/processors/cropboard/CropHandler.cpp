#include "base/core/Platform.h"

#include "services/processors/cropboard/CropHandler.h"

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"
#include "image/raster/Image.h"
#include "window/drawing/GuiText.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <new>

namespace {

LONG Round(double value)
{
    // Half up, truncated toward zero, as the stored rectangle always was.
    return static_cast<LONG>(value + 0.5);
}

RECT Normalized(RECT rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

void DrawLabel(HDC dc, const wchar_t* text, RECT box, UINT align)
{
    DrawTextW(dc, text, -1, &box, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
}

} // namespace

void CCropHandler::Reset()
{
    m_rect = CCropRectF{};
    m_handleSize = SIZE{6, 6};
    m_showHandles = 0;
    m_showPosition = 1;
}

CCropHandler* CCropHandler::Clone() const
{
    CCropHandler* copy = new (std::nothrow) CCropHandler;
    if (copy != nullptr)
        copy->CopyFrom(*this);
    return copy;
}

void CCropHandler::CopyFrom(const CCropHandler& other)
{
    m_rect = other.m_rect;
    m_handleSize = other.m_handleSize;
    m_showHandles = other.m_showHandles;
    m_showPosition = other.m_showPosition;
}

void CCropHandler::GetRect(RECT& rect) const
{
    rect = RECT{Round(m_rect.left), Round(m_rect.top), Round(m_rect.right), Round(m_rect.bottom)};
}

void CCropHandler::SetRect(const CCropRectF& rect)
{
    m_rect = rect;
}

void CCropHandler::SetRect(double left, double top, double right, double bottom)
{
    m_rect = CCropRectF{left, top, right, bottom};
}

void CCropHandler::SetRect(const RECT& rect)
{
    const RECT normal = Normalized(rect);
    m_rect = CCropRectF{static_cast<double>(normal.left), static_cast<double>(normal.top),
                        static_cast<double>(normal.right), static_cast<double>(normal.bottom)};
}

void CCropHandler::Offset(double dx, double dy)
{
    m_rect.left += dx;
    m_rect.right += dx;
    m_rect.top += dy;
    m_rect.bottom += dy;
}

void CCropHandler::Normalize()
{
    if (m_rect.left > m_rect.right)
        std::swap(m_rect.left, m_rect.right);
    if (m_rect.top > m_rect.bottom)
        std::swap(m_rect.top, m_rect.bottom);
}

bool CCropHandler::Intersects(const RECT& rect) const
{
    RECT own{};
    GetRect(own);
    own = Normalized(own);
    RECT other = Normalized(rect);
    RECT common{};
    return IntersectRect(&common, &own, &other) != FALSE;
}

RECT CCropHandler::GetScreenRect(double zoom, POINT offset) const
{
    const double scale = m_coordinateMode == 1 ? 1.0 : zoom;
    RECT screen{Round(m_rect.left * scale), Round(m_rect.top * scale), Round(m_rect.right * scale),
                Round(m_rect.bottom * scale)};
    screen = Normalized(screen);
    OffsetRect(&screen, offset.x, offset.y);
    return screen;
}

void CCropHandler::GetHandleRect(RECT& rect, int handle, const RECT& screen) const
{
    const LONG middleX = screen.left + (screen.right - screen.left) / 2;
    const LONG middleY = screen.top + (screen.bottom - screen.top) / 2;
    POINT centre{};
    switch (handle) {
    case kTopLeft:
        centre = POINT{screen.left, screen.top};
        break;
    case kTop:
        centre = POINT{middleX, screen.top};
        break;
    case kTopRight:
        centre = POINT{screen.right, screen.top};
        break;
    case kBottomLeft:
        centre = POINT{screen.left, screen.bottom};
        break;
    case kBottom:
        centre = POINT{middleX, screen.bottom};
        break;
    case kBottomRight:
        centre = POINT{screen.right, screen.bottom};
        break;
    case kLeft:
        centre = POINT{screen.left, middleY};
        break;
    case kRight:
        centre = POINT{screen.right, middleY};
        break;
    default:
        rect = RECT{};
        return;
    }
    const LONG halfWidth = m_handleSize.cx / 2;
    const LONG halfHeight = m_handleSize.cy / 2;
    rect = RECT{centre.x - halfWidth, centre.y - halfHeight, centre.x - halfWidth + m_handleSize.cx,
                centre.y - halfHeight + m_handleSize.cy};
}

int CCropHandler::HitTest(POINT point, const RECT& screen) const
{
    for (int handle = kRight; handle >= kTopLeft; --handle) {
        RECT square{};
        GetHandleRect(square, handle, screen);
        if (PtInRect(&square, point))
            return handle;
    }
    return PtInRect(&screen, point) ? kInside : kOutside;
}

int CCropHandler::HitTestAt(POINT point, POINT offset) const
{
    return HitTest(point, GetScreenRect(m_zoom, offset));
}

HCURSOR CCropHandler::GetCursor(int handle) const
{
    return GetRectHandleCursor(handle);
}

void CCropHandler::ApplyRatio(int handle, int mode, double ratio, double x, double y)
{
    if (mode == kRatioFree)
        return;
    const double r = mode == kRatioSquare ? 1.0 : ratio;
    if (!(r > 0.0) || !std::isfinite(r))
        return;
    switch (handle) {
    case kTopLeft:
    case kTopRight:
    case kBottomLeft:
    case kBottomRight: {
        // The dragged corner M follows the pointer; the opposite one, F, stays.
        double* mx = handle == kTopLeft || handle == kBottomLeft ? &m_rect.left : &m_rect.right;
        double* my = handle == kTopLeft || handle == kTopRight ? &m_rect.top : &m_rect.bottom;
        const double fx = mx == &m_rect.left ? m_rect.right : m_rect.left;
        const double fy = my == &m_rect.top ? m_rect.bottom : m_rect.top;
        *mx = x;
        *my = y;
        const double w = *mx - fx;
        const double h = *my - fy;
        if (std::fabs(w) >= std::fabs(h))
            *mx = w >= 0 ? fx + std::fabs(h) * r : fx - std::fabs(h) * r;
        else
            *my = h >= 0 ? fy + std::fabs(w) / r : fy - std::fabs(w) / r;
        break;
    }
    case kTop:
    case kBottom:
        (handle == kTop ? m_rect.top : m_rect.bottom) = y;
        m_rect.right = m_rect.left + std::fabs(GetHeight() * r);
        break;
    case kLeft:
    case kRight:
        (handle == kLeft ? m_rect.left : m_rect.right) = x;
        m_rect.bottom = m_rect.top + std::fabs(GetWidth() / r);
        break;
    default:
        break;
    }
}

void CCropHandler::Draw(HDC dc, const RECT& imageArea, const RECT& clip, POINT offset, double zoom)
{
    m_zoom = zoom;
    const RECT screen = GetScreenRect(zoom, offset);
    if (m_image != nullptr && m_image->IsValid()) {
        RECT inside{};
        if (IntersectRect(&inside, &screen, &clip)) {
            const int saved = SaveDC(dc);
            IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
            const COLORREF window = GetSysColor(COLOR_WINDOW);
            const uint32_t background =
                0xFF000000u | (GetRValue(window) << 16) | (GetGValue(window) << 8) | GetBValue(window);
            uint32_t flags = 0;
            if (m_checkerBoard != 0)
                flags |= CImage::kDrawChecker;
            if (m_colorManaged != 0)
                flags |= CImage::kDrawColorManaged;
            m_image->DrawInRect(dc, imageArea, nullptr, &background, flags);
            RestoreDC(dc, saved);
        }
    }
    {
        CSelectedObject pen(dc, GetStockObject(BLACK_PEN));
        CSelectedObject brush(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, screen.left, screen.top, screen.right, screen.bottom);
        const LONG width = screen.right - screen.left;
        const LONG height = screen.bottom - screen.top;
        if (width >= kCrossSize && height >= kCrossSize) {
            const LONG cx = screen.left + width / 2;
            const LONG cy = screen.top + height / 2;
            MoveToEx(dc, cx - kCrossSize / 2, cy, nullptr);
            LineTo(dc, cx + kCrossSize / 2, cy);
            MoveToEx(dc, cx, cy - kCrossSize / 2, nullptr);
            LineTo(dc, cx, cy + kCrossSize / 2);
        }
    }
    if (m_showPosition != 0)
        DrawLabels(dc, screen);
    if (m_showHandles != 0)
        DrawHandles(dc, screen);
}

void CCropHandler::DrawLabels(HDC dc, const RECT& screen) const
{
    CSelectedObject font(dc, GetDefaultGuiFont());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, RGB(255, 255, 255));
    const int left = static_cast<int>(m_rect.left);
    const int top = static_cast<int>(m_rect.top);
    const int right = static_cast<int>(m_rect.right);
    const int bottom = static_cast<int>(m_rect.bottom);
    wchar_t text[64];
    swprintf(text, 64, L"[%d,%d]", left, top);
    DrawLabel(dc, text, RECT{screen.left - kLabelWidth, screen.top - kLabelHeight, screen.left, screen.top},
              DT_RIGHT);
    swprintf(text, 64, L"[%d,%d]", right, top);
    DrawLabel(dc, text, RECT{screen.right, screen.top - kLabelHeight, screen.right + kLabelWidth, screen.top},
              DT_LEFT);
    swprintf(text, 64, L"[%d,%d]", left, bottom);
    DrawLabel(dc, text,
              RECT{screen.left - kLabelWidth, screen.bottom, screen.left, screen.bottom + kLabelHeight},
              DT_RIGHT);
    swprintf(text, 64, L"[%d,%d]", right, bottom);
    DrawLabel(dc, text,
              RECT{screen.right, screen.bottom, screen.right + kLabelWidth, screen.bottom + kLabelHeight},
              DT_LEFT);
    const LONG width = screen.right - screen.left;
    const LONG height = screen.bottom - screen.top;
    if (width >= kLabelWidth) {
        swprintf(text, 64, L"[%d]", std::abs(right - left));
        const LONG middle = screen.left + width / 2;
        DrawLabel(
            dc, text,
            RECT{middle - kLabelWidth / 2, screen.top - kLabelHeight, middle + kLabelWidth / 2, screen.top},
            DT_CENTER);
    }
    if (height >= kLabelHeight) {
        swprintf(text, 64, L"[%d]", std::abs(bottom - top));
        const LONG middle = screen.top + height / 2;
        DrawLabel(dc, text,
                  RECT{screen.left - 4 - kLabelWidth, middle - kLabelHeight / 2, screen.left - 4,
                       middle + kLabelHeight / 2},
                  DT_RIGHT);
    }
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

void CCropHandler::DrawHandles(HDC dc, const RECT& screen) const
{
    static constexpr int kOrder[] = {kTopLeft, kTop,         kTopRight, kBottomLeft,
                                     kBottom,  kBottomRight, kRight,    kLeft};
    // Rectangle, not FillRect: the fill then follows the context's mix mode,
    // so the view's not-xor shows the squares over any picture.
    CSelectedObject pen(dc, GetStockObject(NULL_PEN));
    CSelectedObject brush(dc, GetStockObject(BLACK_BRUSH));
    for (const int handle : kOrder) {
        RECT square{};
        GetHandleRect(square, handle, screen);
        // Without a pen the shape loses its right and bottom pixel.
        Rectangle(dc, square.left, square.top, square.right + 1, square.bottom + 1);
    }
}
