#include "base/core/Platform.h"

#include "plugins/Panorama/view/PanoramaView.h"

#include "base/core/HandleOwner.h"
#include "plugins/Kit/Application.h"
#include "plugins/Panorama/PanoramaResources.h"
#include "plugins/Panorama/view/PanoramaViewSite.h"
#include "window/core/CmdUI.h"
#include "window/gdi/DC.h"
#include "window/print/TouchFunctions.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace panorama {

namespace {

// Scaled sides past this are refused: the float product would not fit in an
// int, and no cache of such a side could be made anyway.
constexpr double kMaxScaledSide = static_cast<double>(INT_MAX / 4);

// value modulo size, in [0, size).
int Wrap(int value, int size)
{
    const int rest = value % size;
    return rest < 0 ? rest + size : rest;
}

POINT PointFrom(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

CPanoramaView::CPanoramaView() = default;

CPanoramaView::~CPanoramaView()
{
    // The window must not outlive the object its procedure calls into.
    if (m_window != nullptr)
        DestroyWindow();
}

// ---- Creation and the picture ----

bool CPanoramaView::Create(HWND frame, UINT id)
{
    m_frame = frame;
    if (!CWindow::Create(L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr))
        return false;
    UpdateWindow(m_window);
    ConfigurePanning();
    AttachImage();
    PlayForward();
    return m_window != nullptr;
}

int CPanoramaView::SetImage(CImage& image)
{
    if (!image.IsValid() || !m_image.TakeOver(image, true))
        return 0;
    if (m_window != nullptr)
        AttachImage();
    return 1;
}

void CPanoramaView::SetFullScreen(int fullScreen)
{
    m_context.SetFullScreen(fullScreen);
}

void CPanoramaView::AttachImage()
{
    m_context.SetWrap(1);
    m_context.SetVertical(m_image.GetWidth() < m_image.GetHeight() ? 1 : 0);
    Layout();
    UpdateZoomPane();
}

void CPanoramaView::ConfigurePanning()
{
    // One finger sideways, with inertia and without the gutter that would
    // hold a pan to its first axis.
    GESTURECONFIG config{GID_PAN, GC_PAN | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY | GC_PAN_WITH_INERTIA,
                         GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_GUTTER};
    TrySetGestureConfig(m_window, 0, 1, &config, sizeof(config));
}

// ---- Layout and drawing ----

CPanoramaView::LayoutResult CPanoramaView::ComputeLayout(SIZE image, SIZE client, int vertical, int wrap)
{
    LayoutResult result;
    result.vertical = wrap != 0 ? vertical : (image.cx < image.cy ? 1 : 0);
    if (image.cx <= 0 || image.cy <= 0)
        return result;
    const int clientWidth = std::max<int>(client.cx, 0);
    const int clientHeight = std::max<int>(client.cy, 0);
    if (result.vertical) {
        const float zoom = static_cast<float>(clientWidth) / static_cast<float>(image.cx);
        const double side = static_cast<double>(image.cy) * zoom;
        if (side > kMaxScaledSide)
            return result;
        result.zoom = zoom;
        result.scaled = SIZE{clientWidth, static_cast<int>(static_cast<float>(image.cy) * zoom)};
        result.content = SIZE{clientWidth, std::max<int>(result.scaled.cy, clientHeight)};
        result.window = RECT{0, 0, clientWidth, std::min<int>(clientHeight, result.content.cy)};
    } else {
        const float zoom = static_cast<float>(clientHeight) / static_cast<float>(image.cy);
        const double side = static_cast<double>(image.cx) * zoom;
        if (side > kMaxScaledSide)
            return result;
        result.zoom = zoom;
        result.scaled = SIZE{static_cast<int>(static_cast<float>(image.cx) * zoom), clientHeight};
        result.content = SIZE{std::max<int>(result.scaled.cx, clientWidth), clientHeight};
        result.window = RECT{0, 0, std::min<int>(clientWidth, result.content.cx), clientHeight};
    }
    return result;
}

void CPanoramaView::Layout()
{
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    m_clientSize = SIZE{client.right, client.bottom};
    const LayoutResult layout = ComputeLayout(m_image.IsValid() ? m_image.GetSize() : SIZE{0, 0},
                                              m_clientSize, m_context.GetVertical(), m_context.GetWrap());
    m_context.SetVertical(layout.vertical);
    m_scaledSize = layout.scaled;
    m_contentSize = layout.content;
    m_view = layout.window;
    if (m_image.IsValid() && m_image.GetWidth() > 0 && m_image.GetHeight() > 0) {
        m_context.SetZoom(layout.zoom);
        RenderPicture();
        if (m_autoStart) {
            m_autoStart = 0;
            m_context.SetPlaying(1);
            StartTimer();
        }
    }
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

COLORREF CPanoramaView::GetOpaqueBackground() const
{
    if (m_context.GetFullScreen() || (m_backgroundColor & 0xFF000000u) == 0)
        return RGB(0, 0, 0);
    return static_cast<COLORREF>(m_backgroundColor & 0x00FFFFFFu);
}

HBRUSH CPanoramaView::GetBackgroundBrush()
{
    if (m_context.GetFullScreen() || (m_backgroundColor & 0xFF000000u) == 0)
        return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    m_backgroundBrush.SetColor(GetOpaqueBackground());
    return m_backgroundBrush.GetBrush();
}

void CPanoramaView::RenderPicture()
{
    const int width = m_contentSize.cx;
    const int height = m_contentSize.cy;
    if (width <= 0 || height <= 0)
        return;
    if (!m_cache.Create(width, height, (m_flags & kFlagColorManaged) != 0)) {
        // A stale surface of another layout must not be shown in its place.
        m_cache.Destroy();
        return;
    }
    const int left = (width - m_scaledSize.cx) / 2;
    const int top = (height - m_scaledSize.cy) / 2;
    const RECT picture{left, top, left + m_scaledSize.cx, top + m_scaledSize.cy};
    HBRUSH brush = GetBackgroundBrush();
    // The bands beside (or above and below) the picture.
    if (brush != nullptr) {
        const RECT bands[4] = {{0, 0, width, picture.top},
                               {0, picture.bottom, width, height},
                               {0, picture.top, picture.left, picture.bottom},
                               {picture.right, picture.top, width, picture.bottom}};
        for (const RECT& band : bands) {
            if (band.right > band.left && band.bottom > band.top)
                FillRect(m_cache, &band, brush);
        }
    }
    const COLORREF color = GetOpaqueBackground();
    // The image's own colour order: blue in the low byte.
    const uint32_t background =
        0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    const uint32_t drawFlags =
        (m_flags & kFlagColorManaged) != 0 ? static_cast<uint32_t>(CImage::kDrawColorManaged) : 0u;
    if (m_scaledSize.cx > 0 && m_scaledSize.cy > 0)
        m_image.DrawInRect(m_cache, picture, nullptr, &background, drawFlags);
}

void CPanoramaView::DrawWrapped(HDC dc)
{
    const int contentWidth = m_contentSize.cx;
    const int contentHeight = m_contentSize.cy;
    if (contentWidth <= 0 || contentHeight <= 0)
        return;
    if (!m_cache.IsValid() || m_cache.GetUsedWidth() < contentWidth ||
        m_cache.GetUsedHeight() < contentHeight) {
        RECT client{0, 0, m_clientSize.cx, m_clientSize.cy};
        HBRUSH brush = GetBackgroundBrush();
        if (brush != nullptr)
            FillRect(dc, &client, brush);
        return;
    }
    // Positions are kept in range by ScrollContent; wrapping here once more
    // keeps every blit inside the cache whatever the window holds.
    const bool vertical = m_context.GetVertical() != 0;
    const int size = vertical ? contentHeight : contentWidth;
    const int extent = vertical ? m_view.bottom - m_view.top : m_view.right - m_view.left;
    const int start = Wrap(vertical ? m_view.top : m_view.left, size);
    const int length = std::min(extent, size);
    const int across = vertical ? m_view.left : m_view.top;
    const int acrossExtent = vertical ? m_view.right - m_view.left : m_view.bottom - m_view.top;
    auto blit = [&](int to, int from, int count) {
        if (count <= 0)
            return;
        if (vertical)
            BitBlt(dc, 0, to, acrossExtent, count, m_cache, across, from, SRCCOPY);
        else
            BitBlt(dc, to, 0, count, acrossExtent, m_cache, from, across, SRCCOPY);
    };
    const int first = std::min(length, size - start);
    blit(0, start, first);
    // The beginning follows the end.
    blit(first, 0, length - first);
}

// ---- Moving ----

int CPanoramaView::ScrollContent(SIZE offset, int doScroll)
{
    const int dx = std::clamp<int>(offset.cx, -kMaxEventOffset, kMaxEventOffset);
    const int dy = std::clamp<int>(offset.cy, -kMaxEventOffset, kMaxEventOffset);
    const int width = m_view.right - m_view.left;
    const int height = m_view.bottom - m_view.top;
    int x = m_view.left + dx;
    int y = m_view.top + dy;
    const bool wrap = m_context.GetWrap() != 0;
    if (!wrap) {
        x = std::clamp(x, 0, std::max<int>(0, m_contentSize.cx - width));
        y = std::clamp(y, 0, std::max<int>(0, m_contentSize.cy - height));
    }
    if (x == m_view.left && y == m_view.top)
        return 0;
    if (!doScroll)
        return 1;
    if (m_window != nullptr)
        ScrollWindow(m_view.left - x, m_view.top - y);
    if (wrap) {
        // Brought back into the content, so a position never drifts outside it
        // however far the offsets take it.
        if (m_contentSize.cx > 0)
            x = Wrap(x, m_contentSize.cx);
        if (m_contentSize.cy > 0)
            y = Wrap(y, m_contentSize.cy);
    }
    m_view = RECT{x, y, x + width, y + height};
    return 1;
}

int CPanoramaView::AxisComponent(SIZE offset) const
{
    return m_context.GetVertical() ? offset.cy : offset.cx;
}

SIZE CPanoramaView::AlongAxis(int offset) const
{
    return m_context.GetVertical() ? SIZE{0, offset} : SIZE{offset, 0};
}

int CPanoramaView::Tick()
{
    const int step = m_context.GetDirection() * m_context.GetStep();
    const int moved = ScrollContent(AlongAxis(step), 1);
    if (moved) {
        if (m_window != nullptr)
            UpdateWindow(m_window);
    } else if (!m_context.GetWrap()) {
        m_context.SetDirection(-m_context.GetDirection());
    }
    return moved;
}

void CPanoramaView::FollowDirection(SIZE offset)
{
    if (!m_context.GetPlaying())
        return;
    const int along = AxisComponent(offset);
    if (along < 0 && m_context.GetDirection() != -1)
        PlayBackward();
    else if (along > 0 && m_context.GetDirection() != 1)
        PlayForward();
}

int CPanoramaView::GetWheelOffset(short delta, int lines)
{
    if (lines == -1 || lines > kMaxEventOffset)
        return delta <= 0 ? kMaxEventOffset : -kMaxEventOffset;
    const long long offset = 20LL * MulDiv(-delta, lines, WHEEL_DELTA);
    return static_cast<int>(std::clamp<long long>(offset, -kMaxEventOffset, kMaxEventOffset));
}

int CPanoramaView::DoMouseWheel(UINT, short delta, POINT)
{
    const SIZE offset = AlongAxis(GetWheelOffset(delta, GetWheelScrollLines()));
    FollowDirection(offset);
    const int moved = ScrollContent(offset, 1);
    if (moved && m_window != nullptr)
        UpdateWindow(m_window);
    return moved;
}

int CPanoramaView::OnScrollBy(SIZE offset, int doScroll)
{
    const int along = std::clamp<int>(AxisComponent(offset), -kMaxEventOffset, kMaxEventOffset);
    const SIZE kept = AlongAxis(along);
    FollowDirection(kept);
    const int moved = ScrollContent(kept, doScroll);
    if (moved && doScroll && m_window != nullptr)
        UpdateWindow(m_window);
    return moved;
}

void CPanoramaView::DragTo(POINT point)
{
    ClientToScreen(&point);
    const SIZE offset{m_lastDrag.x - point.x, m_lastDrag.y - point.y};
    m_lastDrag = point;
    // Dragging moves the picture but leaves the direction of play alone.
    if (ScrollContent(AlongAxis(AxisComponent(offset)), 1) && m_window != nullptr)
        UpdateWindow(m_window);
}

// ---- Playing ----

void CPanoramaView::StartTimer()
{
    // Without a window SetTimer would make a thread timer no one kills.
    if (m_window != nullptr)
        SetTimer(m_window, kPlayTimer, static_cast<UINT>(m_context.GetTimerPeriod()), nullptr);
}

void CPanoramaView::PlayForward()
{
    m_context.SetDirection(1);
    if (m_context.GetPlaying())
        Stop();
    m_context.SetPlaying(1);
    StartTimer();
}

void CPanoramaView::PlayBackward()
{
    m_context.SetDirection(-1);
    if (m_context.GetPlaying())
        Stop();
    m_context.SetPlaying(1);
    StartTimer();
}

void CPanoramaView::Stop()
{
    m_context.SetPlaying(0);
    if (m_window != nullptr)
        KillTimer(m_window, kPlayTimer);
}

int CPanoramaView::SetSpeedLevel(int level)
{
    if (level == m_context.GetSpeedLevel())
        return 0;
    m_context.SetSpeedLevel(level);
    if (m_context.GetPlaying()) {
        if (m_window != nullptr)
            KillTimer(m_window, kPlayTimer);
        StartTimer();
    }
    return 1;
}

void CPanoramaView::Faster()
{
    SetSpeedLevel(std::min(m_context.GetSpeedLevel() + 1, CPanoramaViewContext::kMaxSpeedLevel));
}

void CPanoramaView::Slower()
{
    SetSpeedLevel(std::max(m_context.GetSpeedLevel() - 1, CPanoramaViewContext::kMinSpeedLevel));
}

void CPanoramaView::Pause()
{
    if (m_context.GetPlaying()) {
        m_resume = 1;
        Stop();
    } else {
        m_resume = 0;
    }
    m_pressed = 1;
}

void CPanoramaView::ResumeAfterPress()
{
    if (m_resume) {
        m_context.SetPlaying(1);
        StartTimer();
    }
    m_resume = 0;
    m_pressed = 0;
}

// ---- Mouse ----

void CPanoramaView::OnButtonDown(POINT point)
{
    Pause();
    ClientToScreen(&point);
    m_lastDrag = point;
    SetCapture(m_window);
    m_dragging = 1;
}

void CPanoramaView::OnButtonUp()
{
    if (m_pressed)
        ResumeAfterPress();
    if (m_dragging) {
        // Cleared first: releasing the capture reports the change at once.
        m_dragging = 0;
        ReleaseCapture();
    }
}

void CPanoramaView::UpdateZoomPane()
{
    if (m_site == nullptr)
        return;
    const float zoom = m_context.GetZoom();
    wchar_t text[32] = L"";
    if (zoom > 0.0f)
        swprintf(text, sizeof(text) / sizeof(text[0]), L"%d%%", static_cast<int>(zoom * 100.0f));
    m_site->SetStatusText(kZoomPane, text);
}

HMENU CPanoramaView::BuildContextMenu() const
{
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr)
        return nullptr;
    CMenuOwner menu(application->LoadMenu(IDR_PANORAMA_CONTEXT_MENU));
    HMENU popup = menu ? GetSubMenu(menu.Get(), 0) : nullptr;
    if (popup == nullptr)
        return nullptr;
    // The pop-up leaves the bar so that the caller owns it alone.
    if (!RemoveMenu(menu.Get(), 0, MF_BYPOSITION))
        return nullptr;
    CMenuOwner owned(popup);
    const bool fullScreen = m_context.GetFullScreen() != 0;
    CString text;
    application->LoadString(fullScreen ? IDS_PANORAMA_NORMAL_WINDOW : IDS_PANORAMA_FULL_SCREEN, text);
    InsertMenuW(popup, 1, MF_BYPOSITION | MF_STRING,
                fullScreen ? ID_PANORAMA_NORMAL_WINDOW : ID_PANORAMA_FULL_SCREEN, text.GetText());
    return owned.Detach();
}

void CPanoramaView::ShowContextMenu(POINT point)
{
    CMenuOwner menu(BuildContextMenu());
    if (!menu)
        return;
    ClientToScreen(&point);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu.Get(), TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, 0, m_window, nullptr));
    HWND frame = m_frame != nullptr ? m_frame : GetParent(m_window);
    if (chosen != 0 && frame != nullptr)
        SendMessageW(frame, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

// ---- Commands ----

bool CPanoramaView::UpdateCommand(CCmdUI* commandUI)
{
    switch (commandUI->m_id) {
    case ID_PANORAMA_PLAY_FORWARD:
    case ID_PANORAMA_PLAY_BACKWARD:
    case ID_PANORAMA_FASTER:
    case ID_PANORAMA_SLOWER:
        commandUI->Enable(true);
        return true;
    case ID_PANORAMA_STOP:
        commandUI->Enable(m_context.GetPlaying() != 0);
        return true;
    default:
        return false;
    }
}

void CPanoramaView::OnUpdateCmdUI(CCmdUI* commandUI)
{
    if (!UpdateCommand(commandUI))
        CScrollView::OnUpdateCmdUI(commandUI);
}

LRESULT CPanoramaView::OnCommand(WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case ID_PANORAMA_PLAY_FORWARD:
        PlayForward();
        return 0;
    case ID_PANORAMA_PLAY_BACKWARD:
        PlayBackward();
        return 0;
    case ID_PANORAMA_STOP:
        Stop();
        return 0;
    case ID_PANORAMA_FASTER:
        Faster();
        return 0;
    case ID_PANORAMA_SLOWER:
        Slower();
        return 0;
    default:
        return 1;
    }
}

// ---- Messages ----

LRESULT CPanoramaView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CScrollView::HandleMessage(message, wParam, lParam);
        ConfigurePanning();
        return result;
    }
    case WM_SIZE:
        Layout();
        UpdateZoomPane();
        break;
    case WM_PAINT: {
        gdi::CPaintDC dc(this);
        OnPrepareDC(dc);
        DrawWrapped(dc);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PRINTCLIENT: {
        // What painting shows, into a context the caller gives (PrintWindow,
        // window animations).
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (dc != nullptr)
            DrawWrapped(dc);
        return 0;
    }
    case WM_COMMAND:
        if (OnCommand(wParam, lParam) == 0)
            return 0;
        break;
    case WM_TIMER:
        if (wParam == kPlayTimer) {
            Tick();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        OnButtonDown(PointFrom(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (m_dragging)
            DragTo(PointFrom(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp();
        return 0;
    case WM_CAPTURECHANGED:
        // Capture taken away mid-drag (another window, a system menu): no
        // button-up will come, so the drag ends and playing resumes here.
        if (reinterpret_cast<HWND>(lParam) != m_window && m_dragging) {
            m_dragging = 0;
            if (m_pressed)
                ResumeAfterPress();
        }
        break;
    case WM_LBUTTONDBLCLK: {
        HWND frame = m_frame != nullptr ? m_frame : GetParent(m_window);
        if (frame != nullptr)
            SendMessageW(frame, WM_CLOSE, 0, 0);
        return 0;
    }
    case WM_RBUTTONUP:
        ShowContextMenu(PointFrom(lParam));
        return 0;
    default:
        break;
    }
    return CScrollView::HandleMessage(message, wParam, lParam);
}

} // namespace panorama
