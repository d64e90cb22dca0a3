#include "base/core/Platform.h"

#include "window/panes/RulerWindow.h"

#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/Layout.h"

#include <cmath>
#include <cstdio>

namespace {

// Each major step multiplies the previous one by the next factor (1, 2, 5,
// 10, 20, 50, ...); minor ticks undo them in reverse order.
constexpr double kSubdivisions[3] = {2.0, 2.5, 2.0};
constexpr double kMajorSpacing = 60.0;
constexpr double kMinorSpacing = 3.5;
constexpr int kMinorLevels = 3;

// Truncates towards zero like a cast, but holds far-off positions (a huge
// origin or scale) inside what GDI coordinates and an int can carry.
int ToPixel(double value)
{
    constexpr double kLimit = 1 << 26;
    if (!(value > -kLimit))
        return -static_cast<int>(kLimit);
    if (!(value < kLimit))
        return static_cast<int>(kLimit);
    return static_cast<int>(value);
}

COLORREF ToOpaqueBgra(COLORREF color)
{
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(color)) << 16) |
           (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

// A region for rect given in dc's logical coordinates; clip regions are in
// device coordinates, and the paint buffer moves its window origin.
CGdiObject<HRGN> CreateLogicalRectRgn(HDC dc, const RECT& rect)
{
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    LPtoDP(dc, corners, 2);
    return CGdiObject<HRGN>(CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y));
}

} // namespace

CRulerWindow::CRulerWindow(bool vertical) : m_vertical(vertical)
{
    m_buffer.Init(false);
}

bool CRulerWindow::CreateRuler(CWindow* parent)
{
    return Create(L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                  parent != nullptr ? parent->GetHandle() : nullptr, nullptr, nullptr);
}

bool CRulerWindow::SetScale(double pixelsPerUnit)
{
    if (!(pixelsPerUnit > 0.0) || !std::isfinite(pixelsPerUnit))
        return false;
    if (pixelsPerUnit != m_scale) {
        m_scale = pixelsPerUnit;
        InvalidateAll();
    }
    return true;
}

void CRulerWindow::SetOrigin(float origin)
{
    if (origin == m_origin)
        return;
    m_origin = origin;
    InvalidateAll();
}

void CRulerWindow::SetSelection(float start, float length)
{
    if (start == m_selectionStart && length == m_selectionLength)
        return;
    m_selectionStart = start;
    m_selectionLength = length;
    InvalidateAll();
}

void CRulerWindow::ShowSelection(bool show)
{
    if (show == m_showSelection)
        return;
    m_showSelection = show;
    InvalidateAll();
}

void CRulerWindow::SetMarker(float marker)
{
    if (marker == m_marker)
        return;
    if (m_window == nullptr) {
        m_marker = marker;
        return;
    }
    RECT client{};
    GetClientRect(m_window, &client);
    const CRect before = GetMarkerBand(client, m_marker);
    m_marker = marker;
    const CRect after = GetMarkerBand(client, m_marker);
    InvalidateRect(m_window, &before, FALSE);
    InvalidateRect(m_window, &after, FALSE);
}

void CRulerWindow::InvalidateAll()
{
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, FALSE);
}

CRect CRulerWindow::GetBand(const RECT& rect, int first, int last) const
{
    if (m_vertical)
        return CRect(rect.left, rect.top + first, rect.right, rect.top + last);
    return CRect(rect.left + first, rect.top, rect.left + last, rect.bottom);
}

CRect CRulerWindow::GetMarkerBand(const RECT& rect, float value) const
{
    return GetBand(rect, ToPixel((value - m_origin) * m_scale) - 1,
                   ToPixel((value + 1 - m_origin) * m_scale) + 1);
}

CRect CRulerWindow::GetMarkerRect(const RECT& rect) const
{
    const int at = ToPixel((m_marker - m_origin) * m_scale);
    return GetBand(rect, at, at + 1);
}

CRect CRulerWindow::GetSelectionRect(const RECT& rect) const
{
    if (!m_showSelection)
        return CRect(0, 0, 0, 0);
    const double start = (m_selectionStart - m_origin) * m_scale;
    const int first = ToPixel(start);
    const double end = (m_selectionStart + m_selectionLength - m_origin) * m_scale;
    // The fractional part of the start is carried to the end, so a band
    // keeps its width in pixels wherever it starts.
    const int last = ToPixel(end + first - start);
    if (last <= first)
        return CRect(0, 0, 0, 0);
    return GetBand(rect, first, last);
}

void CRulerWindow::DrawRuler(HDC dc, const RECT& rect)
{
    FillRect(dc, &rect, GetSysColorBrush(COLOR_WINDOW));
    const CRect marker = GetMarkerRect(rect);
    const CRect selection = GetSelectionRect(rect);
    if (selection.IsRectEmpty()) {
        DrawScale(dc, rect, marker, false);
        return;
    }
    // The caller's own clip region comes back afterwards.
    const int saved = SaveDC(dc);
    CGdiObject<HRGN> band = CreateLogicalRectRgn(dc, selection);
    ExtSelectClipRgn(dc, band, RGN_AND);
    DrawScale(dc, rect, marker, true);
    RestoreDC(dc, saved);

    const int savedAgain = SaveDC(dc);
    CGdiObject<HRGN> rest = CreateLogicalRectRgn(dc, rect);
    CombineRgn(rest, rest, band, RGN_DIFF);
    // The marker stays visible across the band.
    CGdiObject<HRGN> line = CreateLogicalRectRgn(dc, marker);
    CombineRgn(rest, rest, line, RGN_OR);
    ExtSelectClipRgn(dc, rest, RGN_AND);
    DrawScale(dc, rect, marker, false);
    RestoreDC(dc, savedAgain);
}

void CRulerWindow::DrawScale(HDC dc, const RECT& rect, const RECT& marker, bool highlighted)
{
    const COLORREF textColor = GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    FillRect(dc, &rect, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));

    const int extent = m_vertical ? rect.bottom - rect.top : rect.right - rect.left;
    const double last = std::trunc(std::trunc(extent / m_scale) + m_origin) + 1;
    double step = 1.0;
    int multiplications = 0;
    while (m_scale * step < kMajorSpacing)
        step *= kSubdivisions[multiplications++ % 3];
    const double first = std::floor((std::trunc(static_cast<double>(m_origin)) - 1) / step) * step;
    const double interval = m_scale * step;
    // Majors lie at least 60 pixels apart, so no more than this many fit
    // (one before the origin, one past the end); counting them also ends the
    // loop where a huge origin no longer changes when the step is added.
    const int majorLimit = extent / static_cast<int>(kMajorSpacing) + 6;

    CGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, textColor));
    CSelectedObject penScope(dc, pen);
    const double edge = m_vertical ? rect.top : rect.left;
    const double across = m_vertical ? rect.left : rect.top;
    const double thickness = m_vertical ? rect.right - rect.left : rect.bottom - rect.top;
    for (int major = 0; major < majorLimit; ++major) {
        const double value = first + major * step;
        if (!(value <= last))
            break;
        const double offset = value * m_scale - m_origin * m_scale;
        DrawTicks(dc, edge + offset, interval, -multiplications, across, thickness, 0);
        DrawLabel(dc, rect, ToPixel(edge + offset + 0.5), interval, value, textColor);
    }
    if (!highlighted) {
        CSelectedObject brushScope(dc, GetSysColorBrush(COLOR_HIGHLIGHT));
        PatBlt(dc, marker.left, marker.top, marker.right - marker.left, marker.bottom - marker.top,
               PATINVERT);
    }
}

void CRulerWindow::DrawTicks(HDC dc, double position, double interval, int depth, double start, double length,
                             int level)
{
    const int at = ToPixel(position + 0.5);
    const int from = ToPixel(start + 0.5);
    const int to = ToPixel(start + length + 0.5);
    if (m_vertical) {
        MoveToEx(dc, from, at, nullptr);
        LineTo(dc, to, at);
    } else {
        MoveToEx(dc, at, from, nullptr);
        LineTo(dc, at, to);
    }
    if (level >= kMinorLevels || depth >= 0)
        return;
    const double factor = kSubdivisions[(-depth - 1) % 3];
    const double subInterval = interval / factor;
    for (int i = 0; i < factor; ++i) {
        if (subInterval > kMinorSpacing)
            DrawTicks(dc, position + i * interval / factor, subInterval, depth + 1, start, length * 0.5 + 0.5,
                      level + 1);
    }
}

void CRulerWindow::DrawLabel(HDC dc, const RECT& rect, int tick, double interval, double value,
                             COLORREF color)
{
    wchar_t digits[64];
    std::swprintf(digits, 64, L"%.0f", value);
    const CString text(digits);
    const int span = ToPixel(interval);
    if (!m_vertical) {
        RECT box{tick + 2, rect.top, tick + 2 + span, rect.bottom};
        DrawTextDefaultFont(dc, text, box, color, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        return;
    }
    // Turned a quarter counter-clockwise, read from the bottom up.
    CImage label;
    if (!label.CreateFromText(text.GetText(), DT_CENTER | DT_SINGLELINE, 0, ToOpaqueBgra(color),
                              GetDefaultGuiFont(), 0) ||
        !label.RotateLeft())
        return;
    RECT area{rect.left, tick + 2, rect.right, tick + 2 + span};
    RECT size{0, 0, label.GetWidth(), label.GetHeight()};
    AlignRectToSize(area, size, kAlignRight);
    label.DrawInRect(dc, area, &size);
}

void CRulerWindow::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_window, &paint);
    RECT client{};
    GetClientRect(m_window, &client);
    if (m_buffer.Begin(dc, client) != 0) {
        DrawRuler(m_buffer, client);
        m_buffer.BlitTo(dc);
    } else {
        DrawRuler(dc, client);
    }
    EndPaint(m_window, &paint);
}

LRESULT CRulerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}
