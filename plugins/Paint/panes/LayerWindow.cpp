#include "base/core/Platform.h"

#include "plugins/Paint/panes/LayerWindow.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintPanesResources.h"
#include "plugins/Paint/frame/PaintFrame.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/drawing/Fills.h"

#include <algorithm>
#include <cwchar>

namespace paint {

CLayerWindow::~CLayerWindow()
{
    // The window's messages come to this object; it must not outlive it.
    if (m_window != nullptr)
        DestroyWindow();
}

int CLayerWindow::GetToolTipText(UINT command, CString& text)
{
    for (int i = 0; i < CLayerToolBar::kButtonCount; ++i) {
        if (CLayerToolBar::kCommands[i] == command)
            return kit::LoadLibraryText(CLayerToolBar::kTipStrings[i], text) ? 1 : 0;
    }
    return 0;
}

int CLayerWindow::GetSizeClass() const
{
    return m_frame != nullptr ? m_frame->GetSizeClass() : 0;
}

bool CLayerWindow::IsFlatStyle() const
{
    return m_frame != nullptr && m_frame->IsFlatStyle();
}

HWND CLayerWindow::GetCommandWindow() const
{
    return m_target != nullptr ? m_target->GetTargetWindow() : nullptr;
}

bool CLayerWindow::SendFrameCommand(UINT id, HWND from)
{
    HWND target = GetCommandWindow();
    if (target == nullptr)
        return false;
    SendMessageW(target, WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(from));
    return true;
}

void CLayerWindow::LayoutPanes(const RECT& client, int titleHeight, int toolBarHeight, RECT& toolBar,
                               RECT& list)
{
    RECT rest = client;
    InflateRect(&rest, -1, -1);
    rest.top = std::min(rest.top + titleHeight, std::max(rest.top, rest.bottom));
    const int barHeight = toolBarHeight + 4;
    toolBar = RECT{rest.left, rest.top, rest.right,
                   std::min<LONG>(rest.top + barHeight, std::max(rest.top, rest.bottom))};
    rest.top = toolBar.bottom;
    list = rest;
    if (list.right < list.left)
        list.right = list.left;
    if (toolBar.right < toolBar.left)
        toolBar.right = toolBar.left;
}

void CLayerWindow::OnClose()
{
    SendFrameCommand(kToggleCommand, m_window);
}

void CLayerWindow::OnSize(WPARAM type, LPARAM size)
{
    if (m_window == nullptr)
        return;
    RECT client{};
    GetClientRect(m_window, &client);
    RECT toolBar{};
    RECT list{};
    LayoutPanes(client, GetTitleHeight(), m_toolBar.GetButtonHeight(), toolBar, list);
    if (m_toolBar.GetHandle() != nullptr)
        m_toolBar.MoveWindow(toolBar);
    if (m_list.GetHandle() != nullptr)
        m_list.MoveWindow(list);
}

void CLayerWindow::DrawFrame(HDC dc, const RECT& client)
{
    RECT rect = client;
    if (!IsFlatStyle()) {
        Draw3dRect(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), 1);
        InflateRect(&rect, -1, -1);
    }
    FillSolidRect(dc, rect, GetSysColor(COLOR_BTNFACE));
}

bool CLayerWindow::OnToolTipText(NMHDR* header)
{
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    CString text;
    if (!GetToolTipText(static_cast<UINT>(header->idFrom), text))
        return false;
    const size_t length = std::min<size_t>(text.GetLength(), kMaxTipLength);
    wmemcpy(info->szText, text.GetText(), length);
    info->szText[length] = 0;
    info->lpszText = info->szText;
    info->hinst = nullptr;
    return true;
}

int CLayerWindow::OnCreate(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CToolWindowEx::HandleMessage(message, wParam, lParam) == -1)
        return -1;
    CString title;
    kit::LoadLibraryText(IDS_PANES_LAYERS, title);
    SetTitle(title);
    if (!m_list.Create(this, kListId))
        return -1;
    m_toolBar.SetCmdTarget(m_target);
    if (!m_toolBar.Create(this, kToolBarId,
                          WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | TBSTYLE_TRANSPARENT))
        return -1;
    return 0;
}

LRESULT CLayerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(message, wParam, lParam);
    case WM_ERASEBKGND:
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header != nullptr && header->code == TTN_GETDISPINFOW && OnToolTipText(header))
            return 0;
        break;
    }
    case WM_COMMAND:
        // The tool bar's buttons are the frame's commands.
        if (lParam != 0 && reinterpret_cast<HWND>(lParam) == m_toolBar.GetHandle()) {
            HWND target = GetCommandWindow();
            if (target != nullptr)
                SendMessageW(target, WM_COMMAND, wParam, lParam);
            return 0;
        }
        break;
    }
    return CToolWindowEx::HandleMessage(message, wParam, lParam);
}

} // namespace paint
