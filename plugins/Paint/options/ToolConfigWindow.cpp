#include "base/core/Platform.h"

#include "plugins/Paint/options/ToolConfigWindow.h"

#include "plugins/Paint/options/ToolConfigBox.h"
#include "plugins/Paint/tools/AbstractTool.h"
#include "window/drawing/Fills.h"
#include "window/drawing/GuiText.h"
#include "window/gdi/DC.h"

namespace paint {

namespace {

int GetLabelWidth(const CToolConfigItem& item)
{
    CString label;
    item.GetItemLabel(label);
    if (label.IsEmpty())
        return 0;
    SIZE size{};
    GetGuiTextExtent(size, label);
    return size.cx;
}

} // namespace

CToolConfigWindow::~CToolConfigWindow()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CToolConfigWindow::Create(CToolConfigBox* host, const RECT& rect)
{
    if (host == nullptr || host->GetHandle() == nullptr || m_window != nullptr)
        return false;
    m_host = host;
    // Clipping the children keeps the label painting off the controls.
    return CreateChild(nullptr, nullptr, WS_VISIBLE | WS_CLIPCHILDREN, rect, host, 0, nullptr);
}

bool CToolConfigWindow::SetTool(CAbstractTool* tool)
{
    m_tool = tool;
    return true;
}

bool CToolConfigWindow::IsItemShown(CToolConfigItem*) const
{
    return true;
}

bool CToolConfigWindow::AddItem(CToolConfigItem* item)
{
    if (item == nullptr)
        return false;
    m_items.push_back(item);
    return true;
}

CToolConfigItem* CToolConfigWindow::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)];
}

void CToolConfigWindow::GetItemRanges(const RECT& client, std::vector<RECT>& ranges) const
{
    ranges.clear();
    ranges.reserve(m_items.size());
    int x = client.left;
    for (CToolConfigItem* item : m_items) {
        RECT range{x, client.top, x, client.bottom};
        if (IsItemShown(item)) {
            range.left = x + GetLabelWidth(*item);
            range.right = range.left + item->GetItemWidth();
            x = range.right + kItemGap;
        }
        ranges.push_back(range);
    }
}

void CToolConfigWindow::LayoutItems()
{
    if (m_window == nullptr)
        return;
    RECT client{};
    GetClientRect(m_window, &client);
    std::vector<RECT> ranges;
    GetItemRanges(client, ranges);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const HWND itemWindow = m_items[i]->GetItemWindow();
        if (itemWindow == nullptr)
            continue;
        const int height = m_items[i]->GetItemHeight();
        int top = client.top + (client.bottom - client.top - height) / 2;
        // A control taller than the strip starts at its top rather than
        // being cut off at both edges.
        if (top < client.top)
            top = client.top;
        ::MoveWindow(itemWindow, ranges[i].left, top, ranges[i].right - ranges[i].left, height, TRUE);
    }
}

void CToolConfigWindow::OnItemChanged(CToolConfigItem*, int index)
{
    if (m_tool != nullptr)
        m_tool->Reserved(index);
}

bool CToolConfigWindow::IsFlatStyle() const
{
    return m_host != nullptr && m_host->IsFlatStyle();
}

int CToolConfigWindow::OnCreate()
{
    RECT client{};
    GetClientRect(m_window, &client);
    std::vector<RECT> ranges;
    GetItemRanges(client, ranges);
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i]->CreateItem(this, ranges[i], this))
            return -1;
    }
    LayoutItems();
    return 0;
}

void CToolConfigWindow::OnPaint()
{
    // Everything is drawn while erasing; the paint only validates.
    gdi::CPaintDC dc(this);
}

void CToolConfigWindow::DrawBackground(HDC dc, const RECT& client) const
{
    FillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
    const bool flat = IsFlatStyle();
    int x = client.left;
    bool first = true;
    for (CToolConfigItem* item : m_items) {
        if (!IsItemShown(item))
            continue;
        if (!first) {
            // The separator falls in the middle of the gap the layout leaves.
            x += kSeparatorInset;
            FillSolidRectXY(dc, x, client.top, 1, client.bottom - client.top, GetSysColor(COLOR_BTNSHADOW));
            if (!flat)
                FillSolidRectXY(dc, x + 1, client.top, 1, client.bottom - client.top,
                                GetSysColor(COLOR_BTNHIGHLIGHT));
            x += kItemGap - kSeparatorInset;
        }
        first = false;
        CString label;
        item->GetItemLabel(label);
        if (!label.IsEmpty()) {
            SIZE size{};
            GetGuiTextExtent(size, label);
            RECT labelRect{x, client.top, x + size.cx, client.bottom};
            DrawTextDefaultFont(dc, label, labelRect, GetSysColor(COLOR_WINDOWTEXT),
                                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
            x += size.cx;
        }
        x += item->GetItemWidth();
    }
}

bool CToolConfigWindow::OnEraseBackground(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    DrawBackground(dc, client);
    return true;
}

LRESULT CToolConfigWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CWindow::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        return OnCreate();
    case WM_SIZE:
        CWindow::HandleMessage(message, wParam, lParam);
        LayoutItems();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBackground(reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    default:
        break;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

} // namespace paint
