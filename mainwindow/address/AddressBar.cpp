#include "base/core/Platform.h"

#include "mainwindow/address/AddressBar.h"

#include "mainwindow/bars/MainBar.h"

#include <commctrl.h>

namespace {

// REBARBANDINFOW without the chevron fields, which older controls refuse.
constexpr UINT kBandInfoSize = 112;

} // namespace

bool CAddressBar::Create(CWindow* parent, UINT id, DWORD style, HMODULE program)
{
    if (!CToolBar::Create(parent, id, style))
        return false;
    const int ids[] = {0, 0, static_cast<int>(kGoCommand)};
    const SIZE image{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    ToolBitmapDesc go;
    go.instance = program != nullptr ? program : GetModuleHandleW(nullptr);
    go.resource = MAKEINTRESOURCEW(kGoBitmapId);
    // A missing picture leaves the button without one; the bar still works.
    if (!AddBitmapButtons(ids, 3, image, go) && GetCount() != 3)
        SetButtons(ids, 3);
    m_box.SetHandler(this);
    m_box.SetDropTarget(this);
    const RECT rect{0, 0, 100, kDropDownHeight};
    m_box.Create(m_window, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                 rect, kBoxId);
    return true;
}

LRESULT CAddressBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == kBoxId && HIWORD(wParam) == CBN_SELCHANGE)
        return m_mainBar != nullptr ? m_mainBar->OpenTypedAddress() : 0;
    return CToolBar::HandleMessage(message, wParam, lParam);
}

int CAddressBar::OnEnter()
{
    return m_mainBar != nullptr ? m_mainBar->OpenTypedAddress() : 0;
}

int CAddressBar::OnDropFiles(HDROP drop)
{
    return m_mainBar != nullptr ? m_mainBar->OpenDroppedFiles(drop) : 0;
}

void CAddressBar::Layout()
{
    if (m_window == nullptr)
        return;
    RECT client{};
    GetClientRect(m_window, &client);
    int goWidth = 0;
    const int go = CommandToIndex(kGoCommand);
    if (go > 0) {
        RECT rect{};
        GetItemRect(go, &rect);
        goWidth = rect.right - rect.left;
    }
    RECT first{};
    GetItemRect(0, &first);
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_BYINDEX | TBIF_SIZE | TBIF_COMMAND;
    const int width = client.right - (first.right - first.left) - goWidth;
    info.cx = static_cast<WORD>(width > 0 ? width : 0);
    info.idCommand = static_cast<int>(kBoxId);
    SendMessageW(m_window, TB_SETBUTTONINFOW, 1, reinterpret_cast<LPARAM>(&info));
    m_delayedLayout = true;
    if (m_box.GetHandle() == nullptr)
        return;
    RECT place{};
    GetItemRect(1, &place);
    m_box.ShowWindow(SW_HIDE);
    m_box.SetWindowPos(nullptr, place.left, 0, place.right - place.left, kDropDownHeight,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    m_box.ShowWindow(SW_SHOWNA);
}

LRESULT CAddressBar::UpdateBandSize(bool fixed)
{
    if (m_window == nullptr)
        return 0;
    SendMessageW(m_window, TB_AUTOSIZE, 0, 0);
    int height = HIWORD(SendMessageW(m_window, TB_GETBUTTONSIZE, 0, 0));
    int sum = 0;
    const int count = static_cast<int>(SendMessageW(m_window, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT rect{};
        if (!SendMessageW(m_window, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect)))
            continue;
        sum += rect.right - rect.left;
        if (rect.bottom - rect.top > height)
            height = rect.bottom - rect.top;
    }
    if (m_box.GetHandle() != nullptr) {
        RECT box{};
        GetWindowRect(m_box, &box);
        if (box.bottom - box.top > height)
            height = box.bottom - box.top;
    }
    REBARBANDINFOW band{};
    band.cbSize = kBandInfoSize;
    band.fMask = RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE;
    band.cxMinChild = 0;
    band.cyMinChild = static_cast<UINT>(height);
    band.cx = fixed ? 0 : static_cast<UINT>(sum + 4);
    band.cxIdeal = static_cast<UINT>(sum);
    HWND reBar = GetParent(m_window);
    const LRESULT index = SendMessageW(reBar, RB_IDTOINDEX, static_cast<WPARAM>(GetDlgCtrlID(m_window)), 0);
    if (index < 0)
        return 0;
    return SendMessageW(reBar, RB_SETBANDINFOW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&band));
}
