#include "base/core/Platform.h"

#include "viewer/windows/ImageView.h"

#include "appcore/resources/ResourcePictures.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "base/shell/ShellMenus.h"
#include "base/system/FallbackText.h"
#include "base/system/Module.h"
#include "transitions/TickSource.h"
#include "viewer/windows/ImageViewCommands.h"
#include "window/panes/RectTracker.h"
#include "window/panes/WindowScroller.h"
#include "window/print/TouchFunctions.h"
#include "window/zoom/ZoomSteps.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr uint32_t kStyleFullScreenPackage = 1;
constexpr uint32_t kStyleKeepFullScreen = 32;
// A screen saver ends when the mouse moves further than this from where it
// first moved.
constexpr int kSaverMoveLimit = 5;

const CTextEntry kMenuTexts[] = {
    {CImageView::kExitTextId, L"Exit\tEsc"},
    {CImageView::kBackTextId, L"Back"},
    {CImageView::kFullScreenTextId, L"Full Screen"},
    {CImageView::kSimpleScreenTextId, L"Simple Screen"},
    {CImageView::kOpenTextId, L"Open"},
};

POINT PointFromLParam(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The digit a shifted digit key types on the usual layouts, so that organize
// mode finds the categories "1" to "0" with Shift held as well.
wchar_t CategoryCharacter(wchar_t character)
{
    static const wchar_t kShiftedDigits[] = L")!@#$%^&*(";
    for (int digit = 0; digit < 10; ++digit)
        if (kShiftedDigits[digit] == character)
            return static_cast<wchar_t>(L'0' + digit);
    wchar_t upper[2] = {character, 0};
    ::CharUpperBuffW(upper, 1);
    return upper[0];
}

} // namespace

// --- time, run mode and the screen saver ---

DWORD CImageView::Now() const
{
    return m_ticks != nullptr ? m_ticks->GetTickCount() : ::GetTickCount();
}

bool CImageView::IsScreenSaver() const
{
    return m_site != nullptr && m_site->GetRunMode() == 2;
}

bool CImageView::IsScreenSaverPreview() const
{
    return IsScreenSaver() && m_site->IsScreenSaverPreview() != 0;
}

bool CImageView::SwallowForScreenSaver(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsScreenSaver())
        return false;
    switch (message) {
    case WM_MOUSEMOVE: {
        // Wine and Windows both send a move when the saver's window appears;
        // only a real move away from the first place counts.
        const POINT point = PointFromLParam(lParam);
        if (!m_saverMoved) {
            m_saverMoved = 1;
            m_saverPoint = CPoint(point.x, point.y);
            return true;
        }
        const int distance = std::abs(point.x - m_saverPoint.x) + std::abs(point.y - m_saverPoint.y);
        if (distance > kSaverMoveLimit && !IsScreenSaverPreview())
            m_site->OnUserActivity(message, wParam);
        return true;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
        if (!IsScreenSaverPreview() && message != WM_CHAR)
            m_site->OnUserActivity(message, wParam);
        return true;
    }
    return false;
}

// --- cursors ---

HCURSOR CImageView::ChooseCursor(POINT point)
{
    HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    if (IsScreenSaver())
        return IsScreenSaverPreview() ? arrow : nullptr;
    if (IsControlDown())
        return arrow;
    if (!IsActive())
        return IsPictureLinkAt(point) ? LoadHandCursor() : arrow;
    switch (m_context.GetLeftButtonAction()) {
    case 2:
        return arrow;
    case 3: {
        if (ItemAt(point) < 0)
            return arrow;
        HCURSOR item = LoadItemCursor();
        return item != nullptr ? item : arrow;
    }
    default:
        return CanScrollLayout() ? LoadHandCursor() : arrow;
    }
}

// --- left button ---

void CImageView::OnLButtonDown(UINT keys, POINT point)
{
    ::SetFocus(m_window);
    m_downPoint = CPoint(point.x, point.y);
    m_downTick = Now();
    m_pressing = 1;
    if (IsPlaying()) {
        // The show waits while the button is down.
        ::KillTimer(m_window, kSlideTimer);
        m_slidePaused = 1;
    }
    if (!IsActive() || IsPictureLinkAt(point))
        return;
    if ((keys & MK_CONTROL) != 0) {
        RunRubberBand(point, 3);
        return;
    }
    switch (m_context.GetLeftButtonAction()) {
    case 1:
        BeginDrag(point);
        return;
    case 3:
        ToggleActualAndFit(point);
        return;
    case 2:
        RunRubberBand(point, 2);
        return;
    default:
        if (CanScrollLayout())
            BeginDrag(point);
        else
            RunRubberBand(point, 2);
        return;
    }
}

void CImageView::BeginDrag(POINT point)
{
    m_dragState = 1;
    m_lastPoint = CPoint(point.x, point.y);
    ::SetCapture(m_window);
}

void CImageView::RunRubberBand(POINT point, int state)
{
    m_dragState = state;
    ::SetCapture(m_window);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    RECT rect{};
    POINT end = point;
    const bool tracked = TrackRectangle(point, rect, end);
    if (::GetCapture() == m_window)
        ::ReleaseCapture();
    m_dragState = 0;
    if (tracked) {
        CRectTracker::NormalizeRect(rect);
        if (state == 3) {
            if (rect.right > rect.left && rect.bottom > rect.top)
                ZoomToRectangle(rect);
        } else {
            m_rubberBand = rect;
        }
    }
    // The tracker's loop took the button's release: it ends the press here.
    OnLButtonUp(end);
}

bool CImageView::TrackRectangle(POINT start, RECT& rect, POINT& end)
{
    CRectTracker tracker;
    const int tracked = tracker.TrackRubberBand(m_window, start, true);
    rect = tracker.m_rect;
    end = start;
    if (tracker.m_lastMessage.message == WM_LBUTTONUP)
        end = PointFromLParam(tracker.m_lastMessage.lParam);
    return tracked != 0;
}

void CImageView::OnLButtonUp(POINT point)
{
    const bool wasPressing = m_pressing != 0;
    m_pressing = 0;
    if (m_slidePaused) {
        m_slidePaused = 0;
        if (IsPlaying())
            Play(true);
    }
    if (m_dragState == 1)
        EndDrag();
    if (!IsActive()) {
        if (IsPictureLinkAt(point))
            m_picture->OpenLink();
        return;
    }
    if (wasPressing)
        ClassifyPress(point);
}

void CImageView::ClassifyPress(POINT point)
{
    if (m_site == nullptr || m_site->GetScreenMode() != 2)
        return;
    const DWORD held = Now() - m_downTick;
    const bool still = std::abs(point.x - m_downPoint.x) < 3 && std::abs(point.y - m_downPoint.y) < 3;
    if (still && held < kClickTime) {
        // A second click may still make this a double click.
        m_clickPending = ::SetTimer(m_window, kClickTimer, kClickDelay, nullptr) != 0 ? 1 : 0;
    } else if (held > kLongPress) {
        m_site->ToggleScreenBars();
    }
}

void CImageView::OnLButtonDblClk(POINT point)
{
    if (m_clickPending) {
        ::KillTimer(m_window, kClickTimer);
        m_clickPending = 0;
    }
    if (IsScreenSaverPreview() || !IsActive() || IsPictureLinkAt(point))
        return;
    OnViewCommand(view_command::kEnter);
}

void CImageView::ToggleActualAndFit(POINT point)
{
    const int index = ItemAt(point);
    if (index >= 0 && index != GetIndex())
        ShowIndex(index, false);
    if (m_context.GetZoomMode() == 0) {
        OnViewCommand(view_command::kActualSize);
        return;
    }
    ApplyFit(m_context.GetFitMode(), false);
}

void CImageView::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kClickTimer:
        ::KillTimer(m_window, kClickTimer);
        if (!m_clickPending)
            return;
        m_clickPending = 0;
        if (m_site != nullptr && m_site->GetInteractionMode() == 0)
            m_site->ToggleScreenBars();
        return;
    case kSlideTimer:
        OnSlideTick();
        return;
    case kTypingTimer:
        m_typing.OnTimer(id);
        return;
    }
}

// --- right and middle buttons ---

void CImageView::OnRButtonUp(POINT point)
{
    ShowContextMenu(point);
}

void CImageView::ShowContextMenu(POINT point)
{
    const CModule* language = GetAppTextModule();
    CMenuOwner loaded(language != nullptr
                          ? language->LoadMenu(kContextMenuId)
                          : ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kContextMenuId)));
    HMENU menu = loaded ? ::GetSubMenu(loaded.Get(), 0) : nullptr;
    CMenuOwner made;
    if (menu == nullptr) {
        // Without the resource the inserted entries still make a menu.
        made.Attach(::CreatePopupMenu());
        menu = made.Get();
    }
    if (menu == nullptr)
        return;
    struct Entry
    {
        UINT text;
        UINT command;
    };
    std::vector<Entry> top;
    const int screenMode = m_site != nullptr ? m_site->GetScreenMode() : 0;
    const bool normal = m_site == nullptr || m_site->GetRunMode() == 0;
    const UINT style = m_site != nullptr ? m_site->GetStartupStyleBits() : 0;
    const bool exitPackage = (style & (kStyleFullScreenPackage | kStyleKeepFullScreen)) ==
                             (kStyleFullScreenPackage | kStyleKeepFullScreen);
    if (screenMode == 2) {
        if (exitPackage) {
            top.push_back({kExitTextId, view_command::kExit});
        } else {
            top.push_back({kBackTextId, view_command::kBack});
            if (normal)
                top.push_back({kSimpleScreenTextId, view_command::kSimpleScreen});
        }
    } else if (screenMode == 1) {
        if (normal)
            top.push_back({kBackTextId, view_command::kBack});
        top.push_back({kFullScreenTextId, view_command::kFullScreen});
    } else {
        top.push_back({kFullScreenTextId, view_command::kFullScreen});
        if (normal)
            top.push_back({kSimpleScreenTextId, view_command::kSimpleScreen});
    }
    top.push_back({kOpenTextId, view_command::kOpen});
    UINT at = 0;
    for (const Entry& entry : top) {
        CString text;
        LoadTextWithFallback(language, entry.text, kMenuTexts, text);
        ::InsertMenuW(menu, at++, MF_BYPOSITION | MF_STRING, entry.command, text);
    }
    ::InsertMenuW(menu, at, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    POINT screen = point;
    ::ClientToScreen(m_window, &screen);
    TrackContextMenu(menu, screen);
}

void CImageView::TrackContextMenu(HMENU menu, POINT screen)
{
    TrackPopupMenuAt(menu, screen, m_site != nullptr ? m_site->GetOwnerWindow() : m_window, TPM_RIGHTBUTTON);
}

void CImageView::OnMButtonDown(UINT keys, POINT point)
{
    const bool control = (keys & MK_CONTROL) != 0;
    const int action = m_context.GetForceMButtonFullscreen();
    if (!control && action == 1) {
        if (m_site != nullptr)
            m_site->ToggleScreenMode();
        return;
    }
    if (!control && action == 2) {
        if (IsActive())
            ToggleActualAndFit(point);
        return;
    }
    if (IsActive() && GetLayoutKind() != kLayoutSingleFitted && CanScrollLayout())
        StartAutoScroll(point);
}

bool CImageView::StartAutoScroll(POINT point)
{
    POINT screen = point;
    ::ClientToScreen(m_window, &screen);
    // The scroller deletes itself with its window; until that window exists
    // it is ours.
    auto scroller = std::make_unique<CWindowScroller>();
    scroller->LoadCursors(::GetModuleHandleW(nullptr), kScrollCursors[0], kScrollCursors[1],
                          kScrollCursors[2], kScrollCursors[3], kScrollCursors[4]);
    if (!scroller->Start(this, this, screen, kAutoScrollStep, kAutoScrollInterval))
        return false;
    scroller.release();
    return true;
}

int CImageView::GetAutoScrollDirections()
{
    if (!IsActive())
        return 0;
    switch (GetLayoutKind()) {
    case kLayoutSingleFitted:
        return 0;
    case kLayoutSingleScrolled:
        return (m_content.cx > m_page.cx ? kHorizontal : 0) | (m_content.cy > m_page.cy ? kVertical : 0);
    default:
        if (GetAxisTotal() <= GetAxisPage())
            return 0;
        return IsVerticalAxis() ? kVertical : kHorizontal;
    }
}

void CImageView::AutoScrollBy(int dx, int dy)
{
    if (GetLayoutKind() == kLayoutSingleFitted)
        return;
    OnScrollBy(SIZE{dx, dy}, 1);
}

// --- typing ---

void CImageView::OnChar(wchar_t character)
{
    if (character == L' ') {
        if (IsActive())
            MoveBy(1, true);
        return;
    }
    if (m_site == nullptr || m_site->GetRunMode() != 0 || !IsActive())
        return;
    if (character < L' ')
        return;
    if (m_site->GetOperationMode() == 1) {
        const wchar_t name[2] = {CategoryCharacter(character), 0};
        m_site->MoveCurrentToCategory(name, IsShiftDown() ? 1 : 0);
        return;
    }
    if (m_characterHandler) {
        m_characterHandler(character);
        return;
    }
    if (m_typing.GetWindow() != m_window)
        m_typing.Bind(m_window, kTypingTimer);
    const int found = m_typing.Find(m_controller, GetIndex(), character);
    if (found >= 0 && found != GetIndex())
        NavigateTo(found);
}

// --- touch ---

int CImageView::EdgeZoneAt(POINT point, SIZE client)
{
    const bool left = point.x < kEdgeBand;
    const bool right = point.x >= client.cx - kEdgeBand;
    const bool top = point.y < kEdgeBand;
    const bool bottom = point.y >= client.cy - kEdgeBand;
    if (top && !left && !right)
        return 2;
    if (bottom && !left && !right)
        return 3;
    if (left && !top && !bottom)
        return 4;
    if (right && !top && !bottom)
        return 5;
    return 1;
}

int CImageView::OnGesture(HGESTUREINFO handle)
{
    GESTUREINFO info{};
    info.cbSize = sizeof(info);
    if (TryGetGestureInfo(handle, &info) && info.dwID == GID_TWOFINGERTAP) {
        if ((info.dwFlags & GF_END) != 0 && m_site != nullptr && IsActive())
            m_site->ToggleScreenBars();
        return 1;
    }
    return CScrollView::OnGesture(handle);
}

int CImageView::OnPan(const GESTUREINFO& info)
{
    const bool begin = (info.dwFlags & GF_BEGIN) != 0;
    if (begin) {
        const ImageViewLayoutKind kind = GetLayoutKind();
        m_panState.own =
            IsBorderless() || (kind == kLayoutSingleFitted && m_context.GetViewMode() == 0) ? 1 : 0;
    }
    if (!m_panState.own)
        return CScrollView::OnPan(info);
    POINT location{info.ptsLocation.x, info.ptsLocation.y};
    if (m_window != nullptr)
        ::ScreenToClient(m_window, &location);
    const bool fullScreen = m_site != nullptr && m_site->GetScreenMode() == 2;
    if (begin) {
        const int own = m_panState.own;
        m_panState = PanState{};
        m_panState.own = own;
        m_panState.start = CPoint(location.x, location.y);
        m_panState.last = m_panState.start;
        m_panState.tick = Now();
        if (fullScreen) {
            m_panState.edge = EdgeZoneAt(location, GetClientSize());
            if (m_panState.edge != 1 && m_site->GetInteractionMode() == 0)
                m_panState.bar = m_site->ChooseEdgeBar(m_panState.edge);
        } else if (m_window != nullptr) {
            m_panState.feedback = TryBeginPanningFeedback(m_window) ? 1 : 0;
        }
        return 1;
    }
    const SIZE move{location.x - m_panState.last.x, location.y - m_panState.last.y};
    m_panState.last = CPoint(location.x, location.y);
    if ((info.dwFlags & GF_INERTIA) != 0) {
        ++m_panState.inertiaCount;
        m_panState.inertiaSum.cx += move.cx;
        m_panState.inertiaSum.cy += move.cy;
    } else {
        m_panState.sum.cx += move.cx;
        m_panState.sum.cy += move.cy;
    }
    bool swiped = false;
    if (!m_panState.swiped && Now() - m_panState.tick <= kSwipeAge &&
        m_panState.inertiaCount >= kSwipeInertia) {
        m_panState.swiped = 1;
        swiped = true;
        const CSize& sum = m_panState.inertiaSum;
        int direction;
        if (std::abs(sum.cx) >= std::abs(sum.cy))
            direction = sum.cx < 0 ? 1 : 3;
        else
            direction = sum.cy < 0 ? 2 : 4;
        OnSwipe(direction);
    }
    if (!swiped && !m_panState.swiped && m_panState.bar == 0 && IsBorderless() &&
        GetLayoutKind() != kLayoutSingleFitted && (move.cx != 0 || move.cy != 0)) {
        OnScrollBy(SIZE{-move.cx, -move.cy}, 1);
        if (!fullScreen && m_panState.feedback)
            UpdatePanFeedback(SIZE{m_panState.sum.cx, m_panState.sum.cy}, (info.dwFlags & GF_INERTIA) != 0);
    }
    if ((info.dwFlags & GF_END) != 0 && m_panState.feedback && m_window != nullptr) {
        TryEndPanningFeedback(m_window, TRUE);
        m_panState.feedback = 0;
    }
    return 1;
}

void CImageView::OnSwipe(int direction)
{
    if (m_panState.bar != 0) {
        // Away from the bar's edge brings it in, toward the edge puts it
        // away; along the edge nothing happens.
        int in = 0;
        int out = 0;
        switch (m_panState.edge) {
        case 2:
            in = 4;
            out = 2;
            break;
        case 3:
            in = 2;
            out = 4;
            break;
        case 4:
            in = 3;
            out = 1;
            break;
        case 5:
            in = 1;
            out = 3;
            break;
        }
        if (direction == in)
            m_site->SlideScreenBar(m_panState.bar, 1);
        else if (direction == out)
            m_site->SlideScreenBar(m_panState.bar, 0);
        return;
    }
    if (GetLayoutKind() != kLayoutSingleFitted || !IsActive())
        return;
    const int before = GetIndex();
    const int step = direction == 1 || direction == 2 ? 1 : -1;
    // A sideways swipe slides the pictures sideways, an upright one upright.
    MoveBy(step, false, direction == 1 || direction == 3 ? 1 : 2);
    const bool fullScreen = m_site != nullptr && m_site->GetScreenMode() == 2;
    if (GetIndex() == before && !fullScreen && m_panState.feedback && m_window != nullptr) {
        // At the first or last image the pull shows as the system's
        // overscroll.
        TryUpdatePanningFeedback(m_window, m_panState.sum.cx + m_panState.inertiaSum.cx,
                                 m_panState.sum.cy + m_panState.inertiaSum.cy, TRUE);
    }
}
