#include "base/core/Platform.h"

#include "mainwindow/floating/ScreenToolWindow.h"

#include "appcore/settings/AppContext.h"
#include "mainwindow/carousel/CarouselBar.h"
#include "mainwindow/context/MainFrameContext.h"
#include "mainwindow/screenbars/EditToolBar.h"
#include "mainwindow/screenbars/OperationToolBar.h"
#include "mainwindow/screenbars/SwitchToolBar.h"
#include "mainwindow/screenbars/ViewToolBar.h"

#include <algorithm>

namespace {

constexpr int kDefaultHeightSpace = 6;
constexpr int kToolMaxTransparency = 100;

int ReadHeightSpace()
{
    CAppContext* settings = GetAppContext();
    return settings != nullptr ? settings->GetScreenBarHeightSpace() : kDefaultHeightSpace;
}

bool HasWindow(const CCoolBar* bar)
{
    return bar != nullptr && bar->GetHandle() != nullptr;
}

int ContentWidth(CCoolBar* bar)
{
    return HasWindow(bar) ? bar->GetContentWidth() : 0;
}

// The bar at its content height, vertically centred in area and clipped to
// it, in columns [left, right).
void PlaceBar(CCoolBar* bar, const RECT& area, LONG left, LONG right, bool empty)
{
    if (!HasWindow(bar))
        return;
    const int height = std::min<int>(bar->GetContentHeight(), area.bottom - area.top);
    const int top = area.top + (area.bottom - area.top - height) / 2;
    if (empty || right <= left)
        ::SetWindowPos(bar->GetHandle(), nullptr, left, top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        ::SetWindowPos(bar->GetHandle(), nullptr, left, top, right - left, height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(bar->GetHandle(), nullptr, TRUE);
}

} // namespace

CScreenToolWindow::CScreenToolWindow() : m_heightSpace(ReadHeightSpace()) {}

CScreenToolWindow::~CScreenToolWindow()
{
    if (m_carousel)
        m_carousel->Detach();
    if (m_window != nullptr)
        DestroyWindow();
}

bool CScreenToolWindow::Create(HWND owner, DWORD style, const CMainFrameContext& context)
{
    SetLocked(context.IsBarLocked(CMainFrameContext::kToolBar));
    SetAutoHide(context.IsBarAutoHide(CMainFrameContext::kToolBar));
    m_toolSize = context.GetToolSize();
    SetSlideStep(m_toolSize == 3 ? 9 : 3);
    m_carouselShrunk = context.GetCarouselShrinked() != 0 ? 1 : 0;
    m_toolStripShrunk = context.GetToolShrinked() != 0 ? 1 : 0;
    if (m_environment.owner == nullptr)
        m_environment.owner = owner;
    if (CreateScreenWindow(owner, style | WS_CLIPCHILDREN, 640, 32) == 0)
        return false;
    if (!CreateChildren()) {
        DestroyWindow();
        return false;
    }
    ::SetWindowPos(m_window, nullptr, 0, 0, GetPreferredSize().cx, GetBarHeight(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (IsFloating())
        Reposition(IsHiddenState());
    Layout();
    return true;
}

bool CScreenToolWindow::CreateChildren()
{
    m_operation = std::make_unique<COperationToolBar>(m_environment);
    m_edit = std::make_unique<CEditToolBar>(m_environment);
    m_view = std::make_unique<CViewToolBar>(m_environment);
    m_switch = std::make_unique<CSwitchToolBar>(m_environment);
    m_carousel = std::make_unique<CCarouselBar>(m_environment);
    m_carousel->SetSources(m_carouselController, m_carouselImageWindow);
    const RECT none{0, 0, 0, 0};
    auto createBar = [this, &none](CScreenToolBar* bar) {
        bar->SetEventHandler(this);
        if (!bar->Create(this, none))
            return false;
        bar->SetCmdTarget(m_commandTarget);
        bar->SetBackgroundPainter(this);
        ::ShowWindow(bar->GetHandle(), SW_SHOWNA);
        return true;
    };
    if (!createBar(m_operation.get()) || !createBar(m_edit.get()))
        return false;
    m_carousel->SetEventHandler(this);
    m_carousel->SetOuterPainter(this);
    m_carousel->SetCommandTarget(m_commandTarget);
    m_carousel->SetShrinked(m_carouselShrunk != 0);
    m_carousel->SetToolSize(m_toolSize);
    if (!m_carousel->Create(this, none))
        return false;
    return createBar(m_view.get()) && createBar(m_switch.get());
}

void CScreenToolWindow::ApplyFrameContext(const CMainFrameContext& context)
{
    m_carouselShrunk = context.GetCarouselShrinked() != 0 ? 1 : 0;
    if (m_carousel)
        m_carousel->SetShrinked(m_carouselShrunk != 0);
    m_toolStripShrunk = context.GetToolShrinked() != 0 ? 1 : 0;
    if (context.GetToolSize() != m_toolSize)
        SetToolSize(context.GetToolSize());
    else
        Layout();
}

void CScreenToolWindow::SetToolSize(int size)
{
    if (size == m_toolSize)
        return;
    m_toolSize = size;
    SetSlideStep(size == 3 ? 9 : 3);
    CCoolToolBar* bars[] = {m_operation.get(), m_edit.get(), m_view.get(), m_switch.get()};
    for (CCoolToolBar* bar : bars)
        if (HasWindow(bar))
            bar->RecreateButtons();
    if (m_carousel)
        m_carousel->SetToolSize(size);
    Resize();
    Layout();
}

void CScreenToolWindow::OnSkinChanged()
{
    ++m_skinReloads;
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, TRUE);
}

int CScreenToolWindow::SetCarouselShrinked(bool shrink)
{
    const int value = shrink ? 1 : 0;
    if (value == m_carouselShrunk)
        return 0;
    m_carouselShrunk = value;
    if (m_carousel)
        m_carousel->SetShrinked(shrink);
    Layout();
    return m_window != nullptr ? 1 : 0;
}

int CScreenToolWindow::SetToolShrinked(bool shrink)
{
    const int value = shrink ? 1 : 0;
    if (value == m_toolStripShrunk)
        return 0;
    m_toolStripShrunk = value;
    Layout();
    return m_window != nullptr ? 1 : 0;
}

int CScreenToolWindow::GetBarHeight() const
{
    const int size = m_toolSize < 0 ? 0 : m_toolSize > 3 ? 3 : m_toolSize;
    const int content = HasWindow(m_operation.get()) ? m_operation->GetContentHeight() : 24 + 8 * size;
    return std::max(10, (size + 1) * m_heightSpace + 4) + content;
}

SIZE CScreenToolWindow::GetPreferredSize()
{
    RECT monitor{};
    const int width = GetMonitorRect(monitor) ? monitor.right - monitor.left : 640;
    return SIZE{width, GetBarHeight()};
}

int CScreenToolWindow::GetMaxTransparency()
{
    int value = kToolMaxTransparency;
    if (CAppContext* settings = GetAppContext())
        settings->ReadInt(nullptr, L"ScreenBar.MaxTransparency", &value);
    return ClampMaxTransparency(value);
}

CScreenToolWindow::Placement CScreenToolWindow::ComputePlacement(const RECT& area, const Widths& widths,
                                                                 int spacing)
{
    return ComputePlacement(area, widths, spacing, [&widths](int) { return widths.centre; });
}

CScreenToolWindow::Placement
CScreenToolWindow::ComputePlacement(const RECT& area, const Widths& widths, int spacing,
                                    const std::function<int(int free)>& centreFor)
{
    Placement placement{};
    RECT room = area;
    const int width = std::max<int>(0, area.right - area.left);
    int rest = std::max(0, width - widths.centre);
    int toolSwitch = std::min(rest, widths.toolSwitch);
    int operation = std::min(rest - toolSwitch, widths.operation);
    rest -= toolSwitch + operation;
    int view = std::min(rest, widths.view);
    int edit = std::min(rest - view, widths.edit);
    // Ends that do not both fit share what is left for them.
    if (toolSwitch < widths.toolSwitch || operation < widths.operation)
        toolSwitch = operation = (toolSwitch + operation) / 2;

    placement.toolSwitch =
        RECT{std::max<LONG>(room.left, room.right - toolSwitch), area.top, room.right, area.bottom};
    room.right = placement.toolSwitch.left;
    placement.operation =
        RECT{room.left, area.top, std::min<LONG>(room.right, room.left + operation), area.bottom};
    room.left = placement.operation.right;

    const int free = std::max<int>(0, room.right - room.left - edit - view);
    const int centre = free >= 1 ? std::max(0, std::min(free, centreFor(free))) : 0;
    const int half = (free - centre) / 2;
    const int gap = std::min(half, spacing / 2);
    if (gap >= half)
        edit = view = (edit + view) / 2;
    LONG x = room.left + half - gap;
    placement.edit = RECT{x, area.top, x + edit, area.bottom};
    x += edit + gap;
    placement.centre = RECT{x, area.top, x + centre, area.bottom};
    x += centre + gap;
    placement.view = RECT{x, area.top, x + view, area.bottom};
    return placement;
}

LRESULT CScreenToolWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CScreenBar::HandleMessage(message, wParam, lParam);
    if (message == WM_SIZE)
        Layout();
    return result;
}

void CScreenToolWindow::Layout()
{
    if (m_window == nullptr)
        return;
    RECT client{};
    ::GetClientRect(m_window, &client);
    const bool shrunk = m_toolStripShrunk != 0;
    Widths widths{};
    widths.operation = ContentWidth(m_operation.get());
    widths.toolSwitch = ContentWidth(m_switch.get());
    widths.edit = shrunk ? 0 : ContentWidth(m_edit.get());
    widths.view = shrunk ? 0 : ContentWidth(m_view.get());
    const int spacing = ::GetSystemMetrics(SM_CYSMICON) < 24 ? 6 : 12;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const bool carousel = m_carousel && m_carousel->GetHandle() != nullptr;
    if (carousel)
        widths.centre = m_carousel->GetPreferredWidth(
            width, std::max(0, width - widths.view - widths.edit - widths.operation - widths.toolSwitch),
            height);
    const Placement placement = ComputePlacement(client, widths, spacing, [&](int free) {
        return carousel ? m_carousel->GetWidthFor(RECT{0, 0, free, height}) : widths.centre;
    });
    PlaceBar(m_switch.get(), client, placement.toolSwitch.left, placement.toolSwitch.right, false);
    PlaceBar(m_operation.get(), client, placement.operation.left, placement.operation.right, false);
    PlaceBar(m_edit.get(), client, placement.edit.left, placement.edit.right, shrunk);
    PlaceBar(m_view.get(), client, placement.view.left, placement.view.right, shrunk);
    if (carousel) {
        const RECT& centre = placement.centre;
        ::SetWindowPos(m_carousel->GetHandle(), nullptr, centre.left, client.top, centre.right - centre.left,
                       height, SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(m_carousel->GetHandle(), nullptr, TRUE);
    }
}

void CScreenToolWindow::SetCarouselSources(CImageController* controller, CImageWindow* imageWindow)
{
    m_carouselController = controller;
    m_carouselImageWindow = imageWindow;
    if (m_carousel)
        m_carousel->SetSources(controller, imageWindow);
}

void CScreenToolWindow::CheckPointer()
{
    CScreenBar::CheckPointer();
    if (m_carousel && m_carousel->GetHandle() != nullptr)
        m_carousel->Attach();
}

void CScreenToolWindow::OnHidden()
{
    CScreenBar::OnHidden();
    if (m_carousel)
        m_carousel->Detach();
}

int CScreenToolWindow::GetTitle(CString& title)
{
    return 0;
}

void CScreenToolWindow::OnClose()
{
    if (m_closeHandler)
        m_closeHandler();
}

void CScreenToolWindow::Resize()
{
    if (m_window == nullptr)
        return;
    if (IsFloating()) {
        ResizeToPreferred();
        return;
    }
    RECT rect{};
    ::GetWindowRect(m_window, &rect);
    ::SetWindowPos(m_window, nullptr, 0, 0, rect.right - rect.left, GetBarHeight(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (HWND parent = ::GetParent(m_window))
        ::PostMessageW(parent, WM_SIZE, 0, 0);
}
