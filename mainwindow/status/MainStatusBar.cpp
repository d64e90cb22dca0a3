#include "base/core/Platform.h"

#include "mainwindow/status/MainStatusBar.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/Module.h"
#include "window/drawing/IconConversions.h"

#include <commctrl.h>

namespace {

constexpr int kPaneWidths[CMainStatusBar::kPaneCount] = {
    0, 50, 120, 100, 50, 50, CMainStatusBar::kIndicatorWidth, CMainStatusBar::kIndicatorWidth};

HMODULE CurrentResources()
{
    const CModule* module = GetAppTextModule();
    return module != nullptr && module->GetInstance() != nullptr ? module->GetInstance()
                                                                 : ::GetModuleHandleW(nullptr);
}

} // namespace

bool CMainStatusBar::Create(CWindow* parent, UINT id)
{
    return Create(parent, id, CurrentResources());
}

bool CMainStatusBar::Create(CWindow* parent, UINT id, HMODULE resources)
{
    if (!CStatusBar::Create(parent, id))
        return false;
    const UINT ids[kPaneCount] = {0, 1, 2, 3, 4, 5, 6, 7};
    if (!SetPanes(kPaneCount, kPaneWidths, ids))
        return false;
    m_indicators.Init();
    m_indicators.Load(resources);
    SetSearchIndicator(false);
    SetLoadIndicator(false);
    return true;
}

bool CMainStatusBar::SetPaneText(int pane, const wchar_t* text, HICON icon)
{
    if (pane < 0 || pane >= kSearchPane)
        return false;
    CStatusBar::SetPaneTextRaw(pane, text != nullptr ? text : L"");
    if (pane == 0) {
        // The control only borrows the icon; the bar keeps its own copy so
        // the caller's may go.
        CIcon copy = icon != nullptr ? CopyIconHandle(icon) : CIcon();
        if (GetHandle() != nullptr)
            ::SendMessageW(GetHandle(), SB_SETICON, 0, reinterpret_cast<LPARAM>(copy.Get()));
        m_paneIcon = std::move(copy);
    }
    return true;
}

void CMainStatusBar::SetSearchIndicator(bool on)
{
    if (m_indicators.SetSearchState(on))
        ShowIndicator(kSearchPane, m_indicators.GetSearchIcon());
}

void CMainStatusBar::SetLoadIndicator(bool on)
{
    if (m_indicators.SetLoadState(on))
        ShowIndicator(kLoadPane, m_indicators.GetLoadIcon());
}

void CMainStatusBar::ShowIndicator(int pane, HICON icon)
{
    HWND window = GetHandle();
    if (window == nullptr)
        return;
    ::SendMessageW(window, SB_SETICON, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(icon));
    RECT rect;
    if (::SendMessageW(window, SB_GETRECT, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(&rect))) {
        rect.right = rect.left + kIndicatorWidth;
        ::InvalidateRect(window, &rect, TRUE);
    }
}
