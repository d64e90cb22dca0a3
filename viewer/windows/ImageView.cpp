#include "base/core/Platform.h"

#include "viewer/windows/ImageView.h"

#include "appcore/settings/AppContext.h"
#include "base/graphics/GdiOwners.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/items/ItemSourceAccessors.h"
#include "image/interface/ImageInterfaces.h"
#include "image/raster/Image.h"
#include "viewer/windows/ImageViewLocks.h"
#include "window/drawing/Layout.h"
#include "window/views/ScrollRequests.h"
#include "window/zoom/ZoomSteps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr UINT kLoadingTextId = 1113;
constexpr UINT kNoneTextId = 1114;
constexpr UINT kSearchingTextId = 1115;
constexpr COLORREF kPlaceholderColor = RGB(0x78, 0x78, 0x78);
// Page and line steps before the window has a size.
constexpr int kUnknownPage = 600;

// The program's text when its resources carry it, else the English one (the
// test programs link no string table).
CString LoadViewText(UINT id, const wchar_t* fallback)
{
    wchar_t text[128] = {};
    if (::LoadStringW(::GetModuleHandleW(nullptr), id, text, 128) > 0)
        return CString(text);
    return CString(fallback);
}

bool IsEmptyRect(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

POINT PointFromLParam(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

int ClampInt(int64_t value, int low, int high)
{
    if (high < low)
        high = low;
    return static_cast<int>(std::clamp<int64_t>(value, low, high));
}

bool IsLimitMode(int fitMode)
{
    return fitMode == LimitWidth || fitMode == LimitHeight;
}

} // namespace

CImageView::CImageView(CImageController* controller)
    : m_controller(controller), m_background(::GetSysColor(COLOR_WINDOW)), m_handler(controller)
{
    // The view centres its content itself: the base's centring would move
    // the drawing origin under the single layout's own.
    m_centerContent = 0;
}

CImageView::~CImageView()
{
    if (m_window != nullptr)
        DestroyWindow();
    if (m_subscribed && m_controller != nullptr)
        m_controller->Unsubscribe(this);
}

int CImageView::QueryInterface(const GUID& iid, void** object)
{
    if (iid != IID_IKnown && iid != IID_IImageView)
        return 0;
    if (object != nullptr)
        *object = static_cast<IImageView*>(this);
    return 1;
}

int CImageView::Create(IImageViewSite* site, HWND parent, UINT id, const RECT& rect)
{
    if (site == nullptr || m_window != nullptr)
        return 0;
    m_site = site;
    if (!CreateEx(WS_EX_CLIENTEDGE, nullptr, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr)) {
        m_site = nullptr;
        return 0;
    }
    ::UpdateWindow(m_window);
    CAppContext* settings = GetAppContext();
    if (settings != nullptr) {
        if (settings->GetRunMode() == 0)
            ::DragAcceptFiles(m_window, TRUE);
        m_context.SetStore(settings);
        m_context.Load(*settings, m_package);
    } else {
        m_context.TakeZoomFromAll();
    }
    ShowScrollBar(SB_BOTH, false);
    if (m_controller != nullptr && !m_subscribed && m_controller->Subscribe(this) >= 0)
        m_subscribed = 1;
    m_handler.SetView(this);
    m_runner.Initialize(this);
    Relayout();
    return 1;
}

int CImageView::Destroy()
{
    if (m_window != nullptr)
        DestroyWindow();
    return 1;
}

LRESULT CImageView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (SwallowForScreenSaver(message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_CREATE:
        m_loadingText = LoadViewText(kLoadingTextId, L"Loading");
        m_noneText = LoadViewText(kNoneTextId, L"None");
        m_searchingText = LoadViewText(kSearchingTextId, L"Searching...");
        break;
    case WM_DESTROY:
        m_handler.Stop();
        m_runner.StopThread();
        ::KillTimer(m_window, kSlideTimer);
        ::KillTimer(m_window, kClickTimer);
        m_typing.Reset();
        m_context.SetPlaying(0);
        m_clickPending = 0;
        m_pictures.Release();
        if (m_subscribed && m_controller != nullptr) {
            m_controller->Unsubscribe(this);
            m_subscribed = 0;
        }
        break;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // WM_PAINT fills what images leave uncovered, so nothing flickers;
        // a running transition paints its own background.
        if (m_runner.IsRunning())
            m_runner.PaintBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_SIZE:
        OnSize();
        break;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            POINT point{};
            GetPointerPos(point);
            ::ScreenToClient(m_window, &point);
            ::SetCursor(ChooseCursor(point));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (m_dragState == 1)
            DragTo(PointFromLParam(lParam));
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(PointFromLParam(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        if (m_dragState == 1)
            m_dragState = 0;
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(PointFromLParam(lParam));
        return 0;
    case WM_RBUTTONDOWN:
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(PointFromLParam(lParam));
        return 0;
    case WM_MBUTTONDOWN:
        OnMButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    case kSettleMessage:
        SettleAfterRemoval();
        return 0;
    case kPrepareSlideMessage:
        m_preparePending = 0;
        PrepareNextSlide();
        return 0;
    case WM_DROPFILES:
        if (m_site != nullptr)
            m_site->OpenDroppedFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_COMMAND:
        return OnViewCommand(LOWORD(wParam));
    case WM_CHAR:
        OnChar(static_cast<wchar_t>(wParam));
        return 0;
    }
    return CScrollView::HandleMessage(message, wParam, lParam);
}

// --- state ---

bool CImageView::IsActive() const
{
    return m_site != nullptr && m_site->IsActive() != 0;
}

int CImageView::GetCount() const
{
    return m_controller != nullptr ? m_controller->GetItemCount() : 0;
}

int CImageView::GetIndex() const
{
    if (m_site == nullptr)
        return -1;
    const int index = m_site->GetCurrentIndex();
    return index >= 0 && index < GetCount() ? index : -1;
}

void CImageView::ApplyZoomAllToCurrent()
{
    m_context.SetZoomMode(m_context.GetZoomModeAll());
    m_context.SetScale(m_context.GetScaleAll());
    m_context.SetFitMode(m_context.GetFitModeAll());
}

void CImageView::SetBackgroundColor(COLORREF color)
{
    if (m_background.SetColor(color))
        Redraw();
}

void CImageView::SetShowCheckBoard(bool on)
{
    const int value = on ? 1 : 0;
    if (m_showCheckBoard == value)
        return;
    m_showCheckBoard = value;
    Redraw();
}

void CImageView::SetBorderless(bool on)
{
    m_context.SetBorderless(on ? 1 : 0);
    if (m_window == nullptr)
        return;
    ModifyStyleEx(on ? WS_EX_CLIENTEDGE : 0, on ? 0 : WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    Relayout();
}

void CImageView::RepaintIfInactive()
{
    if (!IsActive())
        Redraw();
}

void CImageView::SetMessage(const wchar_t* text)
{
    m_message = text != nullptr ? text : L"";
    Redraw();
}

void CImageView::Redraw()
{
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, FALSE);
}

// --- geometry ---

SIZE CImageView::GetClientSize() const
{
    RECT client{};
    if (m_window != nullptr)
        ::GetClientRect(m_window, &client);
    return SIZE{client.right, client.bottom};
}

SIZE CImageView::GetBarSizes() const
{
    return SIZE{::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL)};
}

SIZE CImageView::GetTrueClientSize() const
{
    SIZE size = GetClientSize();
    const SIZE bars = GetBarSizes();
    const DWORD style = m_window != nullptr ? GetStyle() : 0;
    if (style & WS_VSCROLL)
        size.cx += bars.cx;
    if (style & WS_HSCROLL)
        size.cy += bars.cy;
    return size;
}

bool CImageView::GetItemSize(int index, SIZE& size)
{
    size = SIZE{0, 0};
    if (m_controller == nullptr || index < 0 || index >= GetCount())
        return false;
    CDataLockScope lock(m_controller);
    if (IImage* image = m_controller->GetImage(index)) {
        int extent[2] = {0, 0};
        if (image->GetSize(extent) && extent[0] > 0 && extent[1] > 0) {
            size = SIZE{extent[0], extent[1]};
            return true;
        }
    }
    CImageItem* item = m_controller->GetItem(index);
    SIZE reported{0, 0};
    if (item != nullptr && item->GetImageSize(reported, true) && reported.cx > 0 && reported.cy > 0) {
        size = reported;
        return true;
    }
    return false;
}

bool CImageView::GetImageSize(SIZE& size)
{
    return GetItemSize(GetIndex(), size);
}

ImageViewLayoutKind CImageView::GetLayoutKind() const
{
    return ChooseImageViewLayout(m_context.GetViewMode(), m_context.GetScrollMode(), m_context.GetZoomMode(),
                                 m_context.GetFitMode());
}

int CImageView::GetCellExtent() const
{
    return IsVerticalAxis() ? m_cell.cy : m_cell.cx;
}

int CImageView::GetAxisPage() const
{
    return IsVerticalAxis() ? m_page.cy : m_page.cx;
}

int CImageView::GetAxisTotal() const
{
    return IsVerticalAxis() ? m_content.cy : m_content.cx;
}

void CImageView::Relayout()
{
    if (m_window == nullptr || m_insideLayout)
        return;
    m_insideLayout = 1;
    if (!IsActive()) {
        LayoutInactive();
    } else {
        switch (GetLayoutKind()) {
        case kLayoutCells:
            LayoutCells();
            break;
        case kLayoutStrip:
            LayoutStrip();
            break;
        default:
            LayoutSingle();
            break;
        }
    }
    m_insideLayout = 0;
    // The base's getters answer what the view laid out.
    m_mapMode = MM_TEXT;
    m_totalDevice = m_content;
    m_totalLogical = m_content;
    m_pageDevice = m_page;
    m_lineDevice = m_line;
    UpdateFrameRect();
    Redraw();
}

void CImageView::LayoutInactive()
{
    ApplyBars(false, false);
    const SIZE client = GetClientSize();
    m_content = CSize(client.cx, client.cy);
    m_page = m_content;
    m_line = CSize(std::max<LONG>(client.cx / 50, 1), std::max<LONG>(client.cy / 50, 1));
    m_scroll = CPoint(0, 0);
}

RECT CImageView::GetSingleDisplayRect()
{
    SIZE image{};
    if (!GetImageSize(image))
        return RECT{0, 0, 0, 0};
    const int zoomMode = m_context.GetZoomMode();
    const int fitMode = m_context.GetFitMode();
    const float scale = m_context.GetScale();
    if (zoomMode == 1) {
        const SIZE shown = FitImageSize(image, SIZE{0, 0}, 1, scale, fitMode);
        return RECT{0, 0, shown.cx, shown.cy};
    }
    SIZE area = GetClientSize();
    if (fitMode == FitWidth || fitMode == FitHeight || IsLimitMode(fitMode)) {
        // The fit takes the room of bars that are shown back, then leaves
        // room for the one bar the fitted image will still need.
        area = GetTrueClientSize();
        if (!m_context.GetBorderless()) {
            const SIZE bars = GetBarSizes();
            SIZE shown = FitImageSize(image, area, 0, scale, fitMode);
            if ((fitMode == FitWidth || fitMode == LimitWidth) && shown.cy > area.cy)
                area.cx = std::max<LONG>(area.cx - bars.cx, 0);
            else if ((fitMode == FitHeight || fitMode == LimitHeight) && shown.cx > area.cx)
                area.cy = std::max<LONG>(area.cy - bars.cy, 0);
        }
    }
    const SIZE shown = FitImageSize(image, area, 0, scale, fitMode);
    return RECT{0, 0, shown.cx, shown.cy};
}

void CImageView::LayoutSingle()
{
    const RECT display = GetSingleDisplayRect();
    m_content = CSize(display.right, display.bottom);
    bool horizontal = false;
    bool vertical = false;
    if (!m_context.GetBorderless() && GetLayoutKind() != kLayoutSingleFitted) {
        const SIZE client = GetTrueClientSize();
        const SIZE bars = GetBarSizes();
        horizontal = m_content.cx > client.cx;
        vertical = m_content.cy > client.cy - (horizontal ? bars.cy : 0);
        if (vertical && !horizontal)
            horizontal = m_content.cx > client.cx - bars.cx;
    }
    ApplyBars(horizontal, vertical);
    const SIZE client = GetClientSize();
    m_page = CSize(client.cx, client.cy);
    m_line = CSize(std::max<LONG>(client.cx, 1), std::max<LONG>(client.cy, 1));
    m_scroll.x = ClampInt(m_scroll.x, 0, std::max<LONG>(m_content.cx - m_page.cx, 0));
    m_scroll.y = ClampInt(m_scroll.y, 0, std::max<LONG>(m_content.cy - m_page.cy, 0));
    if (m_barH)
        SetScrollPos(SB_HORZ, m_scroll.x, true);
    if (m_barV)
        SetScrollPos(SB_VERT, m_scroll.y, true);
}

void CImageView::LayoutCells()
{
    const SIZE client = GetTrueClientSize();
    const SIZE bars = GetBarSizes();
    const int count = GetCount();
    const bool bar = count >= 2 && !m_context.GetBorderless();
    const bool vertical = IsVerticalAxis();
    m_cell = CSize(client.cx, client.cy);
    if (bar) {
        if (vertical)
            m_cell.cx = std::max<LONG>(m_cell.cx - bars.cx, 0);
        else
            m_cell.cy = std::max<LONG>(m_cell.cy - bars.cy, 0);
    }
    ApplyBars(bar && !vertical, bar && vertical);
    const int64_t total = static_cast<int64_t>(count) * (vertical ? m_cell.cy : m_cell.cx);
    const int clamped = static_cast<int>(std::min<int64_t>(total, INT_MAX));
    m_content = vertical ? CSize(m_cell.cx, clamped) : CSize(clamped, m_cell.cy);
    m_page = m_cell;
    m_line = CSize(1, 1);
    SyncPosition(false);
}

int CImageView::ComputeExtent(int index, SIZE available)
{
    const bool vertical = IsVerticalAxis();
    const int whole = vertical ? available.cy : available.cx;
    SIZE image{};
    if (!GetItemSize(index, image))
        return std::max(whole, 1);
    const SIZE shown = FitImageSize(image, available, 0, m_context.GetScale(), m_context.GetFitMode());
    const int extent = vertical ? shown.cy : shown.cx;
    return std::max(extent, std::max(m_context.GetMinimumScrollSpan(), 1));
}

void CImageView::RebuildExtents(SIZE available)
{
    m_extents.Clear();
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        // A list of huge bands stops growing at the scroll bars' limit.
        const int64_t room = INT_MAX - m_extents.GetTotal();
        m_extents.SetAt(index, static_cast<int>(std::min<int64_t>(ComputeExtent(index, available), room)));
    }
    m_extentsValid = true;
    m_available = CSize(available.cx, available.cy);
}

void CImageView::LayoutStrip()
{
    const SIZE client = GetTrueClientSize();
    const SIZE bars = GetBarSizes();
    const bool vertical = IsVerticalAxis();
    SIZE available = client;
    if (!m_context.GetBorderless()) {
        if (vertical)
            available.cx = std::max<LONG>(available.cx - bars.cx, 0);
        else
            available.cy = std::max<LONG>(available.cy - bars.cy, 0);
    }
    if (!m_extentsValid || m_available.cx != available.cx || m_available.cy != available.cy ||
        m_extents.GetCount() != GetCount())
        RebuildExtents(available);
    const int total = static_cast<int>(std::min<int64_t>(m_extents.GetTotal(), INT_MAX));
    const int pageExtent = vertical ? available.cy : available.cx;
    const bool bar = !m_context.GetBorderless() && total > pageExtent;
    ApplyBars(bar && !vertical, bar && vertical);
    m_cell = CSize(available.cx, available.cy);
    m_content = vertical ? CSize(available.cx, total) : CSize(total, available.cy);
    m_page = CSize(available.cx, available.cy);
    m_line = CSize(1, 1);
    SyncPosition(false);
}

void CImageView::ApplyBars(bool horizontal, bool vertical)
{
    m_barH = horizontal ? 1 : 0;
    m_barV = vertical ? 1 : 0;
    if (m_window == nullptr)
        return;
    const DWORD style = GetStyle();
    if (((style & WS_HSCROLL) != 0) != horizontal)
        ShowScrollBar(SB_HORZ, horizontal);
    if (((style & WS_VSCROLL) != 0) != vertical)
        ShowScrollBar(SB_VERT, vertical);
    const SIZE client = GetClientSize();
    // The ranges follow once the sizes are known; setting a range on a
    // hidden bar would show it again.
    auto setBar = [this](int bar, int content, int page, int position) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = std::max(content - 1, 0);
        info.nPage = static_cast<UINT>(std::max(page, 0));
        info.nPos = position;
        SetScrollInfo(bar, &info, true);
    };
    if (horizontal)
        setBar(SB_HORZ, std::max<int>(m_content.cx, 1), client.cx, m_scroll.x);
    if (vertical)
        setBar(SB_VERT, std::max<int>(m_content.cy, 1), client.cy, m_scroll.y);
}

// --- continuous layouts: position and current item ---

int CImageView::CellIndexAt(int position, bool major) const
{
    const int cell = GetCellExtent();
    const int count = GetCount();
    if (cell <= 0 || count <= 0 || position < 0)
        return count > 0 ? 0 : -1;
    int first = position / cell;
    const int remainder = position % cell;
    if (first >= count)
        return count - 1;
    if (major && remainder > cell / 2 && cell > 1 && first + 1 < count)
        ++first;
    return first;
}

void CImageView::SyncPosition(bool follow)
{
    const ImageViewLayoutKind kind = GetLayoutKind();
    const int index = GetIndex();
    int64_t start = -1;
    if (index >= 0) {
        if (kind == kLayoutStrip)
            start = m_extents.GetPrefixSum(index, true);
        else
            start = static_cast<int64_t>(index) * GetCellExtent();
    }
    const int page = GetAxisPage();
    if (m_position < 0) {
        m_position = start >= 0 ? static_cast<int>(std::min<int64_t>(start, INT_MAX)) : 0;
    } else if (follow && start >= 0 && std::llabs(static_cast<long long>(m_position - start)) > page) {
        m_position = static_cast<int>(std::min<int64_t>(start, INT_MAX));
    }
    m_position = ClampInt(m_position, 0, std::max(GetAxisTotal() - page, 0));
    if (IsVerticalAxis())
        m_scroll = CPoint(0, m_position);
    else
        m_scroll = CPoint(m_position, 0);
    if (m_window != nullptr) {
        if (m_barV && IsVerticalAxis())
            SetScrollPos(SB_VERT, m_position, true);
        if (m_barH && !IsVerticalAxis())
            SetScrollPos(SB_HORZ, m_position, true);
    }
}

void CImageView::ScrollAxisTo(int position, bool scrollWindow)
{
    const int page = GetAxisPage();
    const int next = ClampInt(position, 0, std::max(GetAxisTotal() - page, 0));
    const int delta = next - std::max(m_position, 0);
    if (delta == 0 && m_position >= 0)
        return;
    m_position = next;
    if (m_window != nullptr && scrollWindow) {
        if (IsVerticalAxis())
            ScrollWindow(0, -delta);
        else
            ScrollWindow(-delta, 0);
    }
    m_scroll = IsVerticalAxis() ? CPoint(0, next) : CPoint(next, 0);
    if (m_window != nullptr) {
        if (IsVerticalAxis() && m_barV)
            SetScrollPos(SB_VERT, next, true);
        if (!IsVerticalAxis() && m_barH)
            SetScrollPos(SB_HORZ, next, true);
    }
    OnPositionChanged();
}

void CImageView::OnPositionChanged()
{
    const ImageViewLayoutKind kind = GetLayoutKind();
    int current = -1;
    if (kind == kLayoutCells) {
        current = CellIndexAt(m_position, true);
    } else if (kind == kLayoutStrip) {
        int first = -1;
        int last = -1;
        current = m_extents.GetVisibleRange(m_position, static_cast<int64_t>(m_position) + GetAxisPage(),
                                            first, last);
    }
    if (current >= 0 && current != GetIndex() && m_site != nullptr) {
        TellCurrentIndex(current, false);
        if (m_controller != nullptr) {
            m_controller->SetCurrentIndex(current, false);
            m_controller->LoadImageIfNeeded(current);
        }
    }
    LoadVisible();
}

void CImageView::LoadVisible()
{
    if (m_controller == nullptr)
        return;
    std::vector<VisibleItem> items;
    GetVisibleItems(items);
    const int current = GetIndex();
    for (const VisibleItem& item : items)
        if (item.index != current)
            m_controller->LoadImageIfNeeded(item.index);
}

void CImageView::ScrollSingleBy(SIZE offset, bool scrollWindow)
{
    const bool canX = m_content.cx > m_page.cx && (m_barH || m_context.GetBorderless());
    const bool canY = m_content.cy > m_page.cy && (m_barV || m_context.GetBorderless());
    const int x = canX ? ClampInt(static_cast<int64_t>(m_scroll.x) + offset.cx, 0, m_content.cx - m_page.cx)
                       : m_scroll.x;
    const int y = canY ? ClampInt(static_cast<int64_t>(m_scroll.y) + offset.cy, 0, m_content.cy - m_page.cy)
                       : m_scroll.y;
    if (x == m_scroll.x && y == m_scroll.y)
        return;
    if (m_window != nullptr && scrollWindow)
        ScrollWindow(m_scroll.x - x, m_scroll.y - y);
    m_scroll = CPoint(x, y);
    if (m_window != nullptr) {
        if (m_barH)
            SetScrollPos(SB_HORZ, x, true);
        if (m_barV)
            SetScrollPos(SB_VERT, y, true);
    }
}

void CImageView::ScrollTo(int x, int y)
{
    const ImageViewLayoutKind kind = GetLayoutKind();
    if (kind == kLayoutCells || kind == kLayoutStrip) {
        ScrollAxisTo(IsVerticalAxis() ? y : x, true);
        return;
    }
    ScrollSingleBy(SIZE{x - m_scroll.x, y - m_scroll.y}, true);
}

bool CImageView::CanScrollLayout() const
{
    switch (GetLayoutKind()) {
    case kLayoutSingleFitted:
        return false;
    case kLayoutSingleScrolled:
        return m_content.cx > m_page.cx || m_content.cy > m_page.cy;
    default:
        return GetAxisTotal() > GetAxisPage();
    }
}

int CImageView::OnScrollBy(SIZE offset, int doScroll)
{
    if (!IsActive())
        return 0;
    const ImageViewLayoutKind kind = GetLayoutKind();
    if (kind == kLayoutSingleFitted) {
        // The axis of the scroll mode counts images here.
        const int step = IsVerticalAxis() ? offset.cy : offset.cx;
        const int count = GetCount();
        if (step == 0 || count < 2 || !doScroll)
            return 0;
        const int current = std::max(GetIndex(), 0);
        ShowIndex(ClampInt(static_cast<int64_t>(current) + step, 0, count - 1), false);
        return 1;
    }
    const CPoint before = m_scroll;
    if (kind == kLayoutSingleScrolled) {
        if (doScroll)
            ScrollSingleBy(offset, true);
    } else if (doScroll) {
        const int step = IsVerticalAxis() ? offset.cy : offset.cx;
        ScrollAxisTo(std::max(m_position, 0) + step, true);
    }
    const bool moved = before.x != m_scroll.x || before.y != m_scroll.y;
    if (moved && m_window != nullptr)
        ::UpdateWindow(m_window);
    return moved ? 1 : 0;
}

int CImageView::OnScroll(UINT code, int position, int doScroll)
{
    if (!IsActive())
        return 0;
    const ImageViewLayoutKind kind = GetLayoutKind();
    const UINT horizontal = code & 0xFF;
    const UINT vertical = (code >> 8) & 0xFF;
    const UINT request = IsVerticalAxis() ? vertical : horizontal;
    if (kind == kLayoutSingleFitted) {
        const int count = GetCount();
        if (request > SB_ENDSCROLL || count < 2)
            return 0;
        const int current = std::max(GetIndex(), 0);
        int target = current;
        switch (request) {
        case SB_LINEUP:
            target = current - 1;
            break;
        case SB_LINEDOWN:
            target = current + 1;
            break;
        case SB_PAGEUP:
            target = current - 5;
            break;
        case SB_PAGEDOWN:
            target = current + 5;
            break;
        case SB_TOP:
            target = 0;
            break;
        case SB_BOTTOM:
            target = count - 1;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            target = position;
            break;
        default:
            return 0;
        }
        target = ClampInt(target, 0, count - 1);
        if (target == current || !doScroll)
            return target != current ? 1 : 0;
        ShowIndex(target, false);
        return 1;
    }
    const int wheelStep = GetWheelLineStep();
    auto next = [&](UINT what, int current, int page, int line) {
        if (what > SB_BOTTOM)
            return current;
        return RequestedScrollPosition(what, current, line, page > 0 ? page : kUnknownPage, position);
    };
    if (kind == kLayoutSingleScrolled) {
        const int x = next(horizontal, m_scroll.x, m_line.cx, wheelStep);
        const int y = next(vertical, m_scroll.y, m_line.cy, wheelStep);
        return OnScrollBy(SIZE{x - m_scroll.x, y - m_scroll.y}, doScroll);
    }
    const int current = std::max(m_position, 0);
    const int target = next(request, current, GetAxisPage(), wheelStep);
    const int limited = ClampInt(target, 0, std::max(GetAxisTotal() - GetAxisPage(), 0));
    return OnScrollBy(IsVerticalAxis() ? SIZE{0, limited - current} : SIZE{limited - current, 0}, doScroll);
}

void CImageView::SwitchImages(short delta)
{
    const int count = GetCount();
    if (count < 2)
        return;
    // Halves away from zero, at most five images a turn.
    const int notches = std::clamp(static_cast<int>(std::lround(delta / 120.0)), -5, 5);
    if (notches == 0)
        return;
    const int current = std::max(GetIndex(), 0);
    const int target = ClampInt(static_cast<int64_t>(current) - notches, 0, count - 1);
    if (target != current)
        ShowIndex(target, false);
}

int CImageView::OnMouseWheel(UINT keys, short delta, POINT point)
{
    const bool control = (keys & MK_CONTROL) != 0;
    const bool shift = (keys & MK_SHIFT) != 0;
    const bool zoomIn = delta >= 0;
    if (control && shift) {
        StepZoom(zoomIn, true, ZoomStepGrid);
        return 1;
    }
    if (control || m_dragState != 0) {
        StepZoom(zoomIn, false, ZoomStepGrid);
        return 1;
    }
    if (shift) {
        StepZoom(zoomIn, false, ZoomStepOnePercent);
        return 1;
    }
    const ImageViewLayoutKind kind = GetLayoutKind();
    const int wheelSwitch = m_context.GetForceWheelSwitch();
    bool scroll = true;
    if (!IsActive() || kind == kLayoutSingleScrolled) {
        if (wheelSwitch == 2) {
            StepZoom(zoomIn, false, ZoomStepGrid);
            return 1;
        }
        if (wheelSwitch == 1 && m_context.GetViewMode() == 0) {
            SwitchImages(delta);
            return 1;
        }
    } else if (kind == kLayoutSingleFitted) {
        if (wheelSwitch == 2)
            StepZoom(zoomIn, false, ZoomStepGrid);
        else
            SwitchImages(delta);
        return 1;
    }
    if (!scroll)
        return 0;
    const int lines = GetWheelScrollLines();
    const bool vertical = kind == kLayoutSingleScrolled ? m_content.cy > m_page.cy : IsVerticalAxis();
    int line = vertical ? m_page.cy : m_page.cx;
    if (line <= 0)
        line = kUnknownPage;
    int amount;
    if (lines == -1 || line < lines) {
        amount = delta <= 0 ? line : -line;
    } else {
        const int notches = MulDiv(-delta, lines, WHEEL_DELTA);
        amount = ClampInt(static_cast<int64_t>(notches) * GetWheelLineStep(), -line, line);
    }
    return OnScrollBy(vertical ? SIZE{0, amount} : SIZE{amount, 0}, 1);
}

void CImageView::OnPrepareDC(HDC dc)
{
    // Drawing works in client coordinates: the view places every rectangle
    // itself.
    ::SetMapMode(dc, MM_TEXT);
    ::SetViewportOrgEx(dc, 0, 0, nullptr);
}

void CImageView::OnSize()
{
    if (m_insideLayout || m_window == nullptr)
        return;
    const ImageViewLayoutKind kind = GetLayoutKind();
    // A running transition's frames are of the old size.
    if (kind == kLayoutSingleFitted)
        m_runner.CancelTransition();
    if (IsActive() && (kind == kLayoutCells || kind == kLayoutStrip) && m_position >= 0) {
        // The item at the window's start stays there.
        int item = -1;
        int64_t offset = 0;
        if (kind == kLayoutStrip) {
            item = m_extents.HitTest(m_position, false, offset);
        } else if (GetCellExtent() > 0) {
            item = m_position / GetCellExtent();
            offset = m_position % GetCellExtent();
        }
        Relayout();
        if (item >= 0) {
            int64_t start = kind == kLayoutStrip ? m_extents.GetPrefixSum(item, false)
                                                 : static_cast<int64_t>(item) * GetCellExtent();
            if (start >= 0) {
                const int64_t extent = kind == kLayoutStrip ? m_extents.GetAt(item) : GetCellExtent();
                m_position = ClampInt(start + std::min(offset, std::max<int64_t>(extent - 1, 0)), 0,
                                      std::max(GetAxisTotal() - GetAxisPage(), 0));
                SyncPosition(false);
            }
        }
        return;
    }
    Relayout();
}

int CImageView::GetWheelLineStep() const
{
    CImageViewOption levels;
    levels.SetImageScrollLineLevel(m_context.GetImageScrollLineLevel());
    return std::max(levels.WheelLineStep(), 1);
}

// --- zoom ---

float CImageView::GetDisplayedScale()
{
    int index = GetIndex();
    const ImageViewLayoutKind kind = GetLayoutKind();
    if (kind == kLayoutStrip) {
        int first = -1;
        int last = -1;
        index = m_extents.GetVisibleRange(std::max(m_position, 0),
                                          static_cast<int64_t>(std::max(m_position, 0)) + GetAxisPage(),
                                          first, last);
    } else if (kind == kLayoutCells) {
        index = CellIndexAt(std::max(m_position, 0), true);
    }
    if (index < 0)
        return 0.0f;
    if (m_context.GetZoomMode() == 1)
        return m_context.GetScale() > 0.0f ? m_context.GetScale() : 1.0f;
    SIZE image{};
    RECT shown{};
    if (!GetItemSize(index, image) || !GetItemImageRect(index, shown))
        return 1.0f;
    return static_cast<float>(shown.right - shown.left) / static_cast<float>(image.cx);
}

int CImageView::GetZoom()
{
    return static_cast<int>(std::lround(GetDisplayedScale() * 100.0f));
}

void CImageView::SaveZoomAll()
{
    m_context.SaveZoomAll();
}

void CImageView::SetZoomAllValues(int zoomMode, float scale, int fitMode)
{
    m_context.SetZoomModeAll(zoomMode);
    m_context.SetScaleAll(scale);
    m_context.SetFitModeAll(fitMode);
}

int CImageView::SetZoom(int zoomMode, float scale, int fitMode)
{
    if (!IsZoomAccepted(zoomMode, scale, fitMode) || !std::isfinite(scale))
        return 0;
    if (fitMode < FitPicture || fitMode > LimitHeight)
        fitMode = FitPicture;
    if (m_context.GetZoomLock() != 0) {
        SetZoomAllValues(zoomMode, scale, fitMode);
        SaveZoomAll();
    }
    const int oldZoomMode = m_context.GetZoomMode();
    const bool same = oldZoomMode == zoomMode &&
                      (zoomMode == 1 ? m_context.GetScale() == scale
                                     : m_context.GetFitMode() == fitMode &&
                                           (!IsLimitMode(fitMode) || m_context.GetScale() == scale));
    if (same)
        return 0;
    // Transitions run between window-fitted pictures only.
    if (!IsWindowFittedZoom(zoomMode, fitMode))
        m_runner.CancelTransition();
    m_extentsValid = false;
    if (m_context.GetViewMode() == 0) {
        m_context.SetZoomMode(zoomMode);
        m_context.SetScale(scale);
        m_context.SetFitMode(fitMode);
        Relayout();
        return 1;
    }
    const bool wasContinuous =
        IsContinuousUsable(oldZoomMode, m_context.GetFitMode(), m_context.GetScrollMode());
    if (wasContinuous && m_site != nullptr) {
        const ImageViewLayoutKind kind = GetLayoutKind();
        int nearest = -1;
        if (kind == kLayoutStrip) {
            int64_t offset = 0;
            nearest = m_extents.HitTest(std::max(m_position, 0), false, offset);
        } else {
            nearest = CellIndexAt(std::max(m_position, 0), true);
        }
        if (nearest >= 0 && nearest != GetIndex())
            TellCurrentIndex(nearest, false);
    }
    m_context.SetZoomMode(zoomMode);
    m_context.SetScale(scale);
    m_context.SetFitMode(fitMode);
    if (IsContinuousUsable(zoomMode, fitMode, m_context.GetScrollMode()))
        m_position = -1;
    Relayout();
    return 1;
}

void CImageView::ZoomAtCentre(float scale)
{
    if (m_context.GetZoomLock() != 0) {
        m_context.SetZoomModeAll(1);
        m_context.SetScaleAll(scale);
    }
    // The point of the image at the middle of its visible part stays in the
    // middle of the window.
    RECT before{};
    double relativeX = 0.5;
    double relativeY = 0.5;
    if (GetImageRect(before) && !IsEmptyRect(before)) {
        const SIZE client = GetClientSize();
        RECT visible{};
        const RECT window{0, 0, client.cx, client.cy};
        if (::IntersectRect(&visible, &before, &window)) {
            relativeX = ((visible.left + visible.right) / 2.0 - before.left) / (before.right - before.left);
            relativeY = ((visible.top + visible.bottom) / 2.0 - before.top) / (before.bottom - before.top);
        }
    }
    if (SetZoom(1, scale, FitPicture) == 0)
        return;
    const int x = static_cast<int>((m_content.cx - 1) * relativeX - m_page.cx / 2.0);
    const int y = static_cast<int>((m_content.cy - 1) * relativeY - m_page.cy / 2.0);
    if (GetLayoutKind() == kLayoutSingleScrolled) {
        m_scroll.x = ClampInt(x, 0, std::max<LONG>(m_content.cx - m_page.cx, 0));
        m_scroll.y = ClampInt(y, 0, std::max<LONG>(m_content.cy - m_page.cy, 0));
        if (m_barH)
            SetScrollPos(SB_HORZ, m_scroll.x, true);
        if (m_barV)
            SetScrollPos(SB_VERT, m_scroll.y, true);
    }
    Redraw();
}

void CImageView::StepZoom(bool zoomIn, bool all, int stepKind)
{
    if (!IsActive() || GetIndex() < 0)
        return;
    double factor = GetDisplayedScale();
    if (!(factor > 0.0))
        factor = 1.0;
    StepZoomFactor(zoomIn, factor, stepKind);
    const float scale = static_cast<float>(factor);
    if (GetLayoutKind() == kLayoutStrip && IsLimitMode(m_context.GetFitMode())) {
        // The strip stays continuous: the step becomes the limit's scale.
        if (all) {
            SetZoomAllValues(0, scale, m_context.GetFitMode());
            SaveZoomAll();
        }
        SetZoom(0, scale, m_context.GetFitMode());
        return;
    }
    if (all) {
        m_context.SetZoomModeAll(1);
        m_context.SetScaleAll(scale);
        ZoomAtCentre(scale);
        SaveZoomAll();
        return;
    }
    ZoomAtCentre(scale);
}

void CImageView::SetFit(int fitMode)
{
    if (GetIndex() < 0)
        return;
    if (m_context.GetZoomMode() == 0 && m_context.GetFitMode() == fitMode)
        return;
    SetZoom(0, m_context.GetScaleAll(), fitMode);
}

int CImageView::SetZoomAll(int zoomMode, float scale, int fitMode)
{
    if (!IsZoomAccepted(zoomMode, scale, fitMode) || !std::isfinite(scale))
        return 0;
    SetZoomAllValues(zoomMode, scale, fitMode);
    if (IsActive() && GetIndex() >= 0) {
        if (zoomMode == 1)
            ZoomAtCentre(scale);
        else
            SetZoom(zoomMode, scale, fitMode);
    }
    SaveZoomAll();
    return 1;
}

void CImageView::ZoomToRectangle(const RECT& rect)
{
    RECT selection = rect;
    if (selection.left > selection.right)
        std::swap(selection.left, selection.right);
    if (selection.top > selection.bottom)
        std::swap(selection.top, selection.bottom);
    if (IsEmptyRect(selection))
        return;
    const POINT centre{(selection.left + selection.right) / 2, (selection.top + selection.bottom) / 2};
    const int index = ItemAt(centre);
    RECT shown{};
    if (index < 0 || !GetItemImageRect(index, shown))
        return;
    RECT part{};
    if (!::IntersectRect(&part, &selection, &shown))
        return;
    if (index != GetIndex() && m_site != nullptr)
        TellCurrentIndex(index, false);
    const float displayed = GetDisplayedScale();
    const SIZE client = GetClientSize();
    const double ratio = std::min(static_cast<double>(client.cx) / (part.right - part.left),
                                  static_cast<double>(client.cy) / (part.bottom - part.top));
    const float scale = static_cast<float>(displayed * ratio);
    const double relativeX = ((part.left + part.right) / 2.0 - shown.left) / (shown.right - shown.left);
    const double relativeY = ((part.top + part.bottom) / 2.0 - shown.top) / (shown.bottom - shown.top);
    if (SetZoom(1, scale, FitPicture) == 0)
        return;
    if (GetLayoutKind() == kLayoutSingleScrolled) {
        m_scroll.x = ClampInt(static_cast<int64_t>(m_content.cx * relativeX - m_page.cx / 2.0), 0,
                              std::max<LONG>(m_content.cx - m_page.cx, 0));
        m_scroll.y = ClampInt(static_cast<int64_t>(m_content.cy * relativeY - m_page.cy / 2.0), 0,
                              std::max<LONG>(m_content.cy - m_page.cy, 0));
        Relayout();
    }
}

// --- hit test and rectangles ---

RECT CImageView::FitIntoBand(int index, const RECT& band)
{
    SIZE image{};
    if (!GetItemSize(index, image) || IsEmptyRect(band))
        return RECT{0, 0, 0, 0};
    const SIZE area{band.right - band.left, band.bottom - band.top};
    const SIZE shown = FitImageSize(image, area, 0, m_context.GetScale(), m_context.GetFitMode());
    RECT rect{band.left, band.top, band.left + shown.cx, band.top + shown.cy};
    CenterRectInRect(band, rect);
    return rect;
}

void CImageView::GetVisibleItems(std::vector<VisibleItem>& items)
{
    items.clear();
    if (!IsActive())
        return;
    const ImageViewLayoutKind kind = GetLayoutKind();
    const bool vertical = IsVerticalAxis();
    const int position = std::max(m_position, 0);
    if (kind == kLayoutCells) {
        const int cell = GetCellExtent();
        const int count = GetCount();
        if (cell <= 0 || count <= 0)
            return;
        const int first = position / cell;
        const int offset = position % cell;
        for (int i = 0; i < 2; ++i) {
            const int index = first + i;
            if (index >= count || (i == 1 && offset == 0))
                break;
            const int start = i * cell - offset;
            const RECT band =
                vertical ? RECT{0, start, m_cell.cx, start + cell} : RECT{start, 0, start + cell, m_cell.cy};
            items.push_back(VisibleItem{index, band});
        }
        return;
    }
    if (kind == kLayoutStrip) {
        int first = -1;
        int last = -1;
        if (m_extents.GetVisibleRange(position, static_cast<int64_t>(position) + GetAxisPage(), first, last) <
            0)
            return;
        int64_t start = m_extents.GetPrefixSum(first, true);
        for (int index = first; index <= last; ++index) {
            const int extent = m_extents.GetAt(index);
            const int at = static_cast<int>(std::clamp<int64_t>(start - position, INT_MIN / 2, INT_MAX / 2));
            const RECT band =
                vertical ? RECT{0, at, m_cell.cx, at + extent} : RECT{at, 0, at + extent, m_cell.cy};
            items.push_back(VisibleItem{index, band});
            start += extent;
        }
    }
}

bool CImageView::GetItemImageRect(int index, RECT& rect)
{
    rect = RECT{0, 0, 0, 0};
    if (index < 0 || index >= GetCount())
        return false;
    const ImageViewLayoutKind kind = GetLayoutKind();
    if (kind == kLayoutCells || kind == kLayoutStrip) {
        std::vector<VisibleItem> items;
        GetVisibleItems(items);
        for (const VisibleItem& item : items) {
            if (item.index == index) {
                rect = FitIntoBand(index, item.band);
                return !IsEmptyRect(rect);
            }
        }
        return false;
    }
    if (index != GetIndex())
        return false;
    return GetImageRect(rect);
}

bool CImageView::GetImageRect(RECT& rect)
{
    rect = RECT{0, 0, 0, 0};
    if (m_window == nullptr || !IsActive() || GetIndex() < 0)
        return false;
    const ImageViewLayoutKind kind = GetLayoutKind();
    if (kind == kLayoutCells || kind == kLayoutStrip)
        return GetItemImageRect(GetIndex(), rect);
    const RECT display = GetSingleDisplayRect();
    if (IsEmptyRect(display))
        return false;
    const SIZE client = GetClientSize();
    // Centred along an axis where it is smaller than the window, scrolled
    // along the others.
    const LONG width = display.right;
    const LONG height = display.bottom;
    const LONG left = width < client.cx ? (client.cx - width) / 2 : -m_scroll.x;
    const LONG top = height < client.cy ? (client.cy - height) / 2 : -m_scroll.y;
    rect = RECT{left, top, left + width, top + height};
    return true;
}

int CImageView::ItemAt(POINT point)
{
    if (!IsActive())
        return -1;
    const ImageViewLayoutKind kind = GetLayoutKind();
    if (kind == kLayoutCells || kind == kLayoutStrip) {
        std::vector<VisibleItem> items;
        GetVisibleItems(items);
        for (const VisibleItem& item : items) {
            const RECT rect = FitIntoBand(item.index, item.band);
            if (!IsEmptyRect(rect) && ::PtInRect(&rect, point))
                return item.index;
        }
        return -1;
    }
    RECT rect{};
    if (GetImageRect(rect) && ::PtInRect(&rect, point))
        return GetIndex();
    return -1;
}

// --- painting ---

void CImageView::CollectCoveredRects(std::vector<RECT>& covered)
{
    covered.clear();
    if (!IsActive())
        return;
    const ImageViewLayoutKind kind = GetLayoutKind();
    if (kind == kLayoutCells || kind == kLayoutStrip) {
        std::vector<VisibleItem> items;
        GetVisibleItems(items);
        CDataLockScope lock(m_controller);
        for (const VisibleItem& item : items) {
            if (m_controller->GetImage(item.index) == nullptr)
                continue;
            const RECT rect = FitIntoBand(item.index, item.band);
            if (!IsEmptyRect(rect))
                covered.push_back(rect);
        }
        return;
    }
    RECT rect{};
    const int index = GetIndex();
    if (index >= 0 && GetImageRect(rect)) {
        CDataLockScope lock(m_controller);
        if (m_controller->GetImage(index) != nullptr)
            covered.push_back(rect);
    }
}

void CImageView::EraseBackground(HDC dc, const std::vector<RECT>& covered)
{
    const SIZE client = GetClientSize();
    const int saved = ::SaveDC(dc);
    for (const RECT& rect : covered)
        ::ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    const RECT whole{0, 0, client.cx, client.cy};
    ::FillRect(dc, &whole, m_background.GetBrush());
    ::RestoreDC(dc, saved);
}

bool CImageView::MakePictureKey(int index, IImage* image, SIZE size, CImageViewPictureKey& key)
{
    key = CImageViewPictureKey();
    if (image == nullptr || size.cx <= 0 || size.cy <= 0)
        return false;
    const COLORREF color = m_background.GetColor();
    key.index = index;
    key.image = image;
    key.size = size;
    key.background = 0xFF000000u | (static_cast<uint32_t>(GetRValue(color)) << 16) |
                     (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
    key.flags = m_showCheckBoard ? (CImage::kDrawChecker | CImage::kDrawTintChecker) : 0;
    CAppContext* settings = GetAppContext();
    if (settings != nullptr && settings->GetEnableOutputColorManagement() != 0)
        key.flags |= CImage::kDrawColorManaged;
    key.mode = m_context.GetScaleAlgorithm();
    int extent[2] = {0, 0};
    const bool sized = image->GetSize(extent) != 0;
    if (sized && m_context.GetZoomMode() == 0 && m_context.GetFitMode() == FillView)
        key.source = FillViewSourceRect(SIZE{extent[0], extent[1]}, size);
    // A colour-managed draw depends on the device drawn on; a picture larger
    // than the window would hold far more than a paint shows; and a picture
    // at its own size is copied straight from the image anyway.
    if (index < 0 || (key.flags & CImage::kDrawColorManaged) != 0)
        return false;
    const SIZE client = GetClientSize();
    if (size.cx > client.cx || size.cy > client.cy)
        return false;
    return !(sized && IsEmptyRect(key.source) && extent[0] == size.cx && extent[1] == size.cy);
}

void CImageView::DrawImage(HDC dc, IImage* image, const RECT& rect, int index)
{
    if (image == nullptr || IsEmptyRect(rect))
        return;
    CImageViewPictureKey key;
    const bool keep = MakePictureKey(index, image, SIZE{rect.right - rect.left, rect.bottom - rect.top}, key);
    // Only the screen and memory bitmaps take a copied picture as they take
    // a drawn one; a printer draws the image itself.
    if (keep && ::GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY &&
        m_pictures.Draw(dc, rect.left, rect.top, image, key, &m_drawCache))
        return;
    image->Draw(dc, &rect, IsEmptyRect(key.source) ? nullptr : &key.source, &key.background, key.flags,
                key.mode, &m_drawCache);
}

void CImageView::DrawCentredText(HDC dc, const wchar_t* text, const RECT& area)
{
    RECT box = area;
    const int saved = ::SaveDC(dc);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kPlaceholderColor);
    ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawTextW(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::RestoreDC(dc, saved);
}

void CImageView::DrawPlaceholder(HDC dc, int index, const RECT& area)
{
    CImageItem* item = m_controller != nullptr ? m_controller->GetItem(index) : nullptr;
    if (item == nullptr)
        return;
    const int state = item->GetImageState();
    if (state == kLoadStateFailed) {
        DrawCentredText(dc, m_noneText.GetText(), area);
        return;
    }
    if (state == kLoadStateLoaded)
        return;
    CString text = m_loadingText;
    const wchar_t* name = GetItemDisplayName(item->GetSource());
    if (name != nullptr && *name != L'\0') {
        text += L" ";
        text += name;
    }
    text += L" ...";
    DrawCentredText(dc, text.GetText(), area);
}

void CImageView::DrawItem(HDC dc, int index, const RECT& imageRect, const RECT& area, bool keep)
{
    CDataLockScope lock(m_controller);
    IImage* image = m_controller != nullptr ? m_controller->GetImage(index) : nullptr;
    if (image != nullptr && !IsEmptyRect(imageRect)) {
        DrawImage(dc, image, imageRect, keep ? index : -1);
        return;
    }
    DrawPlaceholder(dc, index, area);
}

void CImageView::Draw(HDC dc)
{
    UpdateFrameRect();
    const SIZE client = GetClientSize();
    const RECT whole{0, 0, client.cx, client.cy};
    CollectCoveredRects(m_covered);
    EraseBackground(dc, m_covered);
    if (!IsActive()) {
        if (m_picture != nullptr)
            m_picture->Draw(m_window, dc, m_background.GetColor());
        if (!m_message.IsEmpty()) {
            RECT text = whole;
            const int saved = ::SaveDC(dc);
            ::SetBkMode(dc, TRANSPARENT);
            ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
            ::DrawTextW(dc, m_message.GetText(), -1, &text,
                        DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX);
            ::RestoreDC(dc, saved);
        }
        if (m_site != nullptr)
            m_site->OnZoomChanged(0.0f);
        return;
    }
    if (GetCount() == 0) {
        if (m_controller != nullptr && m_controller->IsSearching())
            DrawCentredText(dc, m_searchingText.GetText(), whole);
        if (m_site != nullptr)
            m_site->OnZoomChanged(0.0f);
        return;
    }
    const ImageViewLayoutKind kind = GetLayoutKind();
    if (kind == kLayoutCells || kind == kLayoutStrip) {
        std::vector<VisibleItem> items;
        GetVisibleItems(items);
        for (const VisibleItem& item : items)
            DrawItem(dc, item.index, FitIntoBand(item.index, item.band), item.band);
    } else {
        float zoom = 0.0f;
        if (kind == kLayoutSingleFitted && m_context.GetViewMode() == 0 && m_runner.IsRunning() &&
            m_runner.PaintFrame(dc)) {
            if (m_site != nullptr)
                m_site->OnZoomChanged(GetDisplayedScale());
            return;
        }
        if (m_context.GetViewMode() == 0 && m_handler.IsPlaying() && m_handler.Draw(dc, &zoom) != 0) {
            // The player drew its frame and says at which scale.
            if (m_site != nullptr)
                m_site->OnZoomChanged(zoom);
            return;
        }
        const int index = GetIndex();
        if (index >= 0) {
            RECT rect{};
            GetImageRect(rect);
            DrawItem(dc, index, rect, whole, true);
        }
    }
    if (m_site != nullptr)
        m_site->OnZoomChanged(GetDisplayedScale());
}

void CImageView::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_window, &paint);
    if (dc != nullptr)
        Draw(dc);
    ::EndPaint(m_window, &paint);
}

// --- dragging ---

void CImageView::DragTo(POINT point)
{
    const SIZE offset{m_lastPoint.x - point.x, m_lastPoint.y - point.y};
    m_lastPoint = CPoint(point.x, point.y);
    if (offset.cx != 0 || offset.cy != 0)
        OnScrollBy(offset, 1);
}

void CImageView::EndDrag()
{
    m_dragState = 0;
    if (::GetCapture() == m_window)
        ::ReleaseCapture();
}

bool CImageView::IsPictureLinkAt(POINT point)
{
    return m_picture != nullptr && m_window != nullptr && !IsActive() && m_picture->IsLinkAt(m_window, point);
}

// --- transitions ---

HDC CImageView::GetDC()
{
    return m_window != nullptr ? ::GetDC(m_window) : nullptr;
}

void CImageView::ReleaseDC(HDC dc)
{
    if (dc != nullptr)
        ::ReleaseDC(m_window, dc);
}

void CImageView::GetClientRect(RECT* rect)
{
    if (rect == nullptr)
        return;
    *rect = RECT{0, 0, 0, 0};
    if (m_window != nullptr)
        ::GetClientRect(m_window, rect);
}

int CImageView::IsReady(int from, int to, int)
{
    if (m_controller == nullptr || from < 0 || to < 0)
        return 0;
    CDataLockScope lock(m_controller);
    return m_controller->GetImage(from) != nullptr && m_controller->GetImage(to) != nullptr ? 1 : 0;
}

void CImageView::DrawIndexInto(HDC dc, int index, const RECT& rect)
{
    if (m_controller == nullptr || index < 0)
        return;
    CDataLockScope lock(m_controller);
    DrawImage(dc, m_controller->GetImage(index), rect, index);
}

void CImageView::GetIndexSize(int index, SIZE* size)
{
    if (size == nullptr)
        return;
    *size = SIZE{0, 0};
    if (m_controller == nullptr || index < 0)
        return;
    CDataLockScope lock(m_controller);
    int extent[2] = {0, 0};
    IImage* image = m_controller->GetImage(index);
    if (image != nullptr && image->GetSize(extent))
        *size = SIZE{extent[0], extent[1]};
}

void CImageView::DrawFromImage(HDC dc, const RECT& rect)
{
    DrawIndexInto(dc, m_runner.GetFromIndex(), rect);
}

void CImageView::DrawToImage(HDC dc, const RECT& rect)
{
    DrawIndexInto(dc, m_runner.GetToIndex(), rect);
}

void CImageView::GetFromImageSize(SIZE* size)
{
    GetIndexSize(m_runner.GetFromIndex(), size);
}

void CImageView::GetToImageSize(SIZE* size)
{
    GetIndexSize(m_runner.GetToIndex(), size);
}

void CImageView::OnTransitionFinished()
{
    // InvalidateRect only queues a paint for the window's thread; the
    // worker never waits for it.
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, FALSE);
}

void CImageView::UpdateFrameRect()
{
    RECT shown{};
    bool valid = false;
    const int index = GetIndex();
    if (m_window != nullptr && index >= 0 && m_controller != nullptr && GetImageRect(shown)) {
        CDataLockScope lock(m_controller);
        valid = m_controller->GetImage(index) != nullptr;
    }
    // Outside the fitted single layout the player draws at the origin of
    // the display rectangle.
    if (valid && GetLayoutKind() != kLayoutSingleFitted)
        ::OffsetRect(&shown, -shown.left, -shown.top);
    m_frameLock.Lock();
    m_frameRect = shown;
    m_frameRectValid = valid ? 1 : 0;
    m_frameLock.Unlock();
}

int CImageView::GetFrameRect(const SIZE*, RECT* rect)
{
    if (rect == nullptr)
        return 0;
    m_frameLock.Lock();
    const int valid = m_frameRectValid;
    if (valid)
        *rect = m_frameRect;
    m_frameLock.Unlock();
    return valid;
}

int CImageView::Invalidate(const RECT* rect, int erase)
{
    if (m_window != nullptr)
        ::InvalidateRect(m_window, rect, erase != 0);
    return 1;
}

int CImageView::GetBackgroundColor(COLORREF* color)
{
    if (color != nullptr)
        *color = m_background.GetColor();
    return 1;
}
