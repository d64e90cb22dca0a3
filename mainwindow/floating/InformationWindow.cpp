#include "base/core/Platform.h"

#include "mainwindow/floating/InformationWindow.h"

#include "appcore/settings/AppContext.h"
#include "base/core/KnownPtr.h"
#include "base/graphics/GdiOwners.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "image/interface/ImageInterfaces.h"
#include "image/metadata/Attribute.h"
#include "window/drawing/Fills.h"
#include "window/drawing/Metrics.h"
#include "window/print/TouchFunctions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

constexpr int kGraphInset = 6;
constexpr int kToolTipWidth = 400;
// A flick is decided within this time of the pan's start, from at least
// this many inertia samples.
constexpr DWORD kFlickTime = 1000;
constexpr int kFlickSamples = 3;
// The histogram's context-menu items: brightness, red, green, blue.
constexpr UINT kHistogramCommands[] = {30461, 30462, 30463, 30464};
constexpr UINT kHistogramCommandTexts[] = {2122, 2123, 2124, 2125};
const wchar_t* const kHistogramCommandNames[] = {L"Histogram (Brightness)", L"Histogram (Red)",
                                                 L"Histogram (Green)", L"Histogram (Blue)"};
// The header titles by kind: brightness, blue, green, red.
const wchar_t* const kHistogramTitles[] = {L"Histogram (Brightness)", L"Histogram (Blue)",
                                           L"Histogram (Green)", L"Histogram (Red)"};
constexpr UINT kPropertiesTitle = 1230;

COLORREF BinColour(int kind, int bin)
{
    const BYTE value = static_cast<BYTE>(bin);
    switch (kind) {
    case 1:
        return RGB(0, 0, value);
    case 2:
        return RGB(0, value, 0);
    case 3:
        return RGB(value, 0, 0);
    default:
        return RGB(value, value, value);
    }
}

void FillColour(HDC dc, const RECT& rect, COLORREF colour)
{
    const COLORREF old = ::SetBkColor(dc, colour);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

// HSL lightness on a 0..255 scale.
int LightnessOf(COLORREF colour)
{
    const int r = GetRValue(colour);
    const int g = GetGValue(colour);
    const int b = GetBValue(colour);
    return (std::max({r, g, b}) + std::min({r, g, b})) / 2;
}

int ReadSetting(const wchar_t* name, int fallback)
{
    CAppContext* settings = GetAppContext();
    int value = fallback;
    if (settings == nullptr || settings->ReadInt(nullptr, name, &value) == 0)
        return fallback;
    return value;
}

void WriteSetting(const wchar_t* name, int value)
{
    if (CAppContext* settings = GetAppContext())
        settings->WriteInt(nullptr, name, value);
}

bool SameRows(const std::vector<CInformationWindow::CInformationRow>& a,
              const std::vector<CInformationWindow::CInformationRow>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].name != b[i].name || a[i].value != b[i].value)
            return false;
    return true;
}

} // namespace

CInformationWindow::CInformationWindow()
{
    SetSlideStep(kSlidePixels);
    const int type = ReadSetting(L"HistogramType", 0);
    m_histogramType = type >= 0 && type <= 3 ? type : 0;
    m_descriptionShrinked = ReadSetting(L"DescriptionShrinked", 0) != 0 ? 1 : 0;
    m_histogramShrinked = ReadSetting(L"HistogramShrinked", 0) != 0 ? 1 : 0;
}

CInformationWindow::~CInformationWindow()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CInformationWindow::Create(HWND owner, DWORD style)
{
    const SIZE size = GetPreferredSize();
    if (CreateScreenWindow(owner, style | WS_CLIPCHILDREN, size.cx, size.cy) == 0)
        return false;
    m_toolTip.Create(WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, m_window);
    // Horizontal pans only, without the gutter that would hold them to an
    // axis: a flick sideways may wander.
    GESTURECONFIG config{GID_PAN, GC_PAN | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY | GC_PAN_WITH_INERTIA,
                         GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_GUTTER};
    TrySetGestureConfig(m_window, 0, 1, &config, sizeof(config));
    Layout();
    return true;
}

SIZE CInformationWindow::GetPreferredSize()
{
    // Twelve lines wide, twenty-four lines and the histogram's room high.
    TEXTMETRICW metrics{};
    CClientDC screen(nullptr);
    HGDIOBJ old = ::SelectObject(screen, ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, old);
    m_lineHeight = metrics.tmHeight + 6;
    m_labelWidth = 4 * m_lineHeight + 24;
    return SIZE{12 * m_lineHeight, 24 * m_lineHeight + kGraphHeight};
}

void CInformationWindow::ShowItem(CImageController* controller, int index)
{
    m_controller = controller;
    m_index = index;
    if (FillRows() && m_window != nullptr)
        Layout();
    DropHistogram();
    if (m_window != nullptr && index >= 0)
        ::SetTimer(m_window, kHistogramTimer, kHistogramDelay, nullptr);
}

void CInformationWindow::Reload()
{
    if (FillRows() && m_window != nullptr)
        Layout();
}

bool CInformationWindow::FillRows()
{
    std::vector<CInformationRow> previous;
    previous.swap(m_rows);
    if (m_controller != nullptr && m_index >= 0)
        m_enumerator.Enumerate(m_controller, m_index, this);
    return !SameRows(previous, m_rows);
}

int CInformationWindow::OnProperty(IAttribute* attribute, const wchar_t* label, const wchar_t* value)
{
    CInformationRow row;
    row.kind = attribute != nullptr ? attribute->GetId() : 0;
    row.name = label != nullptr ? label : L"";
    row.value = value != nullptr ? value : L"";
    m_rows.push_back(row);
    return 1;
}

LRESULT CInformationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == kHistogramTimer) {
            RequestHistogram();
            return 0;
        }
        break;
    case WM_DESTROY:
        ::KillTimer(m_window, kHistogramTimer);
        break;
    case WM_SIZE: {
        const LRESULT result = CScreenWindow::HandleMessage(message, wParam, lParam);
        Layout();
        return result;
    }
    case WM_SETCURSOR: {
        POINT point{};
        ::GetCursorPos(&point);
        ::ScreenToClient(m_window, &point);
        const int item = HitTest(point);
        if (LOWORD(lParam) == HTCLIENT && (item == kDescriptionToggle || item == kHistogramToggle)) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    }
    case WM_NOTIFY:
        if (lParam != 0) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->hwndFrom == m_toolTip.GetHandle() && header->code == TTN_GETDISPINFOW)
                return OnToolTipText(*reinterpret_cast<NMTTDISPINFOW*>(lParam));
        }
        break;
    case WM_GESTURE:
        if (OnGesture(wParam, lParam))
            return 0;
        break;
    }
    return CScreenWindow::HandleMessage(message, wParam, lParam);
}

// --- rows and layout ---

int CInformationWindow::GetHistogramSectionHeight() const
{
    if (!m_hasHistogram)
        return 0;
    return m_histogramShrinked != 0 ? m_lineHeight : m_lineHeight + kGraphHeight;
}

RECT CInformationWindow::GetRowsRect()
{
    RECT body{};
    if (m_window != nullptr)
        ::GetClientRect(m_window, &body);
    body.top = std::min<LONG>(body.bottom, body.top + GetTitleHeight());
    body.bottom = std::max<LONG>(body.top, body.bottom - GetHistogramSectionHeight());
    return body;
}

int CInformationWindow::LayoutRows(const RECT& body, int lineHeight, bool descriptionOpen,
                                   CInformationRow* rows, int count)
{
    const int height = static_cast<int>(body.bottom - body.top);
    const int fit = lineHeight > 0 && height > 0 ? height / lineHeight : 0;
    const int visible = std::min(fit, count);
    for (int i = 0; i < count; ++i) {
        CInformationRow& row = rows[i];
        if (i >= visible) {
            row.rect = RECT{};
            continue;
        }
        row.rect = RECT{body.left, body.top + i * lineHeight, body.right, body.top + (i + 1) * lineHeight};
        if (row.kind == kDescriptionKind && descriptionOpen)
            row.rect.bottom = body.bottom;
    }
    return visible;
}

void CInformationWindow::Layout()
{
    GetPreferredSize();
    const RECT body = GetRowsRect();
    m_visibleRows = LayoutRows(body, m_lineHeight, m_descriptionShrinked == 0, m_rows.data(),
                               static_cast<int>(m_rows.size()));
    if (m_window == nullptr)
        return;
    ::InvalidateRect(m_window, nullptr, FALSE);
    ResetToolTips();
}

void CInformationWindow::ResetToolTips()
{
    if (m_toolTip.GetHandle() == nullptr)
        return;
    m_toolTip.DeleteAllTools();
    for (int i = 0; i < m_visibleRows; ++i) {
        RECT rect = m_rows[static_cast<size_t>(i)].rect;
        // A description's tool is its first line only.
        rect.bottom = std::min<LONG>(rect.bottom, rect.top + m_lineHeight);
        m_toolTip.AddCallbackTool(m_window, static_cast<UINT_PTR>(i), rect);
    }
}

LRESULT CInformationWindow::OnToolTipText(NMTTDISPINFOW& info)
{
    ::SendMessageW(info.hdr.hwndFrom, TTM_SETMAXTIPWIDTH, 0, kToolTipWidth);
    const size_t row = static_cast<size_t>(info.hdr.idFrom);
    // The row's value may be longer than the request's own buffer: the
    // text is lent from the row, which lives until the next layout.
    info.lpszText = row < m_rows.size() ? const_cast<wchar_t*>(m_rows[row].value.GetText()) : info.szText;
    if (row >= m_rows.size())
        info.szText[0] = L'\0';
    info.hinst = nullptr;
    return 0;
}

// --- toggles ---

bool CInformationWindow::GetToggleRect(int item, RECT& rect)
{
    if (item == kDescriptionToggle) {
        if (m_visibleRows <= 0 || m_rows[static_cast<size_t>(m_visibleRows - 1)].kind != kDescriptionKind)
            return false;
        const RECT& row = m_rows[static_cast<size_t>(m_visibleRows - 1)].rect;
        rect = RECT{row.right - 20, row.top, row.right - 4, row.top + m_lineHeight};
        return true;
    }
    if (item == kHistogramToggle) {
        if (!m_hasHistogram)
            return false;
        const RECT body = GetRowsRect();
        RECT client{};
        ::GetClientRect(m_window, &client);
        rect = RECT{client.right - 22, body.bottom, client.right - 6, body.bottom + m_lineHeight};
        return true;
    }
    return false;
}

bool CInformationWindow::GetItemRect(int item, RECT& rect)
{
    if (item == kDescriptionToggle || item == kHistogramToggle)
        return GetToggleRect(item, rect);
    return CScreenWindow::GetItemRect(item, rect);
}

int CInformationWindow::HitTest(POINT point)
{
    const int item = CScreenWindow::HitTest(point);
    if (item >= 0)
        return item;
    for (int toggle : {kDescriptionToggle, kHistogramToggle}) {
        RECT rect{};
        if (GetToggleRect(toggle, rect) && ::PtInRect(&rect, point))
            return toggle;
    }
    return -1;
}

void CInformationWindow::OnClick(POINT point, int item, LPARAM extra)
{
    if (item == kDescriptionToggle)
        ToggleDescription();
    else if (item == kHistogramToggle)
        ToggleHistogram();
    else
        CScreenWindow::OnClick(point, item, extra);
}

void CInformationWindow::ToggleDescription()
{
    m_descriptionShrinked = m_descriptionShrinked != 0 ? 0 : 1;
    WriteSetting(L"DescriptionShrinked", m_descriptionShrinked);
    Layout();
}

void CInformationWindow::ToggleHistogram()
{
    // The section's full open height is repainted either way: folding
    // leaves the graph's former place to the rows.
    InvalidateHistogram();
    m_histogramShrinked = m_histogramShrinked != 0 ? 0 : 1;
    WriteSetting(L"HistogramShrinked", m_histogramShrinked);
    Layout();
    InvalidateHistogram();
}

// --- the histogram ---

void CInformationWindow::InvalidateHistogram()
{
    if (m_window == nullptr)
        return;
    RECT client{};
    ::GetClientRect(m_window, &client);
    client.top = std::max<LONG>(client.top, client.bottom - m_lineHeight - kGraphHeight);
    ::InvalidateRect(m_window, &client, FALSE);
}

void CInformationWindow::DropHistogram()
{
    if (!m_hasHistogram)
        return;
    InvalidateHistogram();
    m_hasHistogram = false;
    m_maximum = 0;
    Layout();
}

bool CInformationWindow::RequestHistogram()
{
    if (m_window != nullptr)
        ::KillTimer(m_window, kHistogramTimer);
    DropHistogram();
    if (m_controller == nullptr || m_index < 0)
        return false;
    CImageItem* item = m_controller->GetItem(m_index);
    if (item == nullptr || item->HasTaskFlag(kTaskFullImage))
        return false;
    m_controller->EnterDataLock();
    IImage* image = m_controller->GetImage(m_index);
    int size[2] = {0, 0};
    const bool sized = image != nullptr && image->GetSize(size) != 0;
    m_controller->LeaveDataLock();
    if (!sized || size[0] < kHistogramMinimumSide || size[1] < kHistogramMinimumSide)
        return false;
    auto payload = std::make_unique<CHistogramTaskData>(item, m_histogramType);
    if (m_controller->RunItemTask(m_index, kTaskCallback16, this, payload.get()) < 0)
        return false;
    // Queued: the job owns the payload now.
    (void)payload.release();
    return true;
}

int CInformationWindow::Execute(CImageItem* item, CImageTaskData* data)
{
    auto* payload = static_cast<CHistogramTaskData*>(data);
    // The controller keeps the item's picture, and the image window makes
    // no edit of it, while the job's flag is set.
    IImage* image = item != nullptr ? item->GetImage() : nullptr;
    if (payload == nullptr || image == nullptr)
        return -1;
    const CKnownPtr<IAttribute> attribute(
        image->GetAttribute(kAttributeHistogramLuminance + payload->GetKind()));
    if (!attribute)
        return -1;
    const bool whole =
        attribute->GetValueSize() == sizeof(uint32_t) * kBins && attribute->GetValue() != nullptr;
    if (whole)
        std::memcpy(payload->GetCounts(), attribute->GetValue(), sizeof(uint32_t) * kBins);
    return whole ? 0 : -1;
}

void CInformationWindow::OnTaskDone(int itemIndex, CImageTaskData* data)
{
    auto* payload = static_cast<CHistogramTaskData*>(data);
    // A result for another index, or for an item that no longer sits at
    // its index, belongs to no picture shown here.
    if (payload == nullptr || m_controller == nullptr || itemIndex != m_index ||
        m_controller->GetItem(itemIndex) != payload->GetItem() || payload->GetKind() != m_histogramType)
        return;
    std::memcpy(m_histogram, payload->GetCounts(), sizeof m_histogram);
    m_maximum = *std::max_element(m_histogram, m_histogram + kBins);
    m_hasHistogram = true;
    Layout();
    InvalidateHistogram();
}

void CInformationWindow::SetHistogramType(int type)
{
    if (type == m_histogramType)
        return;
    m_histogramType = type;
    if (m_window != nullptr)
        RequestHistogram();
}

void CInformationWindow::GetGraphColours(COLORREF base, COLORREF& background, COLORREF& grid)
{
    const bool dark = LightnessOf(base) < 128;
    background = AdjustColorLightness(base, dark ? 20 : -20);
    grid = AdjustColorLightness(base, dark ? 70 : -70);
}

void CInformationWindow::DrawHistogram(HDC dc, const RECT& graph, const uint32_t* counts, uint32_t maximum,
                                       int kind, COLORREF background, COLORREF grid)
{
    FillColour(dc, graph, background);
    const int width = graph.right - graph.left;
    const int height = graph.bottom - graph.top;
    if (width <= 0 || height <= 0)
        return;
    if (maximum > 0 && counts != nullptr) {
        const float scale = static_cast<float>(height) / static_cast<float>(maximum);
        for (int bin = 0; bin < kBins; ++bin) {
            const int top =
                static_cast<int>(static_cast<float>(graph.bottom) - scale * static_cast<float>(counts[bin]));
            const RECT bar{graph.left + bin * width / kBins, std::max<LONG>(graph.top, top),
                           graph.left + (bin + 1) * width / kBins, graph.bottom};
            if (bar.right > bar.left && bar.bottom > bar.top)
                FillColour(dc, bar, BinColour(kind, bin));
        }
    }
    for (int k = 1; k <= 4; ++k) {
        const LONG x = graph.left + k * (width / 5);
        FillColour(dc, RECT{x, graph.top, x + 1, graph.bottom}, grid);
    }
}

// --- painting ---

int CInformationWindow::GetTitle(CString& title)
{
    wchar_t text[64] = {};
    HMODULE resources = ::GetModuleHandleW(nullptr);
    title = ::LoadStringW(resources, kPropertiesTitle, text, static_cast<int>(std::size(text))) > 0
                ? text
                : L"Properties";
    return 1;
}

void CInformationWindow::DrawToggle(HDC dc, const RECT& rect, bool open)
{
    // A chevron pointing up while open (a click folds), down while folded.
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    CGdiObject<HPEN> pen(::CreatePen(PS_SOLID, 1, GetTitleTextColor()));
    CSelectedObject selected(dc, pen.Get());
    for (int step = 0; step < 2; ++step) {
        const int y = open ? cy + 1 - step * 3 : cy - 1 + step * 3;
        const int tip = open ? y - 3 : y + 3;
        ::MoveToEx(dc, cx - 4, y, nullptr);
        ::LineTo(dc, cx, tip);
        ::LineTo(dc, cx + 5, y + 1 - (open ? 0 : 2));
    }
}

void CInformationWindow::DrawRow(HDC dc, const CInformationRow& row)
{
    const RECT& rect = row.rect;
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    const UINT line = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    if (row.kind != kDescriptionKind) {
        const int width =
            std::min(std::max(0, static_cast<int>(rect.right - rect.left - 16) / 2), m_labelWidth);
        RECT name{rect.left + 8, rect.top, rect.left + 8 + width, rect.bottom};
        RECT value{name.right + 4, rect.top, rect.right - 4, rect.bottom};
        ::DrawTextW(dc, row.name, row.name.GetLength(), &name, line);
        if (value.right > value.left)
            ::DrawTextW(dc, row.value, row.value.GetLength(), &value, line);
        return;
    }
    RECT first{rect.left + 6, rect.top, rect.right - 22, rect.top + m_lineHeight};
    ::DrawTextW(dc, row.name, row.name.GetLength(), &first, line);
    DrawToggle(dc, RECT{rect.right - 20, rect.top, rect.right - 4, rect.top + m_lineHeight},
               m_descriptionShrinked == 0);
    if (m_descriptionShrinked != 0)
        return;
    RECT text{rect.left + 8, rect.top + m_lineHeight, rect.right - 4, rect.bottom};
    if (text.bottom > text.top)
        ::DrawTextW(dc, row.value, row.value.GetLength(), &text,
                    DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
}

bool CInformationWindow::GetGraphRect(RECT& graph)
{
    if (!m_hasHistogram || m_histogramShrinked != 0 || m_window == nullptr)
        return false;
    RECT client{};
    ::GetClientRect(m_window, &client);
    const RECT rows = GetRowsRect();
    graph = RECT{client.left + kGraphInset, rows.bottom + m_lineHeight, client.right - kGraphInset,
                 client.bottom - kGraphInset};
    return graph.right > graph.left && graph.bottom > graph.top;
}

void CInformationWindow::DrawHistogramSection(HDC dc, const RECT& client)
{
    const RECT rows = GetRowsRect();
    RECT header{client.left + 6, rows.bottom, client.right - 22, rows.bottom + m_lineHeight};
    const int kind = m_histogramType >= 0 && m_histogramType <= 3 ? m_histogramType : 0;
    ::DrawTextW(dc, kHistogramTitles[kind], -1, &header,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    RECT toggle{};
    if (GetToggleRect(kHistogramToggle, toggle))
        DrawToggle(dc, toggle, m_histogramShrinked == 0);
    RECT graph{};
    if (!GetGraphRect(graph))
        return;
    COLORREF background = 0;
    COLORREF grid = 0;
    GetGraphColours(GetBodyColor(), background, grid);
    // Off screen, then one copy: the graph's pixels change once per paint.
    if (m_graphBuffer.Begin(dc, graph) == 0) {
        DrawHistogram(dc, graph, m_histogram, m_maximum, kind, background, grid);
    } else {
        DrawHistogram(m_graphBuffer, graph, m_histogram, m_maximum, kind, background, grid);
        m_graphBuffer.BlitTo(dc);
    }
    ++m_graphPaints;
}

void CInformationWindow::DrawFrame(HDC dc, const RECT& client)
{
    // The background never paints under the graph, which covers its own
    // rectangle.
    RECT graph{};
    const int saved = ::SaveDC(dc);
    if (GetGraphRect(graph))
        ::ExcludeClipRect(dc, graph.left, graph.top, graph.right, graph.bottom);
    CScreenWindow::DrawFrame(dc, client);
    ::RestoreDC(dc, saved);
    DrawContent(dc, client);
}

void CInformationWindow::DrawContent(HDC dc, const RECT& client)
{
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, GetTitleTextColor());
    HFONT font = GetTitleFont();
    HGDIOBJ oldFont =
        ::SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < m_visibleRows; ++i)
        DrawRow(dc, m_rows[static_cast<size_t>(i)]);
    if (m_hasHistogram)
        DrawHistogramSection(dc, client);
    ::SelectObject(dc, oldFont);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
}

void CInformationWindow::FillContextMenu(HMENU menu, int frameStyle, int screenMode, HMODULE resources)
{
    if (menu == nullptr)
        return;
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (size_t i = 0; i < std::size(kHistogramCommands); ++i) {
        wchar_t text[64] = {};
        const wchar_t* shown = kHistogramCommandNames[i];
        if (resources != nullptr &&
            ::LoadStringW(resources, kHistogramCommandTexts[i], text, static_cast<int>(std::size(text))) > 0)
            shown = text;
        ::AppendMenuW(menu, MF_STRING, kHistogramCommands[i], shown);
    }
    CScreenWindow::FillContextMenu(menu, frameStyle, screenMode, resources);
}

// --- flicks ---

DWORD CInformationWindow::GetGestureTime()
{
    return ::GetTickCount();
}

int CInformationWindow::ClassifyFlick(int dx, int dy)
{
    if (std::abs(dy) < std::abs(dx))
        return dx > 0 ? kFlickLeft : kFlickRight;
    if (dy > 0)
        return kFlickUp;
    return dy < 0 ? kFlickDown : kFlickNone;
}

int CInformationWindow::DecideFlick(int flick, int edge)
{
    if (edge == kEdgeLeft)
        return flick == kFlickLeft ? kFlickSlideOut : flick == kFlickRight ? kFlickSlideIn : kFlickNothing;
    if (edge == kEdgeRight)
        return flick == kFlickRight ? kFlickSlideOut : flick == kFlickLeft ? kFlickSlideIn : kFlickNothing;
    return kFlickNothing;
}

bool CInformationWindow::OnGesture(WPARAM wParam, LPARAM lParam)
{
    auto handle = reinterpret_cast<HGESTUREINFO>(lParam);
    GESTUREINFO info{};
    info.cbSize = sizeof(info);
    if (!TryGetGestureInfo(handle, &info))
        return false;
    switch (info.dwID) {
    case GID_BEGIN:
        if (!m_tracking) {
            m_tracking = true;
            m_gestureId = info.dwInstanceID;
        }
        return false;
    case GID_END:
        if (m_tracking && info.dwInstanceID == m_gestureId)
            m_tracking = false;
        return false;
    case GID_PAN:
        break;
    default:
        return false;
    }
    if (!m_tracking || info.dwInstanceID != m_gestureId)
        return false;
    const POINT point{info.ptsLocation.x, info.ptsLocation.y};
    if ((info.dwFlags & GF_BEGIN) != 0) {
        m_panPoint = point;
        m_panX = m_panY = 0;
        m_inertiaSamples = 0;
        m_inertiaX = m_inertiaY = 0;
        m_decided = false;
        m_panStart = GetGestureTime();
    } else {
        const int dx = m_panPoint.x - point.x;
        const int dy = m_panPoint.y - point.y;
        m_panPoint = point;
        m_panX += dx;
        m_panY += dy;
        if ((info.dwFlags & GF_INERTIA) != 0) {
            ++m_inertiaSamples;
            m_inertiaX += dx;
            m_inertiaY += dy;
        }
        if (!m_decided && GetGestureTime() - m_panStart <= kFlickTime && m_inertiaSamples >= kFlickSamples) {
            const int flick = ClassifyFlick(m_inertiaX, m_inertiaY);
            if (flick == kFlickLeft || flick == kFlickRight) {
                m_decided = true;
                ActOnFlick(flick);
            }
        }
    }
    TryCloseGestureInfoHandle(handle);
    return true;
}

void CInformationWindow::ActOnFlick(int flick)
{
    if (GetShowState() == kShowHidden && IsInteractionModeOn())
        return;
    int edge = GetOutsideEdge();
    if (edge == kEdgeNone)
        edge = GetDockEdge();
    switch (DecideFlick(flick, edge)) {
    case kFlickSlideOut:
        SlideOut();
        break;
    case kFlickSlideIn:
        SlideIn();
        break;
    default:
        break;
    }
}
