#include "base/core/Platform.h"

#include "services/processors/cropboard/CropboardView.h"

#include "appcore/settings/AppContext.h"
#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "base/shell/ClipboardScope.h"
#include "services/processors/cropboard/CropboardCommands.h"
#include "services/processors/cropboard/CropboardText.h"
#include "services/processors/filters/ContrastFilter.h"
#include "window/core/CmdUI.h"
#include "window/panes/RulerWindow.h"
#include "window/zoom/ZoomSteps.h"

#include <algorithm>
#include <cmath>

namespace {

POINT PointFrom(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LONG Round(double value)
{
    return static_cast<LONG>(std::floor(value + 0.5));
}

} // namespace

CCropboardView::CCropboardView(CAppContext* settings) : m_settings(settings)
{
    m_handler.SetShowHandles(true);
    m_handler.SetImage(&m_current);
}

CCropboardView::~CCropboardView()
{
    // The window must not outlive the object its procedure calls into.
    if (m_window != nullptr)
        DestroyWindow();
}

CAppContext* CCropboardView::Settings() const
{
    return m_settings != nullptr ? m_settings : GetAppContext();
}

bool CCropboardView::CreateCropView(HWND parent, UINT id, int cropMode)
{
    m_cropMode = cropMode == 1 ? 1 : 0;
    m_handler.SetCoordinateMode(m_cropMode);
    const RECT empty{0, 0, 0, 0};
    return CreateView(parent, id, WS_VISIBLE | WS_TABSTOP, &empty, false) != 0;
}

// ---- Images ----

bool CCropboardView::LoadImage(const CImage* image)
{
    if (image == nullptr || !image->IsValid())
        return false;
    CImage copy;
    if (!copy.Copy(*image, true, true))
        return false;
    return TakeImage(copy);
}

bool CCropboardView::TakeImage(CImage& image)
{
    if (!image.IsValid())
        return false;
    // Palettes and small depths would make every later step (dimming,
    // drawing the marked part, resampling) take another road.
    if ((image.HasPalette() || image.GetBitCount() < 24) &&
        !image.IncreaseBitCount(image.HasTransparency() ? 32 : 24))
        return false;
    // The picture as loaded is kept apart only once a crop changes it: a
    // copy of a large photo up front would double the time the board takes
    // to open.
    m_loaded.Destroy();
    m_current.TakeOver(image, true);
    RebuildDimmed();
    m_cropCount = 0;
    m_savedZoom = 0.0;
    m_savedRect = CCropRectF{};
    const int width = m_current.GetWidth();
    const int height = m_current.GetHeight();
    m_handler.SetRect(width / 4, height / 4, 3 * (width / 4), 3 * (height / 4));
    if (m_window != nullptr)
        Refresh();
    return true;
}

void CCropboardView::KeepLoaded()
{
    // Before the first crop the current picture is the loaded one.
    if (!m_loaded.IsValid())
        m_loaded.TakeOver(m_current, true);
}

bool CCropboardView::RebuildDimmed()
{
    // Without the dimmed copy the current image stands in for it.
    if (!m_dimmed.Copy(m_current, true, false))
        return false;
    CContrastFilter filter;
    if (!filter.Run(&m_dimmed, kDimBrightness, 0)) {
        m_dimmed.Destroy();
        return false;
    }
    return true;
}

SIZE CCropboardView::GetBounds() const
{
    if (!m_current.IsValid())
        return SIZE{0, 0};
    if (m_cropMode == 1)
        return SIZE{Round(m_current.GetWidth() * m_zoom), Round(m_current.GetHeight() * m_zoom)};
    return SIZE{m_current.GetWidth(), m_current.GetHeight()};
}

// ---- The rectangle ----

CCropRectF CCropboardView::Clamp(const CCropRectF& rect) const
{
    const SIZE bounds = GetBounds();
    const double wb = bounds.cx;
    const double hb = bounds.cy;
    auto clampAxis = [](double a, double b, double limit, double& outA, double& outB) {
        const bool swapped = a > b;
        double low = swapped ? b : a;
        double high = swapped ? a : b;
        if (high - low > limit)
            high = low + limit;
        if (low < 0) {
            high -= low;
            low = 0;
        }
        if (high > limit) {
            low -= high - limit;
            high = limit;
        }
        outA = swapped ? high : low;
        outB = swapped ? low : high;
    };
    CCropRectF result;
    clampAxis(rect.left, rect.right, wb, result.left, result.right);
    clampAxis(rect.top, rect.bottom, hb, result.top, result.bottom);
    return result;
}

void CCropboardView::SetCropRect(const CCropRectF& rect)
{
    const CCropRectF clamped = Clamp(rect);
    const CCropRectF& now = m_handler.GetRectF();
    if (clamped.left != now.left || clamped.top != now.top || clamped.right != now.right ||
        clamped.bottom != now.bottom)
        m_handler.SetRect(clamped);
    Changed();
}

void CCropboardView::ApplyRect(const CCropRectF& rect)
{
    const SIZE bounds = GetBounds();
    CCropRectF r = rect;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    const double width = std::min<double>(r.right - r.left, bounds.cx);
    const double height = std::min<double>(r.bottom - r.top, bounds.cy);
    r.right = r.left + width;
    r.bottom = r.top + height;
    if (r.right > bounds.cx) {
        r.left -= r.right - bounds.cx;
        r.right = bounds.cx;
    }
    if (r.bottom > bounds.cy) {
        r.top -= r.bottom - bounds.cy;
        r.bottom = bounds.cy;
    }
    SetCropRect(r);
}

void CCropboardView::SetCropSize(int width, int height, bool centre)
{
    const SIZE bounds = GetBounds();
    const double w = std::min<double>(std::max(width, 0), bounds.cx);
    const double h = std::min<double>(std::max(height, 0), bounds.cy);
    CCropRectF r = m_handler.GetRectF();
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    if (centre) {
        r.left = std::floor((bounds.cx - w) / 2);
        r.top = std::floor((bounds.cy - h) / 2);
    }
    r.right = r.left + w;
    r.bottom = r.top + h;
    ApplyRect(r);
}

void CCropboardView::Swap()
{
    SetCropSize(Round(std::fabs(m_handler.GetHeight())), Round(std::fabs(m_handler.GetWidth())), false);
}

void CCropboardView::ClampPoint(double& x, double& y) const
{
    const SIZE bounds = GetBounds();
    x = std::clamp<double>(x, 0.0, bounds.cx);
    y = std::clamp<double>(y, 0.0, bounds.cy);
}

void CCropboardView::SetCropMode(int mode)
{
    mode = mode == 1 ? 1 : 0;
    if (mode == m_cropMode)
        return;
    CCropRectF r = m_handler.GetRectF();
    const double factor = mode == 1 ? m_zoom : 1.0 / m_zoom;
    r.left *= factor;
    r.top *= factor;
    r.right *= factor;
    r.bottom *= factor;
    m_savedZoom = 0.0;
    m_savedRect = CCropRectF{};
    m_cropMode = mode;
    m_handler.SetCoordinateMode(mode);
    ApplyRect(r);
}

void CCropboardView::SetGrid(int kind)
{
    m_grid = kind >= 0 && kind <= 2 ? kind : 0;
    UpdateStatus();
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, FALSE);
}

void CCropboardView::SetShowPosition(bool show)
{
    m_handler.SetShowPosition(show);
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, FALSE);
}

void CCropboardView::Changed()
{
    UpdateStatus();
    UpdateRulers();
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, FALSE);
}

// ---- Crop ----

bool CCropboardView::CanCrop() const
{
    CCropHandler copy;
    copy.CopyFrom(m_handler);
    copy.Normalize();
    RECT r{};
    copy.GetRect(r);
    if (r.right - r.left <= 0 || r.bottom - r.top <= 0 || !m_current.IsValid())
        return false;
    if (m_cropMode == 1 && m_zoom != 1.0)
        return true;
    return r.right - r.left != m_current.GetWidth() || r.bottom - r.top != m_current.GetHeight();
}

bool CCropboardView::Crop()
{
    if (!m_current.IsValid())
        return false;
    m_handler.Normalize();
    RECT r{};
    m_handler.GetRect(r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return false;
    const RECT whole{0, 0, m_current.GetWidth(), m_current.GetHeight()};
    if (m_cropMode == 1 && m_zoom != 1.0) {
        RECT source{Round(r.left / m_zoom), Round(r.top / m_zoom), Round(r.right / m_zoom),
                    Round(r.bottom / m_zoom)};
        if (!IntersectRect(&source, &source, &whole))
            return false;
        CImage part;
        if (!EqualRect(&source, &whole)) {
            if (!m_current.Crop(source, &part))
                return false;
        } else if (!part.Copy(m_current, true, true)) {
            return false;
        }
        if (!part.Resample(width, height, 5))
            return false;
        KeepLoaded();
        m_current.TakeOver(part, true);
    } else {
        if (width == m_current.GetWidth() && height == m_current.GetHeight())
            return false;
        CImage part;
        if (!m_current.Crop(r, &part))
            return false;
        KeepLoaded();
        m_current.TakeOver(part, true);
    }
    RebuildDimmed();
    m_savedZoom = m_zoom;
    m_savedRect = m_handler.GetRectF();
    ++m_cropCount;
    if (m_cropMode == 1) {
        // The picture now has the displayed size: shown at 100 %, not fitted
        // again.
        SetFitToWindow(false);
        m_zoom = 1.0;
    }
    m_handler.SetRect(0, 0, m_current.GetWidth(), m_current.GetHeight());
    if (m_window != nullptr)
        Refresh();
    Changed();
    return true;
}

bool CCropboardView::Accept(int result)
{
    if (CanCrop())
        Crop();
    if (m_cropCount <= 0)
        return false;
    if (m_site != nullptr)
        m_site->EndCropboard(result);
    return true;
}

bool CCropboardView::UndoAll()
{
    if (m_cropCount <= 0 || !m_loaded.IsValid())
        return false;
    // Back to the picture as loaded, which is kept apart again by the next
    // crop.
    m_current.TakeOver(m_loaded, true);
    RebuildDimmed();
    m_cropCount = 0;
    if (m_cropMode == 1 && m_savedZoom > 0.0) {
        SetFitToWindow(false);
        m_zoom = m_savedZoom;
    }
    if (m_window != nullptr)
        Refresh();
    const CCropRectF saved = m_savedRect;
    if (saved.right - saved.left != 0.0 && saved.bottom - saved.top != 0.0)
        m_handler.SetRect(saved);
    SetCropRect(m_handler.GetRectF());
    return true;
}

// ---- Copy ----

bool CCropboardView::CanCopy() const
{
    if (m_copyAllowed == 0 || !m_current.IsValid())
        return false;
    return std::fabs(m_handler.GetWidth()) >= 0.5 && std::fabs(m_handler.GetHeight()) >= 0.5;
}

bool CCropboardView::CopyToClipboard(bool keepAlpha)
{
    if (!CanCopy())
        return false;
    CCropHandler copy;
    copy.CopyFrom(m_handler);
    copy.Normalize();
    RECT r{};
    copy.GetRect(r);
    if (m_cropMode == 1 && m_zoom != 1.0)
        r = RECT{Round(r.left / m_zoom), Round(r.top / m_zoom), Round(r.right / m_zoom),
                 Round(r.bottom / m_zoom)};
    const RECT whole{0, 0, m_current.GetWidth(), m_current.GetHeight()};
    if (!IntersectRect(&r, &r, &whole))
        return false;
    CImage part;
    if (!m_current.Crop(r, &part))
        return false;
    CGlobalMemory memory(part.CreateGlobalDib(keepAlpha));
    if (!memory)
        return false;
    CClipboardScope clipboard(m_window);
    if (!clipboard.IsOpen() || !EmptyClipboard())
        return false;
    if (SetClipboardData(CF_DIB, memory.Get()) == nullptr)
        return false;
    // The clipboard owns the block now.
    memory.Detach();
    return true;
}

// ---- Keys ----

bool CCropboardView::MoveByKey(UINT command)
{
    CCropRectF r = m_handler.GetRectF();
    const SIZE bounds = GetBounds();
    auto edge = [&](double& side, double delta, double limit) {
        const double moved = std::clamp(side + delta, 0.0, limit);
        if (moved == side)
            return false;
        side = moved;
        return true;
    };
    bool changed = true;
    switch (command) {
    case kCropCommandMoveLeft:
        r.left -= 1;
        r.right -= 1;
        break;
    case kCropCommandMoveRight:
        r.left += 1;
        r.right += 1;
        break;
    case kCropCommandMoveUp:
        r.top -= 1;
        r.bottom -= 1;
        break;
    case kCropCommandMoveDown:
        r.top += 1;
        r.bottom += 1;
        break;
    case kCropCommandRightEdgeLeft:
        changed = edge(r.right, -1, bounds.cx);
        break;
    case kCropCommandRightEdgeRight:
        changed = edge(r.right, 1, bounds.cx);
        break;
    case kCropCommandBottomEdgeUp:
        changed = edge(r.bottom, -1, bounds.cy);
        break;
    case kCropCommandBottomEdgeDown:
        changed = edge(r.bottom, 1, bounds.cy);
        break;
    case kCropCommandLeftEdgeLeft:
        changed = edge(r.left, -1, bounds.cx);
        break;
    case kCropCommandLeftEdgeRight:
        changed = edge(r.left, 1, bounds.cx);
        break;
    case kCropCommandTopEdgeUp:
        changed = edge(r.top, -1, bounds.cy);
        break;
    case kCropCommandTopEdgeDown:
        changed = edge(r.top, 1, bounds.cy);
        break;
    default:
        return false;
    }
    if (changed)
        SetCropRect(r);
    return true;
}

// ---- Zoom and layout ----

int CCropboardView::SetZoom(double zoom)
{
    if (!(zoom > 0.0) || zoom > kZoomFactorUpperLimit)
        return 0;
    const double old = m_zoom;
    if (m_cropMode == 1 && old != zoom && old > 0.0 && m_current.IsValid()) {
        // The rectangle keeps its size, centred on the same image point.
        const CCropRectF r = m_handler.GetRectF();
        const double width = r.right - r.left;
        const double height = r.bottom - r.top;
        const double cx = (r.left + r.right) / 2 / old * zoom;
        const double cy = (r.top + r.bottom) / 2 / old * zoom;
        m_zoom = zoom;
        SetCropRect(CCropRectF{cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2});
    }
    const int result = CImageScrollView::SetZoom(zoom);
    UpdateStatus();
    UpdateRulers();
    return result;
}

void CCropboardView::FitInitially()
{
    if (m_window == nullptr || !m_current.IsValid())
        return;
    if (m_cropMode == 0) {
        RECT client{};
        GetClientRect(m_window, &client);
        const int margin = GetImageMargin();
        const int width = client.right - 2 * margin;
        const int height = client.bottom - 2 * margin;
        if (m_current.GetWidth() < width && m_current.GetHeight() < height) {
            const int factor = std::min(width / m_current.GetWidth(), height / m_current.GetHeight());
            if (factor >= 2) {
                Zoom(factor);
                return;
            }
        }
    }
    ZoomToFit();
}

void CCropboardView::UpdateLayout()
{
    CImageScrollView::UpdateLayout();
    UpdateStatus();
    UpdateRulers();
}

void CCropboardView::OnScrolled()
{
    UpdateRulers();
}

// ---- Grid ----

int CCropboardView::GetGridSpacing(int displayedWidth, int imageWidth, int kind)
{
    if ((kind != 1 && kind != 2) || imageWidth < 1)
        return 0;
    // A view too small to show anything would divide by its width below.
    const int shown = std::max(displayedWidth, 1);
    const int base = kind == 2 ? 32 : 256;
    int e = imageWidth / std::max(1, imageWidth / base);
    int c = imageWidth / 4;
    if (shown < imageWidth) {
        const int reduction = imageWidth / shown;
        c = std::min(c, e);
        if (c / reduction < 32)
            c = reduction * 32;
        c = std::max(c, 1);
        return std::min(imageWidth, c);
    }
    const int enlargement = shown / imageWidth;
    if (enlargement > 7)
        return 1;
    if (base < enlargement * e)
        e /= enlargement;
    c = std::max(std::min(c, e), 32);
    return std::min(imageWidth, c);
}

int CCropboardView::GetCurrentGridSpacing() const
{
    if (!m_current.IsValid())
        return 0;
    return GetGridSpacing(Round(m_current.GetWidth() * m_zoom), m_current.GetWidth(), m_grid);
}

void CCropboardView::DrawGrid(HDC dc, const RECT& rect, const RECT& clip) const
{
    const int spacing = GetCurrentGridSpacing();
    if (spacing < 1)
        return;
    RECT area{};
    if (!IntersectRect(&area, &rect, &clip))
        return;
    CGdiObject<HPEN> pen(CreatePen(PS_DOT, 1, RGB(255, 255, 255)));
    CSelectedObject selected(dc, pen.Get());
    const int oldMode = SetBkMode(dc, OPAQUE);
    const COLORREF oldColor = SetBkColor(dc, RGB(0, 0, 0));
    const int width = m_current.GetWidth();
    const int height = m_current.GetHeight();
    // Only the lines inside the clip box: a grid line at every pixel of a
    // large picture is millions of lines.
    const int firstX = std::max(1, static_cast<int>((area.left - rect.left) / m_zoom / spacing));
    for (int k = firstX;; ++k) {
        const long long x = static_cast<long long>(k) * spacing;
        if (x >= width)
            break;
        const LONG sx = rect.left + Round(x * m_zoom);
        if (sx >= area.right)
            break;
        if (sx < area.left)
            continue;
        MoveToEx(dc, sx, area.top, nullptr);
        LineTo(dc, sx, area.bottom);
    }
    const int firstY = std::max(1, static_cast<int>((area.top - rect.top) / m_zoom / spacing));
    for (int k = firstY;; ++k) {
        const long long y = static_cast<long long>(k) * spacing;
        if (y >= height)
            break;
        const LONG sy = rect.top + Round(y * m_zoom);
        if (sy >= area.bottom)
            break;
        if (sy < area.top)
            continue;
        MoveToEx(dc, area.left, sy, nullptr);
        LineTo(dc, area.right, sy);
    }
    SetBkColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

// ---- Painting ----

void CCropboardView::DrawImage(HDC dc, const RECT& rect)
{
    if (!m_current.IsValid())
        return;
    RECT clip{};
    if (GetClipBox(dc, &clip) == ERROR)
        clip = rect;
    const POINT offset{rect.left, rect.top};
    const RECT screen = m_handler.GetScreenRect(m_zoom, offset);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const uint32_t background =
        0xFF000000u | (GetRValue(window) << 16) | (GetGValue(window) << 8) | GetBValue(window);
    uint32_t flags = 0;
    if (m_checkerBoard != 0)
        flags |= CImage::kDrawChecker;
    if (m_colorManaged != 0)
        flags |= CImage::kDrawColorManaged;
    {
        const int saved = SaveDC(dc);
        if (screen.right > screen.left && screen.bottom > screen.top)
            ExcludeClipRect(dc, screen.left, screen.top, screen.right, screen.bottom);
        const CImage& dimmed = m_dimmed.IsValid() ? m_dimmed : m_current;
        dimmed.DrawInRect(dc, rect, nullptr, &background, flags, CImage::kDrawAuto, &GetDrawCache());
        RestoreDC(dc, saved);
    }
    if (m_grid != 0)
        DrawGrid(dc, rect, clip);
    m_handler.SetDrawFlags(m_checkerBoard != 0, m_colorManaged != 0);
    const int oldRop = SetROP2(dc, R2_NOTXORPEN);
    m_handler.Draw(dc, rect, clip, offset, m_zoom);
    SetROP2(dc, oldRop);
}

// ---- Status and rulers ----

void CCropboardView::UpdateStatus()
{
    if (m_site == nullptr)
        return;
    CCropHandler copy;
    copy.CopyFrom(m_handler);
    copy.Normalize();
    RECT r{};
    copy.GetRect(r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    CString text;
    text.Format(LoadCropboardFormat(kCropboardSelectionText), r.left, r.top, r.right, r.bottom, width, height,
                height != 0 ? static_cast<double>(width) / height : 0.0);
    m_site->SetCropStatus(kSelectionPane, text);
    text = CString();
    if (m_grid != 0)
        text.Format(LoadCropboardFormat(kCropboardGridText), GetCurrentGridSpacing());
    m_site->SetCropStatus(kGridPane, text);
    text.Format(LoadCropboardFormat(kCropboardImageSizeText), m_current.GetWidth(), m_current.GetHeight());
    m_site->SetCropStatus(kImageSizePane, text);
    text.Format(LoadCropboardFormat(kCropboardZoomText), static_cast<int>(Round(m_zoom * 100)));
    m_site->SetCropStatus(kZoomPane, text);
}

void CCropboardView::ClientToCrop(POINT point, double& x, double& y) const
{
    ClientToZoomedImage(point);
    const double scale = m_cropMode == 1 ? 1.0 : m_zoom;
    x = point.x / scale;
    y = point.y / scale;
}

RECT CCropboardView::GetCropScreenRect() const
{
    POINT origin{0, 0};
    ZoomedImageToClient(origin);
    return m_handler.GetScreenRect(m_zoom, origin);
}

void CCropboardView::UpdateRulers()
{
    if (m_site == nullptr || m_window == nullptr)
        return;
    double originX = 0, originY = 0;
    ClientToCrop(POINT{0, 0}, originX, originY);
    const double scale = m_cropMode == 1 ? 1.0 : m_zoom;
    CCropHandler copy;
    copy.CopyFrom(m_handler);
    copy.Normalize();
    const CCropRectF& r = copy.GetRectF();
    for (const bool vertical : {false, true}) {
        CRulerWindow* ruler = m_site->GetCropRuler(vertical);
        if (ruler == nullptr)
            continue;
        ruler->SetScale(scale);
        ruler->SetOrigin(static_cast<float>(vertical ? originY : originX));
        const double start = vertical ? r.top : r.left;
        const double length = vertical ? r.bottom - r.top : r.right - r.left;
        ruler->ShowSelection(length != 0.0);
        ruler->SetSelection(static_cast<float>(start), static_cast<float>(length));
    }
}

// ---- Mouse ----

void CCropboardView::OnButtonDown(POINT point, UINT keys)
{
    SetFocus(m_window);
    const bool control = (keys & MK_CONTROL) != 0;
    const bool shift = (keys & MK_SHIFT) != 0;
    double x = 0, y = 0;
    ClientToCrop(point, x, y);
    const SIZE bounds = GetBounds();
    const bool onImage = x >= 0 && y >= 0 && x < bounds.cx && y < bounds.cy;
    if (!onImage && (control || shift)) {
        BeginDrag(point);
        m_dragState = kDragPan;
        return;
    }
    SetCapture(m_window);
    const int hit = m_handler.HitTest(point, GetCropScreenRect());
    ClampPoint(x, y);
    m_ratioLock = 0;
    if (hit == CCropHandler::kOutside || control) {
        m_dragState = kDragDraw;
        m_anchorX = x;
        m_anchorY = y;
        return;
    }
    if (hit == CCropHandler::kInside) {
        const double width = std::fabs(m_handler.GetWidth());
        const double height = std::fabs(m_handler.GetHeight());
        if (Round(width) == bounds.cx && Round(height) == bounds.cy) {
            // A rectangle over the whole image has nowhere to move: a press
            // inside starts a new one.
            m_dragState = kDragDraw;
            m_anchorX = x;
            m_anchorY = y;
            return;
        }
        m_dragState = kDragMove;
        const CCropRectF& r = m_handler.GetRectF();
        m_anchorX = x - std::min(r.left, r.right);
        m_anchorY = y - std::min(r.top, r.bottom);
        SetCursor(m_handler.GetCursor(CCropHandler::kInside));
        return;
    }
    m_dragState = kDragResize;
    m_dragHandle = hit;
    if (shift && m_handler.GetWidth() > 0 && m_handler.GetHeight() > 0) {
        m_ratio = m_handler.GetWidth() / m_handler.GetHeight();
        m_ratioLock = 1;
    }
}

void CCropboardView::MoveHandle(int handle, double x, double y)
{
    switch (handle) {
    case CCropHandler::kTopLeft:
        m_handler.SetLeft(x);
        m_handler.SetTop(y);
        break;
    case CCropHandler::kTop:
        m_handler.SetTop(y);
        break;
    case CCropHandler::kTopRight:
        m_handler.SetRight(x);
        m_handler.SetTop(y);
        break;
    case CCropHandler::kBottomLeft:
        m_handler.SetLeft(x);
        m_handler.SetBottom(y);
        break;
    case CCropHandler::kBottom:
        m_handler.SetBottom(y);
        break;
    case CCropHandler::kBottomRight:
        m_handler.SetRight(x);
        m_handler.SetBottom(y);
        break;
    case CCropHandler::kLeft:
        m_handler.SetLeft(x);
        break;
    case CCropHandler::kRight:
        m_handler.SetRight(x);
        break;
    default:
        break;
    }
}

void CCropboardView::OnMouseMove(POINT point, UINT keys)
{
    const bool control = (keys & MK_CONTROL) != 0;
    const bool shift = (keys & MK_SHIFT) != 0;
    double x = 0, y = 0;
    ClientToCrop(point, x, y);
    switch (m_dragState) {
    case kDragDraw: {
        ClampPoint(x, y);
        if (x == m_anchorX && y == m_anchorY)
            break;
        const bool right = x >= m_anchorX;
        const bool down = y >= m_anchorY;
        m_dragHandle = right ? (down ? CCropHandler::kBottomRight : CCropHandler::kTopRight)
                             : (down ? CCropHandler::kBottomLeft : CCropHandler::kTopLeft);
        m_handler.SetRect(std::min(x, m_anchorX), std::min(y, m_anchorY), std::max(x, m_anchorX),
                          std::max(y, m_anchorY));
        m_dragState = kDragResize;
        if (shift && m_handler.GetWidth() > 0 && m_handler.GetHeight() > 0) {
            m_ratio = m_handler.GetWidth() / m_handler.GetHeight();
            m_ratioLock = 1;
        }
        Changed();
        break;
    }
    case kDragResize: {
        ClampPoint(x, y);
        MoveHandle(m_dragHandle, x, y);
        if (shift && m_ratioLock == 0 && m_handler.GetWidth() > 0 && m_handler.GetHeight() > 0) {
            m_ratio = m_handler.GetWidth() / m_handler.GetHeight();
            m_ratioLock = 1;
        }
        if (control)
            m_handler.ApplyRatio(m_dragHandle, CCropHandler::kRatioSquare, 1.0, x, y);
        else if (shift && m_ratioLock != 0)
            m_handler.ApplyRatio(m_dragHandle, CCropHandler::kRatioGiven, m_ratio, x, y);
        SetCropRect(m_handler.GetRectF());
        AutoScrollAtEdge(point);
        break;
    }
    case kDragMove: {
        const double width = m_handler.GetWidth();
        const double height = m_handler.GetHeight();
        const double left = x - m_anchorX;
        const double top = y - m_anchorY;
        SetCropRect(CCropRectF{left, top, left + std::fabs(width), top + std::fabs(height)});
        AutoScrollAtEdge(point);
        break;
    }
    case kDragPan:
        DragTo(point);
        break;
    default:
        break;
    }
    if (m_site != nullptr) {
        for (const bool vertical : {false, true})
            if (CRulerWindow* ruler = m_site->GetCropRuler(vertical))
                ruler->SetMarker(static_cast<float>(vertical ? y : x));
    }
}

void CCropboardView::OnButtonUp()
{
    const int state = m_dragState;
    m_dragState = kDragNone;
    m_ratioLock = 0;
    if (state == kDragPan)
        EndDrag();
    else if (GetCapture() == m_window)
        ReleaseCapture();
    if (state == kDragResize) {
        m_handler.Normalize();
        Changed();
    }
}

int CCropboardView::OnMouseWheel(UINT keys, short delta, POINT point)
{
    if ((keys & MK_CONTROL) && (keys & MK_SHIFT)) {
        CCropRectF r = m_handler.GetRectF();
        if (r.left > r.right)
            std::swap(r.left, r.right);
        if (r.top > r.bottom)
            std::swap(r.top, r.bottom);
        const double step = delta >= 0 ? 1.0 : -1.0;
        if (step < 0 && (r.right - r.left <= 0 || r.bottom - r.top <= 0))
            return 1;
        r.left -= step;
        r.top -= step;
        r.right += step;
        r.bottom += step;
        if (r.right < r.left)
            r.right = r.left;
        if (r.bottom < r.top)
            r.bottom = r.top;
        SetCropRect(r);
        return 1;
    }
    return CImageScrollView::OnMouseWheel(keys, delta, point);
}

HCURSOR CCropboardView::GetCursorAt(HWND window, WPARAM hitTest, LPARAM mouseMessage)
{
    if (window != m_window || LOWORD(hitTest) != HTCLIENT)
        return nullptr;
    if (m_dragState == kDragDraw)
        return LoadCursorW(nullptr, IDC_CROSS);
    if (m_dragState == kDragMove)
        return m_handler.GetCursor(CCropHandler::kInside);
    if (m_dragState == kDragResize)
        return m_handler.GetCursor(m_dragHandle);
    POINT point{};
    if (!GetCursorPos(&point) || !::ScreenToClient(m_window, &point))
        return nullptr;
    return m_handler.GetCursor(m_handler.HitTest(point, GetCropScreenRect()));
}

// ---- Commands ----

bool CCropboardView::UpdateCommand(CCmdUI* commandUI)
{
    switch (commandUI->m_id) {
    case kCropCommandOk:
    case kCropCommandOkAndSave:
        commandUI->Enable(CanAccept());
        return true;
    case kCropCommandUndoAll:
        commandUI->Enable(m_cropCount > 0);
        return true;
    case kCropCommandCrop:
        commandUI->Enable(CanCrop());
        return true;
    case kCropCommandCopy:
    case kCropCommandCopyFlat:
        commandUI->Enable(CanCopy());
        return true;
    case kCropCommandShowPosition:
        commandUI->Enable(true);
        commandUI->SetCheck(m_handler.GetShowPosition() ? 1 : 0);
        return true;
    case kCropCommandSwap:
    case kCropCommandZoomOut:
    case kCropCommandZoomIn:
    case kCropCommandActualSize:
    case kCropCommandFitPicture:
        commandUI->Enable(true);
        return true;
    default:
        break;
    }
    if (commandUI->m_id >= kCropCommandMoveRight && commandUI->m_id <= kCropCommandTopEdgeDown) {
        commandUI->Enable(true);
        return true;
    }
    return false;
}

void CCropboardView::OnUpdateCmdUI(CCmdUI* commandUI)
{
    if (!UpdateCommand(commandUI))
        CImageScrollView::OnUpdateCmdUI(commandUI);
}

LRESULT CCropboardView::OnCommand(WPARAM wParam, LPARAM)
{
    const UINT id = LOWORD(wParam);
    switch (id) {
    case kCropCommandOk:
        Accept(1);
        return 0;
    case kCropCommandOkAndSave:
        Accept(2);
        return 0;
    case kCropCommandUndoAll:
        UndoAll();
        return 0;
    case kCropCommandCrop:
        Crop();
        return 0;
    case kCropCommandCopy:
        CopyToClipboard(true);
        return 0;
    case kCropCommandCopyFlat:
        CopyToClipboard(false);
        return 0;
    case kCropCommandSwap:
        Swap();
        return 0;
    case kCropCommandShowPosition:
        SetShowPosition(!m_handler.GetShowPosition());
        return 0;
    case kCropCommandZoomOut:
        ZoomStep(false, ZoomStepGrid);
        return 0;
    case kCropCommandZoomIn:
        ZoomStep(true, ZoomStepGrid);
        return 0;
    case kCropCommandActualSize:
        Zoom(1.0);
        return 0;
    case kCropCommandFitPicture:
        ZoomToFit();
        return 0;
    default:
        break;
    }
    if (MoveByKey(id))
        return 0;
    return 1;
}

LRESULT CCropboardView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CImageScrollView::HandleMessage(message, wParam, lParam);
        CAppContext* settings = Settings();
        if (settings != nullptr) {
            settings->ReadInt(nullptr, L"ShowCheckBoard", &m_checkerBoard);
            m_colorManaged = settings->GetEnableOutputColorManagement() != 0 ? 1 : 0;
        }
        m_handler.SetDrawFlags(m_checkerBoard != 0, m_colorManaged != 0);
        return result;
    }
    case WM_LBUTTONDOWN:
        OnButtonDown(PointFrom(lParam), static_cast<UINT>(wParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointFrom(lParam), static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp();
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_window && m_dragState != kDragNone) {
            if (m_dragState == kDragResize)
                m_handler.Normalize();
            m_dragState = kDragNone;
            m_ratioLock = 0;
            m_mouseMode = 0;
        }
        break;
    case WM_ERASEBKGND:
        break;
    default:
        break;
    }
    return CImageScrollView::HandleMessage(message, wParam, lParam);
}
