#include "base/core/Platform.h"

#include "sources/window/WindowCapturer.h"

#include "appcore/settings/AppContext.h"
#include "base/geometry/Point.h"
#include "sources/common/CaptureWindowParts.h"
#include "sources/window/WindowCaptureSaver.h"
#include "sources/window/WindowResourceIds.h"
#include "sources/window/WindowText.h"
#include "window/core/Monitor.h"
#include "window/drawing/GuiText.h"

#include <algorithm>

namespace {

constexpr wchar_t kSection[] = L"Window";
// The styles that auto-hide takes away and gives back: WS_POPUP, WS_CAPTION
// and WS_SYSMENU.
constexpr DWORD kShownStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr int kToolIconSize = 24;

// The keys of accelerator table 267, used when the resource module has no
// such table (a test program without the script).
constexpr ACCEL kBuiltInKeys[] = {
    {FVIRTKEY, VK_ESCAPE, ID_CAPTURE_CANCEL_TOOL},
    {FVIRTKEY, VK_SPACE, ID_CAPTURE_ACT},
};

HMODULE ResourceModule()
{
    return GetModuleHandleW(nullptr);
}

HICON LoadToolIcon(UINT id)
{
    return static_cast<HICON>(
        LoadImageW(ResourceModule(), MAKEINTRESOURCEW(id), IMAGE_ICON, kToolIconSize, kToolIconSize, 0));
}

// The program's cursor, or the system's of the same meaning when the module
// has none, so a tool always shows a pointer.
HCURSOR LoadToolCursor(UINT id, const wchar_t* systemId)
{
    HANDLE cursor = LoadImageW(ResourceModule(), MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE);
    if (cursor == nullptr)
        cursor = CopyImage(LoadCursorW(nullptr, systemId), IMAGE_CURSOR, 0, 0, 0);
    return static_cast<HCURSOR>(cursor);
}

long long AreaOf(const RECT& rect)
{
    return static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top);
}

} // namespace

HWND PickWindowAt(POINT screen)
{
    HWND found = WindowFromPoint(screen);
    if (found == nullptr)
        return nullptr;
    if (!(GetWindowLongW(found, GWL_STYLE) & WS_CHILD))
        return found;
    HWND parent = GetParent(found);
    RECT rect{};
    GetWindowRect(found, &rect);
    long long smallest = AreaOf(rect);
    HWND choice = found;
    for (HWND sibling = GetWindow(found, GW_HWNDNEXT); sibling != nullptr;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (GetParent(sibling) != parent || !IsWindowVisible(sibling))
            continue;
        RECT siblingRect{};
        if (!GetWindowRect(sibling, &siblingRect) || !PtInRect(&siblingRect, screen))
            continue;
        const long long area = AreaOf(siblingRect);
        if (area < smallest) {
            smallest = area;
            choice = sibling;
        }
    }
    return choice;
}

POINT PlaceCaptureWindow(const RECT& area, const int* storedPos)
{
    if (storedPos == nullptr)
        return POINT{area.left, area.top};
    const int dx = static_cast<short>(static_cast<unsigned>(*storedPos) >> 16);
    const int dy = static_cast<short>(static_cast<unsigned>(*storedPos) & 0xFFFF);
    // At least 10 pixels of the window stay on the area each way.
    int x = area.left + dx;
    int y = area.top + dy;
    x = std::max(std::min(x, static_cast<int>(area.right) - 10),
                 static_cast<int>(area.left) - (CWindowCapturer::kWidth - 10));
    y = std::max(std::min(y, static_cast<int>(area.bottom) - 10),
                 static_cast<int>(area.top) - (CWindowCapturer::kHeight - 10));
    return POINT{x, y};
}

int EncodeCapturePos(const RECT& window, const RECT& area)
{
    const unsigned left = static_cast<unsigned>(window.left - area.left) & 0xFFFF;
    const unsigned top = static_cast<unsigned>(window.top - area.top) & 0xFFFF;
    return static_cast<int>((left << 16) | top);
}

CWindowCapturer::CTracker::CTracker()
{
    m_style = kDottedLine | kResizeOutside;
    m_screenMode = 1;
    const int keys[] = {VK_SPACE};
    SetAcceptKeys(keys, 1);
}

void CWindowCapturer::CTracker::ForgetFrame()
{
    m_lastFrame.SetRectEmpty();
    m_lastThickness = CSize(0, 0);
}

CWindowCapturer::CWindowCapturer(CAppContext* settings)
    : m_settings(settings != nullptr ? settings : GetAppContext())
{
    int autoHide = 1;
    if (m_settings != nullptr)
        m_settings->ReadServiceInt(kSection, L"AutoHide", &autoHide);
    m_autoHide = autoHide != 0;
    m_handTool.Attach(LoadToolIcon(IDI_CAPTURE_HAND_TOOL));
    m_crossTool.Attach(LoadToolIcon(IDI_CAPTURE_CROSS_TOOL));
    m_emptyCross.Attach(LoadToolIcon(IDI_CAPTURE_EMPTY_TOOL));
    m_emptyHand.Attach(LoadToolIcon(IDI_CAPTURE_EMPTY_TOOL));
    m_handCursor.Attach(LoadToolCursor(IDC_CAPTURE_HAND_CURSOR, IDC_HAND));
    m_crossCursor.Attach(LoadToolCursor(IDC_CAPTURE_CROSS_CURSOR, IDC_CROSS));
}

CWindowCapturer::~CWindowCapturer()
{
    if (m_window != nullptr && IsWindow(m_window))
        DestroyWindow();
}

bool CWindowCapturer::Create(CWindowCaptureSaver* saver, HWND owner)
{
    if (m_window != nullptr)
        return false;
    m_saver = saver;
    m_owner = owner;
    m_cropFormat = LoadWindowFormat(IDS_CAPTURE_CROP_LABEL);
    m_grabFormat = LoadWindowFormat(IDS_CAPTURE_GRAB_LABEL);
    const CString title = LoadWindowText(IDS_CAPTURE_WINDOW_TITLE);
    if (!CreateEx(0, nullptr, title.GetText(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr))
        return false;
    m_keys.Load(IDR_CAPTURE_WINDOW_KEYS, kBuiltInKeys);

    RECT area{};
    GetReferenceArea(area);
    int stored = 0;
    const bool hasPos = m_settings != nullptr && m_settings->ReadServiceInt(kSection, L"Pos", &stored) != 0;
    const POINT at = PlaceCaptureWindow(area, hasPos ? &stored : nullptr);
    ::SetWindowPos(m_window, HWND_TOPMOST, at.x, at.y, kWidth, kHeight, SWP_FRAMECHANGED);
    ShowWindow(SW_SHOW);
    UpdateWindow(m_window);
    return true;
}

bool CWindowCapturer::GetReferenceArea(RECT& area) const
{
    CMonitor monitor;
    if (m_owner != nullptr && IsWindow(m_owner)) {
        monitor = CMonitor(m_owner);
    } else {
        POINT cursor{};
        if (GetCursorPos(&cursor))
            monitor = CMonitor(cursor);
    }
    if (monitor.GetHandle() != nullptr && monitor.GetWorkAreaRect(&area))
        return true;
    // Neither an owner nor the pointer tells a monitor: the primary one.
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        return true;
    area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return false;
}

bool CWindowCapturer::PreTranslateMessage(MSG* message)
{
    return m_keys.Translate(m_window, message);
}

LRESULT CWindowCapturer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        OnLButtonDown(CPoint(static_cast<DWORD>(lParam)));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(CPoint(static_cast<DWORD>(lParam)));
        return 0;
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam)))
            return 0;
        break;
    case kCloseMessage:
        DestroyWindow();
        return 0;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

int CWindowCapturer::OnCreate()
{
    ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
    const CString boxText = LoadWindowText(IDS_CAPTURE_AUTO_HIDE);
    const int boxWidth = MeasureCaptureText(m_window, boxText.GetText()).cx;
    m_autoHideBox = CreateCaptureControl(m_window, L"BUTTON", boxText.GetText(), BS_AUTOCHECKBOX | WS_TABSTOP,
                                         RECT{54, 10, 54 + boxWidth + 20, 10 + 24}, IDC_CAPTURE_AUTO_HIDE);
    if (m_autoHideBox != nullptr)
        SendMessageW(m_autoHideBox, BM_SETCHECK, m_autoHide ? BST_CHECKED : BST_UNCHECKED, 0);
    CreateCaptureControl(m_window, L"STATIC", LoadWindowText(IDS_CAPTURE_CROP_HELP).GetText(), 0,
                         RECT{54, 44, 54 + 370, 44 + 40}, -1);
    CreateCaptureControl(m_window, L"STATIC", LoadWindowText(IDS_CAPTURE_GRAB_HELP).GetText(), 0,
                         RECT{54, 84, 54 + 370, 84 + 40}, -1);
    m_label = CreateCaptureControl(m_window, L"STATIC", L"", 0, RECT{54, 124, 54 + 370, 124 + 316},
                                   IDC_CAPTURE_INFORMATION);
    return 0;
}

void CWindowCapturer::OnDestroy()
{
    // A tool still in use gives back the capture, the cursor and the
    // desktop's update lock before the window goes, as a release does.
    OnLButtonUp();
    if (!m_tracking)
        m_tracker.ReleaseTrackDC();
    RECT window{};
    // Auto-hidden, the window sits off the screen: its place is the one it
    // had before.
    const bool known = m_hidden ? (window = m_shownRect, true) : GetWindowRect(m_window, &window) != FALSE;
    RECT area{};
    if (known && GetReferenceArea(area) && m_settings != nullptr)
        m_settings->WriteServiceInt(kSection, L"Pos", EncodeCapturePos(window, area));
    PostQuitMessage(0);
}

void CWindowCapturer::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_window, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(m_window, &client);
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, kCrossTool.left, kCrossTool.top, kCrossTool.right, kCrossTool.bottom);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RestoreDC(dc, saved);
    const auto drawTool = [dc](HICON icon, const RECT& rect) {
        if (icon != nullptr)
            DrawIconEx(dc, rect.left, rect.top, icon, rect.right - rect.left, rect.bottom - rect.top, 0,
                       nullptr, DI_NORMAL);
    };
    drawTool(m_crop ? m_emptyCross.Get() : m_crossTool.Get(), kCrossTool);
    drawTool(m_grab ? m_emptyHand.Get() : m_handTool.Get(), kHandTool);
    EndPaint(m_window, &paint);
}

void CWindowCapturer::OnLButtonDown(POINT client)
{
    if (m_crop || m_grab || m_moving)
        return;
    if (PtInRect(&kCrossTool, client)) {
        BeginCrop();
        return;
    }
    if (PtInRect(&kHandTool, client)) {
        BeginGrab();
        return;
    }
    m_moving = true;
    m_last = client;
    ::ClientToScreen(m_window, &m_last);
    SetCapture(m_window);
}

void CWindowCapturer::OnLButtonUp()
{
    if (m_grab)
        EndGrab();
    if (m_crop)
        EndCrop();
    if (m_moving) {
        m_moving = false;
        if (GetCapture() == m_window)
            ReleaseCapture();
    }
}

void CWindowCapturer::OnMouseMove(POINT client)
{
    if (m_grab) {
        // The window holds the mouse capture, so each move reaches it with
        // the pointer's place.
        POINT screen = client;
        ::ClientToScreen(m_window, &screen);
        FollowPointer(screen);
        return;
    }
    if (m_moving) {
        POINT screen = client;
        ::ClientToScreen(m_window, &screen);
        RECT rect{};
        GetWindowRect(m_window, &rect);
        ::SetWindowPos(m_window, nullptr, rect.left + screen.x - m_last.x, rect.top + screen.y - m_last.y, 0,
                       0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateWindow(m_window);
        m_last = screen;
        return;
    }
    if (m_crop) {
        POINT screen = client;
        ::ClientToScreen(m_window, &screen);
        m_cropPoint = screen;
        ShowCropLabel(screen.x, screen.y);
    }
}

bool CWindowCapturer::OnCommand(UINT id)
{
    switch (id) {
    case ID_CAPTURE_ACT:
        if (m_grab)
            CaptureWindow();
        else if (m_crop)
            TrackCrop();
        return true;
    case ID_CAPTURE_CANCEL_TOOL:
        if (m_grab)
            EndGrab();
        if (m_crop)
            EndCrop();
        return true;
    case IDC_CAPTURE_AUTO_HIDE:
        m_autoHide =
            m_autoHideBox != nullptr && SendMessageW(m_autoHideBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (m_settings != nullptr)
            m_settings->WriteServiceInt(kSection, L"AutoHide", m_autoHide ? 1 : 0);
        return true;
    }
    return false;
}

void CWindowCapturer::BeginCrop()
{
    AutoHide();
    SetCapture(m_window);
    m_crop = true;
    m_cropPoint = CPoint(GetMessagePos());
    m_savedCursor = SetCursor(m_crossCursor.Get());
    InvalidateRect(m_window, nullptr, FALSE);
    m_tracker.m_rect.SetRectEmpty();
    m_tracker.ForgetFrame();
    m_frameShown = false;
    m_tracker.GetTrackDC(m_window, nullptr);
}

void CWindowCapturer::EndCrop()
{
    if (GetCapture() == m_window)
        ReleaseCapture();
    m_crop = false;
    SetCursor(m_savedCursor);
    ShowFrame(false);
    // A rubber band still running draws with the context until its loop
    // ends; TrackCrop gives it back then.
    if (!m_tracking)
        m_tracker.ReleaseTrackDC();
    InvalidateRect(m_window, nullptr, FALSE);
    SetLabel(L"");
    UndoAutoHide();
}

void CWindowCapturer::BeginGrab()
{
    AutoHide();
    SetCapture(m_window);
    m_grab = true;
    m_savedCursor = SetCursor(m_handCursor.Get());
    InvalidateRect(m_window, nullptr, FALSE);
    m_tracker.GetTrackDC(m_window, nullptr);
}

void CWindowCapturer::EndGrab()
{
    if (GetCapture() == m_window)
        ReleaseCapture();
    m_grab = false;
    if (m_highlighted != nullptr) {
        InvertFrame(m_highlighted);
        m_highlighted = nullptr;
    }
    SetCursor(m_savedCursor);
    m_tracker.ReleaseTrackDC();
    InvalidateRect(m_window, nullptr, FALSE);
    SetLabel(L"");
    UndoAutoHide();
}

void CWindowCapturer::AutoHide()
{
    if (!m_autoHide || m_hidden)
        return;
    GetWindowRect(m_window, &m_shownRect);
    SetWindowLongW(m_window, GWL_STYLE, static_cast<LONG>(GetStyle() & ~kShownStyles));
    ::SetWindowPos(m_window, nullptr, -5, -5, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_hidden = true;
}

void CWindowCapturer::UndoAutoHide()
{
    if (!m_hidden)
        return;
    m_hidden = false;
    SetWindowLongW(m_window, GWL_STYLE, static_cast<LONG>(GetStyle() | kShownStyles));
    ::SetWindowPos(m_window, nullptr, m_shownRect.left, m_shownRect.top, kWidth, kHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CWindowCapturer::FollowPointer(POINT screen)
{
    HWND found = PickWindowAt(screen);
    if (found != nullptr && GetWindowThreadProcessId(found, nullptr) != GetCurrentThreadId()) {
        if (found == m_highlighted)
            return;
        if (m_highlighted != nullptr)
            InvertFrame(m_highlighted);
        m_highlighted = found;
        InvertFrame(found);
        ShowGrabLabel(found);
        return;
    }
    if (m_highlighted != nullptr)
        InvertFrame(m_highlighted);
    m_highlighted = nullptr;
}

void CWindowCapturer::InvertFrame(HWND window)
{
    HDC dc = m_tracker.GetTrackingDC();
    if (dc == nullptr || window == nullptr)
        return;
    RECT rect{};
    if (!GetWindowRect(window, &rect))
        return;
    HWND on = m_tracker.GetTrackingWindow();
    RECT origin{};
    // The tracker's context is the whole window of its window: coordinates
    // count from that window's top-left corner.
    if (on != nullptr && GetWindowRect(on, &origin))
        OffsetRect(&rect, -origin.left, -origin.top);
    const int saved = SaveDC(dc);
    CGdiObject<HPEN> pen(CreatePen(PS_INSIDEFRAME, 3 * GetSystemMetrics(SM_CXBORDER), RGB(0, 0, 0)));
    SetROP2(dc, R2_NOT);
    SelectObject(dc, pen.Get());
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    RestoreDC(dc, saved);
}

void CWindowCapturer::ShowFrame(bool shown)
{
    if (shown == m_frameShown || m_tracker.GetTrackingDC() == nullptr)
        return;
    m_tracker.Draw(m_window, !shown, nullptr);
    m_frameShown = shown;
}

void CWindowCapturer::TrackCrop()
{
    // The pointer where the window last saw it, as the key's message has it.
    POINT start = m_cropPoint;
    ::ScreenToClient(m_window, &start);
    ShowFrame(false);
    m_tracker.ForgetFrame();
    const HWND self = m_window;
    m_tracking = true;
    const int changed = m_tracker.TrackRubberBand(self, start, true);
    m_tracking = false;
    // The close message may have come while the rubber band ran: the
    // window and its crop mode are gone, and only the context is left.
    if (m_window != self || !IsWindow(self) || !m_crop) {
        m_tracker.ReleaseTrackDC();
        return;
    }
    if (!changed) {
        m_tracker.m_rect.SetRectEmpty();
    } else if (m_tracker.m_lastMessage.message == WM_LBUTTONUP) {
        ShowFrame(true);
        CaptureRect();
        EndCrop();
    } else {
        CaptureRect();
    }
    RECT rect = m_tracker.m_rect;
    CRectTracker::NormalizeRect(rect);
    ShowCropLabel(rect.left, rect.top);
}

void CWindowCapturer::CaptureRect()
{
    RECT rect = m_tracker.m_rect;
    CRectTracker::NormalizeRect(rect);
    HWND desktop = GetDesktopWindow();
    if (desktop == nullptr)
        return;
    ShowCropLabel(m_tracker.m_rect.left, m_tracker.m_rect.top);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width < 1 || height < 1)
        return;
    const bool wasShown = m_frameShown;
    ShowFrame(false);
    if (HDC tracking = m_tracker.GetTrackingDC(); tracking != nullptr) {
        // While window updates are locked only the tracker's own context
        // reaches the screen; it draws in the desktop window's coordinates.
        RECT origin{};
        GetWindowRect(m_tracker.GetTrackingWindow(), &origin);
        CopyAndSave(tracking, rect.left - origin.left, rect.top - origin.top, width, height);
    } else {
        CClientDC screen;
        screen.Attach(desktop, GetWindowDC(desktop));
        CopyAndSave(screen, rect.left, rect.top, width, height);
    }
    ShowFrame(wasShown);
}

void CWindowCapturer::CaptureWindow()
{
    HWND window = m_highlighted;
    if (window == nullptr || !IsWindow(window))
        return;
    ShowGrabLabel(window);
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width < 1 || height < 1)
        return;
    InvertFrame(window);
    if (HDC tracking = m_tracker.GetTrackingDC(); tracking != nullptr) {
        // The desktop's updates are locked while the hand is in use, which
        // leaves the window's own context nothing to read: its place on the
        // screen is copied through the tracker's context.
        RECT origin{};
        GetWindowRect(m_tracker.GetTrackingWindow(), &origin);
        CopyAndSave(tracking, rect.left - origin.left, rect.top - origin.top, width, height);
    } else {
        CClientDC own;
        own.Attach(window, GetWindowDC(window));
        CopyAndSave(own, 0, 0, width, height);
    }
    InvertFrame(window);
}

void CWindowCapturer::CopyAndSave(HDC source, int x, int y, int width, int height)
{
    if (source == nullptr)
        return;
    CMemoryDC memory(CreateCompatibleDC(source));
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(source, width, height));
    if (!memory || !bitmap)
        return;
    HGDIOBJ old = SelectObject(memory, bitmap.Get());
    const bool copied = BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY) != FALSE;
    SelectObject(memory, old);
    if (copied && m_saver != nullptr)
        m_saver->SaveCapture(memory, bitmap);
}

void CWindowCapturer::SetLabel(const wchar_t* text)
{
    if (m_label != nullptr)
        SetWindowTextW(m_label, text);
}

void CWindowCapturer::ShowCropLabel(int left, int top)
{
    CString text;
    text.Format(m_cropFormat.GetText(), left, top);
    SetLabel(text.GetText());
}

void CWindowCapturer::ShowGrabLabel(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    CString text;
    text.Format(m_grabFormat.GetText(),
                static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window) & 0xFFFFFFFFu),
                static_cast<int>(rect.right - rect.left), static_cast<int>(rect.bottom - rect.top));
    SetLabel(text.GetText());
}
