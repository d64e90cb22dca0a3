#include "base/core/Platform.h"

#include "window/colors/ColorSlider.h"

#include "window/colors/ColorSliderBox.h"
#include "image/color/ColorMath.h"
#include "window/drawing/Fills.h"
#include "window/drawing/GuiText.h"
#include "window/gdi/DC.h"

#include "base/graphics/GdiOwners.h"

namespace {

int SignedX(LPARAM lParam)
{
    return static_cast<short>(LOWORD(lParam));
}

int SignedY(LPARAM lParam)
{
    return static_cast<short>(HIWORD(lParam));
}

} // namespace

CColorSlider::CColorSlider()
{
    SIZE size{};
    GetGuiTextExtent(size, CString(L"A"));
    m_labelWidth = size.cx + 2;
}

CColorSlider::~CColorSlider()
{
    Destroy();
}

bool CColorSlider::Create(CColorSliderBox* owner, const RECT& rect)
{
    m_owner = owner;
    if (owner == nullptr)
        return false;
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, owner->GetHandle(), nullptr, nullptr);
}

void CColorSlider::SetChannel(const CColorChannel& channel)
{
    if (channel.GetChannel() == m_channel.GetChannel())
        return;
    m_channel = channel;
    LoadValue(channel.GetValue());
}

void CColorSlider::SetValue(const CColorValue& value)
{
    if (m_notifying)
        return;
    LoadValue(value);
}

void CColorSlider::LoadValue(const CColorValue& value)
{
    m_channel.SetValue(value);
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

int CColorSlider::SetPosition(int number)
{
    if (number == m_channel.GetPosition())
        return 0;
    const int old = m_channel.GetPosition();
    m_channel.SetPosition(number);
    if (m_channel.GetPosition() == old)
        return 0;
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
    return 1;
}

int CColorSlider::Destroy()
{
    if (m_window == nullptr)
        return 0;
    DestroyWindow();
    return 1;
}

void CColorSlider::GetLabelRect(RECT& rect) const
{
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    rect = RECT{client.left, client.top, client.left + m_labelWidth, client.bottom - 3};
}

void CColorSlider::GetSliderArea(RECT& rect) const
{
    rect = RECT{};
    if (m_window != nullptr)
        GetClientRect(m_window, &rect);
    rect.left += m_labelWidth;
}

void CColorSlider::GetGradientFrame(RECT& rect) const
{
    GetSliderArea(rect);
    rect.left += 3;
    rect.right -= 3;
    rect.bottom -= 3;
}

void CColorSlider::GetTrackRect(RECT& rect) const
{
    GetGradientFrame(rect);
    InflateRect(&rect, -1, -1);
}

void CColorSlider::MoveTo(int x)
{
    RECT track{};
    GetTrackRect(track);
    const int width = track.right - track.left;
    const int maximum = m_channel.GetMax();
    int number = 0;
    if (x < track.left || width <= 0)
        number = 0;
    else if (x > track.right)
        number = maximum;
    else
        number = static_cast<int>(static_cast<double>(x - track.left) * maximum / width);
    if (SetPosition(number))
        Notify();
}

void CColorSlider::Notify()
{
    m_notifying = 1;
    const CColorValue value = m_channel.GetValue();
    if (!NotifyObservers<CColorSliderObserver>(
            [&value](CColorSliderObserver* observer) { observer->OnColorValueChanged(value); }))
        return;
    m_notifying = 0;
}

void CColorSlider::EraseBackground(HDC dc)
{
    RECT client{}, frame{};
    GetClientRect(m_window, &client);
    GetGradientFrame(frame);
    FillRectExcluding(dc, client, GetSysColorBrush(COLOR_BTNFACE), &frame, 1);
}

void CColorSlider::Paint(HDC dc)
{
    RECT label{};
    GetLabelRect(label);
    DrawTextDefaultFont(dc, CString(m_channel.GetLetter()), label, GetSysColor(COLOR_WINDOWTEXT),
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    RECT frame{}, track{};
    GetGradientFrame(frame);
    GetTrackRect(track);
    DrawShadowFrame(dc, frame);
    const int width = track.right - track.left;
    const int height = track.bottom - track.top;
    if (width > 0 && height > 0 && m_gradient.Create(width, height)) {
        m_channel.FillGradient(m_gradient);
        const bool managed = m_owner != nullptr && m_owner->IsColorManaged();
        // The gradient is opaque: with a background the draw need not read
        // the device back, which costs many times the draw itself.
        const uint32_t face = SwapRedBlue(GetSysColor(COLOR_BTNFACE));
        m_gradient.DrawInRect(dc, track, nullptr, &face, managed ? uint32_t{CImage::kDrawColorManaged} : 0u);
    }
    const int maximum = m_channel.GetMax();
    const int apexX =
        track.left + static_cast<int>(static_cast<double>(m_channel.GetPosition()) / maximum * width);
    const POINT marker[3] = {
        {apexX, track.bottom}, {apexX - 3, track.bottom + 3}, {apexX + 3, track.bottom + 3}};
    CSelectedObject pen(dc, GetStockObject(BLACK_PEN));
    CSelectedObject brush(dc, GetStockObject(BLACK_BRUSH));
    Polygon(dc, marker, 3);
}

LRESULT CColorSlider::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_ERASEBKGND:
        EraseBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PAINT: {
        gdi::CPaintDC dc(this);
        Paint(dc.GetSafeHdc());
        return 0;
    }
    case WM_LBUTTONDOWN: {
        RECT area{};
        GetSliderArea(area);
        const POINT point{SignedX(lParam), SignedY(lParam)};
        if (PtInRect(&area, point)) {
            SetCapture(m_window);
            m_dragging = 1;
            MoveTo(point.x);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_dragging)
            MoveTo(SignedX(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (m_dragging) {
            MoveTo(SignedX(lParam));
            m_dragging = 0;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // A drag whose capture was taken away (a dialog, Alt+Tab) is over.
        if (reinterpret_cast<HWND>(lParam) != m_window)
            m_dragging = 0;
        break;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return 1;
        }
        break;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}
