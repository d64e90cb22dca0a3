#include "base/core/Platform.h"

#include "window/bars/BarFrame.h"

#include "base/text/String.h"
#include "window/bars/SimpleBar.h"
#include "window/bars/StatusBar.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/bars/ToolTipText.h"
#include "window/core/PopupMenuHandler.h"

#include <algorithm>

bool CreateFrameBar(CSimpleBar& bar, CWindow* frame, UINT id, CToolBarCmdTarget* target)
{
    bar.SetCmdTarget(target);
    return bar.CreateEx(kFrameBarExStyle, kFrameBarStyle, RECT{0, 0, 0, 0}, frame, id);
}

RECT LayoutFrameBars(HWND frame, CSimpleBar* bar, CStatusBar* status, bool statusShown)
{
    RECT client{};
    ::GetClientRect(frame, &client);
    RECT rest = client;
    if (status != nullptr && status->GetHandle() != nullptr && statusShown) {
        RECT place{};
        ::GetWindowRect(*status, &place);
        const int height = place.bottom - place.top;
        ::MoveWindow(*status, 0, client.bottom - height, client.right, height, TRUE);
        ::SendMessageW(*status, WM_SIZE, 0, 0);
        rest.bottom -= height;
    }
    if (bar != nullptr && bar->GetHandle() != nullptr) {
        bar->Recalc();
        // The bar's own flag: the frame itself may not be shown yet.
        if ((::GetWindowLongPtrW(*bar, GWL_STYLE) & WS_VISIBLE) != 0) {
            RECT place{};
            ::GetWindowRect(*bar, &place);
            // A bordered bar's window is taller than its bands: the content
            // starts below whichever is lower.
            const LRESULT reported = ::SendMessageW(*bar, RB_GETBARHEIGHT, 0, 0);
            rest.top += std::max(static_cast<int>(reported), static_cast<int>(place.bottom - place.top));
        }
    }
    if (rest.bottom < rest.top)
        rest.bottom = rest.top;
    return rest;
}

bool ForwardMenuBarMessage(CSimpleBar& bar, CPopupMenuHandler& popups, UINT message, WPARAM wParam,
                           LPARAM lParam, LRESULT& result)
{
    auto& menuBand = bar.GetMenuBar();
    const bool hasMenu = menuBand.GetHandle() != nullptr;
    switch (message) {
    case WM_INITMENUPOPUP:
        // The window menu (high word set) keeps the system's states.
        if (HIWORD(lParam) == 0)
            popups.UpdatePopupMenu(reinterpret_cast<HMENU>(wParam), lParam);
        if (hasMenu)
            menuBand.OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), lParam);
        result = 0;
        return true;
    case WM_MENUSELECT:
        if (hasMenu)
            menuBand.OnMenuSelect(wParam, lParam);
        return false;
    case WM_MENUCHAR:
        if (hasMenu && menuBand.OnMenuChar(wParam, lParam)) {
            result = MAKELRESULT(0, MNC_CLOSE);
            return true;
        }
        return false;
    case WM_NCACTIVATE:
        if (hasMenu)
            menuBand.OnNcActivate(wParam);
        return false;
    case WM_SYSCOMMAND:
        if (hasMenu && menuBand.OnSysCommand(wParam, lParam)) {
            result = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool AnswerToolTipRequest(CToolBarCmdTarget& target, NMHDR* header)
{
    if (header == nullptr || header->code != TTN_GETDISPINFOW)
        return false;
    CString text;
    if (target.GetToolTipText(static_cast<UINT>(header->idFrom), text))
        FillToolTipText(reinterpret_cast<NMTTDISPINFOW*>(header), text);
    return true;
}
