#include "base/core/Platform.h"

#include "window/colors/ColorPickerWindow.h"

#include "window/core/Monitors.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/Fills.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/Metrics.h"
#include "window/gdi/DC.h"

#include <algorithm>

namespace {

// Row by row, red-green-blue as written; index = row x 8 + column.
constexpr COLORREF kCellColors[CColorPickerWindow::kCellCount] = {
    RGB(0x00, 0x00, 0x00), RGB(0x40, 0x00, 0x00), RGB(0x80, 0x40, 0x40), RGB(0x40, 0x40, 0x00),
    RGB(0x00, 0x40, 0x00), RGB(0x00, 0x40, 0x40), RGB(0x00, 0x00, 0x40), RGB(0x40, 0x00, 0x40),
    RGB(0x40, 0x40, 0x40), RGB(0x80, 0x00, 0x00), RGB(0x80, 0x40, 0x00), RGB(0x80, 0x80, 0x00),
    RGB(0x00, 0x80, 0x00), RGB(0x00, 0x80, 0x80), RGB(0x00, 0x00, 0x80), RGB(0x80, 0x00, 0x80),
    RGB(0x80, 0x80, 0x80), RGB(0xC0, 0x00, 0x00), RGB(0xFF, 0x80, 0x00), RGB(0xC0, 0xC0, 0x00),
    RGB(0x00, 0xC0, 0x00), RGB(0x00, 0xC0, 0xC0), RGB(0x00, 0x00, 0xC0), RGB(0xC0, 0x00, 0xC0),
    RGB(0xC0, 0xC0, 0xC0), RGB(0xFF, 0x00, 0x00), RGB(0xFF, 0xC0, 0x00), RGB(0xFF, 0xFF, 0x00),
    RGB(0x00, 0xFF, 0x00), RGB(0x00, 0xFF, 0xFF), RGB(0x00, 0x00, 0xFF), RGB(0xFF, 0x00, 0xFF),
    RGB(0xE0, 0xE0, 0xE0), RGB(0xFF, 0x80, 0x80), RGB(0xFF, 0xE0, 0x80), RGB(0xFF, 0xFF, 0x80),
    RGB(0x80, 0xFF, 0x80), RGB(0x80, 0xFF, 0xFF), RGB(0x80, 0x80, 0xFF), RGB(0xFF, 0x80, 0xFF),
    RGB(0xFF, 0xFF, 0xFF), RGB(0xFF, 0xC0, 0xC0), RGB(0xFF, 0xE0, 0xC0), RGB(0xFF, 0xFF, 0xC0),
    RGB(0xC0, 0xFF, 0xC0), RGB(0xC0, 0xFF, 0xFF), RGB(0xC0, 0xC0, 0xFF), RGB(0xFF, 0xC0, 0xFF),
};

// Division that rounds towards minus infinity, so that a point left of or
// above the grid never lands in column or row 0.
int FloorDiv(int value, int divisor)
{
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

CColorPickerWindow::CColorPickerWindow(bool deleteOnDestroy) : m_deleteOnDestroy(deleteOnDestroy)
{
    m_edge = ::GetSystemMetrics(SM_CXEDGE);
    m_cellSize = GetIconMetrics(true).cy + 2 * GetProcessSystemInfo().GetBorderSize().cy;
    // Room for the frame, the one-pixel border and a visible swatch.
    if (m_cellSize - 2 * m_edge - 2 < 5)
        m_cellSize = 2 * m_edge + 7;
}

CColorPickerWindow::CColorPickerWindow(int x, int y, COLORREF initial, HWND owner, DWORD style,
                                       const wchar_t* automaticText, const wchar_t* moreText,
                                       bool deleteOnDestroy)
    : CColorPickerWindow(deleteOnDestroy)
{
    Create(x, y, initial, owner, style, automaticText, moreText);
}

bool CColorPickerWindow::Create(int x, int y, COLORREF initial, HWND owner, DWORD style,
                                const wchar_t* automaticText, const wchar_t* moreText)
{
    m_initialColor = initial;
    m_currentColor = initial;
    m_owner = owner;
    m_creating = true;
    const bool created =
        CreateEx(0, nullptr, L"", style & ~WS_VISIBLE, x, y, 10, 10, owner, nullptr, nullptr);
    m_creating = false;
    if (!created || m_window == nullptr)
        return false;
    ShowWindow(SW_SHOWNOACTIVATE);
    m_automaticText = automaticText != nullptr ? automaticText : L"";
    m_moreText = moreText != nullptr ? moreText : L"";
    Layout();
    m_initialIndex = FindInitialIndex();
    SetCapture(m_window);
    return true;
}

int CColorPickerWindow::FindInitialIndex() const
{
    if (m_initialColor == kAutomaticColor && HasAutomaticButton())
        return kAutomaticButton;
    for (int cell = 0; cell < m_cellCount; ++cell) {
        if (kCellColors[cell] == m_initialColor)
            return cell;
    }
    return HasMoreButton() ? kMoreButton : kNoChoice;
}

void CColorPickerWindow::Layout()
{
    const int e = m_edge;
    const int c = m_cellSize;
    SIZE button{0, 0};
    if (HasAutomaticButton() || HasMoreButton()) {
        SIZE automatic{0, 0};
        SIZE more{0, 0};
        GetGuiTextExtent(automatic, m_automaticText);
        GetGuiTextExtent(more, m_moreText);
        button.cx = std::max(automatic.cx, more.cx) + 2 * e;
        button.cy = std::max(automatic.cy, more.cy) + 4 * e + 2;
    }
    m_columns = kColumns;
    m_rows = (m_cellCount + kColumns - 1) / kColumns;

    RECT placed{};
    ::GetWindowRect(m_window, &placed);
    if ((GetStyle() & WS_CHILD) != 0 && m_owner != nullptr)
        ScreenToClient(m_owner, &placed);
    CRect rect(placed.left, placed.top, placed.left + m_columns * c + 2 * e, placed.top + m_rows * c + 2 * e);
    if (HasAutomaticButton()) {
        if (rect.Width() < button.cx)
            rect.right = rect.left + button.cx;
        m_automaticRect.SetRect(e, e, rect.Width() - e, e + button.cy);
        rect.bottom += button.cy;
    } else {
        m_automaticRect.SetRectEmpty();
    }
    if (HasMoreButton()) {
        if (rect.Width() < button.cx)
            rect.right = rect.left + button.cx;
        const int height = rect.Height();
        m_moreRect.SetRect(e, height, rect.Width() - e, height + button.cy);
        rect.bottom += button.cy + e;
    } else {
        m_moreRect.SetRectEmpty();
    }

    RECT desktop{};
    CMonitors::GetVirtualDesktopRect(&desktop);
    if (rect.right > desktop.right)
        rect.OffsetRect(desktop.right - rect.right, 0);
    if (rect.left < desktop.left)
        rect.OffsetRect(desktop.left - rect.left, 0);
    // No room below the owner: open above it instead.
    if (rect.bottom > desktop.bottom) {
        RECT owner{};
        if (m_owner != nullptr)
            ::GetWindowRect(m_owner, &owner);
        rect.OffsetRect(0, -(rect.Height() + (owner.bottom - owner.top)));
    }
    m_windowRect = rect;
    MoveWindow(rect, true);
}

COLORREF CColorPickerWindow::GetCellColor(int cell)
{
    return cell >= 0 && cell < kCellCount ? kCellColors[cell] : CLR_INVALID;
}

bool CColorPickerWindow::GetIndexColor(int index, COLORREF& color) const
{
    if (index == kMoreButton || index >= m_cellCount) {
        color = kMoreColor;
        return true;
    }
    if (index == kAutomaticButton) {
        color = kAutomaticColor;
        return true;
    }
    if (index < 0)
        return false;
    color = kCellColors[index];
    return true;
}

CRect CColorPickerWindow::GetIndexRect(int index) const
{
    if (index == kMoreButton)
        return m_moreRect;
    if (index == kAutomaticButton)
        return m_automaticRect;
    if (index < 0 || index >= m_cellCount || m_columns <= 0)
        return CRect(0, 0, 0, 0);
    const int left = index % m_columns * m_cellSize + m_edge;
    const int top = index / m_columns * m_cellSize + m_edge + m_automaticRect.Height();
    return CRect(left, top, left + m_cellSize, top + m_cellSize);
}

int CColorPickerWindow::HitTest(POINT point)
{
    if (HasMoreButton() && m_moreRect.PtInRect(point))
        return kMoreButton;
    if (HasAutomaticButton() && m_automaticRect.PtInRect(point))
        return kAutomaticButton;
    if (m_cellSize <= 0 || m_columns <= 0)
        return kNothing;
    // Rounded down rather than towards zero: a release just left of or above
    // the popup is a release outside it, which closes without a choice.
    const int column = FloorDiv(point.x - m_edge, m_cellSize);
    const int row = FloorDiv(point.y - m_edge - m_automaticRect.Height(), m_cellSize);
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return kNothing;
    const int cell = row * m_columns + column;
    return cell < m_cellCount ? cell : kNothing;
}

int CColorPickerWindow::GetKeyTarget(UINT key, int index) const
{
    if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN)
        return index;
    const bool forward = key == VK_RIGHT || key == VK_DOWN;
    const int last = m_cellCount - 1;
    if (index == kAutomaticButton) {
        if (forward)
            return 0;
        return HasMoreButton() ? kMoreButton : last;
    }
    if (index == kMoreButton || index >= m_cellCount) {
        if (forward)
            return HasAutomaticButton() ? kAutomaticButton : 0;
        return last;
    }
    // A cell by its row and column; no choice (and nothing) is row -1,
    // column -1, from where every step lands outside the grid.
    int row = index >= 0 ? index / kColumns : -1;
    int column = index >= 0 ? index % kColumns : -1;
    switch (key) {
    case VK_RIGHT:
        if (index >= 0 && column == kColumns - 1) {
            column = 0;
            ++row;
        } else {
            ++column;
        }
        break;
    case VK_LEFT:
        if (index >= 0 && column == 0) {
            column = kColumns - 1;
            --row;
        } else {
            --column;
        }
        break;
    case VK_DOWN:
        ++row;
        break;
    default:
        --row;
        break;
    }
    const int cell = row * kColumns + column;
    if (row >= 0 && row < m_rows && column >= 0 && column < kColumns && cell < m_cellCount)
        return cell;
    if (forward)
        return HasMoreButton() ? kMoreButton : HasAutomaticButton() ? kAutomaticButton : 0;
    return HasAutomaticButton() ? kAutomaticButton : HasMoreButton() ? kMoreButton : last;
}

void CColorPickerWindow::MakeCurrent(int index)
{
    if (index == m_currentIndex)
        return;
    InvalidateIndex(m_currentIndex);
    if (index >= m_cellCount)
        index = kMoreButton;
    m_currentIndex = index;
    // Nothing (a release over no cell and no button) has no colour: the
    // choice keeps its colour and the owner gets no preview; the close that
    // follows reports the initial colour.
    COLORREF color = 0;
    if (GetIndexColor(index, color)) {
        m_currentColor = color;
        PostMessageW(m_owner, WM_COLORPICKER_NOTIFY, kNotifyPreview, static_cast<LPARAM>(m_currentColor));
    }
    InvalidateIndex(index);
}

void CColorPickerWindow::Close(bool withChoice)
{
    if (GetCapture() == m_window)
        ReleaseCapture();
    if (withChoice) {
        PostMessageW(m_owner, WM_COLORPICKER_NOTIFY, kNotifyChoice, static_cast<LPARAM>(m_currentColor));
    } else {
        m_currentColor = m_initialColor;
        PostMessageW(m_owner, WM_COLORPICKER_NOTIFY, kNotifyCancel, static_cast<LPARAM>(m_initialColor));
    }
    // With delete-on-destroy this is the object's last line.
    DestroyWindow();
}

void CColorPickerWindow::InvalidateIndex(int index)
{
    const CRect rect = GetIndexRect(index);
    if (m_window != nullptr && !rect.IsRectEmpty())
        InvalidateRect(m_window, &rect, FALSE);
}

bool CColorPickerWindow::PreTranslateMessage(MSG* message)
{
    if (m_window != nullptr && GetCapture() != m_window)
        SetCapture(m_window);
    if (message->hwnd == m_window) {
        // The object may be gone once the message has been handled.
        TranslateMessage(message);
        DispatchMessageW(message);
        return true;
    }
    return CControlBar::PreTranslateMessage(message);
}

LRESULT CColorPickerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return CControlBar::HandleMessage(message, wParam, lParam) == -1 ? -1 : 0;
    case WM_PAINT: {
        gdi::CPaintDC dc(this);
        Draw(dc.GetSafeHdc());
        return 0;
    }
    case WM_PRINTCLIENT:
        Draw(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        m_buttonDownSeen = true;
        break;
    case WM_LBUTTONUP:
        // The release of a press made before the popup opened.
        if (!m_buttonDownSeen)
            return 0;
        m_buttonDownSeen = false;
        CControlBar::HandleMessage(message, wParam, lParam);
        Close(m_currentIndex != kNothing);
        return 0;
    case WM_KEYDOWN:
        return OnKeyDown(wParam, lParam);
    case WM_ACTIVATEAPP:
        CControlBar::HandleMessage(message, wParam, lParam);
        if (wParam == 0)
            Close(false);
        return 0;
    case WM_KILLFOCUS: {
        const LRESULT result = CControlBar::HandleMessage(message, wParam, lParam);
        if (GetCapture() == m_window)
            ReleaseCapture();
        return result;
    }
    }
    return CControlBar::HandleMessage(message, wParam, lParam);
}

LRESULT CColorPickerWindow::OnKeyDown(WPARAM key, LPARAM lParam)
{
    switch (key) {
    case VK_RETURN:
    case VK_SPACE:
        Close(true);
        return 0;
    case VK_ESCAPE:
        Close(false);
        return 0;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        MakeCurrent(GetKeyTarget(static_cast<UINT>(key), m_currentIndex));
        break;
    }
    return CControlBar::HandleMessage(WM_KEYDOWN, key, lParam);
}

void CColorPickerWindow::PostNcDestroy()
{
    m_buttonDownSeen = false;
    if (m_deleteOnDestroy && !m_creating)
        delete this;
}

void CColorPickerWindow::DrawCellFrame(HDC dc, const RECT& rect, int index)
{
    const bool hot = GetHotItem() == index;
    const bool initial = m_initialIndex == index;
    FillSolidRect(dc, rect, GetSysColor(initial && !hot ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
    UINT edge = 0;
    if (GetPressedItem() == index)
        edge = BDR_SUNKENOUTER;
    else if (hot)
        edge = BDR_RAISEDINNER;
    else if (initial)
        edge = BDR_SUNKENOUTER;
    if (edge != 0) {
        RECT frame = rect;
        DrawEdge(dc, &frame, edge, BF_RECT);
    }
}

void CColorPickerWindow::DrawButton(HDC dc, int index, const CString& text)
{
    CRect rect = GetIndexRect(index);
    FillSolidRect(dc, rect, GetSysColor(COLOR_BTNFACE));
    CRect frame = rect;
    frame.DeflateRect(1, 1);
    DrawCellFrame(dc, frame, index);
    DrawTextDefaultFont(dc, text, rect, GetSysColor(COLOR_WINDOWTEXT),
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CColorPickerWindow::Draw(HDC dc)
{
    if (dc == nullptr)
        return;
    if (HasAutomaticButton())
        DrawButton(dc, kAutomaticButton, m_automaticText);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    for (int cell = 0; cell < m_cellCount; ++cell) {
        const CRect rect = GetIndexRect(cell);
        DrawCellFrame(dc, rect, cell);
        CRect swatch = rect;
        swatch.DeflateRect(m_edge + 1, m_edge + 1);
        FillSolidRect(dc, swatch, kCellColors[cell]);
        Draw3dRect(dc, swatch, shadow, shadow, 1);
    }
    RECT client{};
    GetClientRect(m_window, &client);
    // A button text wider than the grid widens the popup; the strip beside
    // the cells belongs to no cell.
    const int gridRight = m_columns * m_cellSize + m_edge;
    if (client.right - m_edge > gridRight) {
        const int gridTop = m_edge + m_automaticRect.Height();
        FillSolidRectXY(dc, gridRight, gridTop, client.right - m_edge - gridRight, m_rows * m_cellSize,
                        GetSysColor(COLOR_BTNFACE));
    }
    if (HasMoreButton()) {
        const int y = m_moreRect.top - m_edge;
        FillSolidRectXY(dc, m_moreRect.left, y, m_moreRect.Width(), 1, shadow);
        FillSolidRectXY(dc, m_moreRect.left, y + 1, m_moreRect.Width(), 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawButton(dc, kMoreButton, m_moreText);
    }
    DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
}
