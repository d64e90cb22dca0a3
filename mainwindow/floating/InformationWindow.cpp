#include "base/core/Platform.h"

#include "mainwindow/floating/InformationWindow.h"

#include <cwchar>

#include "base/core/KnownPtr.h"
#include "base/graphics/GdiOwners.h"

#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/items/ItemSourceAccessors.h"
#include "image/interface/ImageInterfaces.h"
#include "image/metadata/Attribute.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int kGraphHeight = 120;
constexpr int kGraphInset = 6;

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

} // namespace

CInformationWindow::~CInformationWindow()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CInformationWindow::Create(HWND owner, DWORD style)
{
    const SIZE size = GetPreferredSize();
    return CreateScreenWindow(owner, style | WS_CLIPCHILDREN, size.cx, size.cy) != 0;
}

SIZE CInformationWindow::GetPreferredSize()
{
    // Twelve lines wide, twenty-four lines and the histogram's room high.
    TEXTMETRICW metrics{};
    CClientDC screen(nullptr);
    HGDIOBJ old = ::SelectObject(screen, ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, old);
    const int line = metrics.tmHeight + 6;
    return SIZE{12 * line, 24 * line + 120};
}

void CInformationWindow::ShowItem(CImageController* controller, int index)
{
    m_controller = controller;
    m_index = index;
    DropHistogram();
    Refresh();
    if (m_window != nullptr && index >= 0)
        ::SetTimer(m_window, kHistogramTimer, kHistogramDelay, nullptr);
}

LRESULT CInformationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kHistogramTimer) {
        RequestHistogram();
        return 0;
    }
    if (message == WM_DESTROY)
        ::KillTimer(m_window, kHistogramTimer);
    return CScreenWindow::HandleMessage(message, wParam, lParam);
}

void CInformationWindow::DropHistogram()
{
    if (!m_hasHistogram)
        return;
    m_hasHistogram = false;
    m_maximum = 0;
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, TRUE);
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
    // The controller keeps the item's picture while the job's flag is set.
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
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, TRUE);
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

void CInformationWindow::Reload()
{
    Refresh();
}

void CInformationWindow::SetHistogramType(int type)
{
    if (type == m_histogramType)
        return;
    m_histogramType = type;
    if (m_window != nullptr)
        RequestHistogram();
}

int CInformationWindow::GetTitle(CString& title)
{
    title = L"Information";
    return 1;
}

void CInformationWindow::Refresh()
{
    m_text = L"";
    CImageItem* item = nullptr;
    if (m_controller != nullptr && m_index >= 0 && m_index < m_controller->GetCount())
        item = m_controller->GetItem(m_index);
    if (item != nullptr) {
        const wchar_t* name = GetItemDisplayName(item->GetSource());
        if (name != nullptr)
            m_text = name;
        m_controller->EnterDataLock();
        IImage* image = m_controller->GetImage(m_index);
        int size[2] = {0, 0};
        const bool sized = image != nullptr && image->GetSize(size);
        m_controller->LeaveDataLock();
        wchar_t line[64];
        if (sized) {
            swprintf(line, 64, L"\n%d * %d", size[0], size[1]);
            m_text += line;
        }
        const int64_t bytes = GetItemFileSize(item);
        if (bytes >= 0) {
            swprintf(line, 64, L"\n%lld bytes", static_cast<long long>(bytes));
            m_text += line;
        }
    }
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

void CInformationWindow::DrawBody(HDC dc, const RECT& rect)
{
    CScreenWindow::DrawBody(dc, rect);
    RECT text = rect;
    InflateRect(&text, -6, -6);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetTitleTextColor());
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    if (m_hasHistogram)
        text.bottom = std::max<LONG>(text.top, text.bottom - kGraphHeight);
    DrawTextW(dc, m_text.GetText(), -1, &text, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    if (m_hasHistogram) {
        const RECT graph{rect.left + kGraphInset, std::max<LONG>(rect.top, rect.bottom - kGraphHeight),
                         rect.right - kGraphInset, rect.bottom - kGraphInset};
        DrawHistogram(dc, graph, m_histogram, m_maximum, m_histogramType, GetBodyColor(),
                      GetTitleTextColor());
    }
}
