#include "base/core/Platform.h"

#include "plugins/Pupilite/redeye/RedEyeHandler.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

#include "base/graphics/GdiOwners.h"

namespace pupilite {

namespace {

// Edges are doubles that a caller may fill with anything; converting a NaN or
// an out-of-range double to int is undefined. Saturate well inside int so
// that widths and handle points made from two edges cannot overflow either.
constexpr double kEdgeLimit = 0x3FFFFFFF;

int SaturatedInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= kEdgeLimit)
        return static_cast<int>(kEdgeLimit);
    if (value <= -kEdgeLimit)
        return -static_cast<int>(kEdgeLimit);
    return static_cast<int>(value);
}

int Round(double value)
{
    return SaturatedInt(std::trunc(value + 0.5));
}

CRect Normalized(const RECT& rect)
{
    CRect out(rect);
    out.NormalizeRect();
    return out;
}

// The ternary raster operation that paints the DC's current binary mix with a
// black pen wherever the source is set and leaves the destination alone
// elsewhere. TextOut ignores the mix mode, so labels go through a mask: with
// R2_NOTXORPEN this comes out as SRCINVERT and a second draw erases them like
// the ellipse and the handles.
DWORD MaskedMixRop(int mix)
{
    const unsigned table = static_cast<unsigned>(mix - 1) & 0x0F;
    constexpr unsigned kPen = 0xF0, kSource = 0xCC, kDest = 0xAA;
    unsigned mixed = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const unsigned pen = (kPen >> bit) & 1, dest = (kDest >> bit) & 1;
        mixed |= ((table >> (pen * 2 + dest)) & 1) << bit;
    }
    const unsigned index = ((kSource & mixed) | (~kSource & kDest)) & 0xFF;
    return static_cast<DWORD>(index) << 16;
}

} // namespace

CRedEyeHandler::CRedEyeHandler()
{
    CRedEyeHandler::Reset();
}

void CRedEyeHandler::Reset()
{
    // The limits go first: cleared after the rectangle, an old minimum size
    // would still apply to it and Reset would leave a non-empty rectangle.
    SetSizeLimits(SIZE{kNoLimit, kNoLimit}, SIZE{kNoLimit, kNoLimit});
    SetRect(0.0, 0.0, 0.0, 0.0);
    m_handleSize = SIZE{4, 4};
    SetStyle(0);
    m_showLabels = 1;
}

std::unique_ptr<CRedEyeHandler> CRedEyeHandler::Clone() const
{
    auto copy = std::make_unique<CRedEyeHandler>();
    copy->CopyFrom(*this);
    return copy;
}

void CRedEyeHandler::CopyFrom(const CRedEyeHandler& other)
{
    Reset();
    m_handleSize = other.m_handleSize;
    SetSizeLimits(other.GetMinSize(), other.GetMaxSize());
    SetStyle(other.GetStyle());
    SetRect(other.m_left, other.m_top, other.m_right, other.m_bottom);
    m_showLabels = other.m_showLabels;
}

void CRedEyeHandler::GetRect(RECT& rect) const
{
    rect.left = Round(m_left);
    rect.top = Round(m_top);
    rect.right = Round(m_right);
    rect.bottom = Round(m_bottom);
}

void CRedEyeHandler::SetRect(double left, double top, double right, double bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    ApplyLimits();
}

void CRedEyeHandler::ApplyLimits()
{
    // Each step looks at the rectangle as the previous one left it; the left
    // and top edges stay where the user put them.
    CRect rect;
    GetRect(rect);
    if (m_minSize.cx != kNoLimit && rect.Width() < m_minSize.cx)
        m_right = m_left + m_minSize.cx;
    GetRect(rect);
    if (m_minSize.cy != kNoLimit && rect.Height() < m_minSize.cy)
        m_bottom = m_top + m_minSize.cy;
    GetRect(rect);
    if (m_maxSize.cx != kNoLimit && rect.Width() > m_maxSize.cx)
        m_right = m_left + m_maxSize.cx;
    GetRect(rect);
    if (m_maxSize.cy != kNoLimit && rect.Height() > m_maxSize.cy)
        m_bottom = m_top + m_maxSize.cy;
}

void CRedEyeHandler::SetRectFrom(const RECT& rect)
{
    const CRect normal = Normalized(rect);
    SetRect(normal.left, normal.top, normal.right, normal.bottom);
}

void CRedEyeHandler::Offset(double dx, double dy)
{
    SetRect(m_left + dx, m_top + dy, m_right + dx, m_bottom + dy);
}

void CRedEyeHandler::SetLeft(double value)
{
    m_left = value;
}

void CRedEyeHandler::SetRight(double value)
{
    m_right = value;
}

void CRedEyeHandler::SetTop(double value)
{
    m_top = value;
}

void CRedEyeHandler::SetBottom(double value)
{
    m_bottom = value;
}

void CRedEyeHandler::SetSizeLimits(SIZE minimum, SIZE maximum)
{
    SetMinSize(minimum);
    SetMaxSize(maximum);
}

bool CRedEyeHandler::IntersectsRect(const RECT& rect) const
{
    CRect own;
    GetRect(own);
    const CRect mine = Normalized(own);
    const CRect theirs = Normalized(rect);
    RECT common;
    return ::IntersectRect(&common, &mine, &theirs) != FALSE;
}

int CRedEyeHandler::HitTest(POINT point, const RECT& rect) const
{
    for (int code : {kBottomRight, kBottomLeft, kTopRight, kTopLeft}) {
        CRect square;
        GetHandleRect(square, code, rect);
        if (square.PtInRect(point))
            return code;
    }
    return CRect(rect).PtInRect(point) ? kInside : kOutside;
}

int CRedEyeHandler::HitTestView(POINT point) const
{
    RECT rect;
    GetRect(rect);
    return HitTest(point, rect);
}

CRect CRedEyeHandler::ToViewRect(double zoom, POINT offset) const
{
    CRect view(Round(m_left * zoom) + offset.x, Round(m_top * zoom) + offset.y,
               Round(m_right * zoom) + offset.x, Round(m_bottom * zoom) + offset.y);
    view.NormalizeRect();
    return view;
}

void CRedEyeHandler::Draw(HDC dc, double zoom, POINT offset)
{
    m_zoom = zoom;
    const CRect view = ToViewRect(zoom, offset);
    if (view.IsRectEmpty())
        return;
    DrawEllipse(dc, view);
    DrawCross(dc, view);
    if (m_showLabels != 0)
        DrawLabels(dc, view);
    if (m_style != 0)
        DrawHandles(dc, view);
}

void CRedEyeHandler::DrawEllipse(HDC dc, const RECT& viewRect) const
{
    CSelectedObject pen(dc, ::GetStockObject(BLACK_PEN));
    CSelectedObject brush(dc, ::GetStockObject(NULL_BRUSH));
    ::Ellipse(dc, viewRect.left, viewRect.top, viewRect.right, viewRect.bottom);
}

void CRedEyeHandler::DrawCross(HDC dc, const RECT& viewRect) const
{
    const CRect view(viewRect);
    if (view.Width() <= 8 || view.Height() <= 8)
        return;
    const int cx = view.left + view.Width() / 2;
    const int cy = view.top + view.Height() / 2;
    CSelectedObject pen(dc, ::GetStockObject(BLACK_PEN));
    POINT previous{};
    ::MoveToEx(dc, cx - 4, cy, &previous);
    ::LineTo(dc, cx + 5, cy);
    ::MoveToEx(dc, cx, cy - 4, nullptr);
    ::LineTo(dc, cx, cy + 5);
    ::MoveToEx(dc, previous.x, previous.y, nullptr);
}

void CRedEyeHandler::DrawLabels(HDC dc, const RECT& viewRect) const
{
    const CRect r(viewRect);
    const int left = SaturatedInt(m_left), top = SaturatedInt(m_top);
    const int right = SaturatedInt(m_right), bottom = SaturatedInt(m_bottom);

    struct Label
    {
        CRect box;
        UINT align;
        wchar_t text[40];
    };
    Label labels[6];
    int count = 0;
    auto add = [&](const CRect& box, UINT align) -> wchar_t* {
        labels[count].box = box;
        labels[count].align = align;
        return labels[count++].text;
    };
    std::swprintf(add(CRect(r.left - kLabelWidth, r.top - kLabelHeight, r.left, r.top), DT_RIGHT), 40,
                  L"[%d,%d]", left, top);
    std::swprintf(add(CRect(r.right, r.top - kLabelHeight, r.right + kLabelWidth, r.top), DT_LEFT), 40,
                  L"[%d,%d]", right, top);
    std::swprintf(add(CRect(r.left - kLabelWidth, r.bottom, r.left, r.bottom + kLabelHeight), DT_RIGHT), 40,
                  L"[%d,%d]", left, bottom);
    std::swprintf(add(CRect(r.right, r.bottom, r.right + kLabelWidth, r.bottom + kLabelHeight), DT_LEFT), 40,
                  L"[%d,%d]", right, bottom);
    if (r.Width() >= kLabelWidth) {
        const int mx = r.left + r.Width() / 2;
        std::swprintf(
            add(CRect(mx - kLabelWidth / 2, r.top - kLabelHeight, mx + kLabelWidth / 2, r.top), DT_CENTER),
            40, L"[%d]", std::abs(SaturatedInt(std::trunc(m_right - m_left))));
    }
    if (r.Height() >= kLabelHeight) {
        const int my = r.top + r.Height() / 2;
        std::swprintf(
            add(CRect(r.left - kLabelWidth - 4, my - kLabelHeight / 2, r.left - 4, my + kLabelHeight / 2),
                DT_RIGHT),
            40, L"[%d]", std::abs(SaturatedInt(std::trunc(m_bottom - m_top))));
    }

    HGDIOBJ font = ::GetStockObject(DEFAULT_GUI_FONT);
    if (font == nullptr)
        font = ::GetStockObject(SYSTEM_FONT);

    // The text is drawn white on black into a one-bit mask and painted onto
    // the target through the target's own mix mode (see MaskedMixRop).
    CMemoryDC mask(::CreateCompatibleDC(dc));
    CGdiObject<HBITMAP> bits(::CreateBitmap(kLabelWidth, kLabelHeight, 1, 1, nullptr));
    if (!mask || !bits)
        return;
    CSelectedObject maskBits(mask, bits);
    CSelectedObject maskFont(mask, font);
    ::SetTextColor(mask, RGB(255, 255, 255));
    ::SetBkMode(mask, TRANSPARENT);

    // A one-bit source reaches a colour target through the target's text
    // colour (0 bits) and background colour (1 bits).
    const COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = ::SetBkColor(dc, RGB(255, 255, 255));
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    CSelectedObject brush(dc, ::GetStockObject(BLACK_BRUSH));
    const DWORD rop = MaskedMixRop(::GetROP2(dc));
    for (int i = 0; i < count; ++i) {
        ::PatBlt(mask, 0, 0, kLabelWidth, kLabelHeight, BLACKNESS);
        RECT local{0, 0, kLabelWidth, kLabelHeight};
        ::DrawTextW(mask, labels[i].text, -1, &local,
                    labels[i].align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        ::BitBlt(dc, labels[i].box.left, labels[i].box.top, kLabelWidth, kLabelHeight, mask, 0, 0, rop);
    }
    ::SetBkMode(dc, oldMode);
    ::SetBkColor(dc, oldBack);
    ::SetTextColor(dc, oldText);
}

void CRedEyeHandler::DrawHandles(HDC dc, const RECT& viewRect) const
{
    CSelectedObject pen(dc, ::GetStockObject(BLACK_PEN));
    CSelectedObject brush(dc, ::GetStockObject(BLACK_BRUSH));
    for (int code : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) {
        RECT square;
        GetHandleRect(square, code, viewRect);
        ::Rectangle(dc, square.left, square.top, square.right, square.bottom);
    }
}

HCURSOR CRedEyeHandler::GetCursor(int hit) const
{
    return GetRectHandleCursor(hit);
}

void CRedEyeHandler::GetNormalizedRect(RECT& rect) const
{
    GetRect(rect);
    if (rect.right < rect.left)
        rect.right = rect.left;
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
}

void CRedEyeHandler::GetHandleRect(RECT& out, int hit, const RECT& rect) const
{
    const int a = m_handleSize.cx / 2;
    const int b = m_handleSize.cy / 2;
    const int midX = rect.left + (rect.right - rect.left) / 2;
    const int midY = rect.top + (rect.bottom - rect.top) / 2;
    POINT at{};
    switch (hit) {
    case kTopLeft:
        at = {rect.left, rect.top};
        break;
    case kTop:
        at = {midX, rect.top};
        break;
    case kTopRight:
        at = {rect.right, rect.top};
        break;
    case kBottomLeft:
        at = {rect.left, rect.bottom};
        break;
    case kBottom:
        at = {midX, rect.bottom};
        break;
    case kBottomRight:
        at = {rect.right, rect.bottom};
        break;
    case kLeft:
        at = {rect.left, midY};
        break;
    case kRight:
        at = {rect.right, midY};
        break;
    default:
        out = RECT{0, 0, 0, 0};
        return;
    }
    out = RECT{at.x - a, at.y - b, at.x + a, at.y + b};
}

} // namespace pupilite
