#include "base/core/Platform.h"

#include "browser/listview/ImageListView.h"

#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "controls/visual/VisualManager.h"
#include "window/drawing/GuiText.h"
#include "window/print/TouchFunctions.h"

#include <algorithm>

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
    case kRelayoutMessage:
        if (m_relayoutPosted) {
            m_relayoutPosted = false;
            Relayout();
        }
        return 0;
    }
    return CScrollView::HandleMessage(message, wParam, lParam);
}
