#include "base/core/Platform.h"

#include "viewer/windows/ImageWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <new>

#include <oleidl.h>
#include <shellapi.h>
#include <shlwapi.h>

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "base/collections/PositionSet.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/text/StringImpl.h"
#include "browser/controller/ControllerLockScope.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/items/ItemSourceAccessors.h"
#include "browser/listview/ImageListOperations.h"
#include "browser/listview/ImageListView.h"
#include "browser/modified/ModifiedImageItem.h"
#include "controls/input/DialogInputName.h"
#include "image/interface/ImageImpl.h"
#include "image/interface/ImageInterfaces.h"
#include "image/raster/Image.h"
#include "services/model/ExplorerInterfaces.h"
#include "viewer/windows/ImageWindowHost.h"
#include "window/core/CmdUI.h"
#include "window/core/WaitCursor.h"

namespace {

POINT PointFromLParam(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The help line pane 0 shows while no item is.
constexpr UINT kHelpTextId = 1140;

void FormatDecimal(CString& text, int value)
{
    wchar_t buffer[16];
    std::swprintf(buffer, std::size(buffer), L"%d", value);
    text = buffer;
}

} // namespace

CImageWindow::CImageWindow(CImageController* controller, IImageWindowHost* host)
    : m_controller(controller), m_host(host), m_view(controller)
{}

CImageWindow::~CImageWindow()
{
    if (m_window != nullptr)
        DestroyWindow();
    // A window that went without its WM_DESTROY reaching this object must
    // still leave what it joined.
    DetachController();
    FollowListView(nullptr);
}

bool CImageWindow::Create(CWindow* parent)
{
    HWND parentWindow = parent != nullptr ? parent->GetHandle() : nullptr;
    if (parentWindow == nullptr)
        return false;
    if (!CWindow::Create(L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                         parentWindow, nullptr, nullptr))
        return false;
    m_shown = 1;
    return true;
}

LRESULT CImageWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CToolWindowEx::HandleMessage(message, wParam, lParam);
        if (result == -1)
            return -1;
        OnCreated();
        return m_view.GetHandle() != nullptr ? result : -1;
    }
    case WM_DESTROY:
        OnDestroying();
        break;
    case WM_SIZE:
        Layout();
        break;
    case WM_TIMER:
        if (wParam == kNewsTimerId) {
            OnNewsTimer();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN: {
        const POINT point = PointFromLParam(lParam);
        RECT title = GetTitleRect();
        RECT button{};
        GetCloseButtonClientRect(button);
        if (PtInRect(&title, point) && !PtInRect(&button, point)) {
            OnTitleButtonDown(point);
            return 0;
        }
        break;
    }
    case WM_MOUSEMOVE:
        if (m_pressing != 0) {
            OnTitleMouseMove(PointFromLParam(lParam));
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (m_pressing != 0) {
            EndPress();
            return 0;
        }
        break;
    case WM_RBUTTONUP: {
        const POINT point = PointFromLParam(lParam);
        const RECT title = GetTitleRect();
        if (PtInRect(&title, point)) {
            OnTitleRightButtonUp(point);
            return 0;
        }
        break;
    }
    case WM_CAPTURECHANGED:
        m_pressing = 0;
        break;
    case WM_CANCELMODE:
        if (m_pressing != 0)
            EndPress();
        break;
    }
    return CToolWindowEx::HandleMessage(message, wParam, lParam);
}

void CImageWindow::OnCreated()
{
    if (CAppContext* settings = GetAppContext()) {
        int flags = kTitleName;
        if (settings->ReadInt(nullptr, L"TitleFormat", &flags) > 0)
            m_titleFlags = flags;
    }
    if (!m_view.Create(this, m_window, 0, GetViewRect()))
        return;
    AttachController();
    m_ticker.SetGap(kTickerGap);
    m_ticker.Create(m_window, RECT{0, 0, 0, 0}, kTickerId);
    ::ShowWindow(m_ticker.GetHandle(), SW_HIDE);
    RebuildStrip();
}

void CImageWindow::OnDestroying()
{
    DetachController();
    StopNews();
    FollowListView(nullptr);
    if (m_pressing != 0)
        EndPress();
}

void CImageWindow::AttachController()
{
    if (m_controller == nullptr || m_attached != 0)
        return;
    if (m_controller->Subscribe(this) < 0)
        return;
    m_attached = 1;
    // A browse already under way: the window catches up as if it had been
    // told from the start.
    if (m_controller->IsOpen()) {
        OnOpened();
        const int count = m_controller->GetItemCount();
        if (count > 0)
            OnItemAdded(count - 1);
    }
}

void CImageWindow::DetachController()
{
    if (m_controller == nullptr || m_attached == 0)
        return;
    m_controller->Unsubscribe(this);
    m_attached = 0;
}

// --- geometry ---

bool CImageWindow::IsStripShown()
{
    if (m_host == nullptr)
        return true;
    return m_host->IsNormalRunMode() && m_host->GetScreenMode() == 0 && !m_host->IsFullScreen();
}

int CImageWindow::GetTitleHeight()
{
    return CToolWindowEx::GetTitleHeight();
}

RECT CImageWindow::GetTitleRect()
{
    RECT client{};
    if (m_window != nullptr)
        ::GetClientRect(m_window, &client);
    if (!IsStripShown()) {
        client.bottom = client.top;
        return client;
    }
    client.bottom = std::min<LONG>(client.bottom, client.top + GetTitleHeight());
    return client;
}

RECT CImageWindow::GetTitleAreaRect()
{
    RECT area = GetTitleRect();
    RECT button{};
    GetCloseButtonRect(area, button);
    const LONG right = IsRectEmpty(&button) ? area.right : button.left;
    area.right = std::max(area.left, right);
    if (m_tickerShown != 0)
        area.right = area.left + (area.right - area.left) * 2 / 3;
    return area;
}

RECT CImageWindow::GetTickerRect()
{
    if (m_tickerShown == 0)
        return RECT{0, 0, 0, 0};
    const RECT title = GetTitleRect();
    const RECT area = GetTitleAreaRect();
    RECT button{};
    GetCloseButtonRect(title, button);
    const LONG right = IsRectEmpty(&button) ? title.right : button.left;
    RECT ticker{area.right + kTickerLeftGap, title.top, right - kTickerRightGap, title.bottom};
    if (ticker.right < ticker.left)
        ticker.right = ticker.left;
    return ticker;
}

RECT CImageWindow::GetViewRect()
{
    RECT client{};
    if (m_window != nullptr)
        ::GetClientRect(m_window, &client);
    const RECT title = GetTitleRect();
    client.top = std::min<LONG>(client.bottom, title.bottom);
    return client;
}

void CImageWindow::GetTitleTextRect(const RECT&, RECT& text)
{
    text = GetTitleAreaRect();
    text.left = std::min(text.left + 4, text.right);
    if (m_icon)
        text.left = std::min<LONG>(text.left + GetSystemMetrics(SM_CXSMICON) + kTitleIconGap, text.right);
}

int CImageWindow::GetTitle(CString& title)
{
    title = m_stripText;
    return title.IsEmpty() ? 0 : 1;
}

void CImageWindow::DrawTitle(HDC dc, const RECT& rect)
{
    if (!IsStripShown())
        return;
    if (m_icon) {
        const int size = GetSystemMetrics(SM_CXSMICON);
        const RECT title = GetTitleRect();
        const int left = rect.left - size - kTitleIconGap;
        ::DrawIconEx(dc, left, title.top + ((title.bottom - title.top) - size) / 2, m_icon.Get(), size, size,
                     0, nullptr, DI_NORMAL);
    }
    if (m_stripText.IsEmpty())
        return;
    RECT area = rect;
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF color = ::SetTextColor(dc, GetTitleTextColor());
    HFONT font = GetTitleFont();
    HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    ::DrawTextW(dc, m_stripText.GetText(), -1, &area,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (old != nullptr)
        ::SelectObject(dc, old);
    ::SetTextColor(dc, color);
    ::SetBkMode(dc, mode);
}

void CImageWindow::OnClose()
{
    // The close button hides the image window the way the frame's own
    // command does, so the frame's layout and settings follow.
    if (m_host != nullptr && m_host->GetMainWindow() != nullptr)
        ::PostMessageW(m_host->GetMainWindow(), WM_COMMAND, kCmdToggleImageWindow, 0);
}

void CImageWindow::Layout()
{
    if (m_window == nullptr)
        return;
    if (m_view.GetHandle() != nullptr)
        m_view.MoveWindow(GetViewRect());
    if (m_ticker.GetHandle() != nullptr) {
        const RECT ticker = GetTickerRect();
        const bool shown = m_tickerShown != 0 && IsStripShown();
        ::SetWindowPos(m_ticker.GetHandle(), nullptr, ticker.left, ticker.top, ticker.right - ticker.left,
                       ticker.bottom - ticker.top,
                       SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        // A text enters only once the one before it has crossed the whole
        // ticker: the gap follows the ticker's width.
        const int width = static_cast<int>(ticker.right - ticker.left);
        if (shown && width != m_ticker.GetGap()) {
            m_ticker.SetGap(width);
            m_ticker.Start();
        }
    }
    ::InvalidateRect(m_window, nullptr, FALSE);
}

int CImageWindow::ShowWindow(int)
{
    if (m_shown != 0)
        return 0;
    m_shown = 1;
    if (m_window != nullptr)
        CWindow::ShowWindow(SW_SHOW);
    return 1;
}

int CImageWindow::HideWindow(int)
{
    if (m_shown == 0)
        return 0;
    m_shown = 0;
    if (m_window != nullptr)
        CWindow::ShowWindow(SW_HIDE);
    return 1;
}

void CImageWindow::GetClientSize(SIZE& size) const
{
    RECT view{};
    if (m_view.GetHandle() != nullptr)
        ::GetClientRect(m_view.GetHandle(), &view);
    size = SIZE{view.right - view.left, view.bottom - view.top};
}

// --- the current item ---

void CImageWindow::SetCurrentIndex(int index, bool quiet)
{
    if (index < -1)
        index = -1;
    if (index == m_context.GetCurrentIndex())
        return;
    if (m_view.GetSite() != nullptr) {
        // The view comes back through the site to make it current here.
        m_view.ShowIndex(index, quiet);
        return;
    }
    SetCurrentIndex(index, quiet ? 1 : 0, 0);
}

void CImageWindow::SetCurrentIndex(int index, int keepSelection, int notifyFlag)
{
    if (index < -1)
        index = -1;
    if (index == m_context.GetCurrentIndex())
        return;
    m_context.SetCurrentIndex(index);
    SetCurrentItem(index, keepSelection, notifyFlag);
}

void CImageWindow::SetCurrentItem(int index, int keepSelection, int notifyFlag)
{
    if (m_host != nullptr)
        m_host->OnCurrentIndexChanged(index, notifyFlag);
    if (notifyFlag != 0) {
        RefreshPane(4);
    } else {
        RefreshPane(4);
        RefreshPane(0);
        RefreshPane(8);
        RefreshPane(3);
        RefreshPane(9);
        UpdateImageInfo();
    }
    if (keepSelection != 0)
        return;
    m_notifying = 1;
    const bool alive =
        NotifyObservers<CImageWindowObserver>([index, notifyFlag](CImageWindowObserver* observer) {
            observer->OnCurrentItemChanged(index, notifyFlag);
        });
    if (alive)
        m_notifying = 0;
}

bool CImageWindow::IsItemShown(int index) const
{
    return m_context.GetActive() != 0 && m_controller != nullptr && index >= 0 &&
           index < m_controller->GetItemCount() && m_controller->GetItem(index) != nullptr;
}

CImageItem* CImageWindow::GetCurrentItem() const
{
    const int index = m_context.GetCurrentIndex();
    if (m_controller == nullptr || index < 0 || index >= m_controller->GetItemCount())
        return nullptr;
    return m_controller->GetItem(index);
}

bool CImageWindow::GetCurrentImageSize(int& width, int& height)
{
    SIZE size{};
    const bool known = m_view.GetImageSize(size);
    width = size.cx;
    height = size.cy;
    return known;
}

bool CImageWindow::GetCurrentName(CString& name) const
{
    name = L"";
    CImageItem* item = GetCurrentItem();
    if (item == nullptr)
        return false;
    const wchar_t* text = GetItemDisplayName(item->GetSource());
    if (text != nullptr)
        name = text;
    return true;
}

bool CImageWindow::ShowItem(IImageSource* source)
{
    if (m_controller == nullptr || source == nullptr)
        return false;
    const int count = m_controller->GetCount();
    for (int index = 0; index < count; ++index) {
        CImageItem* item = m_controller->GetItem(index);
        if (item != nullptr && item->GetSource() == source) {
            SetCurrentIndex(index);
            return true;
        }
    }
    return false;
}

// --- IImageViewSite ---

int CImageWindow::QueryInterface(const GUID& iid, void** object)
{
    if (iid != IID_IKnown && iid != IID_IImageViewSite)
        return 0;
    if (object != nullptr)
        *object = static_cast<IImageViewSite*>(this);
    return 1;
}

HWND CImageWindow::GetOwnerWindow()
{
    if (m_host != nullptr && m_host->GetMainWindow() != nullptr)
        return m_host->GetMainWindow();
    return m_window != nullptr ? ::GetAncestor(m_window, GA_ROOT) : nullptr;
}

int CImageWindow::IsActive()
{
    return m_context.GetActive();
}

int CImageWindow::GetImageCount()
{
    return m_context.GetItemCount();
}

void CImageWindow::OnZoomChanged(float scale)
{
    // NaN never equals itself: either side not a number counts as a change.
    if (scale == m_zoom)
        return;
    m_zoom = scale;
    if (m_host != nullptr)
        m_host->OnZoomChanged(scale);
}

void CImageWindow::UpdateImageInfo()
{
    CString text;
    if (IsItemShown(m_context.GetCurrentIndex()))
        GetCurrentDimensionText(text);
    if (m_host != nullptr)
        m_host->SetStatusText(2, text, nullptr);
}

void CImageWindow::OnUserActivity(UINT message, WPARAM value)
{
    if (m_host != nullptr)
        m_host->OnUserActivity(message, value);
}

void CImageWindow::OpenCurrentItem(int viaOpenRoute)
{
    const int index = m_context.GetCurrentIndex();
    bool done = false;
    if (m_host != nullptr && IsItemShown(index))
        done = viaOpenRoute != 0 ? m_host->OpenItem(index) : m_host->ViewItem(index);
    if (!done)
        ToggleScreenMode();
}

void CImageWindow::OpenDroppedFiles(HDROP drop)
{
    if (m_host != nullptr)
        m_host->OpenDroppedFiles(drop);
}

int CImageWindow::RunPrintOptions(HWND owner, IImage* image, const wchar_t* title)
{
    if (m_host == nullptr || image == nullptr || !IsCommandPermitted(kCmdPrint))
        return 0;
    return m_host->RunPrintOptions(owner, image, title);
}

void CImageWindow::PrintImagePage(HDC dc, IImage* image)
{
    if (m_host != nullptr && dc != nullptr && image != nullptr)
        m_host->PrintImagePage(dc, image);
}

void CImageWindow::ToggleScreenMode()
{
    if (m_host == nullptr)
        return;
    m_host->ToggleScreenMode();
    if (m_context.GetActive() != 0 && m_host->GetScreenMode() == 0)
        m_host->RefreshInformationWindow(m_context.GetCurrentIndex());
}

// --- subscribers ---

bool CImageWindow::Subscribe(CImageWindowObserver* observer, void* data, int flags)
{
    if (observer == nullptr || IndexOf(observer) >= 0)
        return false;
    if (!AddObserver(observer, data, flags))
        return false;
    // A list view that subscribes while the window follows the frame's list
    // is the one to follow.
    if (m_listViewOn != 0 && m_listView == nullptr && m_host != nullptr)
        FollowListView(m_host->GetListView());
    return true;
}

bool CImageWindow::Unsubscribe(CImageWindowObserver* observer, void*)
{
    if (observer == nullptr || !RemoveObserver(observer))
        return false;
    // A list view that leaves is going: the window must not call it again.
    if (m_listView != nullptr && dynamic_cast<CImageListView*>(observer) == m_listView)
        FollowListView(nullptr);
    return true;
}

void CImageWindow::SubscribeListView(int on)
{
    m_listViewOn = on != 0 ? 1 : 0;
    FollowListView(m_listViewOn != 0 && m_host != nullptr ? m_host->GetListView() : nullptr);
}

void CImageWindow::FollowListView(CImageListView* listView)
{
    if (listView == m_listView)
        return;
    if (m_listView != nullptr)
        m_listView->Unsubscribe(this);
    m_listView = nullptr;
    if (listView != nullptr && listView->Subscribe(this))
        m_listView = listView;
}

void CImageWindow::OnItemActivated(int index)
{
    // A list view that follows this window would echo the change back.
    if (m_notifying != 0 || index < 0 || m_controller == nullptr || index >= m_controller->GetItemCount())
        return;
    // Quiet: the list already shows this item as current.
    SetCurrentIndex(index, true);
}

void CImageWindow::OnSelectionCountChanged(int count)
{
    CString text;
    if (m_context.GetActive() != 0 && count > 1)
        FormatDecimal(text, count);
    if (m_host != nullptr)
        m_host->SetStatusText(1, text, nullptr);
}

// --- the controller ---

int CImageWindow::OnOpened()
{
    m_context.Reset(1);
    m_view.Relayout();
    SetCurrentItem(-1, 0, 0);
    RefreshPane(5);
    return 0;
}

int CImageWindow::OnSearchFinished()
{
    return 0;
}

bool CImageWindow::ShouldShowAdded(int index)
{
    CImageItem* item = m_controller->GetItem(index);
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (source == nullptr)
        return false;
    if (m_nameFound != 0 || m_nameToSelect.IsEmpty())
        return false;
    const wchar_t* name = source->GetName();
    if (name == nullptr || std::wcscmp(name, m_nameToSelect.GetText()) != 0)
        return false;
    m_nameFound = 1;
    return true;
}

int CImageWindow::OnItemAdded(int position)
{
    if (m_controller == nullptr || position < 0 || position >= m_controller->GetItemCount())
        return 0;
    m_context.SetItemCount(m_controller->GetItemCount());
    if (position == 0) {
        // The first item becomes current without moving the lists that
        // follow: they show their own current item.
        if (m_view.GetSite() != nullptr)
            m_view.ShowIndex(0, true);
        else
            SetCurrentIndex(0, 1, 0);
        return 0;
    }
    if (ShouldShowAdded(position))
        m_view.ShowIndex(position, false);
    return 0;
}

int CImageWindow::OnItemInserted(int position)
{
    if (m_controller == nullptr || position < 0 || position >= m_controller->GetItemCount())
        return 0;
    m_context.SetItemCount(m_controller->GetItemCount());
    // The shown item moved one on; the view still shows it.
    const int current = m_context.GetCurrentIndex();
    if (current >= position && current >= 0)
        m_context.SetCurrentIndex(current + 1);
    if (m_controller->GetPosition() >= position && m_controller->GetPosition() >= 0)
        m_controller->SetPosition(m_controller->GetPosition() + 1);
    if (ShouldShowAdded(position))
        m_view.ShowIndex(position, false);
    RefreshPane(4);
    return 0;
}

int CImageWindow::OnItemsRemoved(const std::vector<int>& positions)
{
    if (positions.empty())
        return 0;
    int current = m_context.GetCurrentIndex();
    bool currentRemoved = false;
    if (current >= 0) {
        int below = 0;
        for (int position : positions) {
            if (position < current)
                ++below;
            else if (position == current)
                currentRemoved = true;
        }
        current -= below;
    }
    const int count = m_controller != nullptr ? m_controller->GetItemCount() : 0;
    m_context.SetItemCount(count);
    if (m_controller != nullptr)
        m_controller->SetPosition(-1);
    if (count == 0) {
        m_context.SetCurrentIndex(-1);
        SetCurrentItem(-1, 0, 0);
        RefreshAllPanes();
        return 0;
    }
    if (current >= count)
        current = count - 1;
    m_context.SetCurrentIndex(current);
    if (currentRemoved) {
        RefreshAllPanes();
        RebuildStrip();
    } else {
        RefreshPane(4);
        RefreshPane(5);
    }
    return 0;
}

int CImageWindow::OnSorted()
{
    if (m_controller == nullptr || m_controller->GetItemCount() == 0)
        return 0;
    m_controller->SetPosition(-1);
    m_context.SetCurrentIndex(-1);
    return 0;
}

int CImageWindow::OnClosed()
{
    m_context.Reset(0);
    m_view.Relayout();
    SetCurrentItem(-1, 0, 0);
    RefreshPane(5);
    return 0;
}

int CImageWindow::OnItemUpdated(int position, uint32_t mask)
{
    if (position != m_context.GetCurrentIndex() || position < 0)
        return 0;
    if ((mask & kUpdatedAddress) != 0) {
        RefreshPane(0);
        RefreshPane(8);
    }
    if ((mask & kUpdatedNote) != 0)
        RefreshPane(9);
    if ((mask & kUpdatedImageSize) != 0)
        UpdateImageInfo();
    if ((mask & kUpdatedFileSize) != 0)
        RefreshPane(3);
    if ((mask & kUpdatedView) != 0)
        m_view.OnImageLoaded(position);
    return 0;
}

// --- status panes ---

void CImageWindow::RefreshPane(int pane)
{
    if (m_host == nullptr)
        return;
    const int index = m_context.GetCurrentIndex();
    const bool shown = IsItemShown(index);
    CImageItem* item = shown ? m_controller->GetItem(index) : nullptr;
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    CString text;
    switch (pane) {
    case 0: {
        CIcon icon;
        if (source != nullptr && source->GetUri() != nullptr) {
            text = source->GetUri();
            SHFILEINFOW info{};
            if (::SHGetFileInfoW(text, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON) != 0)
                icon.Attach(info.hIcon);
        } else if (!shown) {
            wchar_t help[128] = L"";
            if (::LoadStringW(GetModuleHandleW(nullptr), kHelpTextId, help,
                              static_cast<int>(std::size(help))) > 0)
                text = help;
        }
        m_host->SetStatusText(0, text, icon.Get());
        return;
    }
    case 1:
        // The list view tells the selected count as it changes.
        return;
    case 2:
        UpdateImageInfo();
        return;
    case 3:
        if (item != nullptr && !item->IsContainer())
            GetCurrentSizeText(text);
        break;
    case 4:
        if (shown)
            FormatDecimal(text, index + 1);
        break;
    case 5:
        if (m_context.GetActive() != 0 && m_context.GetItemCount() > 0)
            FormatDecimal(text, m_context.GetItemCount());
        break;
    case 8:
        if (source != nullptr) {
            if (const wchar_t* name = GetItemDisplayName(source))
                text = name;
        }
        break;
    case 9:
        if (source != nullptr && source->GetDescription() != nullptr)
            text = source->GetDescription();
        break;
    default:
        return;
    }
    m_host->SetStatusText(pane, text, nullptr);
}

void CImageWindow::RefreshAllPanes()
{
    for (int pane : {0, 2, 3, 4, 5, 8, 9})
        RefreshPane(pane);
}

// --- title ---

void CImageWindow::BuildTitle(const wchar_t* base, int flags, CString& title) const
{
    title = base != nullptr ? base : L"";
    if ((flags & kTitleName) != 0 && !m_titleName.IsEmpty()) {
        if (!title.IsEmpty())
            title += L" - ";
        title += m_titleName;
    }
    if ((flags & kTitleDetail) != 0 && !m_titleDetail.IsEmpty()) {
        if (!title.IsEmpty())
            title += L" - ";
        title += L"[";
        title += m_titleDetail;
        title += L"]";
    }
}

void CImageWindow::ComposeCaption(const wchar_t* title, CString& caption) const
{
    caption = L"";
    if (!m_titleName.IsEmpty()) {
        caption = m_titleName;
        if (title != nullptr && *title != L'\0')
            caption += L" - ";
    }
    if (title != nullptr)
        caption += title;
}

void CImageWindow::RebuildStrip()
{
    BuildTitle(m_baseText, m_titleFlags, m_stripText);
    InvalidateTitle();
}

void CImageWindow::InvalidateTitle()
{
    if (m_window == nullptr)
        return;
    const RECT title = GetTitleRect();
    ::InvalidateRect(m_window, &title, FALSE);
}

void CImageWindow::SetTitle(const wchar_t* name, HICON icon)
{
    m_titleName = name != nullptr ? name : L"";
    // The caller keeps its icon; the window draws its own copy.
    m_icon.Attach(icon != nullptr ? ::CopyIcon(icon) : nullptr);
    RebuildStrip();
}

void CImageWindow::SetTitleDetail(const wchar_t* text)
{
    m_titleDetail = text != nullptr ? text : L"";
    RebuildStrip();
}

void CImageWindow::SetTitleFormat(int flags)
{
    m_titleFlags = flags;
    RebuildStrip();
}

void CImageWindow::Redraw()
{
    InvalidateTitle();
    m_view.Redraw();
}

void CImageWindow::RefreshLanguage()
{
    Redraw();
}

void CImageWindow::RefreshSettings()
{
    Layout();
    Redraw();
}

void CImageWindow::OnThemeChanged(int code)
{
    CToolWindowEx::OnThemeChanged(code);
    Layout();
}

// --- title strip mouse ---

void CImageWindow::OnTitleButtonDown(POINT point)
{
    m_pressing = 1;
    m_pressPoint = point;
    ::SetCapture(m_window);
}

void CImageWindow::OnTitleMouseMove(POINT point)
{
    if (std::abs(point.x - m_pressPoint.x) <= kDragThresholdX &&
        std::abs(point.y - m_pressPoint.y) < kDragThresholdY)
        return;
    // The press becomes a drag of the whole window: the capture goes to
    // whoever runs the drag.
    EndPress();
    POINT screen = point;
    ::ClientToScreen(m_window, &screen);
    if (m_host != nullptr)
        m_host->BeginWindowDrag(screen);
}

void CImageWindow::OnTitleRightButtonUp(POINT point)
{
    POINT screen = point;
    ::ClientToScreen(m_window, &screen);
    if (m_host != nullptr)
        m_host->ShowPlacementMenu(screen);
}

void CImageWindow::EndPress()
{
    m_pressing = 0;
    if (::GetCapture() == m_window)
        ::ReleaseCapture();
}

// --- news ---

void CImageWindow::SetNews(const CNewsFeed& feed)
{
    if (feed.identity == m_news.identity)
        return;
    m_news = feed;
    StopNews();
    RebuildTickerItems();
    ShowNews();
}

void CImageWindow::RebuildTickerItems()
{
    m_ticker.Clear();
    for (const CNewsMessage& message : m_news.messages)
        m_ticker.AddItem(message.text, message.link);
}

void CImageWindow::ShowNews()
{
    if (m_window != nullptr)
        ::KillTimer(m_window, kNewsTimerId);
    SYSTEMTIME now{};
    GetUtcNow(&now);
    if (m_news.DropExpired(now) > 0)
        RebuildTickerItems();
    if (m_news.messages.empty()) {
        if (m_tickerShown != 0) {
            m_tickerShown = 0;
            Layout();
        }
        return;
    }
    m_tickerShown = 1;
    Layout();
    m_ticker.Start();
    if (m_window != nullptr)
        ::SetTimer(m_window, kNewsTimerId, static_cast<UINT>(m_news.GetShowMilliseconds()), nullptr);
}

void CImageWindow::HideNews()
{
    const int hide = m_news.GetHideMilliseconds();
    if (hide == 0)
        return;
    m_tickerShown = 0;
    Layout();
    m_ticker.Pause();
    if (m_window != nullptr)
        ::SetTimer(m_window, kNewsTimerId, static_cast<UINT>(hide), nullptr);
}

void CImageWindow::StopNews()
{
    if (m_window != nullptr)
        ::KillTimer(m_window, kNewsTimerId);
    const bool wasShown = m_tickerShown != 0;
    m_tickerShown = 0;
    if (m_ticker.GetHandle() != nullptr) {
        ::ShowWindow(m_ticker.GetHandle(), SW_HIDE);
        m_ticker.Stop();
    }
    m_ticker.Clear();
    if (wasShown)
        Layout();
}

void CImageWindow::OnNewsTimer()
{
    if (m_tickerShown != 0)
        HideNews();
    else
        ShowNews();
}

void CImageWindow::SetNameToSelect(const wchar_t* name)
{
    m_nameToSelect = name != nullptr ? name : L"";
}

// --- commands ---

bool CImageWindow::IsCommandPermitted(UINT id) const
{
    return m_host == nullptr || m_host->IsCommandAllowed(id);
}

int CImageWindow::OnCommand(UINT id, WPARAM, LPARAM lParam)
{
    // Refused here as much as at the frame: a command that arrives anyway
    // (a key, a stale menu) is consumed and reaches nobody.
    if (!IsCommandPermitted(id))
        return 0;
    if (RunCommand(id))
        return 0;
    if (m_view.GetHandle() == nullptr)
        return 1;
    return static_cast<int>(m_view.OnCommand(MAKEWPARAM(id, 0), lParam));
}

int CImageWindow::OnUpdateCommand(CCmdUI* commandUI, UINT id, LPARAM)
{
    if (commandUI == nullptr)
        return 1;
    if (!IsCommandPermitted(id)) {
        commandUI->Enable(false);
        return 0;
    }
    bool owned = false;
    const bool enabled = IsCommandEnabled(id, owned);
    if (owned) {
        commandUI->Enable(enabled);
        return 0;
    }
    if (m_view.GetHandle() == nullptr)
        return 1;
    m_view.OnUpdateCmdUI(commandUI);
    return 0;
}

int CImageWindow::WallpaperStyleOf(UINT id)
{
    switch (id) {
    case kCmdWallpaperCenter:
        return 0;
    case kCmdWallpaperTile:
        return 1;
    case kCmdWallpaperStretch:
        return 2;
    case kCmdWallpaperFitDesktop:
        return 3;
    case kCmdWallpaperFitPicture:
        return 4;
    default:
        return -1;
    }
}

int CImageWindow::GetShownIndex() const
{
    const int index = m_context.GetCurrentIndex();
    return IsItemShown(index) ? index : -1;
}

bool CImageWindow::IsCurrentImageLoaded() const
{
    const int index = GetShownIndex();
    return index >= 0 && m_controller->GetImage(index) != nullptr;
}

IImageListOperations* CImageWindow::GetItemOperations() const
{
    return m_host != nullptr ? m_host->GetItemOperations() : nullptr;
}

bool CImageWindow::IsCommandEnabled(UINT id, bool& owned)
{
    owned = true;
    const int index = GetShownIndex();
    const bool current = index >= 0;
    CImageItem* item = current ? m_controller->GetItem(index) : nullptr;
    switch (id) {
    case kCmdCopy:
    case kCmdCut:
    case kCmdCopyAddress:
    case kCmdDelete:
    case kCmdProperties:
    case kCmdRename:
        return current;
    case kCmdCopyBitmap:
    case kCmdPrintPreview:
    case kCmdWallpaperCenter:
    case kCmdWallpaperTile:
    case kCmdWallpaperStretch:
    case kCmdWallpaperFitDesktop:
    case kCmdWallpaperFitPicture:
        return IsCurrentImageLoaded();
    case kCmdCloseImage:
        // The controller keeps an item whose task is pending.
        return item != nullptr && !item->IsBusy();
    case kCmdLocateInFolderView:
        return current && m_host != nullptr && m_host->IsFolderViewShown();
    case kCmdAddToWallpaperList:
        return current && m_host != nullptr && !GetCurrentAddress().IsEmpty() &&
               m_host->IsWallpaperSliderAvailable();
    case kCmdSave: {
        CModifiedImageItem* record = item != nullptr ? m_controller->GetModifiedItem(item) : nullptr;
        return IsCurrentImageLoaded() && record != nullptr && record->IsDirty();
    }
    case kCmdUpward: {
        IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
        CKnownPtr<CStringImpl> parent(new (std::nothrow) CStringImpl());
        return source != nullptr && parent && source->GetParentUri(parent.Get()) != 0;
    }
    case kCmdHideAllFolders:
        return m_context.GetActive() != 0;
    case kCmdShowInExplorer: {
        IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
        return source != nullptr && source->RevealInShell(GetOwnerWindow(), 1) != 0;
    }
    case kCmdUndo:
    case kCmdUndoAll:
        return CanUndo();
    case kCmdRedo:
        return CanRedo();
    case kCmdRotateLeft:
    case kCmdRotateRight:
    case kCmdRotate180:
    case kCmdFlipHorizontal:
    case kCmdFlipVertical:
        return CanEdit();
    default:
        owned = false;
        return false;
    }
}

bool CImageWindow::RunCommand(UINT id)
{
    bool owned = false;
    const bool enabled = IsCommandEnabled(id, owned);
    if (!owned)
        return false;
    // A disabled command does nothing: the item may have gone or be busy
    // since the menu was drawn.
    if (!enabled)
        return true;
    switch (id) {
    case kCmdCopy:
        CopyToClipboard(DROPEFFECT_COPY);
        break;
    case kCmdCut:
        CopyToClipboard(DROPEFFECT_MOVE);
        break;
    case kCmdCopyBitmap:
        CopyBitmapToClipboard();
        break;
    case kCmdCopyAddress:
        CopyAddressToClipboard();
        break;
    case kCmdDelete:
        DeleteCurrent();
        break;
    case kCmdCloseImage:
        CloseCurrent();
        break;
    case kCmdProperties:
        ShowProperties();
        break;
    case kCmdPrintPreview:
        PrintPreview();
        break;
    case kCmdLocateInFolderView: {
        CString address;
        CString name;
        if (GetCurrentItemLabel(address, name))
            m_host->LocateInFolderView(address);
        break;
    }
    case kCmdAddToWallpaperList:
        AddToWallpaperList();
        break;
    case kCmdSave:
        SaveCurrent();
        break;
    case kCmdUpward:
        GoUpward();
        break;
    case kCmdRename:
        Rename();
        break;
    case kCmdHideAllFolders:
        if (m_host != nullptr)
            m_host->HideAllFolders();
        break;
    case kCmdShowInExplorer:
        ShowInExplorer();
        break;
    case kCmdUndo:
        Undo();
        break;
    case kCmdRedo:
        Redo();
        break;
    case kCmdUndoAll:
        UndoAll();
        break;
    case kCmdRotateLeft:
        RotateFlip(0, 270);
        break;
    case kCmdRotateRight:
        RotateFlip(0, 90);
        break;
    case kCmdRotate180:
        RotateFlip(0, 180);
        break;
    case kCmdFlipHorizontal:
        RotateFlip(1, 0);
        break;
    case kCmdFlipVertical:
        RotateFlip(1, 1);
        break;
    default: {
        const int style = WallpaperStyleOf(id);
        if (style >= 0)
            SetAsWallpaper(style);
        break;
    }
    }
    return true;
}

bool CImageWindow::IsShiftDown() const
{
    return ::GetKeyState(VK_SHIFT) < 0;
}

bool CImageWindow::AskNewName(CString& name)
{
    CDialogInputName dialog(GetOwnerWindow());
    CString prompt;
    if (LoadMessageText(kFileNamePromptId, prompt) && !prompt.IsEmpty())
        dialog.SetCaption(prompt);
    dialog.SetName(name);
    dialog.SetSelectTitle(true);
    if (dialog.DoModal() != IDOK)
        return false;
    name = dialog.GetName();
    return true;
}

// --- clipboard, files and places ---

bool CImageWindow::CopyToClipboard(DWORD effect)
{
    IImageListOperations* operations = GetItemOperations();
    const int index = GetShownIndex();
    if (operations == nullptr || index < 0)
        return false;
    CWaitCursor wait;
    CPositionSet positions;
    positions.Add(index);
    return operations->CopyToClipboard(m_controller, positions, effect);
}

bool CImageWindow::CopyAddressToClipboard()
{
    IImageListOperations* operations = GetItemOperations();
    const int index = GetShownIndex();
    if (operations == nullptr || index < 0)
        return false;
    CPositionSet positions;
    positions.Add(index);
    return operations->CopyAddresses(m_controller, GetOwnerWindow(), positions);
}

bool CImageWindow::CopyBitmapToClipboard()
{
    const int index = GetShownIndex();
    if (index < 0)
        return false;
    CImage picture;
    {
        // The loader may replace the picture while it is copied.
        m_controller->EnterDataLock();
        auto* decoded = dynamic_cast<CImageImpl*>(m_controller->GetImage(index));
        CImage* pixels = decoded != nullptr ? decoded->GetImage() : nullptr;
        const bool copied = pixels != nullptr && pixels->IsValid() && picture.Copy(*pixels, true, true);
        m_controller->LeaveDataLock();
        if (!copied && !CopyCurrentImage(picture))
            return false;
    }
    if (picture.GetBitCount() != 32 && !picture.IncreaseBitCount(32))
        return false;
    CGlobalMemory packed(picture.CreateGlobalDib(true));
    if (!packed || !::OpenClipboard(m_window))
        return false;
    ::EmptyClipboard();
    // The clipboard owns the block once it took it.
    const bool placed = ::SetClipboardData(CF_DIB, packed.Get()) != nullptr;
    if (placed)
        packed.Detach();
    ::CloseClipboard();
    return placed;
}

void CImageWindow::DeleteCurrent()
{
    IImageListOperations* operations = GetItemOperations();
    const int index = GetShownIndex();
    if (operations == nullptr || index < 0)
        return;
    CControllerLockScope lock(m_controller);
    CString question;
    if (!LoadMessageText(kDeleteQuestionId, question) || question.IsEmpty())
        question = L"Are you sure you want to delete this item?";
    CImageItem* item = m_controller->GetItem(index);
    bool confirmed = false;
    if (item != nullptr && item->IsContainer())
        confirmed =
            AppMessageBoxEx(GetOwnerWindow(), question, nullptr, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    else
        confirmed = operations->Confirm(GetOwnerWindow(), L"DeleteConfirmSingle", question, MB_ICONQUESTION);
    if (!confirmed)
        return;
    const bool permanent = IsShiftDown();
    // New search results would move the index under the delete.
    m_controller->HoldSearchMerge();
    CPositionSet positions;
    positions.Add(index);
    {
        CWaitCursor wait;
        operations->DeleteItems(m_controller, positions, permanent);
    }
    m_controller->ReleaseSearchMerge();
}

void CImageWindow::CloseCurrent()
{
    const int index = GetShownIndex();
    if (index < 0)
        return;
    CWaitCursor wait;
    m_controller->RemoveItem(index);
}

void CImageWindow::ShowProperties()
{
    IImageListOperations* operations = GetItemOperations();
    const int index = GetShownIndex();
    if (operations == nullptr || index < 0)
        return;
    CPositionSet positions;
    positions.Add(index);
    operations->ShowProperties(m_controller, positions);
}

void CImageWindow::PrintPreview()
{
    const int index = GetShownIndex();
    IImage* image = index >= 0 ? m_controller->GetImage(index) : nullptr;
    if (m_host == nullptr || image == nullptr)
        return;
    CString address;
    CString name;
    GetCurrentItemLabel(address, name);
    m_host->ShowPrintPreview(image, name);
}

void CImageWindow::SetAsWallpaper(int style)
{
    IImageListOperations* operations = GetItemOperations();
    const int index = GetShownIndex();
    if (operations == nullptr || index < 0)
        return;
    CWaitCursor wait;
    operations->SetWallpaper(m_controller, index, style);
}

CString CImageWindow::GetCurrentAddress() const
{
    const int index = GetShownIndex();
    CImageItem* item = index >= 0 ? m_controller->GetItem(index) : nullptr;
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    const wchar_t* uri = source != nullptr ? source->GetUri() : nullptr;
    return CString(uri != nullptr ? uri : L"");
}

void CImageWindow::AddToWallpaperList()
{
    const CString address = GetCurrentAddress();
    if (m_host == nullptr || address.IsEmpty())
        return;
    CWaitCursor wait;
    m_host->AppendToWallpaperList(address);
}

void CImageWindow::SaveCurrent()
{
    const int index = GetShownIndex();
    if (m_host != nullptr && index >= 0)
        m_host->SaveImage(index);
}

void CImageWindow::GoUpward()
{
    CImageItem* item = GetCurrentItem();
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    CKnownPtr<CStringImpl> parentText(new (std::nothrow) CStringImpl());
    if (m_host == nullptr || source == nullptr || !parentText || source->GetParentUri(parentText.Get()) == 0)
        return;
    const wchar_t* parent = parentText->GetString() != nullptr ? parentText->GetString() : L"";
    // The parent comes from the item's source provider, a plug-in's too:
    // the host hands it to the new instance as one quoted address and
    // refuses one that could be read as a switch.
    if (IsShiftDown()) {
        m_host->OpenInNewInstance(parent);
        return;
    }
    CString browsed;
    m_controller->GetOpenLocation(browsed);
    const bool bothEmpty = *parent == L'\0' && browsed.IsEmpty();
    if (bothEmpty ||
        (!browsed.IsEmpty() && ::CompareStringOrdinal(parent, -1, browsed, -1, TRUE) == CSTR_EQUAL)) {
        m_host->GoUp();
        return;
    }
    m_host->OpenLocation(parent);
}

void CImageWindow::ShowInExplorer()
{
    CImageItem* item = GetCurrentItem();
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (source != nullptr)
        source->RevealInShell(GetOwnerWindow(), 0);
}

// --- direct operations ---

bool CImageWindow::CanEdit() const
{
    const int index = GetShownIndex();
    if (index < 0 || m_controller->GetImage(index) == nullptr)
        return false;
    CImageItem* item = m_controller->GetItem(index);
    return item != nullptr && !item->IsImageBusy();
}

bool CImageWindow::CanUndo() const
{
    CImageItem* item = GetShownIndex() >= 0 ? GetCurrentItem() : nullptr;
    CModifiedImageItem* record = item != nullptr ? m_controller->GetModifiedItem(item) : nullptr;
    return record != nullptr && record->CanUndo();
}

bool CImageWindow::CanRedo() const
{
    CImageItem* item = GetShownIndex() >= 0 ? GetCurrentItem() : nullptr;
    CModifiedImageItem* record = item != nullptr ? m_controller->GetModifiedItem(item) : nullptr;
    return record != nullptr && record->CanRedo();
}

int CImageWindow::RotateFlip(int kind, int value)
{
    if (m_host == nullptr || !CanEdit())
        return kResultFail;
    const int index = GetShownIndex();
    int result;
    {
        CWaitCursor wait;
        result = m_host->RotateFlipImage(index, kind, value);
    }
    if (result >= 0)
        OnImageChanged(index);
    return result;
}

int CImageWindow::StepHistory(int step)
{
    const bool possible = step == IImageWindowHost::kHistoryRedo ? CanRedo() : CanUndo();
    // The history's states replace the decoded picture: it must be there
    // and no task may be using it.
    if (m_host == nullptr || !possible || !CanEdit())
        return kResultFail;
    const int index = GetShownIndex();
    int result;
    {
        CWaitCursor wait;
        result = m_host->StepImageHistory(index, step);
    }
    if (result >= 0)
        OnImageChanged(index);
    return result;
}

int CImageWindow::Undo()
{
    return StepHistory(IImageWindowHost::kHistoryUndo);
}

int CImageWindow::Redo()
{
    return StepHistory(IImageWindowHost::kHistoryRedo);
}

int CImageWindow::UndoAll()
{
    return StepHistory(IImageWindowHost::kHistoryUndoAll);
}

void CImageWindow::OnImageChanged(int index)
{
    CAppContext* settings = GetAppContext();
    if (settings != nullptr && settings->GetSaveAfterModification() != 0 && m_host != nullptr)
        m_host->SaveImage(index);
}

bool CImageWindow::ApplyProcessor(IProcessor* processor)
{
    if (m_host == nullptr || processor == nullptr || !CanEdit())
        return false;
    const int index = GetShownIndex();
    if (!m_host->RunProcessor(processor))
        return false;
    OnImageChanged(index);
    return true;
}

bool CImageWindow::AcceptsEditor(IEditor* editor) const
{
    const int index = GetShownIndex();
    CImageItem* item = index >= 0 ? m_controller->GetItem(index) : nullptr;
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (editor == nullptr || source == nullptr)
        return false;
    // An editor gets a copy of the picture to keep or save elsewhere.
    if (m_host != nullptr && !m_host->IsCopyOutAllowed())
        return false;
    const wchar_t* extension = source->GetExtension();
    if (editor->CanEditFormat(extension != nullptr ? extension : L"") == 0)
        return false;
    switch (editor->GetInputMode()) {
    case kInputByUri:
        return source->GetUri() != nullptr &&
               editor->CanEditUri(source->GetUri(), source->GetLocation()) != 0;
    case kInputCurrentImage:
        return CanEdit();
    case kInputItemData:
        // Its bytes are read by the item's address.
        return source->GetUri() != nullptr && *source->GetUri() != L'\0';
    default:
        return false;
    }
}

bool CImageWindow::AcceptsViewer(IOffSiteViewer* viewer) const
{
    const int index = GetShownIndex();
    CImageItem* item = index >= 0 ? m_controller->GetItem(index) : nullptr;
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (viewer == nullptr || source == nullptr)
        return false;
    const wchar_t* extension = source->GetExtension();
    int score = 0;
    if (viewer->GetScore(extension != nullptr ? extension : L"", &score) == 0)
        return false;
    switch (viewer->GetInputMode()) {
    case kInputByUri:
        return source->GetUri() != nullptr &&
               viewer->CanViewLocation(source->GetUri(), source->GetLocation()) != 0;
    case kInputCurrentImage:
        return m_controller->GetImage(index) != nullptr;
    default:
        return true;
    }
}

int CImageWindow::RunEditor(IEditor* editor)
{
    if (m_host == nullptr || !AcceptsEditor(editor))
        return 0;
    const int index = GetShownIndex();
    // Editors of the other kinds write the item's file themselves: saving
    // the picture shown, read before they ran, would write over their work.
    const bool editsPicture = editor->GetInputMode() == kInputCurrentImage;
    const int answer = m_host->RunEditor(editor);
    if (answer == 1 && editsPicture)
        OnImageChanged(index);
    return answer;
}

int CImageWindow::SaveAs(HWND owner, IExplorer* explorer)
{
    // A saved copy leaves the package as surely as a copied file.
    if (m_host != nullptr && !m_host->IsCopyOutAllowed())
        return kResultAccessDenied;
    IImageListOperations* operations = GetItemOperations();
    const int index = GetShownIndex();
    if (operations == nullptr || explorer == nullptr || !IsCurrentImageLoaded())
        return kResultFail;
    return operations->SaveItemWith(m_controller, index, owner != nullptr ? owner : GetOwnerWindow(),
                                    explorer);
}

int CImageWindow::CopyOrMoveTo(const wchar_t* folder, bool move)
{
    if (!IsCommandPermitted(move ? kCmdMoveTo : kCmdCopyTo))
        return kResultAccessDenied;
    IImageListOperations* operations = GetItemOperations();
    const int index = GetShownIndex();
    if (operations == nullptr || folder == nullptr || *folder == L'\0' || index < 0)
        return kResultFail;
    CPositionSet positions;
    positions.Add(index);
    return operations->MoveItems(m_controller, CString(folder), positions, !move, GetOwnerWindow());
}

int CImageWindow::Rename()
{
    CImageItem* item = GetShownIndex() >= 0 ? GetCurrentItem() : nullptr;
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (source == nullptr)
        return kResultFail;
    CString name(source->GetName() != nullptr ? source->GetName() : L"");
    if (!AskNewName(name))
        return kResultCancelled;
    return RenameTo(name);
}

int CImageWindow::RenameTo(const wchar_t* text)
{
    const int index = GetShownIndex();
    CImageItem* item = index >= 0 ? m_controller->GetItem(index) : nullptr;
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (source == nullptr || text == nullptr)
        return kResultFail;
    // Blanks and the C white-space controls only: a locale's wider idea of
    // space would let other control characters slip off unchecked.
    const auto blank = [](wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); };
    const wchar_t* first = text;
    while (*first != L'\0' && blank(*first))
        ++first;
    const wchar_t* last = first + std::wcslen(first);
    while (last > first && blank(last[-1]))
        --last;
    if (first == last)
        return kResultOk;
    const CString name(first, 0, static_cast<size_t>(last - first));
    const wchar_t* old = source->GetName() != nullptr ? source->GetName() : L"";
    if (std::wcscmp(name, old) == 0)
        return kResultOk;
    // A separator, a colon or ".." would move the file or make a data
    // stream of it: the list view's own check refuses them before the
    // storage is asked.
    if (!CImageListView::IsValidItemName(name)) {
        ShowErrorMessage(CImageListView::GetInvalidNameMessage());
        return kResultUnsafeName;
    }
    IImageListOperations* operations = GetItemOperations();
    if (operations == nullptr)
        return kResultFail;
    return operations->RenameItem(m_controller, index, m_window != nullptr ? m_window : GetOwnerWindow(),
                                  name);
}

// --- what the screen status window shows ---

bool CImageWindow::GetCurrentItemLabel(CString& address, CString& name) const
{
    address = L"";
    name = L"";
    CImageItem* item = GetCurrentItem();
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (source == nullptr)
        return false;
    if (const wchar_t* uri = source->GetUri())
        address = uri;
    if (const wchar_t* display = GetItemDisplayName(source))
        name = display;
    return true;
}

void CImageWindow::GetCurrentDimensionText(CString& text)
{
    text = L"";
    int width = 0;
    int height = 0;
    if (!GetCurrentImageSize(width, height))
        return;
    wchar_t buffer[48];
    std::swprintf(buffer, std::size(buffer), L"%d * %d", width, height);
    text = buffer;
}

void CImageWindow::GetCurrentSizeText(CString& text) const
{
    text = L"";
    const int64_t size = GetItemFileSize(GetCurrentItem());
    if (size < 0)
        return;
    wchar_t buffer[64];
    if (::StrFormatByteSizeW(size, buffer, static_cast<UINT>(std::size(buffer))) != nullptr)
        text = buffer;
}

int CImageWindow::GetCurrentPageCount() const
{
    CImageItem* item = GetCurrentItem();
    if (item == nullptr)
        return 0;
    const int count = item->GetFrameCount();
    return count > 0 ? count : 0;
}

// --- host, placement and colours ---

bool CImageWindow::CopyCurrentImage(CImage& image)
{
    const int index = m_context.GetCurrentIndex();
    if (m_controller == nullptr || index < 0)
        return false;
    // The loader may replace the image while it is read: the data lock
    // keeps it alive until the copy is drawn.
    m_controller->EnterDataLock();
    bool copied = false;
    IImage* current = m_controller->GetImage(index);
    int extent[2] = {0, 0};
    if (current != nullptr && current->GetSize(extent) && extent[0] > 0 && extent[1] > 0 &&
        image.Create(static_cast<uint32_t>(extent[0]), static_cast<uint32_t>(extent[1]), 24)) {
        void* bits = nullptr;
        CGdiObject<HBITMAP> section(
            ::CreateDIBSection(nullptr, image.GetDib(), DIB_RGB_COLORS, &bits, nullptr, 0));
        CMemoryDC dc(::CreateCompatibleDC(nullptr));
        if (section && dc && bits != nullptr) {
            CSelectedObject selected(dc.Get(), section.Get());
            const RECT whole{0, 0, extent[0], extent[1]};
            const uint32_t white = 0xFFFFFFFF;
            if (current->Draw(dc.Get(), &whole, nullptr, &white, 0, 0, nullptr)) {
                ::GdiFlush();
                std::memcpy(image.GetBits(), bits,
                            static_cast<size_t>(image.GetStride()) * static_cast<size_t>(extent[1]));
                copied = true;
            }
        }
    }
    m_controller->LeaveDataLock();
    if (!copied)
        image.Destroy();
    return copied;
}
