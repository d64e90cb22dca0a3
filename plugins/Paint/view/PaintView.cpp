#include "base/core/Platform.h"

#include "plugins/Paint/view/PaintView.h"

#include "plugins/Paint/canvas/KeyState.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/view/PaintViewFrame.h"
#include "window/core/CmdUI.h"
#include "window/panes/RulerWindow.h"
#include "window/zoom/ZoomSteps.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace paint {

namespace {

constexpr double kPresetZooms[] = {0.25, 0.5, 0.75, 1.0, 2.0, 4.0, 8.0};
static_assert(std::size(kPresetZooms) ==
              CPaintView::kLastPresetZoomCommand - CPaintView::kFirstPresetZoomCommand + 1);

POINT PointFrom(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

} // namespace

CPaintView::CPaintView()
{
    // The tree exists before the window, so the zoom and layout rules also
    // hold for a view that has not been created yet.
    m_board.SetMargins(RECT{kBoardMargin, kBoardMargin, kBoardMargin, kBoardMargin});
    GetPaper().GetContext().SetViewContext(this);
    AddChild(&m_board);
}

CPaintView::~CPaintView()
{
    DetachDocument();
    GetPaper().GetContext().SetViewContext(nullptr);
    // The window must not outlive the object its procedure calls into.
    if (m_window != nullptr)
        DestroyWindow();
}

bool CPaintView::Create(CPaintViewFrame* frame)
{
    if (frame == nullptr || frame->GetFrameWindow() == nullptr)
        return false;
    m_frame = frame;
    const DWORD exStyle = frame->IsFlatStyle() == 0 ? WS_EX_STATICEDGE : 0;
    if (!CreateEx(exStyle, nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                  frame->GetFrameWindow(), nullptr, nullptr)) {
        m_frame = nullptr;
        return false;
    }
    Layout();
    if (m_hasDocument)
        SetTimer(m_window, kAnimationTimer, kAnimationPeriod, nullptr);
    return true;
}

// ---- Document ----

bool CPaintView::AttachDocument(CPaintEditor* editor)
{
    if (editor == nullptr || editor->GetDocument() == nullptr)
        return false;
    DetachDocument();
    if (!GetPaper().Bind(editor))
        return false;
    m_document = editor->GetDocument();
    m_document->AddObserver(this);
    m_observedSelection = &GetPaper().GetSelection();
    m_observedSelection->AddObserver(this);
    m_hasDocument = 1;
    Reset();
    ApplyInitialZoom();
    UpdateSelection(m_observedSelection->GetBounds());
    if (m_window != nullptr)
        SetTimer(m_window, kAnimationTimer, kAnimationPeriod, nullptr);
    return true;
}

void CPaintView::DetachDocument()
{
    if (m_observedSelection != nullptr) {
        m_observedSelection->RemoveObserver(this);
        m_observedSelection = nullptr;
    }
    if (!m_hasDocument)
        return;
    if (m_window != nullptr)
        KillTimer(m_window, kAnimationTimer);
    if (m_document != nullptr) {
        m_document->RemoveObserver(this);
        m_document = nullptr;
    }
    m_hasDocument = 0;
    // The paper would otherwise keep observing an editor its owner is about
    // to let go.
    GetPaper().Unbind();
    UpdateSelection(RECT{0, 0, 0, 0});
    SetStatus(kSelectionPane, L"");
    Reset();
}

void CPaintView::Reset()
{
    m_fit = 1;
    m_zoom = 1.0;
    Layout();
    UpdateImageSizePane();
    UpdateZoomPane();
    if (m_hasDocument) {
        SetStatus(kToolPane1, L"");
        SetStatus(kToolPane2, L"");
    }
}

void CPaintView::ApplyInitialZoom()
{
    if (m_window == nullptr)
        return;
    const SIZE image = GetPaper().GetImageSize();
    CSize client(0, 0), bars(0, 0);
    GetTrueClientSize(client, bars);
    const long width = client.cx - 2L * kBoardMargin;
    const long height = client.cy - 2L * kBoardMargin;
    if (image.cx < 1 || image.cy < 1 || width < 1 || height < 1)
        return;
    if (image.cx > width || image.cy > height)
        return;
    const bool small = image.cx <= 255 && image.cy <= 255 && (image.cx <= 127 || image.cy <= 127);
    if (!small)
        return;
    m_fit = 0;
    // A tiny image in a large window would ask for more than the largest
    // zoom, which SetZoom refuses: stop there.
    const long factor = std::min(width / image.cx, height / image.cy);
    m_zoom = std::min(static_cast<double>(factor), kZoomFactorUpperLimit);
    Layout();
}

// ---- Zoom ----

int CPaintView::SetZoom(double zoom)
{
    m_fit = 0;
    if (!(zoom > 0.0) || zoom > kZoomFactorUpperLimit || zoom == m_zoom)
        return 0;
    m_zoom = zoom;
    Layout();
    return 1;
}

int CPaintView::SetZoomKeepingCentre(double zoom)
{
    const SIZE oldClient = GetClientSize();
    const CPoint oldScroll = GetDeviceScrollPosition();
    const RECT oldBoard = m_board.GetBounds();
    const double centreX = oldScroll.x + oldClient.cx / 2.0;
    const double centreY = oldScroll.y + oldClient.cy / 2.0;
    if (!SetZoom(zoom))
        return 0;
    if (m_window == nullptr || Width(oldBoard) <= 0 || Height(oldBoard) <= 0)
        return 1;
    const RECT board = m_board.GetBounds();
    const SIZE client = GetClientSize();
    const double x = centreX / Width(oldBoard) * Width(board) - client.cx / 2.0;
    const double y = centreY / Height(oldBoard) * Height(board) - client.cy / 2.0;
    ScrollToPosition(CPoint(static_cast<int>(std::lround(std::max(0.0, x))),
                            static_cast<int>(std::lround(std::max(0.0, y)))));
    InvalidateRect(m_window, nullptr, FALSE);
    return 1;
}

int CPaintView::StepZoom(bool zoomIn, int mode)
{
    double zoom = m_zoom;
    StepZoomFactor(zoomIn, zoom, mode);
    return SetZoomKeepingCentre(zoom);
}

void CPaintView::FitToWindow()
{
    m_fit = 1;
    Layout();
}

int CPaintView::ZoomAt(POINT clientPoint, bool zoomIn)
{
    const CPoint scroll = GetDeviceScrollPosition();
    RECT paper = GetPaper().GetRootBounds();
    // The image position under the point, unrounded, so that it stays put.
    const double u = (clientPoint.x + scroll.x - paper.left) / m_zoom;
    const double v = (clientPoint.y + scroll.y - paper.top) / m_zoom;
    double zoom = m_zoom;
    StepZoomFactor(zoomIn, zoom, ZoomStepGrid);
    if (!SetZoom(zoom))
        return 0;
    if (m_window == nullptr)
        return 1;
    paper = GetPaper().GetRootBounds();
    const double x = paper.left + u * m_zoom - clientPoint.x;
    const double y = paper.top + v * m_zoom - clientPoint.y;
    ScrollToPosition(CPoint(static_cast<int>(std::lround(std::max(0.0, x))),
                            static_cast<int>(std::lround(std::max(0.0, y)))));
    InvalidateRect(m_window, nullptr, FALSE);
    return 1;
}

void CPaintView::CenterOn(POINT imagePoint)
{
    if (m_window == nullptr)
        return;
    const RECT paper = GetPaper().GetRootBounds();
    const SIZE client = GetClientSize();
    const double x = paper.left + (imagePoint.x + 0.5) * m_zoom - client.cx / 2.0;
    const double y = paper.top + (imagePoint.y + 0.5) * m_zoom - client.cy / 2.0;
    ScrollToPosition(CPoint(static_cast<int>(std::lround(std::max(0.0, x))),
                            static_cast<int>(std::lround(std::max(0.0, y)))));
    InvalidateRect(m_window, nullptr, FALSE);
}

// ---- Scrolling ----

SIZE CPaintView::ScrollViewBy(SIZE offset)
{
    if (m_window == nullptr)
        return SIZE{0, 0};
    const int oldX = GetScrollPos(SB_HORZ);
    const int oldY = GetScrollPos(SB_VERT);
    if (ScrollBy(offset, 1))
        UpdateWindow(m_window);
    return SIZE{GetScrollPos(SB_HORZ) - oldX, GetScrollPos(SB_VERT) - oldY};
}

SIZE CPaintView::GetAutoScrollStep(POINT clientPoint)
{
    const SIZE client = GetClientSize();
    SIZE step{0, 0};
    if (clientPoint.x < 0)
        step.cx = -kAutoScrollStep;
    else if (clientPoint.x >= client.cx)
        step.cx = kAutoScrollStep;
    if (clientPoint.y < 0)
        step.cy = -kAutoScrollStep;
    else if (clientPoint.y >= client.cy)
        step.cy = kAutoScrollStep;
    if (step.cx == 0 && step.cy == 0)
        return step;
    return ScrollViewBy(step);
}

void CPaintView::SetScrollPosX(int x)
{
    if (m_window == nullptr)
        return;
    ScrollToPosition(CPoint(std::max(0, x), GetDeviceScrollPosition().y));
    InvalidateRect(m_window, nullptr, FALSE);
}

void CPaintView::SetScrollPosY(int y)
{
    if (m_window == nullptr)
        return;
    ScrollToPosition(CPoint(GetDeviceScrollPosition().x, std::max(0, y)));
    InvalidateRect(m_window, nullptr, FALSE);
}

POINT CPaintView::GetScrollOrigin() const
{
    if (m_window == nullptr)
        return POINT{0, 0};
    const CPoint scroll = GetDeviceScrollPosition();
    return POINT{scroll.x, scroll.y};
}

POINT CPaintView::ClientToPaper(POINT point) const
{
    const CPoint scroll = m_window != nullptr ? GetDeviceScrollPosition() : CPoint(0, 0);
    return POINT{point.x + scroll.x, point.y + scroll.y};
}

RECT CPaintView::ClientToPaper(const RECT& rect) const
{
    const POINT origin = ClientToPaper(POINT{0, 0});
    return RECT{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
}

POINT CPaintView::PaperToClient(POINT point) const
{
    const POINT origin = ClientToPaper(POINT{0, 0});
    return POINT{point.x - origin.x, point.y - origin.y};
}

RECT CPaintView::PaperToClient(const RECT& rect) const
{
    const POINT origin = ClientToPaper(POINT{0, 0});
    return RECT{rect.left - origin.x, rect.top - origin.y, rect.right - origin.x, rect.bottom - origin.y};
}

void CPaintView::OnScrolled()
{
    UpdateRulerOrigins();
}

bool CPaintView::ScrollByKey(UINT key)
{
    UINT code = 0;
    switch (key) {
    case VK_LEFT:
        code = MAKEWORD(SB_LINELEFT, 0xFF);
        break;
    case VK_RIGHT:
        code = MAKEWORD(SB_LINERIGHT, 0xFF);
        break;
    case VK_UP:
        code = MAKEWORD(0xFF, SB_LINEUP);
        break;
    case VK_DOWN:
        code = MAKEWORD(0xFF, SB_LINEDOWN);
        break;
    case VK_PRIOR:
        code = MAKEWORD(0xFF, SB_PAGEUP);
        break;
    case VK_NEXT:
        code = MAKEWORD(0xFF, SB_PAGEDOWN);
        break;
    default:
        return false;
    }
    OnScroll(code, 0, 1);
    return true;
}

int CPaintView::OnMouseWheel(UINT keys, short delta, POINT point)
{
    // The key state as the window thread sees it counts as much as the
    // message's own flags: tools and tests set it, and both mean the same.
    const bool control = (keys & MK_CONTROL) != 0 || IsControlKeyDown();
    const bool shift = (keys & MK_SHIFT) != 0 || IsShiftKeyDown();
    if (control)
        return StepZoom(delta >= 0, ZoomStepGrid);
    if (shift)
        return StepZoom(delta >= 0, ZoomStepOnePercent);
    return DoMouseWheel(keys, delta, point);
}

// ---- Layout ----

SIZE CPaintView::GetClientSize() const
{
    RECT client{0, 0, 0, 0};
    if (m_window != nullptr)
        ::GetClientRect(m_window, &client);
    return SIZE{client.right, client.bottom};
}

void CPaintView::Layout()
{
    if (m_fit && m_window != nullptr) {
        // The room the window has without scroll bars: a fitted board needs
        // none.
        CSize client(0, 0), bars(0, 0);
        GetTrueClientSize(client, bars);
        m_zoom = m_board.FitZoom(RECT{0, 0, client.cx, client.cy});
    }
    m_board.SetZoom(m_zoom);
    if (m_frame != nullptr) {
        for (bool vertical : {false, true}) {
            if (CRulerWindow* ruler = m_frame->GetRuler(vertical))
                ruler->SetScale(m_zoom);
        }
    }
    const SIZE extent = m_board.GetExtent();
    SIZE board = extent;
    if (m_window != nullptr) {
        // The scroll range is the board's own extent; the board then grows
        // to the client area the bars leave, so the paper can be centred in
        // it without the larger board asking for bars of its own.
        const SIZE client = GetClientSize();
        SetCenterContent(false);
        SetScrollSizes(MM_TEXT, extent, client, SIZE{client.cx / 10, client.cy / 10});
        const SIZE shown = GetClientSize();
        board.cx = std::max(extent.cx, shown.cx);
        board.cy = std::max(extent.cy, shown.cy);
    }
    const RECT bounds{0, 0, board.cx, board.cy};
    SetBounds(bounds);
    m_board.SetBounds(bounds);
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, FALSE);
    UpdateZoomPane();
    UpdateRulerOrigins();
}

void CPaintView::UpdateRulerOrigins()
{
    if (m_frame == nullptr || m_window == nullptr)
        return;
    const CPoint scroll = GetDeviceScrollPosition();
    const RECT paper = GetPaper().GetRootBounds();
    for (bool vertical : {false, true}) {
        CRulerWindow* ruler = m_frame->GetRuler(vertical);
        if (ruler == nullptr || ruler->GetHandle() == nullptr)
            continue;
        // Where the view's client origin lies on the ruler: the rulers sit
        // beside the view, the horizontal one usually reaching further left.
        POINT offset{0, 0};
        MapWindowPoints(m_window, ruler->GetHandle(), &offset, 1);
        const double origin = vertical ? (scroll.y - paper.top - offset.y) / m_zoom
                                       : (scroll.x - paper.left - offset.x) / m_zoom;
        ruler->SetOrigin(static_cast<float>(origin));
    }
}

void CPaintView::SetRulerMarks(POINT imagePoint)
{
    if (m_frame == nullptr)
        return;
    if (CRulerWindow* ruler = m_frame->GetRuler(false))
        ruler->SetMarker(static_cast<float>(imagePoint.x));
    if (CRulerWindow* ruler = m_frame->GetRuler(true))
        ruler->SetMarker(static_cast<float>(imagePoint.y));
}

// ---- Status ----

void CPaintView::SetToolStatus(const wchar_t* text1, const wchar_t* text2)
{
    SetStatus(kToolPane1, text1 != nullptr ? text1 : L"");
    SetStatus(kToolPane2, text2 != nullptr ? text2 : L"");
}

bool CPaintView::StartToolTimer(UINT_PTR id, UINT milliseconds)
{
    return m_window != nullptr && ::SetTimer(m_window, id, milliseconds, nullptr) != 0;
}

void CPaintView::StopToolTimer(UINT_PTR id)
{
    if (m_window != nullptr)
        ::KillTimer(m_window, id);
}

void CPaintView::SetStatus(int pane, const wchar_t* text)
{
    if (m_frame != nullptr)
        m_frame->SetStatusText(pane, text);
}

void CPaintView::UpdateImageSizePane()
{
    if (!m_hasDocument) {
        SetStatus(kImageSizePane, L"");
        return;
    }
    const SIZE size = GetPaper().GetImageSize();
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"%d * %d", static_cast<int>(size.cx), static_cast<int>(size.cy));
    SetStatus(kImageSizePane, text);
}

void CPaintView::UpdateZoomPane()
{
    if (!m_hasDocument) {
        SetStatus(kZoomPane, L"");
        return;
    }
    wchar_t text[32];
    std::swprintf(text, std::size(text), L"%d%%", static_cast<int>(std::lround(m_zoom * 100.0)));
    SetStatus(kZoomPane, text);
}

void CPaintView::UpdateSelection(const RECT& bounds)
{
    const int width = Width(bounds);
    const int height = Height(bounds);
    const bool show = width > 0 && height > 0;
    if (m_frame != nullptr) {
        for (bool vertical : {false, true}) {
            CRulerWindow* ruler = m_frame->GetRuler(vertical);
            if (ruler == nullptr)
                continue;
            if (vertical)
                ruler->SetSelection(static_cast<float>(bounds.top), static_cast<float>(height));
            else
                ruler->SetSelection(static_cast<float>(bounds.left), static_cast<float>(width));
            ruler->ShowSelection(show);
        }
    }
    if (!m_hasDocument)
        return;
    wchar_t text[96];
    std::swprintf(text, std::size(text), L"%d, %d, %d * %d", static_cast<int>(bounds.left),
                  static_cast<int>(bounds.top), width, height);
    SetStatus(kSelectionPane, text);
}

void CPaintView::OnImageSizeChanged(SIZE)
{
    UpdateImageSizePane();
}

void CPaintView::OnLayersReplaced()
{
    Layout();
}

void CPaintView::OnSelectionChanged(const RECT&, const RECT& newBounds)
{
    UpdateSelection(newBounds);
}

// ---- Commands ----

bool CPaintView::UpdateCommand(CCmdUI* commandUI)
{
    const UINT id = commandUI->m_id;
    const bool zoomCommand = id == kZoomInCommand || id == kZoomOutCommand || id == kActualSizeCommand ||
                             id == kFitPictureCommand ||
                             (id >= kFirstPresetZoomCommand && id <= kLastPresetZoomCommand);
    if (!zoomCommand)
        return false;
    commandUI->Enable(m_hasDocument != 0);
    return true;
}

void CPaintView::OnUpdateCmdUI(CCmdUI* commandUI)
{
    if (!UpdateCommand(commandUI))
        CScrollView::OnUpdateCmdUI(commandUI);
}

LRESULT CPaintView::OnCommand(WPARAM wParam, LPARAM)
{
    const UINT id = LOWORD(wParam);
    const bool preset = id >= kFirstPresetZoomCommand && id <= kLastPresetZoomCommand;
    if (id != kZoomInCommand && id != kZoomOutCommand && id != kActualSizeCommand &&
        id != kFitPictureCommand && !preset)
        return 1;
    // Disabled without a document: taken, and nothing done.
    if (!m_hasDocument)
        return 0;
    if (id == kZoomInCommand)
        StepZoom(true, ZoomStepGrid);
    else if (id == kZoomOutCommand)
        StepZoom(false, ZoomStepGrid);
    else if (id == kActualSizeCommand)
        SetZoomKeepingCentre(1.0);
    else if (id == kFitPictureCommand)
        FitToWindow();
    else
        SetZoomKeepingCentre(kPresetZooms[id - kFirstPresetZoomCommand]);
    return 0;
}

// ---- Input ----

int CPaintView::OnLButtonDown(POINT point)
{
    CComponent* captured = GetCapturedComponent();
    if (captured != nullptr && captured != this)
        return CRootContainer::OnLButtonDown(point);
    return GetPaper().OnLButtonDown(GetPaper().RootToParent(point));
}

int CPaintView::OnLButtonUp(POINT point)
{
    CComponent* captured = GetCapturedComponent();
    if (captured != nullptr && captured != this)
        return CRootContainer::OnLButtonUp(point);
    return GetPaper().OnLButtonUp(GetPaper().RootToParent(point));
}

int CPaintView::OnLButtonDblClk(POINT point)
{
    return GetPaper().OnLButtonDblClk(GetPaper().RootToParent(point));
}

int CPaintView::OnRButtonDown(POINT point)
{
    CComponent* captured = GetCapturedComponent();
    if (captured != nullptr && captured != this)
        return CRootContainer::OnRButtonDown(point);
    return GetPaper().OnRButtonDown(GetPaper().RootToParent(point));
}

int CPaintView::OnRButtonUp(POINT point)
{
    CComponent* captured = GetCapturedComponent();
    if (captured != nullptr && captured != this)
        return CRootContainer::OnRButtonUp(point);
    return GetPaper().OnRButtonUp(GetPaper().RootToParent(point));
}

int CPaintView::OnMouseMove(POINT point)
{
    CComponent* captured = GetCapturedComponent();
    if (captured != nullptr && captured != this)
        return CRootContainer::OnMouseMove(point);
    return GetPaper().OnMouseMove(GetPaper().RootToParent(point));
}

int CPaintView::OnKeyDown(UINT key, UINT flags)
{
    return GetPaper().OnKeyDown(key, flags);
}

HCURSOR CPaintView::GetCursor(POINT point)
{
    return GetPaper().GetCursor(GetPaper().RootToParent(point));
}

POINT CPaintView::GetMousePaperPoint() const
{
    POINT point{0, 0};
    GetCursorPos(&point);
    if (m_window != nullptr)
        ::ScreenToClient(m_window, &point);
    return ClientToPaper(point);
}

HCURSOR CPaintView::GetCursorAtMousePos()
{
    if (m_window == nullptr)
        return nullptr;
    const DWORD position = GetMessagePos();
    POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ::ScreenToClient(m_window, &point);
    const SIZE client = GetClientSize();
    if (point.x < 0 || point.y < 0 || point.x >= client.cx || point.y >= client.cy)
        return nullptr;
    return GetCursor(ClientToPaper(point));
}

// ---- Painting ----

void CPaintView::EraseOutsideBoard(HDC dc)
{
    RECT client{0, 0, 0, 0};
    ::GetClientRect(m_window, &client);
    const RECT board = PaperToClient(m_board.GetBounds());
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, board.left, board.top, board.right, board.bottom);
    FillRect(dc, &client, GetSysColorBrush(COLOR_APPWORKSPACE));
    RestoreDC(dc, saved);
}

void CPaintView::PaintInto(HDC dc)
{
    const int saved = SaveDC(dc);
    OnPrepareDC(dc);
    CRootContainer::Paint(dc);
    RestoreDC(dc, saved);
}

void CPaintView::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_window, &paint);
    if (dc != nullptr)
        PaintInto(dc);
    EndPaint(m_window, &paint);
}

// ---- Messages ----

LRESULT CPaintView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        m_board.SetMargins(RECT{kBoardMargin, kBoardMargin, kBoardMargin, kBoardMargin});
        GetPaper().GetContext().SetViewContext(this);
        if (m_board.GetParent() == nullptr && !AddChild(&m_board))
            return -1;
        m_viewContext.SetView(this);
        break;
    case WM_DESTROY:
        KillTimer(m_window, kAnimationTimer);
        // Tools that still hold the context find no view from here on.
        m_viewContext.SetView(nullptr);
        break;
    case WM_SIZE: {
        Layout();
        break;
    }
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_PRINTCLIENT: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        EraseOutsideBoard(dc);
        PaintInto(dc);
        return 0;
    }
    case WM_ERASEBKGND:
        EraseOutsideBoard(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == m_window && LOWORD(lParam) == HTCLIENT) {
            if (HCURSOR cursor = GetCursorAtMousePos()) {
                ::SetCursor(cursor);
                return TRUE;
            }
        }
        break;
    case WM_KEYDOWN:
        if (OnKeyDown(static_cast<UINT>(wParam), HIWORD(lParam)) != 0)
            return 0;
        if (ScrollByKey(static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_COMMAND:
        if (OnCommand(wParam, lParam) == 0)
            return 0;
        break;
    case WM_TIMER:
        if (wParam == kAnimationTimer) {
            if (m_hasDocument)
                GetPaper().GetContext().AnimateSelection();
            return 0;
        }
        if (wParam >= kFirstToolTimer && wParam <= kLastToolTimer) {
            GetPaper().OnTimer(GetPaper().RootToParent(GetMousePaperPoint()), wParam);
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(ClientToPaper(PointFrom(lParam)));
        return 0;
    case WM_LBUTTONDOWN:
        SetCapture(m_window);
        OnLButtonDown(ClientToPaper(PointFrom(lParam)));
        return 0;
    case WM_RBUTTONDOWN:
        SetCapture(m_window);
        OnRButtonDown(ClientToPaper(PointFrom(lParam)));
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == m_window)
            ReleaseCapture();
        OnLButtonUp(ClientToPaper(PointFrom(lParam)));
        return 0;
    case WM_RBUTTONUP:
        if (GetCapture() == m_window)
            ReleaseCapture();
        OnRButtonUp(ClientToPaper(PointFrom(lParam)));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(ClientToPaper(PointFrom(lParam)));
        return 0;
    }
    return CScrollView::HandleMessage(message, wParam, lParam);
}

} // namespace paint
