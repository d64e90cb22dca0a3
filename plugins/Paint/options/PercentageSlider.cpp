#include "base/core/Platform.h"

#include "plugins/Paint/options/PercentageSlider.h"

#include "plugins/Paint/options/ToolConfigWindow.h"
#include "window/drawing/Fills.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/IconConversions.h"
#include "window/drawing/Metrics.h"

namespace paint {

namespace {

// The value as the bar shows it: a stored value outside 0 to 1 (a settings
// file edited by hand) fills the bar or leaves it empty instead of painting
// past it.
float ShownPercentageValue(float value)
{
    if (!(value > 0.0f))
        return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

} // namespace

void CPercentageSlider::SetValue(float value)
{
    if (value == m_value)
        return;
    m_value = value;
    if (m_window != nullptr) {
        RECT client{};
        GetClientRect(m_window, &client);
        const RECT inner = GetInnerBarRect(client);
        InvalidateRect(m_window, &inner, FALSE);
    }
}

RECT CPercentageSlider::GetBarRect(const RECT& client)
{
    RECT bar = client;
    const int inset = client.bottom - client.top < 24 ? 2 : 4;
    InflateRect(&bar, -inset, -inset);
    return bar;
}

RECT CPercentageSlider::GetInnerBarRect(const RECT& client)
{
    RECT inner = GetBarRect(client);
    InflateRect(&inner, -1, -1);
    return inner;
}

float CPercentageSlider::GetValueAt(const RECT& innerBar, int x)
{
    if (x < innerBar.left)
        return 0.0f;
    // A bar with no width has nothing between its ends to divide by.
    if (x >= innerBar.right)
        return 1.0f;
    return static_cast<float>(x - innerBar.left) / static_cast<float>(innerBar.right - innerBar.left);
}

LRESULT CPercentageSlider::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        OnEraseBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(m_window, &paint);
        OnPaint(dc);
        EndPaint(m_window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        // For PrintWindow; the background comes through WM_ERASEBKGND when
        // the caller asks for it.
        OnPaint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadSystemHandCursor());
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
        SetCapture(m_window);
        m_dragging = true;
        SetValueFromPoint(static_cast<short>(LOWORD(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        if (m_dragging)
            SetValueFromPoint(static_cast<short>(LOWORD(lParam)));
        return 0;
    case WM_LBUTTONUP:
        if (m_dragging) {
            SetValueFromPoint(static_cast<short>(LOWORD(lParam)));
            m_dragging = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the mouse mid-drag (a menu, a dialog, another
        // application): the drag ends there, or the next plain move over the
        // bar would still set the value with no button down.
        if (reinterpret_cast<HWND>(lParam) != m_window)
            m_dragging = false;
        return 0;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

void CPercentageSlider::SetValueFromPoint(int x)
{
    RECT client{};
    GetClientRect(m_window, &client);
    SetValue(GetValueAt(GetInnerBarRect(client), x));
}

void CPercentageSlider::OnEraseBackground(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    const RECT bar = GetBarRect(client);
    FillRectExcluding(dc, client, GetSysColorBrush(COLOR_BTNFACE), &bar, 1);
}

void CPercentageSlider::OnPaint(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    const RECT bar = GetBarRect(client);
    FrameRect(dc, &bar, GetSysColorBrush(COLOR_BTNSHADOW));

    const RECT inner = GetInnerBarRect(client);
    const float value = ShownPercentageValue(m_value);
    const int filled = static_cast<int>(static_cast<float>(inner.right - inner.left) * value);
    RECT part = inner;
    part.right = inner.left + filled;
    FillRect(dc, &part, GetSysColorBrush(COLOR_WINDOWTEXT));
    part.left = part.right;
    part.right = inner.right;
    FillRect(dc, &part, GetSysColorBrush(COLOR_WINDOW));

    CString text;
    text.Format(L"%d%%", static_cast<int>(value * 100.0f));
    RECT textRect = inner;
    textRect.left += 4;
    DrawTextDefaultFont(dc, text, textRect, GetSysColor(COLOR_GRAYTEXT),
                        DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

bool CPercentageSlider::CreateIn(HWND parent, const RECT& rect, CToolConfigItemObserver* observer)
{
    if (m_window != nullptr)
        return false;
    m_observer = observer;
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr);
}

bool CPercentageSlider::CreateItem(CToolConfigWindow* parent, const RECT& rect,
                                   CToolConfigItemObserver* observer)
{
    return parent != nullptr && CreateIn(parent->GetHandle(), rect, observer);
}

int CPercentageSlider::GetItemWidth() const
{
    return 5 * GetTextCaptionHeight();
}

int CPercentageSlider::GetItemHeight() const
{
    return GetTextCaptionHeight();
}

} // namespace paint
