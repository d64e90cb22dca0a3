#include "base/core/Platform.h"

#include "viewer/windows/ScrollTextWindow.h"

#include "base/net/Url.h"
#include "base/shell/SystemUtilities.h"
#include "base/text/Compare.h"

#include <windowsx.h>

#include <algorithm>
#include <atomic>
#include <new>

// --- the feed ---

namespace {

int ClampedMilliseconds(int seconds, int lowest, int fallback)
{
    if (seconds < lowest || seconds > CNewsFeed::kMostSeconds)
        seconds = fallback;
    return seconds * 1000;
}

void SystemUtcClock(SYSTEMTIME* now)
{
    ::GetSystemTime(now);
}

std::atomic<UtcClock> g_utcClock{&SystemUtcClock};

} // namespace

int CNewsFeed::GetShowMilliseconds() const
{
    return ClampedMilliseconds(showSeconds, 1, kDefaultShowSeconds);
}

int CNewsFeed::GetHideMilliseconds() const
{
    return ClampedMilliseconds(hideSeconds, 0, kDefaultHideSeconds);
}

int CNewsFeed::DropExpired(const SYSTEMTIME& now)
{
    const size_t before = messages.size();
    messages.erase(
        std::remove_if(messages.begin(), messages.end(),
                       [&now](const CNewsMessage& message) { return IsNewsExpired(message.expiry, now); }),
        messages.end());
    return static_cast<int>(before - messages.size());
}

bool IsNewsExpired(const SYSTEMTIME& expiry, const SYSTEMTIME& now)
{
    return CompareSystemTimes(expiry, now, 0) <= 0;
}

UtcClock SetUtcClock(UtcClock clock)
{
    return g_utcClock.exchange(clock != nullptr ? clock : &SystemUtcClock);
}

void GetUtcNow(SYSTEMTIME* now)
{
    if (now != nullptr)
        g_utcClock.load()(now);
}

// --- the window ---

CScrollTextWindow::CScrollTextWindow() : m_backgroundColor(::GetSysColor(COLOR_3DFACE)) {}

CScrollTextWindow::~CScrollTextWindow()
{
    if (m_window != nullptr && ::IsWindow(m_window))
        DestroyWindow();
}

bool CScrollTextWindow::Create(HWND parent, const RECT& rect, UINT id)
{
    if (!CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr))
        return false;
    CreateFonts();
    OnSize();
    return true;
}

void CScrollTextWindow::CreateFonts()
{
    HFONT gui = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW logFont{};
    if (gui == nullptr || ::GetObjectW(gui, sizeof(logFont), &logFont) == 0)
        return;
    logFont.lfWeight = FW_BOLD;
    logFont.lfUnderline = FALSE;
    m_boldFont.Attach(::CreateFontIndirectW(&logFont));
    logFont.lfUnderline = TRUE;
    m_underlinedFont.Attach(::CreateFontIndirectW(&logFont));
    m_lineHeight = 0;
    if (HDC dc = ::GetDC(m_window)) {
        HGDIOBJ old = ::SelectObject(dc, m_boldFont.Get() != nullptr ? m_boldFont.Get() : gui);
        TEXTMETRICW metrics{};
        if (::GetTextMetricsW(dc, &metrics))
            m_lineHeight = metrics.tmHeight;
        ::SelectObject(dc, old);
        ::ReleaseDC(m_window, dc);
    }
}

bool CScrollTextWindow::AddItem(const CString& text, const CString& link)
{
    try {
        m_items.push_back(std::make_unique<CTextFrame>(text, link));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CScrollTextWindow::Clear()
{
    m_items.clear();
    m_onScreen.RemoveAll();
    m_hoveredItem = -1;
    m_hovering = false;
    InvalidateText();
}

const CTextFrame* CScrollTextWindow::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

void CScrollTextWindow::Measure()
{
    HDC dc = ::GetDC(m_window);
    HGDIOBJ old = nullptr;
    if (dc != nullptr && m_boldFont.Get() != nullptr)
        old = ::SelectObject(dc, m_boldFont.Get());
    for (const auto& item : m_items) {
        item->GetPositions().RemoveAll();
        SIZE size = {0, 0};
        const CString& text = item->GetText();
        if (dc != nullptr && !text.IsEmpty())
            ::GetTextExtentPoint32W(dc, text.GetText(), text.GetLength(), &size);
        item->SetSize(size);
    }
    if (dc != nullptr) {
        if (old != nullptr)
            ::SelectObject(dc, old);
        ::ReleaseDC(m_window, dc);
    }
}

void CScrollTextWindow::PlaceAtRightEdge(int item)
{
    if (item < 0 || item >= GetItemCount())
        return;
    if (!m_items[static_cast<size_t>(item)]->GetPositions().Add(m_textRect.right))
        return;
    if (!m_onScreen.Add(item))
        m_items[static_cast<size_t>(item)]->GetPositions().RemoveAt(
            m_items[static_cast<size_t>(item)]->GetPositions().GetSize() - 1);
}

bool CScrollTextWindow::Start()
{
    if (m_items.empty() || m_window == nullptr)
        return false;
    Stop();
    Measure();
    PlaceAtRightEdge(0);
    StartTimer();
    return true;
}

void CScrollTextWindow::Stop()
{
    KillTimer();
    m_onScreen.RemoveAll();
    for (const auto& item : m_items)
        item->GetPositions().RemoveAll();
    m_hoveredItem = -1;
    m_hovering = false;
    InvalidateText();
}

void CScrollTextWindow::Pause()
{
    KillTimer();
}

bool CScrollTextWindow::Resume()
{
    if (m_items.empty() || m_window == nullptr)
        return false;
    StartTimer();
    return true;
}

void CScrollTextWindow::StartTimer()
{
    m_running = ::SetTimer(m_window, kTimerId, m_interval, nullptr) != 0;
}

void CScrollTextWindow::KillTimer()
{
    if (m_window != nullptr)
        ::KillTimer(m_window, kTimerId);
    m_running = false;
}

void CScrollTextWindow::SetColors(COLORREF text, COLORREF hover, COLORREF link, COLORREF background)
{
    m_textColor = text;
    m_hoverColor = hover;
    m_linkColor = link;
    m_backgroundColor = background;
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, TRUE);
}

void CScrollTextWindow::InvalidateText()
{
    if (m_window != nullptr)
        ::InvalidateRect(m_window, &m_textRect, TRUE);
}

void CScrollTextWindow::Tick()
{
    if (m_onScreen.GetSize() == 0)
        return;
    // An item on screen twice has one position per copy, left to right, so
    // the n-th entry of an item moves that item's n-th position.
    for (int i = 0; i < m_onScreen.GetSize(); ++i) {
        const int item = m_onScreen.GetAt(i);
        int copy = 0;
        for (int j = 0; j < i; ++j)
            if (m_onScreen.GetAt(j) == item)
                ++copy;
        CIntArray& positions = m_items[static_cast<size_t>(item)]->GetPositions();
        positions.SetAt(copy, positions.GetAt(copy) - m_step);
    }
    if (m_window != nullptr)
        ::ScrollWindowEx(m_window, -m_step, 0, &m_textRect, &m_textRect, nullptr, nullptr,
                         SW_INVALIDATE | SW_ERASE);

    const int first = m_onScreen.GetAt(0);
    CTextFrame& leftmost = *m_items[static_cast<size_t>(first)];
    if (leftmost.GetPositions().GetAt(0) + leftmost.GetSize().cx <= m_textRect.left) {
        leftmost.GetPositions().RemoveAt(0);
        m_onScreen.RemoveAt(0);
        if (m_hoveredItem == first && leftmost.GetPositions().GetSize() == 0)
            m_hoveredItem = -1;
        if (m_onScreen.GetSize() == 0) {
            int next = first + 1;
            if (next >= GetItemCount())
                next = m_loop ? 0 : -1;
            PlaceAtRightEdge(next);
            return;
        }
    }

    const int last = m_onScreen.GetAt(m_onScreen.GetSize() - 1);
    const CTextFrame& rightmost = *m_items[static_cast<size_t>(last)];
    const CIntArray& lastPositions = rightmost.GetPositions();
    const int lastX = lastPositions.GetAt(lastPositions.GetSize() - 1);
    if (static_cast<int64_t>(lastX) + rightmost.GetSize().cx + m_gap < m_textRect.right) {
        int next = last + 1;
        if (next >= GetItemCount())
            next = m_loop ? 0 : -1;
        PlaceAtRightEdge(next);
    }
}

int CScrollTextWindow::HitTest(POINT point) const
{
    const int height = m_lineHeight;
    const int top = m_textRect.top + ((m_textRect.bottom - m_textRect.top) - height) / 2;
    if (point.y < top || point.y >= top + height || point.y < m_textRect.top || point.y >= m_textRect.bottom)
        return -1;
    std::vector<int> copies(m_items.size(), 0);
    for (int i = 0; i < m_onScreen.GetSize(); ++i) {
        const int item = m_onScreen.GetAt(i);
        const CTextFrame& frame = *m_items[static_cast<size_t>(item)];
        const int left = frame.GetPositions().GetAt(copies[static_cast<size_t>(item)]++);
        const int right = left + frame.GetSize().cx;
        if (point.x >= std::max(left, static_cast<int>(m_textRect.left)) &&
            point.x < std::min(right, static_cast<int>(m_textRect.right)))
            return item;
    }
    return -1;
}

void CScrollTextWindow::Paint(HDC dc)
{
    RECT client;
    ::GetClientRect(m_window, &client);
    const int saved = ::SaveDC(dc);
    CGdiObject<HBRUSH> background(::CreateSolidBrush(m_backgroundColor));
    if (background.Get() != nullptr)
        ::FillRect(dc, &client, background.Get());
    ::IntersectClipRect(dc, m_textRect.left, m_textRect.top, m_textRect.right, m_textRect.bottom);
    ::SetBkMode(dc, TRANSPARENT);
    std::vector<int> copies(m_items.size(), 0);
    for (int i = 0; i < m_onScreen.GetSize(); ++i) {
        const int item = m_onScreen.GetAt(i);
        const CTextFrame& frame = *m_items[static_cast<size_t>(item)];
        const int left = frame.GetPositions().GetAt(copies[static_cast<size_t>(item)]++);
        const bool hovered = m_hovering && item == m_hoveredItem && frame.HasLink();
        HFONT font = hovered && m_underlinedFont.Get() != nullptr ? m_underlinedFont.Get() : m_boldFont.Get();
        if (font != nullptr)
            ::SelectObject(dc, font);
        ::SetTextColor(dc, hovered ? m_hoverColor : frame.HasLink() ? m_linkColor : m_textColor);
        RECT box = {left, m_textRect.top, m_textRect.right, m_textRect.bottom};
        ::DrawTextW(dc, frame.GetText().GetText(), frame.GetText().GetLength(), &box,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    }
    ::RestoreDC(dc, saved);
}

void CScrollTextWindow::OnSize()
{
    RECT client = {0, 0, 0, 0};
    if (m_window != nullptr)
        ::GetClientRect(m_window, &client);
    m_textRect = {client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
    if (m_textRect.right < m_textRect.left)
        m_textRect.right = m_textRect.left;
    if (m_textRect.bottom < m_textRect.top)
        m_textRect.bottom = m_textRect.top;
}

void CScrollTextWindow::OnMouseMove(POINT point)
{
    const int hit = HitTest(point);
    if (hit < 0) {
        if (m_hovering)
            OnMouseLeave();
        return;
    }
    if (m_hovering && hit == m_hoveredItem)
        return;
    const bool wasHovering = m_hovering;
    const int previous = m_hoveredItem;
    m_hoveredItem = hit;
    m_hovering = true;
    if (!wasHovering) {
        m_resumeOnLeave = m_running;
        Pause();
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_window, 0};
        ::TrackMouseEvent(&track);
    }
    const bool redraw =
        m_items[static_cast<size_t>(hit)]->HasLink() ||
        (previous >= 0 && previous < GetItemCount() && m_items[static_cast<size_t>(previous)]->HasLink());
    if (redraw)
        InvalidateText();
}

void CScrollTextWindow::OnMouseLeave()
{
    const bool wasHovering = m_hovering;
    m_hovering = false;
    m_hoveredItem = -1;
    // Only a pause the pointer made is undone here: a ticker its owner
    // paused or stopped stays as it is.
    if (wasHovering && m_resumeOnLeave && m_onScreen.GetSize() > 0)
        StartTimer();
    m_resumeOnLeave = false;
    InvalidateText();
}

void CScrollTextWindow::OnLeftButtonUp(POINT point)
{
    if (!m_hovering)
        return;
    const int hit = HitTest(point);
    if (hit < 0)
        return;
    const CString& link = m_items[static_cast<size_t>(hit)]->GetLink();
    // The addresses come from the network: only a web page may open, never
    // a program, a local file or a share that a crafted feed names.
    if (link.IsEmpty() || !IsWebLink(link.GetText()))
        return;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = m_window;
    info.lpFile = link.GetText();
    info.nShow = SW_SHOWNORMAL;
    CallShellExecute(&info);
}

bool CScrollTextWindow::OnSetCursor()
{
    POINT point;
    if (!::GetCursorPos(&point) || !::ScreenToClient(m_window, &point) || HitTest(point) < 0)
        return false;
    HCURSOR cursor = ::LoadCursorW(nullptr, IDC_HAND);
    if (cursor == nullptr)
        cursor = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kHandCursorResource));
    if (cursor == nullptr)
        return false;
    ::SetCursor(cursor);
    return true;
}

LRESULT CScrollTextWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == kTimerId) {
            Tick();
            return 0;
        }
        break;
    case WM_ERASEBKGND: {
        RECT client;
        ::GetClientRect(m_window, &client);
        CGdiObject<HBRUSH> brush(::CreateSolidBrush(m_backgroundColor));
        if (brush.Get() != nullptr)
            ::FillRect(reinterpret_cast<HDC>(wParam), &client, brush.Get());
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(m_window, &paint);
        if (dc != nullptr)
            Paint(dc);
        ::EndPaint(m_window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SIZE:
        OnSize();
        break;
    case WM_MOUSEMOVE:
        OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    case WM_LBUTTONUP:
        OnLeftButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_SETCURSOR:
        if (OnSetCursor())
            return TRUE;
        break;
    case WM_DESTROY:
        KillTimer();
        break;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}
