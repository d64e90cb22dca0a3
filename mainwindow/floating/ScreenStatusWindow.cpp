#include "base/core/Platform.h"

#include "mainwindow/floating/ScreenStatusWindow.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/Module.h"
#include "mainwindow/bars/MainBar.h"
#include "mainwindow/context/MainFrameContext.h"
#include "mainwindow/screenbars/HelpToolBar.h"
#include "mainwindow/screenbars/NavigationToolBar.h"

#include <algorithm>
#include <iterator>

namespace {

// Samples whose measured width (plus 4) is each pane's; null: the rest
// (pane 0) or four average characters (the indicators).
const wchar_t* const kPaneSamples[CScreenStatusWindow::kFieldCount] = {
    nullptr, L" 999 ", L" 999 % ", L" 9999 * 9999  ", L" 999.99 MB ", L" 9999 ", L" 9999 ", nullptr, nullptr};
// The string ids of the panes' tooltip labels: "File Name", "Selected",
// "Scale Percentage", "Image Size", "File Size", "Current Position", "Image
// Total", "Searching Status", "Loading Status".
const int kPaneLabels[CScreenStatusWindow::kFieldCount] = {2145, 2228, 2113, 2114, 2115,
                                                           2116, 2117, 2118, 2119};
constexpr int kPaneGap = 4;
constexpr int kMinPaneOffset = 20;
// The tooltip request's buffer holds 80 characters with the terminator.
constexpr int kToolTipLength = 79;

HMODULE TextResources()
{
    const CModule* module = GetAppTextModule();
    return module != nullptr && module->GetInstance() != nullptr ? module->GetInstance()
                                                                 : ::GetModuleHandleW(nullptr);
}

// A child bar at its content size from the left or right end of area,
// vertically centred and clipped to it.
RECT PlaceBar(CCoolBar& bar, const RECT& area, bool fromRight)
{
    const int width = std::min<int>(bar.GetContentWidth(), std::max<int>(0, area.right - area.left));
    const int height = std::min<int>(bar.GetContentHeight(), area.bottom - area.top);
    const int top = area.top + (area.bottom - area.top - height) / 2;
    RECT rect{};
    if (fromRight)
        rect = RECT{std::max<LONG>(area.left, area.right - width), top, area.right, top + height};
    else
        rect = RECT{area.left, top, area.left + width, top + height};
    ::SetWindowPos(bar.GetHandle(), nullptr, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return rect;
}

} // namespace

CScreenStatusWindow::CScreenStatusWindow()
{
    for (int field = 0; field < kFieldCount; ++field) {
        m_panes[field].labelId = kPaneLabels[field];
        m_panes[field].alignment = field == 0 ? DT_LEFT : DT_CENTER;
    }
    // Both indicators start idle, as the main status bar's do.
    m_stateIcons.Init();
    m_stateIcons.SetSearchState(false);
    m_stateIcons.SetLoadState(false);
}

CScreenStatusWindow::~CScreenStatusWindow()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CScreenStatusWindow::Create(HWND owner, DWORD style, const CMainFrameContext& context)
{
    m_context = &context;
    SetLocked(context.IsBarLocked(CMainFrameContext::kStatusBar));
    SetAutoHide(context.IsBarAutoHide(CMainFrameContext::kStatusBar));
    m_toolSize = context.GetToolSize();
    if (m_environment.owner == nullptr)
        m_environment.owner = owner;
    if (CreateScreenWindow(owner, style | WS_CLIPCHILDREN, 640, 32) == 0)
        return false;
    if (!CreateChildren()) {
        DestroyWindow();
        return false;
    }
    MeasurePanes();
    ::SetWindowPos(m_window, nullptr, 0, 0, GetPreferredSize().cx, GetBarHeight(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (IsFloating())
        Reposition(IsHiddenState());
    Layout();
    return true;
}

bool CScreenStatusWindow::CreateChildren()
{
    m_navigation = std::make_unique<CNavigationToolBar>(m_environment);
    m_help = std::make_unique<CHelpToolBar>(m_environment);
    const RECT none{0, 0, 0, 0};
    if (!m_navigation->Create(this, none))
        return false;
    // The address the main window shows now, until the frame gives another.
    CString address;
    if (m_environment.mainBar != nullptr)
        m_environment.mainBar->GetAddressText(address);
    m_addressBar.SetEventHandler(this);
    m_addressBar.SetBackgroundPainter(this);
    m_addressBar.SetTextStyle(GetTitleTextColor(), GetTitleFont());
    if (!m_addressBar.Create(m_window, none, address) || !m_help->Create(this, none))
        return false;
    for (CScreenToolBar* bar :
         {static_cast<CScreenToolBar*>(m_navigation.get()), static_cast<CScreenToolBar*>(m_help.get())}) {
        bar->SetCmdTarget(m_commandTarget);
        bar->SetEventHandler(this);
        bar->SetBackgroundPainter(this);
        ::ShowWindow(bar->GetHandle(), SW_SHOWNA);
    }
    if (!m_toolTip.Create(WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, m_window))
        return false;
    m_stateIcons.Load(TextResources());
    SetPaneIcon(kSearchField, m_stateIcons.GetSearchIcon());
    SetPaneIcon(kLoadField, m_stateIcons.GetLoadIcon());
    return true;
}

void CScreenStatusWindow::MeasurePanes()
{
    CClientDC screen(m_window);
    HFONT font = GetTitleFont();
    HGDIOBJ old = font != nullptr ? ::SelectObject(screen, font) : nullptr;
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    for (int field = 0; field < kFieldCount; ++field) {
        const wchar_t* sample = kPaneSamples[field];
        if (sample != nullptr) {
            SIZE size{};
            ::GetTextExtentPoint32W(screen, sample, static_cast<int>(wcslen(sample)), &size);
            m_panes[field].width = size.cx + 4;
        } else {
            m_panes[field].width = field == 0 ? 0 : 4 * metrics.tmAveCharWidth;
        }
    }
    if (old != nullptr)
        ::SelectObject(screen, old);
    const int line = std::max<int>(::GetSystemMetrics(SM_CYSMICON), metrics.tmHeight);
    m_paneHeight = line + (line >= 24 ? 12 : 6);
}

void CScreenStatusWindow::ApplyFrameContext(const CMainFrameContext& context)
{
    m_context = &context;
    SetToolSize(context.GetToolSize());
}

void CScreenStatusWindow::SetToolSize(int size)
{
    if (size == m_toolSize)
        return;
    m_toolSize = size;
    if (m_navigation && m_navigation->GetHandle() != nullptr)
        m_navigation->SetSizeIndex(size);
    if (m_help && m_help->GetHandle() != nullptr)
        m_help->SetSizeIndex(size);
    Layout();
}

int CScreenStatusWindow::SetPane(int field, const wchar_t* text, HICON icon)
{
    if (field < 0 || field >= kFieldCount)
        return 0;
    const wchar_t* shown = text != nullptr ? text : L"";
    CScreenStatusPane& pane = m_panes[field];
    // The frame sets every field on each idle pass; the same text without
    // an icon must not cost a repaint, or a browse repaints the bar for each
    // thumbnail it hands over.
    if (icon == nullptr && pane.icon.Get() == nullptr && pane.text == shown)
        return 1;
    pane.text = shown;
    pane.icon.Attach(icon != nullptr ? ::CopyIcon(icon) : nullptr);
    Refresh();
    return 1;
}

int CScreenStatusWindow::SetPaneIcon(int field, HICON icon)
{
    if (field < 0 || field >= kFieldCount)
        return 0;
    CScreenStatusPane& pane = m_panes[field];
    if (icon == nullptr && pane.icon.Get() == nullptr)
        return 1;
    pane.icon.Attach(icon != nullptr ? ::CopyIcon(icon) : nullptr);
    Refresh();
    return 1;
}

int CScreenStatusWindow::SetSearchingState(bool busy)
{
    if (!m_stateIcons.SetSearchState(busy))
        return 0;
    SetPaneIcon(kSearchField, m_stateIcons.GetSearchIcon());
    Refresh();
    return 1;
}

int CScreenStatusWindow::SetLoadingState(bool on)
{
    if (!m_stateIcons.SetLoadState(on))
        return 0;
    SetPaneIcon(kLoadField, m_stateIcons.GetLoadIcon());
    Refresh();
    return 1;
}

int CScreenStatusWindow::SetAddress(const wchar_t* text)
{
    return m_addressBar.SetAddress(text);
}

int CScreenStatusWindow::RecordAddress(const wchar_t* text)
{
    return m_addressBar.RecordAddress(text);
}

CString CScreenStatusWindow::GetAddressText() const
{
    CString text;
    m_addressBar.GetAddress(text);
    return text;
}

int CScreenStatusWindow::HitTest()
{
    if (CScreenBar::HitTest() != 0)
        return 1;
    return m_addressBar.GetHandle() != nullptr && m_addressBar.IsHovered() ? 1 : 0;
}

const CString& CScreenStatusWindow::GetFieldText(int field) const
{
    static const CString empty;
    return field >= 0 && field < kFieldCount ? m_panes[field].text : empty;
}

bool CScreenStatusWindow::HasFieldIcon(int field) const
{
    return GetFieldIcon(field) != nullptr;
}

HICON CScreenStatusWindow::GetFieldIcon(int field) const
{
    return field >= 0 && field < kFieldCount ? m_panes[field].icon.Get() : nullptr;
}

bool CScreenStatusWindow::GetPaneToolTip(int field, CString& text) const
{
    text = L"";
    if (field < 0 || field >= kFieldCount)
        return false;
    if (m_context != nullptr && m_context->GetScreenMode() == 2)
        return false;
    const CScreenStatusPane& pane = m_panes[field];
    wchar_t label[128] = {};
    if (pane.labelId == 0 || ::LoadStringW(TextResources(), static_cast<UINT>(pane.labelId), label,
                                           static_cast<int>(std::size(label))) <= 0)
        return false;
    text = label;
    if (!pane.text.IsEmpty()) {
        text += L" : ";
        text += pane.text;
    }
    return true;
}

const RECT& CScreenStatusWindow::GetPaneRect(int field) const
{
    static const RECT none{};
    return field >= 0 && field < kFieldCount ? m_panes[field].rect : none;
}

int CScreenStatusWindow::GetBarHeight() const
{
    const int size = m_toolSize < 0 ? 0 : m_toolSize > 3 ? 3 : m_toolSize;
    int content = m_paneHeight;
    if (m_navigation && m_navigation->GetHandle() != nullptr)
        content = std::max(content, m_navigation->GetContentHeight());
    return content + size * kHeightStep;
}

SIZE CScreenStatusWindow::GetPreferredSize()
{
    int width = 0;
    for (const CScreenStatusPane& pane : m_panes)
        width += pane.width + kPaneGap;
    RECT monitor{};
    if (GetMonitorRect(monitor))
        width = std::max<int>(width, monitor.right - monitor.left);
    return SIZE{width, GetBarHeight()};
}

int CScreenStatusWindow::ComputePanesWidth(int strip, int measured)
{
    if (strip <= measured)
        return strip;
    const int surplus = strip - measured;
    return surplus < 750 ? measured + surplus / 3 : measured + 250;
}

void CScreenStatusWindow::LayoutPanes(const RECT& row, const int* widths, int count, RECT* rects)
{
    LONG right = row.right;
    const LONG floor = std::min<LONG>(row.right, row.left + kMinPaneOffset);
    for (int field = count - 1; field >= 0; --field) {
        LONG left = field == 0 ? row.left : std::max<LONG>(right - widths[field], floor);
        if (left > right)
            left = right;
        rects[field] = RECT{left, row.top, right, row.bottom};
        right = std::max<LONG>(row.left, left - kPaneGap);
    }
}

LRESULT CScreenStatusWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && lParam != 0) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->hwndFrom == m_toolTip.GetHandle() && header->code == TTN_GETDISPINFOW)
            return OnToolTipText(*reinterpret_cast<NMTTDISPINFOW*>(lParam));
    }
    const LRESULT result = CScreenBar::HandleMessage(message, wParam, lParam);
    if (message == WM_SIZE)
        Layout();
    return result;
}

void CScreenStatusWindow::Layout()
{
    if (m_window == nullptr)
        return;
    RECT client{};
    ::GetClientRect(m_window, &client);
    RECT area = client;
    int helpWidth = 0;
    int navigationWidth = 0;
    if (m_help && m_help->GetHandle() != nullptr) {
        const RECT help = PlaceBar(*m_help, area, true);
        helpWidth = help.right - help.left;
        area.right = help.left;
    }
    if (m_navigation && m_navigation->GetHandle() != nullptr) {
        const RECT navigation = PlaceBar(*m_navigation, area, false);
        navigationWidth = navigation.right - navigation.left;
    }
    const LONG stripLeft = std::min<LONG>(client.left + navigationWidth + kPaneGap, area.right);
    const LONG stripRight = area.right - kPaneGap;
    const int strip = std::max<int>(0, stripRight - stripLeft);
    int measured = 0;
    for (int field = 1; field < kFieldCount; ++field)
        measured += m_panes[field].width + kPaneGap;
    const int panes = ComputePanesWidth(strip, measured);
    const LONG addressRight = (panes >= strip ? stripLeft : stripRight - panes) - kPaneGap;
    m_addressRect = RECT{stripLeft, client.top, std::max<LONG>(stripLeft, addressRight), client.bottom};
    if (m_addressBar.GetHandle() != nullptr)
        ::SetWindowPos(m_addressBar.GetHandle(), nullptr, m_addressRect.left, m_addressRect.top,
                       m_addressRect.right - m_addressRect.left, m_addressRect.bottom - m_addressRect.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);

    const int top = client.top + (client.bottom - client.top - m_paneHeight) / 2;
    RECT row{client.left + navigationWidth + kPaneGap, top, client.right - helpWidth - kPaneGap,
             top + m_paneHeight};
    if (row.right < row.left)
        row.left = row.right;
    if (panes < row.right - row.left)
        row.left = row.right - panes;
    int widths[kFieldCount] = {};
    RECT rects[kFieldCount] = {};
    for (int field = 0; field < kFieldCount; ++field)
        widths[field] = m_panes[field].width;
    LayoutPanes(row, widths, kFieldCount, rects);
    for (int field = 0; field < kFieldCount; ++field)
        m_panes[field].rect = rects[field];
    ::InvalidateRect(m_window, nullptr, FALSE);
    ResetToolTips();
}

void CScreenStatusWindow::ResetToolTips()
{
    if (m_toolTip.GetHandle() == nullptr)
        return;
    m_toolTip.DeleteAllTools();
    for (int field = 0; field < kFieldCount; ++field)
        m_toolTip.AddCallbackTool(m_window, static_cast<UINT_PTR>(field), m_panes[field].rect);
}

LRESULT CScreenStatusWindow::OnToolTipText(NMTTDISPINFOW& info) const
{
    CString text;
    GetPaneToolTip(static_cast<int>(info.hdr.idFrom), text);
    const int length = std::min<int>(text.GetLength(), kToolTipLength);
    wmemcpy(info.szText, static_cast<const wchar_t*>(text), static_cast<size_t>(length));
    info.szText[length] = L'\0';
    info.lpszText = info.szText;
    info.hinst = nullptr;
    return 0;
}

int CScreenStatusWindow::GetTitle(CString& title)
{
    return 0;
}

void CScreenStatusWindow::DrawBody(HDC dc, const RECT& rect)
{
    CScreenBar::DrawBody(dc, rect);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(dc, GetTitleTextColor());
    HFONT font = GetTitleFont();
    HGDIOBJ oldFont = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    for (int field = 0; field < kFieldCount; ++field) {
        const CScreenStatusPane& pane = m_panes[field];
        RECT cell = pane.rect;
        if (cell.right <= cell.left)
            continue;
        if (pane.icon.Get() != nullptr) {
            const int size = std::min<int>(::GetSystemMetrics(SM_CXSMICON), cell.bottom - cell.top);
            ::DrawIconEx(dc, cell.left, cell.top + (cell.bottom - cell.top - size) / 2 + 1, pane.icon.Get(),
                         size, size, 0, nullptr, DI_NORMAL);
            cell.left += size + 4;
        }
        CString text = pane.text;
        // Without the indicator pictures a running search or load still shows.
        if (pane.icon.Get() == nullptr && text.IsEmpty() &&
            ((field == kSearchField && IsSearching()) || (field == kLoadField && IsLoading())))
            text = L"...";
        ::DrawTextW(dc, text, text.GetLength(), &cell,
                    pane.alignment | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    if (oldFont != nullptr)
        ::SelectObject(dc, oldFont);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
}

void CScreenStatusWindow::OnClose()
{
    if (m_closeHandler)
        m_closeHandler();
}

void CScreenStatusWindow::Refresh()
{
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, FALSE);
}
