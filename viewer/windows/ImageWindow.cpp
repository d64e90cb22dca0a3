#include "base/core/Platform.h"

#include "viewer/windows/ImageWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <iterator>

#include <shlwapi.h>

#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/items/ItemSourceAccessors.h"
#include "image/interface/ImageInterfaces.h"
#include "image/raster/Image.h"

#include <cstring>

namespace {
POINT PointFromLParam(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
} // namespace

CImageWindow::CImageWindow(CImageController* controller) : m_controller(controller), m_view(controller) {}

CImageWindow::~CImageWindow()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CImageWindow::Create(CWindow* parent)
{
    HWND parentWindow = parent != nullptr ? parent->GetHandle() : nullptr;
    if (parentWindow == nullptr)
        return false;
    if (!CWindow::Create(L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                         parentWindow, nullptr, nullptr))
        return false;
    if (!m_view.Create(this, m_window, 0, GetViewRect())) {
        DestroyWindow();
        return false;
    }
    m_shown = 1;
    return true;
}

LRESULT CImageWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        Layout();
        break;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        OnLButtonDown(PointFromLParam(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(PointFromLParam(lParam));
        break;
    case WM_LBUTTONUP:
        if (m_pressing != 0)
            EndPress();
        break;
    case WM_CAPTURECHANGED:
        m_pressing = 0;
        break;
    case WM_CANCELMODE:
        if (m_pressing != 0)
            EndPress();
        break;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

int CImageWindow::GetTitleHeight() const
{
    return GetSystemMetrics(SM_CYSMCAPTION) + 2;
}

RECT CImageWindow::GetTitleRect() const
{
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    client.bottom = std::min<LONG>(client.bottom, client.top + GetTitleHeight());
    return client;
}

RECT CImageWindow::GetViewRect() const
{
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    client.top = std::min<LONG>(client.bottom, client.top + GetTitleHeight());
    return client;
}

void CImageWindow::Layout()
{
    if (m_view.GetHandle() != nullptr)
        m_view.MoveWindow(GetViewRect());
    InvalidateRect(m_window, nullptr, FALSE);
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

void CImageWindow::SetCurrentIndex(int index, bool quiet)
{
    if (index < -1)
        index = -1;
    if (index == m_currentIndex)
        return;
    if (m_view.GetSite() != nullptr) {
        // The view comes back through the site to make it current here.
        m_view.ShowIndex(index, quiet);
        return;
    }
    SetCurrentIndex(index, quiet ? 1 : 0, 0);
}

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
    return m_window != nullptr ? ::GetAncestor(m_window, GA_ROOT) : nullptr;
}

int CImageWindow::IsActive()
{
    // A browse shows a list even while it is still empty (the view then
    // says it is searching); before any browse the idle picture shows.
    return m_controller != nullptr && (m_controller->IsOpen() || m_controller->GetItemCount() > 0) ? 1 : 0;
}

int CImageWindow::GetImageCount()
{
    return m_controller != nullptr ? m_controller->GetItemCount() : 0;
}

void CImageWindow::SetCurrentIndex(int index, int quiet, int)
{
    if (index < -1)
        index = -1;
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    // A copy: an observer may leave while it is told.
    const std::vector<IThumbnailCurrentItemObserver*> observers = m_observers;
    for (IThumbnailCurrentItemObserver* observer : observers)
        observer->OnImageWindowCurrentChanged(index, quiet != 0);
}

void CImageWindow::OpenCurrentItem(int viaOpenRoute)
{
    if (m_openHandler && m_currentIndex >= 0)
        m_openHandler(m_currentIndex, viaOpenRoute);
}

bool CImageWindow::SubscribeCurrentItem(IThumbnailCurrentItemObserver* observer)
{
    if (observer == nullptr ||
        std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
        return false;
    m_observers.push_back(observer);
    return true;
}

bool CImageWindow::UnsubscribeCurrentItem(IThumbnailCurrentItemObserver* observer)
{
    const auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found == m_observers.end())
        return false;
    m_observers.erase(found);
    return true;
}

int CImageWindow::OnCommand(UINT id, WPARAM, LPARAM lParam)
{
    if (m_view.GetHandle() == nullptr)
        return 1;
    return static_cast<int>(m_view.OnCommand(MAKEWPARAM(id, 0), lParam));
}

int CImageWindow::OnUpdateCommand(CCmdUI* commandUI, UINT, LPARAM)
{
    if (commandUI == nullptr || m_view.GetHandle() == nullptr)
        return 1;
    m_view.OnUpdateCmdUI(commandUI);
    return 0;
}

CImageItem* CImageWindow::GetCurrentItem() const
{
    const int index = m_currentIndex;
    if (m_controller == nullptr || index < 0)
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

bool CImageWindow::CanEditCurrentImage() const
{
    const int index = m_currentIndex;
    return m_controller != nullptr && index >= 0 && m_controller->GetImage(index) != nullptr &&
           !m_controller->IsWorking();
}

void CImageWindow::SetTitle(const wchar_t* text, HICON icon)
{
    m_title = text != nullptr ? text : L"";
    // The caller keeps its icon; the window draws its own copy.
    m_icon.Attach(icon != nullptr ? CopyIcon(icon) : nullptr);
    Redraw();
}

void CImageWindow::SetNote(const wchar_t* text)
{
    m_note = text != nullptr ? text : L"";
    Redraw();
}

void CImageWindow::SetZoomText(const wchar_t* text)
{
    m_zoomText = text != nullptr ? text : L"";
    Redraw();
}

void CImageWindow::SetTitleFormat(int format)
{
    m_titleFormat = format >= 0 && format <= 3 ? format : 0;
    Redraw();
}

void CImageWindow::GetTitleText(CString& text) const
{
    text = m_title;
    const bool note = (m_titleFormat & 1) != 0 && !m_note.IsEmpty();
    const bool zoom = (m_titleFormat & 2) != 0 && !m_zoomText.IsEmpty();
    if (note) {
        text += L"  ";
        text += m_note;
    }
    if (zoom) {
        text += L"  (";
        text += m_zoomText;
        text += L")";
    }
}

void CImageWindow::ComposeCaption(const wchar_t* title, CString& caption) const
{
    caption = L"";
    if (!m_title.IsEmpty()) {
        caption = m_title;
        if (title != nullptr && *title != L'\0')
            caption += L" - ";
    }
    if (title != nullptr)
        caption += title;
}

void CImageWindow::Redraw()
{
    if (m_window != nullptr) {
        const RECT title = GetTitleRect();
        InvalidateRect(m_window, &title, FALSE);
    }
    m_view.Redraw();
}

void CImageWindow::GetClientSize(SIZE& size) const
{
    const RECT view = GetViewRect();
    size = SIZE{view.right - view.left, view.bottom - view.top};
}

void CImageWindow::RefreshLanguage()
{
    Redraw();
}

void CImageWindow::RefreshSettings()
{
    Redraw();
}

void CImageWindow::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_window, &paint);
    if (dc != nullptr) {
        RECT title = GetTitleRect();
        FillRect(dc, &title, GetSysColorBrush(COLOR_3DFACE));
        int left = title.left + 4;
        if (m_icon) {
            const int size = GetSystemMetrics(SM_CXSMICON);
            DrawIconEx(dc, left, title.top + ((title.bottom - title.top) - size) / 2, m_icon.Get(), size,
                       size, 0, nullptr, DI_NORMAL);
            left += size + 4;
        }
        CString text;
        GetTitleText(text);
        RECT textRect{left, title.top, title.right - 4, title.bottom};
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        DrawTextW(dc, text.GetText(), -1, &textRect,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        SelectObject(dc, oldFont);
    }
    EndPaint(m_window, &paint);
}

void CImageWindow::OnLButtonDown(POINT point)
{
    const RECT title = GetTitleRect();
    if (!PtInRect(&title, point))
        return;
    m_pressing = 1;
    m_pressPoint = point;
    SetCapture(m_window);
}

void CImageWindow::OnMouseMove(POINT point)
{
    if (m_pressing == 0)
        return;
    if (std::abs(point.x - m_pressPoint.x) <= kDragThreshold &&
        std::abs(point.y - m_pressPoint.y) <= kDragThreshold)
        return;
    // The press becomes a drag of the whole window: the capture goes to
    // whoever runs the drag.
    EndPress();
    POINT screen = point;
    ClientToScreen(&screen);
    if (m_dragHandler)
        m_dragHandler(screen);
}

void CImageWindow::EndPress()
{
    m_pressing = 0;
    if (GetCapture() == m_window)
        ReleaseCapture();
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
    const int index = m_currentIndex;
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
