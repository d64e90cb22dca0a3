#include "base/core/Platform.h"

#include "plugins/Pupilite/redeye/PupiliteView.h"

#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Pupilite/PupiliteResources.h"
#include "plugins/Pupilite/redeye/PupiliteDocument.h"
#include "plugins/Pupilite/redeye/PupiliteViewSite.h"
#include "plugins/Pupilite/redeye/RedEyeCorrection.h"
#include "window/core/CmdUI.h"
#include "window/print/TouchFunctions.h"
#include "window/zoom/ZoomSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pupilite {

namespace {

POINT PointFrom(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The smallest zoom the rectangle is drawn at; the base never goes below it
// either, but a zero would make every edge collapse onto the origin.
constexpr double kMinDrawZoom = 0.001;

CString LoadText(UINT id)
{
    CString text;
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr || !application->LoadString(id, text))
        text = L"";
    return text;
}

RECT Normalized(RECT rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

bool IsCorner(int hit)
{
    return hit == CRedEyeHandler::kTopLeft || hit == CRedEyeHandler::kTopRight ||
           hit == CRedEyeHandler::kBottomLeft || hit == CRedEyeHandler::kBottomRight;
}

} // namespace

CPupiliteView::CPupiliteView()
{
    // The rectangle's corners are handles here.
    m_handler.SetRect(0, 0, 0, 0);
    m_handler.SetStyle(1);
}

CPupiliteView::~CPupiliteView()
{
    // The window must not outlive the object its procedure calls into.
    if (m_window != nullptr)
        DestroyWindow();
}

bool CPupiliteView::Create(HWND parent)
{
    const RECT empty{0, 0, 0, 0};
    return CreateView(parent, kControlId, WS_VISIBLE, &empty, true) != 0;
}

// ---- Document ----

int CPupiliteView::SetDocument(CPupiliteDocument* document)
{
    m_document = document;
    m_handler.SetRect(0, 0, 0, 0);
    SetInitialZoom();
    if (m_window != nullptr)
        UpdateLayout();
    UpdateStatus();
    return 1;
}

const CImage* CPupiliteView::GetImage()
{
    return m_document != nullptr ? m_document->GetWorkingImage() : nullptr;
}

SIZE CPupiliteView::GetWorkingSize() const
{
    if (m_document == nullptr)
        return SIZE{0, 0};
    const CImage* image = m_document->GetWorkingImage();
    if (image == nullptr)
        return SIZE{0, 0};
    return SIZE{image->GetWidth(), image->GetHeight()};
}

void CPupiliteView::SetInitialZoom()
{
    // The base fits the image to the window unless told otherwise.
    SetFitToWindow(true);
    if (m_window == nullptr)
        return;
    const SIZE image = GetWorkingSize();
    CSize client(0, 0), bars(0, 0);
    GetTrueClientSize(client, bars);
    const int margin = GetImageMargin();
    const long width = client.cx - 2L * margin;
    const long height = client.cy - 2L * margin;
    if (image.cx < 1 || image.cy < 1 || width < image.cx || height < image.cy)
        return;
    // A tiny image in a large window would ask for a factor the base refuses
    // (and GDI could not draw): stop at the base's largest zoom.
    const long factor = std::min(height / image.cy, width / image.cx);
    Zoom(std::min(static_cast<double>(factor), kZoomFactorUpperLimit));
}

void CPupiliteView::SetShowLabels(int show)
{
    m_handler.SetShowLabels(show != 0);
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

uint32_t CPupiliteView::GetImageDrawFlags() const
{
    uint32_t flags = 0;
    if (m_checkerBoard != 0)
        flags |= CImage::kDrawChecker;
    if (m_colorManaged != 0)
        flags |= CImage::kDrawColorManaged;
    return flags;
}

// ---- Layout and painting ----

void CPupiliteView::Refresh()
{
    if (m_window != nullptr)
        ConfigurePanBoth(m_window);
    UpdateLayout();
    UpdateStatus();
}

void CPupiliteView::UpdateLayout()
{
    CImageScrollView::UpdateLayout();
    UpdateZoomPane();
}

double CPupiliteView::GetDrawZoom() const
{
    return std::clamp(m_zoom, kMinDrawZoom, kZoomFactorUpperLimit);
}

POINT CPupiliteView::GetImageOrigin() const
{
    POINT origin{0, 0};
    ZoomedImageToClient(origin);
    return origin;
}

RECT CPupiliteView::GetEyeClientRect() const
{
    return m_handler.ToViewRect(GetDrawZoom(), GetImageOrigin());
}

void CPupiliteView::DrawHandler(HDC dc, POINT offset)
{
    const double zoom = GetDrawZoom();
    const RECT view = m_handler.ToViewRect(zoom, offset);
    auto inRange = [](LONG value) { return value >= -kDrawLimit && value <= kDrawLimit; };
    if (!inRange(view.left) || !inRange(view.top) || !inRange(view.right) || !inRange(view.bottom))
        return;
    const int oldRop = SetROP2(dc, R2_NOTXORPEN);
    m_handler.Draw(dc, zoom, offset);
    SetROP2(dc, oldRop);
}

void CPupiliteView::DrawImage(HDC dc, const RECT& rect)
{
    const CImage* image = GetImage();
    if (image == nullptr || !image->IsValid())
        return;
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const uint32_t background =
        0xFF000000u | (GetRValue(window) << 16) | (GetGValue(window) << 8) | GetBValue(window);
    image->DrawInRect(dc, rect, nullptr, &background, GetImageDrawFlags(), CImage::kDrawAuto,
                      &GetDrawCache());
    // The rectangle is drawn in client coordinates, as RedrawEyeRect draws
    // it: content coordinates grow with the zoom past what GDI takes, and
    // both paths must agree on when the rectangle is left out.
    POINT viewport{};
    SetViewportOrgEx(dc, 0, 0, &viewport);
    DrawHandler(dc, GetImageOrigin());
    SetViewportOrgEx(dc, viewport.x, viewport.y, nullptr);
}

void CPupiliteView::RedrawEyeRect()
{
    if (m_window == nullptr)
        return;
    CClientDC dc(m_window);
    if (!dc)
        return;
    DrawHandler(dc, GetImageOrigin());
}

void CPupiliteView::RepaintNow()
{
    if (m_window != nullptr)
        RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- The rectangle ----

POINT CPupiliteView::ClientToImagePixel(POINT point) const
{
    ClientToImage(point);
    return point;
}

bool CPupiliteView::IsInImage(POINT point) const
{
    const SIZE size = GetWorkingSize();
    const POINT pixel = ClientToImagePixel(point);
    const RECT image{0, 0, size.cx, size.cy};
    return PtInRect(&image, pixel) != FALSE;
}

void CPupiliteView::ClampRect(double& left, double& top, double& right, double& bottom) const
{
    const SIZE size = GetWorkingSize();
    const double width = size.cx;
    const double height = size.cy;
    const double w = std::min(width, std::fabs(right - left));
    const double h = std::min(height, std::fabs(bottom - top));
    // Shifted back inside keeping the size, whatever the order of the edges.
    if (left < 0) {
        left = 0;
        right = w;
    }
    if (top < 0) {
        top = 0;
        bottom = h;
    }
    if (right < 0) {
        right = 0;
        left = w;
    }
    if (bottom < 0) {
        bottom = 0;
        top = h;
    }
    if (right > width) {
        right = width;
        left = width - w;
    }
    if (bottom > height) {
        bottom = height;
        top = height - h;
    }
    if (left > width) {
        left = width;
        right = width - w;
    }
    if (top > height) {
        top = height;
        bottom = height - h;
    }
}

void CPupiliteView::ClampPoint(double& x, double& y) const
{
    const SIZE size = GetWorkingSize();
    x = std::clamp(x, 0.0, static_cast<double>(size.cx));
    y = std::clamp(y, 0.0, static_cast<double>(size.cy));
}

void CPupiliteView::ApplyRect(const RECT& rect)
{
    const SIZE size = GetWorkingSize();
    RECT r = rect;
    if (size.cx < r.right - r.left)
        r.right = r.left + size.cx;
    if (size.cy < r.bottom - r.top)
        r.bottom = r.top + size.cy;
    double left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    ClampRect(left, top, right, bottom);
    m_handler.SetRect(left, top, right, bottom);
    RepaintNow();
    UpdateRectPane();
}

HCURSOR CPupiliteView::GetHitCursor(int hit) const
{
    if (hit >= CRedEyeHandler::kTopLeft && hit <= CRedEyeHandler::kRight)
        return GetRectHandleCursor(hit);
    return LoadCursorW(nullptr, IDC_ARROW);
}

// ---- Red eye ----

bool CPupiliteView::CanRemoveRedEye() const
{
    if (m_document == nullptr || m_document->GetWorkingImage() == nullptr)
        return false;
    RECT eye{};
    m_handler.GetNormalizedRect(eye);
    return eye.right - eye.left > 0 && eye.bottom - eye.top > 0;
}

int CPupiliteView::RemoveRedEye()
{
    if (!CanRemoveRedEye())
        return 0;
    RECT eye{};
    m_handler.GetNormalizedRect(eye);
    if (!pupilite::RemoveRedEye(m_document->GetWorkingImage(), eye))
        return 0;
    m_document->SetModified(1);
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
    return 1;
}

int CPupiliteView::UndoAll()
{
    if (m_document == nullptr || !m_document->IsModified())
        return 0;
    if (!m_document->Revert())
        return 0;
    m_document->SetModified(0);
    m_handler.SetRect(0, 0, 0, 0);
    Refresh();
    return 1;
}

bool CPupiliteView::MoveByKey(UINT command)
{
    const double left = m_handler.GetLeft();
    const double top = m_handler.GetTop();
    const double right = m_handler.GetRight();
    const double bottom = m_handler.GetBottom();
    double l = left, t = top, r = right, b = bottom;
    int dx = 0, dy = 0;
    switch (command) {
    case ID_PUPILITE_MOVE_LEFT:
        dx = -1;
        break;
    case ID_PUPILITE_MOVE_RIGHT:
        dx = 1;
        break;
    case ID_PUPILITE_MOVE_UP:
        dy = -1;
        break;
    case ID_PUPILITE_MOVE_DOWN:
        dy = 1;
        break;
    case ID_PUPILITE_LEFT_EDGE_LEFT:
        l -= 1;
        break;
    case ID_PUPILITE_LEFT_EDGE_RIGHT:
        l += 1;
        break;
    case ID_PUPILITE_TOP_EDGE_UP:
        t -= 1;
        break;
    case ID_PUPILITE_TOP_EDGE_DOWN:
        t += 1;
        break;
    case ID_PUPILITE_RIGHT_EDGE_LEFT:
        r -= 1;
        break;
    case ID_PUPILITE_RIGHT_EDGE_RIGHT:
        r += 1;
        break;
    case ID_PUPILITE_BOTTOM_EDGE_UP:
        b -= 1;
        break;
    case ID_PUPILITE_BOTTOM_EDGE_DOWN:
        b += 1;
        break;
    default:
        return false;
    }
    if (dx != 0 || dy != 0) {
        // The whole rectangle moves, kept inside the image at its size.
        l = left + dx;
        t = top + dy;
        r = l + (right - left);
        b = t + (bottom - top);
        ClampRect(l, t, r, b);
    } else {
        // One edge moves, kept on the image.
        ClampPoint(l, t);
        ClampPoint(r, b);
    }
    if (l == left && t == top && r == right && b == bottom)
        return true;
    RedrawEyeRect();
    m_handler.SetRect(l, t, r, b);
    RedrawEyeRect();
    UpdateRectPane();
    return true;
}

// ---- Status ----

void CPupiliteView::SetStatus(int pane, const wchar_t* text)
{
    if (m_site != nullptr)
        m_site->SetStatusText(pane, text);
}

void CPupiliteView::UpdateStatus()
{
    if (m_site == nullptr)
        return;
    if (m_document == nullptr) {
        SetStatus(kPathPane, LoadText(IDS_PUPILITE_PRESS_F1));
        SetStatus(kRectPane, L"");
        SetStatus(kSizePane, L"");
        SetStatus(kZoomPane, L"");
        return;
    }
    SetStatus(kPathPane, m_document->GetPathName());
    UpdateRectPane();
    const SIZE size = GetWorkingSize();
    CString text;
    text.Format(L"%d * %d", static_cast<int>(size.cx), static_cast<int>(size.cy));
    SetStatus(kSizePane, text);
    UpdateZoomPane();
}

void CPupiliteView::UpdateRectPane()
{
    if (m_site == nullptr)
        return;
    if (m_document == nullptr) {
        SetStatus(kRectPane, L"");
        return;
    }
    RECT r{};
    m_handler.GetRect(r);
    const CString format = LoadText(IDS_PUPILITE_RED_EYE_STATUS);
    CString text;
    if (!format.IsEmpty())
        text.Format(format, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                    static_cast<int>(r.bottom), static_cast<int>(r.right - r.left),
                    static_cast<int>(r.bottom - r.top));
    SetStatus(kRectPane, text);
}

void CPupiliteView::UpdateZoomPane()
{
    if (m_site == nullptr)
        return;
    if (m_document == nullptr) {
        SetStatus(kZoomPane, L"");
        return;
    }
    CString text;
    text.Format(L"%d%%", static_cast<int>(std::trunc(m_zoom * 100.0)));
    SetStatus(kZoomPane, text);
}

// ---- Mouse ----

void CPupiliteView::OnButtonDown(POINT point, UINT keys)
{
    SetCapture(m_window);
    if (m_mouseMode != kMousePending) {
        m_mouseMode = kMouseIdle;
        m_dragCode = 0;
    }
    if (keys & MK_CONTROL) {
        if (IsInImage(point))
            BeginDrag(point);
        return;
    }
    if (m_mouseMode != kMouseIdle)
        return;
    // An empty rectangle has no handles to take: a press near the image's
    // corner would otherwise start sizing nothing instead of marking an eye.
    RECT eye{};
    m_handler.GetNormalizedRect(eye);
    const bool empty = eye.right - eye.left <= 0 || eye.bottom - eye.top <= 0;
    const int hit = empty ? CRedEyeHandler::kOutside : m_handler.HitTest(point, GetEyeClientRect());
    if (hit == CRedEyeHandler::kInside) {
        const SIZE size = GetWorkingSize();
        RECT r{};
        m_handler.GetRect(r);
        const bool whole = std::abs(r.right - r.left) == size.cx && std::abs(r.bottom - r.top) == size.cy;
        if (!whole) {
            SetCursor(m_handler.GetCursor(CRedEyeHandler::kInside));
            m_mouseMode = kMouseMove;
            const RECT client = GetEyeClientRect();
            m_dragPoint = POINT{point.x - client.left, point.y - client.top};
        }
        RepaintNow();
        return;
    }
    if (IsCorner(hit)) {
        m_mouseMode = kMouseResize;
        m_dragCode = hit;
        RepaintNow();
        return;
    }
    if (IsInImage(point)) {
        m_mouseMode = kMousePending;
        m_dragPoint = ClientToImagePixel(point);
        return;
    }
    ApplyRect(RECT{0, 0, 0, 0});
}

void CPupiliteView::MoveEdge(int hit, double x, double y)
{
    switch (hit) {
    case CRedEyeHandler::kTopLeft:
        m_handler.SetLeft(x);
        m_handler.SetTop(y);
        break;
    case CRedEyeHandler::kTop:
        m_handler.SetTop(y);
        break;
    case CRedEyeHandler::kTopRight:
        m_handler.SetRight(x);
        m_handler.SetTop(y);
        break;
    case CRedEyeHandler::kBottomLeft:
        m_handler.SetLeft(x);
        m_handler.SetBottom(y);
        break;
    case CRedEyeHandler::kBottom:
        m_handler.SetBottom(y);
        break;
    case CRedEyeHandler::kBottomRight:
        m_handler.SetRight(x);
        m_handler.SetBottom(y);
        break;
    case CRedEyeHandler::kLeft:
        m_handler.SetLeft(x);
        break;
    case CRedEyeHandler::kRight:
        m_handler.SetRight(x);
        break;
    default:
        break;
    }
}

void CPupiliteView::ScrollAtEdge(POINT point)
{
    AutoScrollAtEdge(point);
}

void CPupiliteView::OnMouseMove(POINT point)
{
    switch (m_mouseMode) {
    case kMousePending: {
        // The point is kept on the image, so the rectangle starts where the
        // button went down however far the mouse has gone.
        const POINT pixel = ClientToImagePixel(point);
        double x = pixel.x, y = pixel.y;
        ClampPoint(x, y);
        const POINT current{static_cast<LONG>(x), static_cast<LONG>(y)};
        const POINT anchor = m_dragPoint;
        const bool above = current.y < anchor.y;
        if (current.x >= anchor.x)
            m_dragCode = above ? CRedEyeHandler::kTopRight : CRedEyeHandler::kBottomRight;
        else
            m_dragCode = above ? CRedEyeHandler::kTopLeft : CRedEyeHandler::kBottomLeft;
        ApplyRect(Normalized(RECT{anchor.x, anchor.y, current.x, current.y}));
        m_mouseMode = kMouseResize;
        [[fallthrough]];
    }
    case kMouseResize: {
        RedrawEyeRect();
        const POINT pixel = ClientToImagePixel(point);
        double x = pixel.x, y = pixel.y;
        ClampPoint(x, y);
        MoveEdge(m_dragCode, x, y);
        // The limits apply to the edges as they now stand.
        m_handler.SetRect(m_handler.GetLeft(), m_handler.GetTop(), m_handler.GetRight(),
                          m_handler.GetBottom());
        RedrawEyeRect();
        UpdateRectPane();
        ScrollAtEdge(point);
        break;
    }
    case kMouseMove: {
        RedrawEyeRect();
        const double zoom = GetDrawZoom();
        const LONG grabX = static_cast<LONG>(std::trunc(m_dragPoint.x / zoom + 0.5));
        const LONG grabY = static_cast<LONG>(std::trunc(m_dragPoint.y / zoom + 0.5));
        const POINT pixel = ClientToImagePixel(point);
        double left = pixel.x - grabX;
        double top = pixel.y - grabY;
        double right = left + (m_handler.GetRight() - m_handler.GetLeft());
        double bottom = top + (m_handler.GetBottom() - m_handler.GetTop());
        ClampRect(left, top, right, bottom);
        m_handler.SetRect(left, top, right, bottom);
        RedrawEyeRect();
        UpdateRectPane();
        ScrollAtEdge(point);
        break;
    }
    case kMousePan:
        DragTo(point);
        break;
    default:
        break;
    }
}

void CPupiliteView::OnButtonUp(POINT point)
{
    const int state = m_mouseMode;
    // Idle before the capture goes: releasing it sends WM_CAPTURECHANGED,
    // which must not find a drag to end.
    m_mouseMode = kMouseIdle;
    m_dragCode = 0;
    if (GetCapture() == m_window)
        ReleaseCapture();
    if (state == kMousePending) {
        // A click re-centres the rectangle on the pixel, at its size (25 x 25
        // when there was none); an odd size keeps its extra pixel on the
        // right and bottom instead of losing it.
        const POINT centre = ClientToImagePixel(point);
        RECT r{};
        m_handler.GetRect(r);
        r = Normalized(r);
        if (r.right - r.left <= 0 || r.bottom - r.top <= 0)
            r = RECT{0, 0, kDefaultEyeSize, kDefaultEyeSize};
        const LONG width = r.right - r.left;
        const LONG height = r.bottom - r.top;
        const LONG left = centre.x - width / 2;
        const LONG top = centre.y - height / 2;
        ApplyRect(RECT{left, top, left + width, top + height});
    } else if (state == kMouseResize) {
        RedrawEyeRect();
        RECT r{};
        m_handler.GetRect(r);
        m_handler.SetRectFrom(Normalized(r));
        RedrawEyeRect();
        UpdateRectPane();
    }
}

int CPupiliteView::OnMouseWheel(UINT keys, short delta, POINT point)
{
    if ((keys & MK_CONTROL) && (keys & MK_SHIFT)) {
        RECT r{};
        m_handler.GetRect(r);
        r = Normalized(r);
        const bool grow = delta >= 0;
        if (grow) {
            InflateRect(&r, 1, 1);
        } else if (r.right - r.left > 0 && r.bottom - r.top > 0) {
            InflateRect(&r, -1, -1);
            // A one-pixel side shrinks to nothing, not inside out.
            r.right = std::max(r.left, r.right);
            r.bottom = std::max(r.top, r.bottom);
        }
        ApplyRect(r);
        return 1;
    }
    // Ctrl: the step table; Shift: one percent; neither: scrolling.
    return CImageScrollView::OnMouseWheel(keys, delta, point);
}

HCURSOR CPupiliteView::GetCursorAt(HWND window, WPARAM hitTest, LPARAM)
{
    if (window != m_window || LOWORD(hitTest) != HTCLIENT)
        return nullptr;
    if (m_mouseMode == kMousePending)
        return LoadCursorW(nullptr, IDC_CROSS);
    POINT point{};
    if (!GetCursorPos(&point) || !::ScreenToClient(m_window, &point))
        return nullptr;
    const int hit = m_handler.HitTest(point, GetEyeClientRect());
    return IsCorner(hit) ? m_handler.GetCursor(hit) : nullptr;
}

// ---- Commands ----

bool CPupiliteView::UpdateCommand(CCmdUI* commandUI)
{
    switch (commandUI->m_id) {
    case ID_PUPILITE_ZOOM_OUT:
    case ID_PUPILITE_ZOOM_IN:
    case ID_PUPILITE_FIT_PICTURE:
    case ID_PUPILITE_ACTUAL_SIZE:
        commandUI->Enable(m_document != nullptr);
        return true;
    case ID_PUPILITE_UNDO_ALL:
        commandUI->Enable(m_document != nullptr && m_document->IsModified() != 0);
        return true;
    case ID_PUPILITE_REMOVE_RED_EYE:
        commandUI->Enable(CanRemoveRedEye());
        return true;
    case ID_PUPILITE_SHOW_POSITION:
        commandUI->Enable(true);
        commandUI->SetCheck(GetShowLabels());
        return true;
    default:
        return false;
    }
}

void CPupiliteView::OnUpdateCmdUI(CCmdUI* commandUI)
{
    if (!UpdateCommand(commandUI))
        CImageScrollView::OnUpdateCmdUI(commandUI);
}

LRESULT CPupiliteView::OnCommand(WPARAM wParam, LPARAM)
{
    const UINT id = LOWORD(wParam);
    // Accelerators send their commands whatever the states say, so each
    // handler checks its own condition.
    switch (id) {
    case ID_PUPILITE_ZOOM_OUT:
    case ID_PUPILITE_ZOOM_IN:
        if (m_document != nullptr)
            ZoomStep(id == ID_PUPILITE_ZOOM_IN, ZoomStepGrid);
        return 0;
    case ID_PUPILITE_FIT_PICTURE:
        if (m_document != nullptr)
            ZoomToFit();
        return 0;
    case ID_PUPILITE_ACTUAL_SIZE:
        if (m_document != nullptr)
            ZoomKeepingCentre(1.0);
        return 0;
    case ID_PUPILITE_UNDO_ALL:
        UndoAll();
        return 0;
    case ID_PUPILITE_REMOVE_RED_EYE:
        RemoveRedEye();
        return 0;
    case ID_PUPILITE_SHOW_POSITION:
        SetShowLabels(GetShowLabels() != 0 ? 0 : 1);
        return 0;
    default:
        break;
    }
    return MoveByKey(id) ? 0 : 1;
}

LRESULT CPupiliteView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CImageScrollView::HandleMessage(message, wParam, lParam);
        // The program's own setting, at the root of its store.
        int checker = m_checkerBoard;
        if (const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->GetRootInt(L"ShowCheckBoard", checker);
        m_checkerBoard = checker != 0 ? 1 : 0;
        return result;
    }
    case WM_COMMAND:
        if (OnCommand(wParam, lParam) == 0)
            return 0;
        break;
    case WM_PRINTCLIENT: {
        // What painting shows, into a context the caller gives (PrintWindow,
        // window animations).
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (dc == nullptr)
            return 0;
        const int saved = SaveDC(dc);
        CImageScrollView::HandleMessage(WM_ERASEBKGND, wParam, 0);
        PrepareDC(dc);
        OnDraw(dc);
        RestoreDC(dc, saved);
        return 0;
    }
    case WM_LBUTTONDOWN:
        OnButtonDown(PointFrom(lParam), static_cast<UINT>(wParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointFrom(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(PointFrom(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        // Capture taken away mid-drag (a dialog, another window) ends the
        // drag as a release would, without the click's effect.
        if (reinterpret_cast<HWND>(lParam) != m_window && m_mouseMode != kMouseIdle) {
            if (m_mouseMode == kMouseResize) {
                RECT r{};
                m_handler.GetRect(r);
                m_handler.SetRectFrom(Normalized(r));
                RepaintNow();
                UpdateRectPane();
            }
            m_mouseMode = kMouseIdle;
            m_dragCode = 0;
        }
        break;
    default:
        break;
    }
    return CImageScrollView::HandleMessage(message, wParam, lParam);
}

} // namespace pupilite
