#include "base/core/Platform.h"

#include "mainwindow/floating/ScreenAddressBar.h"

#include "mainwindow/address/AddressProviderSource.h"
#include "mainwindow/bars/MainBarOwner.h"
#include "mainwindow/floating/FloatingEventHandler.h"
#include "window/drawing/Fills.h"
#include "window/theme/BackgroundPainter.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr int kIconLeft = 2;
constexpr int kTextGap = 8;

} // namespace

CScreenAddressBar::~CScreenAddressBar()
{
    if (m_window != nullptr)
        DestroyWindow();
}

void CScreenAddressBar::SetTextStyle(COLORREF colour, HFONT font)
{
    m_textColour = colour;
    m_font = font;
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, FALSE);
}

bool CScreenAddressBar::Create(HWND parent, const RECT& rect, const wchar_t* address)
{
    if (!CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect.left,
                  rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr))
        return false;
    m_box.SetHandler(this);
    m_box.SetSources(m_sources);
    const RECT box{0, 0, 0, kDropDownHeight};
    if (!m_box.Create(m_window, WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL, box,
                      kBoxId)) {
        DestroyWindow();
        return false;
    }
    if (m_sources.providers != nullptr)
        m_box.AddProviderIcons();
    Layout();
    SetAddress(address);
    return true;
}

int CScreenAddressBar::SetAddress(const wchar_t* text)
{
    m_box.SetText(text != nullptr ? text : L"");
    if (m_editing == 0 && m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, FALSE);
    return 1;
}

int CScreenAddressBar::RecordAddress(const wchar_t* text)
{
    if (text == nullptr || *text == L'\0')
        return 0;
    m_box.PushAddress(text);
    if (m_editing == 0 && m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, FALSE);
    return 1;
}

int CScreenAddressBar::OpenAddress()
{
    CString text;
    m_box.GetText(text);
    if (text.IsEmpty() || m_opener == nullptr)
        return 0;
    m_opener->OpenAddress(text);
    return 1;
}

void CScreenAddressBar::BeginEdit()
{
    if (m_box.GetHandle() == nullptr)
        return;
    m_editing = 1;
    m_box.ShowWindow(SW_SHOWNA);
    ::InvalidateRect(m_window, nullptr, FALSE);
}

void CScreenAddressBar::EndEdit()
{
    if (m_box.GetHandle() == nullptr)
        return;
    m_editing = 0;
    m_box.ShowWindow(SW_HIDE);
    ::InvalidateRect(m_window, nullptr, FALSE);
}

bool CScreenAddressBar::GetPointerPosition(POINT& point)
{
    return ::GetCursorPos(&point) != FALSE;
}

bool CScreenAddressBar::IsHovered()
{
    if (IsTrackingMouseLeave())
        return true;
    POINT point{};
    if (m_box.GetHandle() == nullptr || !::IsWindowVisible(m_box.GetHandle()) || !GetPointerPosition(point))
        return false;
    RECT box{};
    ::GetWindowRect(m_box.GetHandle(), &box);
    if (::PtInRect(&box, point))
        return true;
    // The open list lies outside the box's own rectangle.
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (m_box.GetComboControl() != nullptr && ::GetComboBoxInfo(m_box.GetComboControl(), &info) &&
        info.hwndList != nullptr && ::IsWindowVisible(info.hwndList)) {
        RECT list{};
        ::GetWindowRect(info.hwndList, &list);
        return ::PtInRect(&list, point) != FALSE;
    }
    return false;
}

bool CScreenAddressBar::IsEditFocused() const
{
    HWND focus = ::GetFocus();
    return focus != nullptr && (focus == m_box.GetEditControl() || focus == m_box.GetComboControl());
}

int CScreenAddressBar::GetAddressImage() const
{
    CString text;
    m_box.GetText(text);
    CAddressProviderSource* providers = m_sources.providers;
    if (text.IsEmpty() || providers == nullptr)
        return 0;
    const void* key = providers->FindProviderKey(text);
    if (key == nullptr)
        return 0;
    const int index = m_box.GetImageIndexFor(key);
    return index >= 0 ? index : 0;
}

RECT CScreenAddressBar::ComputeBoxRect(const RECT& client, int boxHeight)
{
    const int top = std::max<int>(0, (client.bottom - client.top - boxHeight) / 2);
    return RECT{client.left, client.top + top, client.right, client.top + top + boxHeight};
}

void CScreenAddressBar::Layout()
{
    if (m_window == nullptr || m_box.GetHandle() == nullptr)
        return;
    RECT client{};
    ::GetClientRect(m_window, &client);
    RECT box{};
    ::GetWindowRect(m_box.GetHandle(), &box);
    const RECT place = ComputeBoxRect(client, box.bottom - box.top);
    // The height given is the list's: the box keeps its own edit height.
    ::SetWindowPos(m_box.GetHandle(), nullptr, place.left, place.top, place.right - place.left,
                   kDropDownHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

int CScreenAddressBar::OnEnter()
{
    return OpenAddress();
}

int CScreenAddressBar::OnEditKillFocus()
{
    OnAttentionChanged(false);
    return 1;
}

int CScreenAddressBar::OnHover(int hover)
{
    OnAttentionChanged(hover != 0);
    return 1;
}

bool CScreenAddressBar::OnMouseEnter(POINT point)
{
    const bool result = CControlBar::OnMouseEnter(point);
    OnAttentionChanged(true);
    return result;
}

void CScreenAddressBar::OnMouseLeave()
{
    CControlBar::OnMouseLeave();
    FollowPointerIntoBox();
    OnAttentionChanged(false);
}

void CScreenAddressBar::FollowPointerIntoBox()
{
    // The box appears under a pointer that has not moved, and a window that
    // saw no move never hears the pointer leave: the part of the box under
    // the pointer is given the move it missed.
    POINT point{};
    if (m_editing == 0 || !GetPointerPosition(point))
        return;
    HWND under = ::WindowFromPoint(point);
    if (under == nullptr || (under != m_box.GetEditControl() && under != m_box.GetComboControl()))
        return;
    ::ScreenToClient(under, &point);
    ::SendMessageW(under, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
}

void CScreenAddressBar::OnAttentionChanged(bool gained)
{
    // The screen window counts the bar and its box in its own hover test.
    if (m_eventHandler != nullptr)
        m_eventHandler->OnFloatingPointerUpdate();
    if (gained) {
        if (m_editing == 0)
            BeginEdit();
        return;
    }
    // Moving from the bar onto its box, or typing in the box, keeps it.
    if (m_editing != 0 && !IsHovered() && !IsEditFocused())
        EndEdit();
}

void CScreenAddressBar::ReportRelease()
{
    if (m_eventHandler != nullptr)
        m_eventHandler->OnFloatingButtonUp();
}

void CScreenAddressBar::Paint(HDC dc, const RECT& client)
{
    if (m_painter != nullptr)
        m_painter->PaintBackgroundFor(dc, m_painter->MapRectFromWindow(m_window, client));
    else
        FillSolidRect(dc, client, kBackground);
    CString text;
    if (m_editing != 0 || !m_box.GetText(text) || text.IsEmpty())
        return;
    const int iconWidth = ::GetSystemMetrics(SM_CXSMICON);
    const int iconHeight = ::GetSystemMetrics(SM_CYSMICON);
    if (client.right - client.left >= iconWidth + kIconLeft) {
        HIMAGELIST images = m_box.GetImageMap().GetImageList();
        if (images != nullptr)
            ::ImageList_Draw(images, GetAddressImage(), dc, client.left + kIconLeft,
                             client.top + (client.bottom - client.top - iconHeight) / 2 + 1, ILD_TRANSPARENT);
    }
    RECT line = client;
    line.left = std::min<LONG>(client.right, client.left + iconWidth + kTextGap);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, m_textColour);
    HGDIOBJ oldFont = ::SelectObject(dc, m_font != nullptr ? static_cast<HGDIOBJ>(m_font)
                                                           : ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawTextW(dc, text, text.GetLength(), &line,
                DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
}

LRESULT CScreenAddressBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // A choice from the box's list opens at once.
        if (LOWORD(wParam) == kBoxId && HIWORD(wParam) == CBN_SELCHANGE) {
            OpenAddress();
            return 0;
        }
        break;
    case WM_SIZE: {
        const LRESULT result = CControlBar::HandleMessage(message, wParam, lParam);
        Layout();
        return result;
    }
    case WM_ERASEBKGND:
        // Painting covers every pixel.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = ::BeginPaint(m_window, &paint);
        RECT client{};
        ::GetClientRect(m_window, &client);
        Paint(dc, client);
        ::EndPaint(m_window, &paint);
        return 0;
    }
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        ::SetCapture(m_window);
        m_captureRelease = message == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_MBUTTONUP;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        const LRESULT result = CControlBar::HandleMessage(message, wParam, lParam);
        if (m_captureRelease == message) {
            m_captureRelease = 0;
            if (::GetCapture() == m_window)
                ::ReleaseCapture();
        }
        ReportRelease();
        return result;
    }
    case WM_DESTROY:
        m_editing = 0;
        break;
    }
    return CControlBar::HandleMessage(message, wParam, lParam);
}
