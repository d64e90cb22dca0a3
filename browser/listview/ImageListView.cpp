#include "base/core/Platform.h"

#include "browser/listview/ImageListView.h"

#include "base/graphics/GdiOwners.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "mainwindow/visual/VisualManager.h"
#include "window/drawing/GuiText.h"
#include "window/print/TouchFunctions.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Loader job kinds as the controller reports them.
constexpr int kTaskKindImage = 1;
constexpr int kTaskKindThumbnail = 2;
// A job the loader cancelled.
constexpr int kTaskCancelled = -3;
// Update-mask bits that change what a caption shows, and the image size.
constexpr uint32_t kCaptionBits = 0x401;
constexpr uint32_t kImageSizeBit = 0x8;

} // namespace

CImageListView::CImageListView(CImageController* controller)
    : m_controller(controller), m_controllerLoading(std::make_unique<CControllerListLoading>(controller))
{
    m_loading = m_controllerLoading.get();
    m_painter.SetBackgroundColor(GetSysColor(COLOR_WINDOW));
}

CImageListView::~CImageListView()
{
    if (m_window != nullptr && IsWindow(m_window))
        DestroyWindow();
    if (m_controller != nullptr)
        m_controller->Unsubscribe(this);
}

void CImageListView::SetLoading(IImageListLoading* loading)
{
    m_loading = loading != nullptr ? loading : m_controllerLoading.get();
}

void CImageListView::SetIconSizes(SIZE large, SIZE small, SIZE extraLarge)
{
    m_largeIcon = large;
    m_smallIcon = small;
    m_extraLargeIcon = extraLarge;
}

int CImageListView::GetCount() const
{
    return m_context.GetItemCount();
}

// --- creation and life ---

bool CImageListView::Create(HWND owner)
{
    if (!CWindow::Create(L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, owner, nullptr, nullptr))
        return false;
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    UpdateWindow(m_window);
    // The caption line is as high as the font the captions are drawn in.
    const int lineHeight = GetGuiFontLineHeight();
    if (lineHeight > 0)
        m_lineHeight = lineHeight;
    ApplyStyleSetting();
    m_loading->SetThumbnailSize(m_context.GetThumbnailSize());
    const bool details = m_context.GetThumbnailStyle() == kListStyleDetails;
    if (m_header.GetHandle() != nullptr)
        m_header.ShowWindow(details ? SW_SHOWNA : SW_HIDE);
    UpdatePanningMode();
    AttachController();
    return true;
}

void CImageListView::UpdatePanningMode()
{
    if (m_window == nullptr)
        return;
    // One-finger panning along the scroll axis only, so that a slightly
    // slanted swipe does not drift across.
    const bool vertical =
        CImageListLayout::IsVertical(m_context.GetThumbnailStyle(), m_context.GetScrollMode());
    GESTURECONFIG config{};
    config.dwID = GID_PAN;
    config.dwWant =
        GC_PAN | (vertical ? GC_PAN_WITH_SINGLE_FINGER_VERTICALLY : GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY);
    config.dwBlock = vertical ? GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY : GC_PAN_WITH_SINGLE_FINGER_VERTICALLY;
    TrySetGestureConfig(m_window, 0, 1, &config, sizeof(config));
}

int CImageListView::OnCreate()
{
    CRect none(0, 0, 0, 0);
    if (!m_header.CreateEx(WS_EX_WINDOWEDGE, WC_HEADERW, nullptr,
                           WS_CHILD | HDS_BUTTONS | HDS_DRAGDROP | HDS_FULLDRAG, none, this, kHeaderId,
                           nullptr))
        return -1;
    ::SendMessageW(m_header, WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultGuiFont()), FALSE);
    if (CVisualManager* visual = GetVisualManager())
        visual->AddThemeObserver(this, nullptr, 0);
    // Skins and marks come from the program's own module; a missing one is
    // simply not drawn.
    m_painter.LoadResources(::GetModuleHandleW(nullptr));
    ISystemImageLists& lists = m_painter.GetSystemImageLists();
    m_largeIcon = lists.GetIconSize(ISystemImageLists::kLarge);
    m_smallIcon = lists.GetIconSize(ISystemImageLists::kSmall);
    m_extraLargeIcon = lists.GetIconSize(ISystemImageLists::kExtraLarge);
    // Dropping needs OLE on this thread; without it the view still works,
    // it only accepts no drops.
    m_dropTarget.Attach(new CDropTarget(this));
    if (!RegisterDropTarget(m_dropTarget.Get(), m_window))
        m_dropTarget.Reset();
    SetBackgroundColor(GetThemeBackgroundColor());
    UpdateHeaderMetrics();
    m_search.Bind(m_window, kSearchTimer);
    return 0;
}

void CImageListView::OnDestroy()
{
    KillTimer(m_window, kRebuildTimer);
    m_search.Reset();
    if (m_renameEdit != nullptr)
        m_renameEdit->Discard();
    if (CVisualManager* visual = GetVisualManager())
        visual->RemoveThemeObserver(this);
    if (m_controller != nullptr)
        m_controller->Unsubscribe(this);
    if (m_dropTarget.Get() != nullptr) {
        RevokeDropTarget(m_dropTarget.Get(), m_window);
        m_dropTarget.Reset();
    }
}

COLORREF CImageListView::GetThemeBackgroundColor()
{
    CVisualManager* visual = GetVisualManager();
    return visual != nullptr ? visual->GetWindowColor() : GetSysColor(COLOR_WINDOW);
}

void CImageListView::OnThemeChanged(int)
{
    SetBackgroundColor(GetThemeBackgroundColor());
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

int CImageListView::Show()
{
    if (m_shown)
        return 0;
    m_shown = 1;
    if (m_window != nullptr)
        ShowWindow(SW_SHOW);
    AttachController();
    return 1;
}

int CImageListView::Hide()
{
    if (!m_shown)
        return 0;
    m_shown = 0;
    if (m_window != nullptr)
        ShowWindow(SW_HIDE);
    DetachController();
    return 1;
}

bool CImageListView::Subscribe(CImageListViewObserver* observer)
{
    return AddObserver(observer, nullptr, 0);
}

bool CImageListView::Unsubscribe(CImageListViewObserver* observer)
{
    return RemoveObserver(observer);
}

void CImageListView::FireItemActivated()
{
    const int index = m_context.GetCurrentIndex();
    ++m_fireGuard;
    ForEachObserver([index](CObserver* observer) {
        static_cast<CImageListViewObserver*>(observer)->OnItemActivated(index);
    });
    --m_fireGuard;
}

void CImageListView::FireSelectionCountChanged()
{
    const int count = m_context.GetSelectedCount();
    ForEachObserver([count](CObserver* observer) {
        static_cast<CImageListViewObserver*>(observer)->OnSelectionCountChanged(count);
    });
}

void CImageListView::AttachController()
{
    if (m_controller != nullptr)
        m_controller->Subscribe(this);
    Reload();
}

void CImageListView::DetachController()
{
    m_loading->CancelThumbnailLoading();
    if (m_controller != nullptr)
        m_controller->Unsubscribe(this);
}

void CImageListView::ClearState()
{
    m_context.SetAnchorIndex(-1);
    m_context.SetHorizontalPosition(-1);
    m_context.SetVerticalPosition(-1);
    m_context.SetItemCount(0);
    m_context.SetCurrentIndex(-1);
    m_context.SetRangeAnchor(-1);
    if (m_context.GetThumbnailStyle() == kListStyleDetails)
        PlaceHeader();
}

void CImageListView::ResetFromController()
{
    ClearState();
    if (m_controller == nullptr || !m_controller->IsOpen()) {
        m_context.SetAttached(0);
        return;
    }
    m_context.SetAttached(1);
    const int count = std::max(0, m_controller->GetCount());
    m_context.SetItemCount(count);
    const int current = GetCurrentIndex(count);
    m_context.SetAnchorIndex(current);
    m_context.SetCurrentIndex(current < count ? current : -1);
    FireSelectionCountChanged();
}

void CImageListView::Reload()
{
    ResetFromController();
    Relayout();
    const int anchor = m_context.GetAnchorIndex();
    if (anchor >= 0)
        RequestVisibleThumbnails(anchor, false);
}

// --- settings ---

void CImageListView::SetBackgroundColor(COLORREF color)
{
    // The painter drops the colours it derived from the old background.
    if (m_painter.SetBackgroundColor(color) && m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

void CImageListView::ApplyStyleSetting()
{
    // Tiles draw extra-large system icons; without them thumbnails stand in.
    if (m_context.GetThumbnailStyle() == kListStyleTiles &&
        (m_extraLargeIcon.cx <= 0 || m_extraLargeIcon.cy <= 0))
        m_context.SetThumbnailStyle(kListStyleThumbnails);
}

int CImageListView::ApplyStyle(int style, int size)
{
    EndRename();
    const int oldStyle = m_context.GetThumbnailStyle();
    const int newStyle = CImageListGeometry::NormalizeStyle(style);
    const int oldThumbnailSize = m_context.GetThumbnailSize();
    const int inEffect = newStyle == kListStyleThumbnails ? oldThumbnailSize : m_context.GetCaptionSize();
    if (newStyle == oldStyle && size == inEffect)
        return 0;
    m_context.SetThumbnailStyle(newStyle);
    if (newStyle == kListStyleThumbnails)
        m_context.SetThumbnailSize(size);
    else
        m_context.SetCaptionSize(size);
    m_loading->SetThumbnailSize(m_context.GetThumbnailSize());
    SetStyle(oldStyle, newStyle);
    if (newStyle == kListStyleThumbnails && m_context.GetThumbnailSize() > oldThumbnailSize &&
        IsAutoRebuildEnabled() && m_window != nullptr)
        SetTimer(m_window, kRebuildTimer, kRebuildDelay, nullptr);
    return 1;
}

int CImageListView::ApplyStyleKeepSize(int style)
{
    EndRename();
    const int oldStyle = m_context.GetThumbnailStyle();
    const int newStyle = CImageListGeometry::NormalizeStyle(style);
    if (newStyle != oldStyle) {
        m_context.SetThumbnailStyle(newStyle);
        SetStyle(oldStyle, newStyle);
    }
    return 1;
}

int CImageListView::ApplyScrollMode(int vertical)
{
    const int mode = vertical != 0 ? 1 : 0;
    if ((m_context.GetScrollMode() != 0 ? 1 : 0) == mode)
        return 0;
    const int firstVisible = m_context.GetAttached() ? GetFirstVisibleIndex() : -1;
    m_context.SetScrollMode(mode);
    SetScrollMode(mode, firstVisible);
    return 1;
}

int CImageListView::ApplyShowUri(int on)
{
    m_context.SetShowUri(on);
    SetShowUri(on);
    return 1;
}

int CImageListView::ApplyShowExif(int on)
{
    m_context.SetShowExif(on);
    SetShowExif(on);
    return 1;
}

int CImageListView::ApplyShowEncrypt(int on)
{
    m_context.SetShowEncrypt(on);
    SetShowEncrypt(on);
    return 1;
}

int CImageListView::ApplyShowExtension(int show, int hideKnown)
{
    m_context.SetShowExtension(show);
    m_context.SetHideKnownExtension(hideKnown);
    SetShowExtension(show, hideKnown);
    return 1;
}

void CImageListView::SetStyle(int oldStyle, int newStyle)
{
    if (m_header.GetHandle() != nullptr)
        m_header.ShowWindow(newStyle == kListStyleDetails ? SW_SHOWNA : SW_HIDE);
    if (m_shown)
        Relayout();
}

void CImageListView::SetShowUri(int)
{
    // The caption line changes the cell height.
    if (m_context.GetAttached() && m_context.GetThumbnailStyle() == kListStyleThumbnails)
        Relayout();
}

void CImageListView::SetShowExif(int)
{
    if (m_context.GetAttached() && m_context.GetThumbnailStyle() == kListStyleThumbnails &&
        m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

void CImageListView::SetShowEncrypt(int)
{
    if (m_context.GetAttached() && m_context.GetThumbnailStyle() == kListStyleThumbnails &&
        m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

void CImageListView::SetScrollMode(int, int anchorIndex)
{
    UpdatePanningMode();
    if (!m_context.GetAttached())
        return;
    m_context.SetHorizontalPosition(0);
    m_context.SetVerticalPosition(0);
    m_context.SetAnchorIndex(anchorIndex);
    Relayout();
}

void CImageListView::SetShowExtension(int, int)
{
    if (m_context.GetAttached() && m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

void CImageListView::SetBorderAndScrollBars(int border, int scrollBars)
{
    m_context.SetBorder(border);
    m_context.SetScrollBars(scrollBars);
    if (m_window == nullptr)
        return;
    if (border)
        ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    else
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    m_painter.ClearDerivedColors();
    Relayout();
}

void CImageListView::SetCheckerBoard(int on)
{
    m_painter.SetCheckerBoard(on != 0);
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

void CImageListView::RefreshIcons()
{
    if (m_controller != nullptr) {
        const int count = m_controller->GetCount();
        for (int index = 0; index < count; ++index) {
            if (CImageItem* item = m_controller->GetItem(index))
                item->SetIconIndex(-1);
        }
    }
    if (m_header.GetHandle() != nullptr)
        ::SendMessageW(m_header, WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultGuiFont()), TRUE);
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

// --- mouse capture and tracking ---

int CImageListView::CaptureMouse()
{
    if (::GetCapture() == m_window)
        return 0;
    ::SetCapture(m_window);
    return 1;
}

void CImageListView::ReleaseMouse()
{
    if (m_window != nullptr && ::GetCapture() == m_window)
        ::ReleaseCapture();
}

bool CImageListView::HasMouseCapture()
{
    return m_window != nullptr && ::GetCapture() == m_window;
}

void CImageListView::TrackMouseLeave()
{
    if (m_trackingMouse || m_window == nullptr)
        return;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_window;
    if (::TrackMouseEvent(&track))
        m_trackingMouse = 1;
}

// --- geometry ---

SListCellMetrics CImageListView::GetCellMetrics() const
{
    SListCellMetrics metrics;
    metrics.style = m_context.GetThumbnailStyle();
    metrics.thumbnailSize =
        static_cast<int>(static_cast<float>(m_context.GetThumbnailSize()) * m_context.GetScale());
    metrics.captionSize = m_context.GetCaptionSize();
    metrics.lineHeight = m_lineHeight;
    metrics.showUri = m_context.GetShowUri();
    metrics.largeIcon = m_largeIcon;
    metrics.smallIcon = m_smallIcon;
    metrics.extraLargeIcon = m_extraLargeIcon;
    metrics.headerWidth = m_headerWidth;
    metrics.headerHeight = m_headerHeight;
    metrics.firstColumnWidth = m_firstColumnWidth;
    return metrics;
}

CPoint CImageListView::GetOrigin() const
{
    return m_layout.GetOrigin(m_context.GetHorizontalPosition(), m_context.GetVerticalPosition());
}

int CImageListView::GetFirstVisibleIndex() const
{
    return m_layout.GetFirstVisibleIndex(m_context.GetScrollPosition());
}

bool CImageListView::GetVisibleRange(int& first, int& last) const
{
    first = GetFirstVisibleIndex();
    if (first < 0) {
        last = -1;
        return false;
    }
    last = m_layout.GetVisibleEnd(m_context.GetScrollPosition());
    return true;
}

int CImageListView::GetIndexOfCell(int line, int position) const
{
    const int first = GetFirstVisibleIndex();
    if (first < 0)
        return -1;
    const long long index = first + static_cast<long long>(line) * m_layout.GetItemsPerLine() + position;
    return index <= INT_MAX ? static_cast<int>(index) : -1;
}

bool CImageListView::GetItemCellRect(int index, RECT& cell) const
{
    int line = 0;
    int position = 0;
    if (!m_layout.GetCellOfIndex(index, GetFirstVisibleIndex(), line, position))
        return false;
    CRect rect = m_layout.GetCellRect(line, position);
    const CPoint origin = GetOrigin();
    rect.OffsetRect(-origin.x, -origin.y);
    cell = rect;
    return true;
}

bool CImageListView::IsItemVisible(int index) const
{
    if (!m_context.GetAttached() || index < 0 || index >= GetCount())
        return false;
    int line = 0;
    int position = 0;
    return m_layout.GetCellOfIndex(index, GetFirstVisibleIndex(), line, position);
}

UINT CImageListView::GetItemState(int index) const
{
    UINT state = 0;
    if (m_context.IsSelected(index))
        state |= kItemSelected;
    if (index >= 0 && index == m_hotIndex)
        state |= kItemHot;
    if (index >= 0 && index == m_dropHighlight)
        state |= kItemDropHighlight;
    return state;
}

// --- layout ---

void CImageListView::UpdateHeaderMetrics()
{
    m_headerWidth = 0;
    m_headerHeight = 0;
    m_firstColumnWidth = 0;
    if (m_header.GetHandle() == nullptr)
        return;
    // Column 0 (the name) bounds the icon part of a row wherever the user
    // dragged it; hidden, it leaves no room for the icon.
    const int nameItem = m_header.FindHeaderItem(0);
    const int count = m_header.GetItemCount();
    for (int i = 0; i < count; ++i) {
        RECT item{};
        if (::SendMessageW(m_header, HDM_GETITEMRECT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(&item))) {
            m_headerWidth += item.right - item.left;
            if (i == nameItem)
                m_firstColumnWidth = item.right - item.left;
        }
    }
    RECT client{0, 0, 10000, 10000};
    WINDOWPOS position{};
    HDLAYOUT layout{&client, &position};
    if (::SendMessageW(m_header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)))
        m_headerHeight = position.cy;
}

void CImageListView::PlaceHeader()
{
    if (m_header.GetHandle() == nullptr)
        return;
    if (m_context.GetThumbnailStyle() != kListStyleDetails) {
        m_header.ShowWindow(SW_HIDE);
        return;
    }
    RECT client{};
    ::GetClientRect(m_window, &client);
    const int originX = m_context.GetAttached() ? GetOrigin().x : 0;
    const int width = std::max(m_headerWidth, static_cast<int>(client.right) + originX);
    ::SetWindowPos(m_header, nullptr, -originX, 0, width, m_headerHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

bool CImageListView::ComputeLayout()
{
    if (m_window == nullptr)
        return false;
    SListLayoutInput input;
    input.style = m_context.GetThumbnailStyle();
    input.scrollMode = m_context.GetScrollMode();
    RECT window{};
    ::GetWindowRect(m_window, &window);
    input.window = CSize(window.right - window.left, window.bottom - window.top);
    CSize client(0, 0);
    CSize bars(0, 0);
    GetTrueClientSize(client, bars);
    input.client = client;
    input.scrollBar = bars;
    input.headerHeight = m_headerHeight;
    input.cell = GetCellSize();
    input.count = m_context.GetAttached() ? GetCount() : 0;
    input.showScrollBars = m_context.GetScrollBars();
    m_layout.Compute(input);

    if (!m_context.GetAttached())
        return true;
    const CSize room = m_layout.GetClientSize();
    // Without room yet (a window not sized) the anchor waits for the first
    // real layout instead of being placed in nothing.
    const bool placeable = room.cx > 0 && room.cy > 0;
    const int scrollAxis = m_layout.GetScrollAxis();
    int positions[2] = {m_context.GetHorizontalPosition(), m_context.GetVerticalPosition()};
    for (int axis = 0; axis < 2; ++axis) {
        if (positions[axis] < 0) {
            if (!placeable)
                continue;
            positions[axis] = axis == scrollAxis ? m_layout.GetAnchorPosition(m_context.GetAnchorIndex()) : 0;
        }
        positions[axis] = m_layout.ClampPosition(axis, positions[axis]);
    }
    m_context.SetHorizontalPosition(positions[0]);
    m_context.SetVerticalPosition(positions[1]);
    return true;
}

void CImageListView::SetBars()
{
    if (m_window == nullptr)
        return;
    const bool attached = m_context.GetAttached() != 0;
    const bool show = attached && m_layout.ShowsBars();
    const int bars[2] = {SB_HORZ, SB_VERT};
    const bool needed[2] = {m_layout.HasHorizontalBar(), m_layout.HasVerticalBar()};
    const int positions[2] = {std::max(0, m_context.GetHorizontalPosition()),
                              std::max(0, m_context.GetVerticalPosition())};
    const CSize range = m_layout.GetScrollRange();
    const CSize page = m_layout.GetPage();
    const int ranges[2] = {range.cx, range.cy};
    const int pages[2] = {page.cx, page.cy};
    for (int axis = 0; axis < 2; ++axis) {
        const bool visible = show && needed[axis];
        if (visible) {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = 0;
            info.nMax = std::max(0, ranges[axis] - 1);
            info.nPage = static_cast<UINT>(std::max(0, pages[axis]));
            info.nPos = positions[axis];
            // Every relayout comes through here, mostly with the bar as it
            // is; redrawing an unchanged bar costs a non-client paint each
            // time (most of a frame's layout time), so only changes are set.
            if (!ScrollBarShows(bars[axis], info) && !SetScrollInfo(bars[axis], &info, true)) {
                SetScrollRange(bars[axis], 0, info.nMax, false);
                SetScrollPos(bars[axis], positions[axis], true);
            }
        }
        ShowScrollBar(bars[axis], visible);
    }
}

bool CImageListView::ScrollBarShows(int bar, const SCROLLINFO& wanted) const
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(m_window, GWL_STYLE));
    if ((style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) == 0)
        return false;
    SCROLLINFO current{};
    current.cbSize = sizeof(current);
    current.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (!::GetScrollInfo(m_window, bar, &current))
        return false;
    return current.nMin == wanted.nMin && current.nMax == wanted.nMax && current.nPage == wanted.nPage &&
           current.nPos == wanted.nPos;
}

void CImageListView::Relayout()
{
    if (m_window == nullptr)
        return;
    const int firstBefore = GetFirstVisibleIndex();
    ++m_relayoutNesting;
    if (m_context.GetThumbnailStyle() == kListStyleDetails)
        UpdateHeaderMetrics();
    ComputeLayout();
    SetBars();
    // Showing or hiding a bar resized the client; worked out from the true
    // client size again, the layout settles with the bars in place.
    ComputeLayout();
    PlaceHeader();
    --m_relayoutNesting;
    InvalidateRect(m_window, nullptr, TRUE);
    if (m_context.GetAttached()) {
        const int firstAfter = GetFirstVisibleIndex();
        if (firstAfter != firstBefore && firstAfter >= 0)
            RequestVisibleThumbnails(GetMiddleVisibleIndex(), false);
    }
}

int CImageListView::GetMiddleVisibleIndex() const
{
    int first = 0;
    int last = 0;
    if (!GetVisibleRange(first, last))
        return -1;
    last = std::min(last, GetCount() - 1);
    return first + (last - first + 1) / 2;
}

void CImageListView::OnSize(UINT type, int width, int height)
{
    if (type == SIZE_MINIMIZED || width <= 0 || height <= 0)
        return;
    if (m_relayoutNesting > 0) {
        ComputeLayout();
        InvalidateRect(m_window, nullptr, TRUE);
        return;
    }
    EndRename();
    ++m_relayoutNesting;
    const bool details = m_context.GetThumbnailStyle() == kListStyleDetails;
    if (details)
        UpdateHeaderMetrics();
    if (m_context.GetAttached()) {
        const int position = m_context.GetScrollPosition();
        const int first = position >= 0 ? GetFirstVisibleIndex() : -1;
        const int offset = position >= 0 ? m_layout.GetLineOffset(position) : 0;
        ComputeLayout();
        if (first >= 0) {
            const int line = first / m_layout.GetItemsPerLine();
            m_context.SetScrollPosition(m_layout.GetPositionOfLine(line, offset));
        }
        SetBars();
        ComputeLayout();
        const int firstAfter = GetFirstVisibleIndex();
        if (position < 0 && m_context.GetScrollPosition() >= 0 && m_context.GetAnchorIndex() >= 0) {
            // The first real layout placed the anchor: what was asked for
            // before had no visible range yet.
            RequestVisibleThumbnails(m_context.GetAnchorIndex(), false);
        } else if (firstAfter != first && firstAfter >= 0) {
            RequestVisibleThumbnails(GetMiddleVisibleIndex(), false);
        }
    } else {
        ComputeLayout();
        SetBars();
        RECT client{};
        ::GetClientRect(m_window, &client);
        const SIZE total{client.right, client.bottom};
        SetScrollSizes(MM_TEXT, total, SIZE{0, 0}, SIZE{total.cx / 10, total.cy / 10});
    }
    if (details)
        PlaceHeader();
    --m_relayoutNesting;
    InvalidateRect(m_window, nullptr, TRUE);
}

// --- scrolling ---

int CImageListView::ScrollByUnits(int dx, int dy)
{
    if (!m_context.GetAttached() || m_window == nullptr)
        return 0;
    const int oldX = std::max(0, m_context.GetHorizontalPosition());
    const int oldY = std::max(0, m_context.GetVerticalPosition());
    const int newX = m_layout.ClampPosition(
        0, static_cast<int>(std::clamp<long long>(static_cast<long long>(oldX) + dx, INT_MIN, INT_MAX)));
    const int newY = m_layout.ClampPosition(
        1, static_cast<int>(std::clamp<long long>(static_cast<long long>(oldY) + dy, INT_MIN, INT_MAX)));
    if (newX == oldX && newY == oldY && m_context.GetHorizontalPosition() >= 0 &&
        m_context.GetVerticalPosition() >= 0)
        return 0;
    if (newX == oldX && newY == oldY) {
        m_context.SetHorizontalPosition(newX);
        m_context.SetVerticalPosition(newY);
        return 0;
    }
    EndRename();
    const CSize unit = m_layout.GetScrollUnit();
    const long long pixelX = static_cast<long long>(newX - oldX) * unit.cx;
    const long long pixelY = static_cast<long long>(newY - oldY) * unit.cy;
    m_context.SetHorizontalPosition(newX);
    m_context.SetVerticalPosition(newY);
    RECT client{};
    ::GetClientRect(m_window, &client);
    const bool details = m_context.GetThumbnailStyle() == kListStyleDetails;
    if (details) {
        // Rows below the header move as a whole; the header follows the
        // horizontal offset itself, so it must not be scrolled with them.
        RECT below = client;
        below.top = std::min(client.bottom, static_cast<LONG>(m_headerHeight));
        if (pixelX != 0 && std::llabs(pixelX) < client.right)
            ::ScrollWindowEx(m_window, static_cast<int>(-pixelX), 0, &below, &below, nullptr, nullptr,
                             SW_INVALIDATE);
        else if (pixelX != 0)
            ::InvalidateRect(m_window, &below, TRUE);
        if (newY != oldY)
            ::InvalidateRect(m_window, &below, TRUE);
        PlaceHeader();
    } else if (std::llabs(pixelX) < client.right && std::llabs(pixelY) < client.bottom) {
        ::ScrollWindowEx(m_window, static_cast<int>(-pixelX), static_cast<int>(-pixelY), nullptr, &client,
                         nullptr, nullptr, SW_INVALIDATE);
    } else {
        ::InvalidateRect(m_window, nullptr, TRUE);
    }
    if (m_layout.ShowsBars()) {
        // The axis not scrolled keeps its thumb: no redraw for it.
        if (m_layout.HasHorizontalBar() && ::GetScrollPos(m_window, SB_HORZ) != newX)
            SetScrollPos(SB_HORZ, newX, true);
        if (m_layout.HasVerticalBar() && ::GetScrollPos(m_window, SB_VERT) != newY)
            SetScrollPos(SB_VERT, newY, true);
    }
    const int middle = GetMiddleVisibleIndex();
    if (middle >= 0) {
        m_context.SetAnchorIndex(middle);
        RequestVisibleThumbnails(middle, false);
    }
    return 1;
}

int CImageListView::OnScroll(UINT code, int position, int doScroll)
{
    const UINT requests[2] = {code & 0xFF, (code >> 8) & 0xFF};
    const int current[2] = {std::max(0, m_context.GetHorizontalPosition()),
                            std::max(0, m_context.GetVerticalPosition())};
    const CSize page = m_layout.GetPage();
    int deltas[2] = {0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const int line = m_layout.GetScrollLine(axis, GetWheelScrollLines(), GetScrollLineLevel(axis));
        const int pageUnits = axis == 0 ? page.cx : page.cy;
        switch (requests[axis]) {
        case SB_LINEUP:
            deltas[axis] = -line;
            break;
        case SB_LINEDOWN:
            deltas[axis] = line;
            break;
        case SB_PAGEUP:
            deltas[axis] = -pageUnits;
            break;
        case SB_PAGEDOWN:
            deltas[axis] = pageUnits;
            break;
        case SB_TOP:
            deltas[axis] = -current[axis];
            break;
        case SB_BOTTOM:
            deltas[axis] = m_layout.GetHighestPosition(axis) - current[axis];
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            deltas[axis] = position - current[axis];
            break;
        }
    }
    if (!doScroll)
        return deltas[0] != 0 || deltas[1] != 0;
    const int moved = ScrollByUnits(deltas[0], deltas[1]);
    if (moved)
        UpdateWindow(m_window);
    return moved;
}

int CImageListView::OnMouseWheel(UINT keys, short delta, POINT point)
{
    // Shift and Ctrl with the wheel change the style or the size instead.
    if (keys & (MK_SHIFT | MK_CONTROL))
        return StepStyleByWheel(keys, delta);
    return DoMouseWheel(keys, delta, point);
}

int CImageListView::DoMouseWheel(UINT, short delta, POINT)
{
    if (!m_context.GetAttached())
        return 0;
    const int axis = m_layout.GetWheelAxis(m_context.GetScrollMode());
    if (axis < 0)
        return 0;
    const int units = m_layout.GetWheelDelta(axis, delta, GetWheelScrollLines(), GetScrollLineLevel(axis));
    const int moved = axis == 0 ? ScrollByUnits(units, 0) : ScrollByUnits(0, units);
    if (moved)
        UpdateWindow(m_window);
    return moved;
}

int CImageListView::OnPanBy(SIZE offset, int doScroll)
{
    m_panRemainder.cx += offset.cx;
    m_panRemainder.cy += offset.cy;
    // Details rows pan only up and down.
    if (m_context.GetThumbnailStyle() == kListStyleDetails)
        m_panRemainder.cx = 0;
    const CSize unit = m_layout.GetScrollUnit();
    const int unitsX = unit.cx > 0 ? m_panRemainder.cx / unit.cx : 0;
    const int unitsY = unit.cy > 0 ? m_panRemainder.cy / unit.cy : 0;
    m_panRemainder.cx -= unitsX * unit.cx;
    m_panRemainder.cy -= unitsY * unit.cy;
    if (unitsX == 0 && unitsY == 0)
        return 0;
    if (!doScroll)
        return 1;
    const int moved = ScrollByUnits(unitsX, unitsY);
    if (moved)
        UpdateWindow(m_window);
    return moved;
}

void CImageListView::EnsureCurrentVisible()
{
    const int current = m_context.GetCurrentIndex();
    if (current < 0 || current >= GetCount() || !m_context.GetAttached())
        return;
    const int perLine = m_layout.GetItemsPerLine();
    const int line = current / perLine;
    const int position = std::max(0, m_context.GetScrollPosition());
    const int firstLine = m_layout.GetFirstVisibleLine(position);
    const int offset = m_layout.GetLineOffset(position);
    const int whole = std::max(1, m_layout.GetWholeLinesVisible());
    int target = position;
    if (line < firstLine || (line == firstLine && offset > 0))
        target = m_layout.GetPositionOfLine(line, 0);
    else if (line >= firstLine + whole)
        target = m_layout.GetPositionOfLine(line - whole + 1, 0);
    if (target == position)
        return;
    if (m_layout.IsVertical())
        ScrollByUnits(0, target - position);
    else
        ScrollByUnits(target - position, 0);
}

void CImageListView::RequestVisibleThumbnails(int anchor, bool force)
{
    int first = -1;
    int last = -1;
    GetVisibleRange(first, last);
    m_requestedAnchor = anchor;
    m_loading->SetThumbnailAnchor(anchor, first, last, force);
}

// --- painting ---

void CImageListView::GetCellRectsAt(int line, int position, CListCellRects& rects) const
{
    GetCellRectsFor(m_layout.GetCellRect(line, position), rects);
}

void CImageListView::GetCellRectsFor(const RECT& cell, CListCellRects& rects) const
{
    const SListCellMetrics metrics = GetCellMetrics();
    const CRect inner = CImageListGeometry::GetInnerRect(metrics.style, cell);
    const CRect content = CImageListGeometry::GetContentRect(metrics.style, inner);
    rects.cell = cell;
    rects.inner = inner;
    rects.content = content;
    rects.image = CImageListGeometry::GetImageRect(metrics, content);
    rects.caption = CImageListGeometry::GetCaptionRect(metrics, content);
}

bool CImageListView::GetItemCellRects(int index, CListCellRects& rects) const
{
    int line = 0;
    int position = 0;
    if (!m_layout.GetCellOfIndex(index, GetFirstVisibleIndex(), line, position))
        return false;
    GetCellRectsAt(line, position, rects);
    return true;
}

void CImageListView::GetDetailsColumns(std::vector<CListColumnSpan>& columns) const
{
    columns.clear();
    if (m_header.GetHandle() == nullptr)
        return;
    // Item rectangles are the header's own coordinates; the header sits at
    // minus the horizontal origin, so they are the painted DC's already.
    for (int column : m_header.GetDisplayedColumns()) {
        const int item = m_header.FindHeaderItem(column);
        RECT rect{};
        if (item < 0 || !::SendMessageW(m_header, HDM_GETITEMRECT, static_cast<WPARAM>(item),
                                        reinterpret_cast<LPARAM>(&rect)))
            continue;
        columns.push_back(CListColumnSpan{column, rect.left, rect.right});
    }
}

void CImageListView::PreparePaintDC(HDC dc) const
{
    if (!m_context.GetAttached())
        return;
    ::SetMapMode(dc, MM_TEXT);
    const CPoint origin = GetOrigin();
    ::SetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
}

void CImageListView::OnPrepareDC(HDC dc)
{
    if (m_context.GetAttached()) {
        PreparePaintDC(dc);
        return;
    }
    CScrollView::OnPrepareDC(dc);
}

void CImageListView::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(m_window, &paint);
    if (dc == nullptr)
        return;
    OnPrepareDC(dc);
    // Attached details go through the buffer over the clip box, whose DC
    // maps the same logical coordinates; the rest is drawn directly.
    if (m_context.GetAttached() && m_context.GetThumbnailStyle() == kListStyleDetails &&
        m_paintBuffer.BeginClipBox(dc)) {
        DrawItems(m_paintBuffer.GetDC());
        m_paintBuffer.BlitTo(dc);
    } else {
        DrawItems(dc);
    }
    ::EndPaint(m_window, &paint);
}

bool CImageListView::OnEraseBackground(HDC dc)
{
    RECT client{};
    ::GetClientRect(m_window, &client);
    return m_painter.EraseBackground(dc, client) != 0;
}

void CImageListView::ExcludeItemRects(HDC dc)
{
    m_painter.ExcludeItemRects(dc);
}

void CImageListView::DrawItems(HDC dc)
{
    if (!m_context.GetAttached()) {
        DrawIdleBackground(dc);
        return;
    }
    if (m_context.GetThumbnailStyle() == kListStyleDetails) {
        // Rows do not cover the room right of the columns or below the
        // last item.
        RECT clip{};
        if (::GetClipBox(dc, &clip) != ERROR) {
            clip.top = std::max(clip.top, m_layout.GetCellRect(0, 0).top);
            if (clip.bottom > clip.top && clip.right > clip.left)
                ::FillRect(dc, &clip, GetBackgroundBrush());
        }
    }
    const int first = GetFirstVisibleIndex();
    if (first < 0)
        return;
    CSelectedObject font(dc, GetDefaultGuiFont());
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const int perLine = m_layout.GetItemsPerLine();
    const int lines = m_layout.GetLinesToDraw();
    for (int line = 0; line < lines; ++line) {
        for (int position = 0; position < perLine; ++position) {
            const CRect cell = m_layout.GetCellRect(line, position);
            if (!::RectVisible(dc, &cell))
                continue;
            const long long index = first + static_cast<long long>(line) * perLine + position;
            const int itemIndex = index <= INT_MAX ? static_cast<int>(index) : -1;
            DrawItem(dc, itemIndex, cell, GetItemState(itemIndex));
        }
    }
    ::SetBkMode(dc, oldMode);
}

void CImageListView::DrawItem(HDC dc, int index, const RECT& cell, UINT state)
{
    CListCellRects rects;
    GetCellRectsFor(cell, rects);
    m_painter.DrawCell(dc, rects, index, static_cast<int>(state));
}

void CImageListView::RepaintItem(int index)
{
    if (m_window != nullptr && IsItemVisible(index))
        m_painter.RepaintItem(index);
}

void CImageListView::RepaintPicture(int index)
{
    if (m_window != nullptr && IsItemVisible(index))
        m_painter.RepaintPicture(index);
}

void CImageListView::InvalidateFrom(int index)
{
    if (m_window == nullptr)
        return;
    const int first = GetFirstVisibleIndex();
    if (first < 0)
        return;
    const int end = m_layout.GetVisibleEnd(m_context.GetScrollPosition());
    for (int i = std::max(index, first); i < end; ++i) {
        RECT cell{};
        if (GetItemCellRect(i, cell))
            ::InvalidateRect(m_window, &cell, TRUE);
    }
}

void CImageListView::OnTimer(UINT_PTR id)
{
    if (m_search.OnTimer(id))
        return;
    if (id != kRebuildTimer)
        return;
    // The thumbnails grew: every one is decoded again at the new size.
    KillTimer(m_window, kRebuildTimer);
    if (!m_context.GetAttached())
        return;
    m_loading->RefreshThumbnails();
    // The visible ones first.
    if (m_context.GetAnchorIndex() >= 0)
        RequestVisibleThumbnails(m_context.GetAnchorIndex(), true);
}

// --- controller notifications ---

void CImageListView::MakeCurrentQuietly(int index)
{
    const int old = m_context.GetCurrentIndex();
    const CPositionSet previous = m_context.GetSelection();
    m_context.SetCurrentIndex(index);
    for (int i = 0; i < previous.GetSize(); ++i)
        if (previous.GetAt(i) != index)
            RepaintItem(previous.GetAt(i));
    if (old != index && old >= 0)
        RepaintItem(old);
    if (index >= 0)
        RepaintItem(index);
}

int CImageListView::OnOpened()
{
    m_context.SetAttached(1);
    ClearState();
    Relayout();
    return 0;
}

int CImageListView::OnSearchFinished()
{
    const int active = m_context.GetActiveIndex();
    if (active >= 0)
        RequestVisibleThumbnails(active, false);
    return 0;
}

int CImageListView::OnItemAdded(int position)
{
    m_context.SetItemCount(m_controller != nullptr ? std::max(0, m_controller->GetCount()) : position + 1);
    if (position == 0) {
        m_context.SetAnchorIndex(0);
        m_context.SetHorizontalPosition(0);
        m_context.SetVerticalPosition(0);
        m_context.SetCurrentIndex(-1);
        m_context.SetRangeAnchor(-1);
        Relayout();
        RequestVisibleThumbnails(0, false);
        MakeCurrentQuietly(0);
        return 0;
    }
    m_loading->LoadThumbnailIfNeeded(position);
    Relayout();
    RepaintItem(position);
    CImageItem* item = m_controller != nullptr ? m_controller->GetItem(position) : nullptr;
    if (item != nullptr && item->IsImage())
        MakeCurrentQuietly(position);
    return 0;
}

int CImageListView::OnItemInserted(int position)
{
    const int positionBefore = m_context.GetScrollPosition();
    m_context.ShiftForInsert(position);
    if (m_context.GetRangeAnchor() >= position)
        m_context.SetRangeAnchor(m_context.GetRangeAnchor() + 1);
    FireSelectionCountChanged();
    m_context.SetItemCount(m_controller != nullptr ? std::max(0, m_controller->GetCount()) : GetCount() + 1);
    if (m_requestedAnchor >= position)
        ++m_requestedAnchor;
    m_loading->ShiftThumbnailAnchor(position);
    const int active = m_context.GetActiveIndex();
    if (active >= 0)
        RequestVisibleThumbnails(active, true);
    Relayout();
    InvalidateFrom(m_context.GetScrollPosition() != positionBefore ? GetFirstVisibleIndex() : position);
    return 0;
}

int CImageListView::OnItemsRemoved(const std::vector<int>& positions)
{
    const int positionBefore = m_context.GetScrollPosition();
    const int count = m_controller != nullptr ? std::max(0, m_controller->GetCount())
                                              : std::max(0, GetCount() - static_cast<int>(positions.size()));
    m_context.SetItemCount(count);
    CPositionSet removed;
    for (int position : positions)
        removed.Add(position);
    m_context.ApplyRemovals(removed);
    // A removed last item would leave the current index naming no item.
    const int current = m_context.GetCurrentIndex();
    if (current >= count) {
        if (count == 0) {
            m_context.SetCurrentIndex(-1);
        } else {
            m_context.RemoveFromSelection(current);
            m_context.AddToSelection(count - 1, true);
        }
    }
    if (m_context.GetRangeAnchor() >= count)
        m_context.SetRangeAnchor(count > 0 ? count - 1 : -1);
    FireSelectionCountChanged();
    Relayout();
    m_loading->ClearThumbnailAnchor();
    const int firstRemoved = positions.empty() ? 0 : positions.front();
    InvalidateFrom(m_context.GetScrollPosition() != positionBefore ? GetFirstVisibleIndex() : firstRemoved);
    EnsureCurrentVisible();
    return 0;
}

int CImageListView::OnSorted()
{
    if (GetCount() <= 0)
        return 0;
    m_loading->ClearThumbnailAnchor();
    m_context.SetAnchorIndex(-1);
    if (m_context.GetThumbnailStyle() == kListStyleDetails) {
        m_context.SetVerticalPosition(-1);
        PlaceHeader();
    } else {
        m_context.SetHorizontalPosition(-1);
        m_context.SetVerticalPosition(-1);
    }
    m_context.SetCurrentIndex(-1);
    m_context.SetRangeAnchor(-1);
    Relayout();
    MakeCurrentQuietly(0);
    FireSelectionCountChanged();
    return 0;
}

int CImageListView::OnImageLoaded(int position)
{
    if (!IsItemVisible(position))
        return 0;
    CImageItem* item = m_controller != nullptr ? m_controller->GetItem(position) : nullptr;
    if (item == nullptr)
        return 0;
    const int style = m_context.GetThumbnailStyle();
    if (style == kListStyleThumbnails) {
        const bool encryptionMark = m_context.GetShowEncrypt() && item->IsEncrypted();
        if (!item->HasThumbnail() || encryptionMark || item->IsMultiFrameFile())
            RepaintPicture(position);
    } else if ((style == kListStyleDetails || style == kListStyleTiles) && item->GetAttributes() != nullptr) {
        RepaintItem(position);
    }
    return 0;
}

int CImageListView::OnImageModified(int position)
{
    if (IsItemVisible(position))
        RepaintPicture(position);
    return 0;
}

int CImageListView::OnThumbnailLoaded(int position)
{
    if (!IsItemVisible(position))
        return 0;
    const int style = m_context.GetThumbnailStyle();
    if (style == kListStyleThumbnails) {
        RepaintPicture(position);
    } else if (style == kListStyleDetails || style == kListStyleTiles) {
        CImageItem* item = m_controller != nullptr ? m_controller->GetItem(position) : nullptr;
        if (item != nullptr && item->GetAttributes() != nullptr)
            RepaintItem(position);
    }
    return 0;
}

int CImageListView::OnThumbnailUnloaded(int position)
{
    if (m_context.GetThumbnailStyle() != kListStyleThumbnails || !m_context.GetAttached())
        return 0;
    if (IsItemVisible(position)) {
        RequestVisibleThumbnails(position, false);
        RepaintItem(position);
    } else {
        m_loading->LoadThumbnailIfNeeded(position);
    }
    return 0;
}

int CImageListView::OnTaskCompleted(int position, int kind, int result)
{
    if (m_context.GetThumbnailStyle() != kListStyleThumbnails || !m_context.GetAttached())
        return 0;
    const bool visible = IsItemVisible(position);
    if (kind == kTaskKindImage) {
        if (visible)
            m_loading->LoadThumbnail(position);
        else
            m_loading->LoadThumbnailIfNeeded(position);
    } else if (kind == kTaskKindThumbnail) {
        if (result == kTaskCancelled) {
            if (visible || m_loading->NeedsThumbnail(position))
                m_loading->LoadThumbnail(position);
        } else if (visible) {
            // A failed thumbnail shows the item's icon instead.
            CImageItem* item = m_controller != nullptr ? m_controller->GetItem(position) : nullptr;
            if (item != nullptr && item->GetThumbnailState() == 1)
                RepaintItem(position);
        }
    }
    return 0;
}

int CImageListView::OnClosed()
{
    m_context.SetAttached(0);
    ClearState();
    FireSelectionCountChanged();
    Relayout();
    return 0;
}

int CImageListView::OnItemUpdated(int position, uint32_t mask)
{
    if (!IsItemVisible(position))
        return 0;
    const int style = m_context.GetThumbnailStyle();
    const bool captions = style != kListStyleThumbnails || m_context.GetShowUri();
    const bool sizeShown = style == kListStyleDetails || style == kListStyleTiles;
    if (((mask & kCaptionBits) && captions) || ((mask & kImageSizeBit) && sizeShown))
        RepaintItem(position);
    return 0;
}

void CImageListView::OnActivateView(bool activate, CView* activated, CView* deactivated)
{
    CScrollView::OnActivateView(activate, activated, deactivated);
    if (activated == deactivated)
        return;
    const CPositionSet& selection = m_context.GetSelection();
    for (int i = 0; i < selection.GetSize(); ++i) {
        const int index = selection.GetAt(i);
        if (IsItemVisible(index))
            RepaintItem(index);
    }
}

// --- the message switch ---

LRESULT CImageListView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CScrollView::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        return OnCreate();
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)),
               static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBackground(reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeaveView();
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_CAPTURECHANGED:
        if (HandleMouseMessage(message, wParam, lParam))
            return 0;
        break;
    case WM_CHAR:
        OnTypedCharacter(static_cast<wchar_t>(wParam));
        return 0;
    case WM_COMMAND:
        // Menu and accelerator commands; a control's notification goes on.
        if (lParam == 0)
            return ExecuteCommand(LOWORD(wParam)) ? 0 : 1;
        break;
    case WM_NOTIFY:
        if (OnHeaderNotify(reinterpret_cast<const NMHDR*>(lParam)))
            return 0;
        break;
    case kColumnsChangedMessage:
        OnColumnsChanged();
        return 0;
    }
    return CScrollView::HandleMessage(message, wParam, lParam);
}
