#include "base/core/Platform.h"

#include "mainwindow/carousel/CarouselBar.h"

#include "controls/visual/VisualManager.h"
#include "mainwindow/floating/FloatingEventHandler.h"

#include <algorithm>

namespace {

bool HasWindow(const CWindow& window)
{
    return window.GetHandle() != nullptr;
}

bool IsCursorOver(HWND window)
{
    if (window == nullptr || !::IsWindowVisible(window))
        return false;
    POINT cursor{};
    RECT rect{};
    return ::GetCursorPos(&cursor) && ::GetWindowRect(window, &rect) && ::PtInRect(&rect, cursor);
}

// A bar at its content size against one end of client, centred vertically
// and clipped to it.
RECT EndRect(const RECT& client, int width, int height, bool right)
{
    height = std::min<int>(height, client.bottom - client.top);
    const int top = client.top + std::max(0, static_cast<int>(client.bottom - client.top - height) / 2);
    if (right) {
        const LONG left = std::max<LONG>(client.left, client.right - width);
        return RECT{left, top, client.right, top + height};
    }
    const LONG right_ = std::min<LONG>(client.right, client.left + width);
    return RECT{client.left, top, right_, top + height};
}

} // namespace

CCarouselBar::CCarouselBar(const CScreenBarEnvironment& environment)
    : m_environment(environment), m_left(environment), m_right(environment)
{
    m_picker.SetVisualManager(environment.visual);
}

CCarouselBar::~CCarouselBar()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CCarouselBar::Create(CWindow* parent, const RECT& rect)
{
    if (!CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect,
                  parent, 0, nullptr))
        return false;
    if (!CreateParts()) {
        DestroyWindow();
        return false;
    }
    Layout();
    return true;
}

bool CCarouselBar::CreateParts()
{
    if (m_environment.visual != nullptr)
        m_environment.visual->LoadCarouselStrip();
    const RECT none{0, 0, 0, 0};
    if (!m_left.Create(this, none))
        return false;
    m_left.SetCmdTarget(m_target);
    m_left.SetBackgroundPainter(this);
    m_left.SetEventHandler(m_handler);
    m_picker.SetMaxCells(m_shrunk ? 0 : CCarouselPicker::kMaxCells);
    m_picker.SetEventHandler(m_handler);
    // The strip keeps its right clicks from the default handling: the menu
    // of the window around it is asked for here.
    m_picker.SetContextMenuHandler([this](POINT point) {
        if (m_handler != nullptr)
            m_handler->OnFloatingContextMenu(point);
    });
    if (!m_picker.Create(this))
        return false;
    if (!m_right.Create(this, none))
        return false;
    m_right.SetCmdTarget(m_target);
    m_right.SetBackgroundPainter(this);
    m_right.SetEventHandler(m_handler);
    return true;
}

int CCarouselBar::SetShrinked(bool shrink)
{
    const int value = shrink ? 1 : 0;
    if (value == m_shrunk)
        return 0;
    m_shrunk = value;
    m_picker.SetMaxCells(value ? 0 : CCarouselPicker::kMaxCells);
    Layout();
    return 1;
}

void CCarouselBar::SetToolSize(int size)
{
    m_left.SetSizeIndex(size);
    m_right.SetSizeIndex(size);
    m_picker.GetCache().Clear();
    Layout();
}

void CCarouselBar::RecreateButtons()
{
    if (HasWindow(m_left))
        m_left.RecreateButtons();
    if (HasWindow(m_right))
        m_right.RecreateButtons();
    m_picker.GetCache().Clear();
    Layout();
}

int CCarouselBar::GetToolsWidth() const
{
    int width = 0;
    if (HasWindow(m_left))
        width += const_cast<CCarouselLeftToolBar&>(m_left).GetContentWidth();
    if (HasWindow(m_right))
        width += const_cast<CCarouselRightToolBar&>(m_right).GetContentWidth();
    return width;
}

int CCarouselBar::ComputePreferredWidth(int total, int free, int height, int tools, int maxCells)
{
    if (total < tools)
        return 0;
    return tools + CCarouselPicker::ComputeClaim(std::max(0, free - tools), height - 4, maxCells);
}

int CCarouselBar::ComputeWidthFor(int width, int height, int tools, int maxCells)
{
    if (width < tools)
        return 0;
    const int cell = height - 4 > 0 ? static_cast<int>(static_cast<long long>(height - 4) * 4 / 3) : 0;
    if (cell == 0)
        return tools;
    return tools + cell * std::min(std::max(0, maxCells), (width - tools) / cell);
}

int CCarouselBar::GetPreferredWidth(int total, int free, int height) const
{
    return ComputePreferredWidth(total, free, height, GetToolsWidth(), m_picker.GetMaxCells());
}

int CCarouselBar::GetWidthFor(const RECT& rect) const
{
    return ComputeWidthFor(rect.right - rect.left, rect.bottom - rect.top, GetToolsWidth(),
                           m_picker.GetMaxCells());
}

bool CCarouselBar::IsHovered() const
{
    return IsCursorOver(m_window) || IsCursorOver(m_left.GetHandle()) || IsCursorOver(m_right.GetHandle()) ||
           IsCursorOver(m_picker.GetHandle());
}

bool CCarouselBar::Attach()
{
    const bool attached = m_picker.Attach();
    Layout();
    return attached;
}

void CCarouselBar::Detach()
{
    m_picker.Detach();
}

void CCarouselBar::Layout()
{
    if (m_window == nullptr)
        return;
    RECT client{};
    ::GetClientRect(m_window, &client);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    RECT right{client.right, client.top, client.right, client.bottom};
    if (HasWindow(m_right)) {
        right = EndRect(client, m_right.GetContentWidth(), m_right.GetContentHeight(), true);
        ::SetWindowPos(m_right.GetHandle(), nullptr, right.left, right.top, right.right - right.left,
                       right.bottom - right.top, flags);
    }
    RECT left{client.left, client.top, client.left, client.bottom};
    if (HasWindow(m_left)) {
        left = EndRect(client, m_left.GetContentWidth(), m_left.GetContentHeight(), false);
        ::SetWindowPos(m_left.GetHandle(), nullptr, left.left, left.top, left.right - left.left,
                       left.bottom - left.top, flags);
    }
    if (HasWindow(m_picker)) {
        const int x = left.right;
        const int width = std::max<int>(0, right.left - left.right);
        const int height = std::max<int>(0, client.bottom - client.top - 4);
        ::SetWindowPos(m_picker.GetHandle(), nullptr, x, client.top + 2, width, height, flags);
    }
    ::InvalidateRect(m_window, nullptr, TRUE);
}

void CCarouselBar::PaintBackground(HDC dc, const RECT& client)
{
    bool painted = false;
    if (m_outer != nullptr && m_outer->GetPainterWindow() != nullptr) {
        const RECT area = m_outer->MapRectFromWindow(m_window, client);
        painted = m_outer->PaintBackgroundFor(dc, area) != 0;
    }
    if (!painted) {
        const COLORREF old = ::SetBkColor(dc, CCarouselPicker::kBackground);
        ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
        ::SetBkColor(dc, old);
    }
    CVisualManager* visual = m_environment.visual;
    if (visual == nullptr)
        return;
    RECT rightColumn{client.right, client.top, client.right, client.bottom};
    RECT leftColumn{client.left, client.top, client.left, client.bottom};
    if (HasWindow(m_right)) {
        RECT rect{};
        ::GetWindowRect(m_right.GetHandle(), &rect);
        ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
        rightColumn.left = rect.left;
        rightColumn.right = rect.right;
    }
    if (HasWindow(m_left)) {
        RECT rect{};
        ::GetWindowRect(m_left.GetHandle(), &rect);
        ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
        leftColumn.left = rect.left;
        leftColumn.right = rect.right;
    }
    visual->DrawCarouselStrip(dc, rightColumn, 3);
    visual->DrawCarouselStrip(dc, leftColumn, 1);
    const RECT strip{leftColumn.right, client.top, rightColumn.left, client.bottom};
    visual->DrawCarouselStrip(dc, strip, 2);
}

LRESULT CCarouselBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(m_window, &paint);
        if (dc != nullptr) {
            RECT client{};
            ::GetClientRect(m_window, &client);
            PaintBackground(dc, client);
        }
        ::EndPaint(m_window, &paint);
        return 0;
    }
    case WM_SIZE:
        Layout();
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (message != WM_LBUTTONUP && ::GetCapture() == m_window)
            ::ReleaseCapture();
        if (m_handler != nullptr)
            m_handler->OnFloatingButtonUp();
        break;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        ::SetCapture(m_window);
        break;
    case WM_MOUSEMOVE:
        if (m_handler != nullptr && !IsTrackingMouseLeave())
            m_handler->OnFloatingPointerEntered();
        break;
    case WM_MOUSELEAVE:
        if (m_handler != nullptr)
            m_handler->OnFloatingPointerUpdate();
        break;
    }
    return CControlBar::HandleMessage(message, wParam, lParam);
}
