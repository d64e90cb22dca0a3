#include "base/core/Platform.h"

#include "plugins/Paint/text/TextBar.h"

#include "window/bars/ToolBarCmdTarget.h"

#include <commctrl.h>

namespace paint {

namespace {

// REBARBANDINFOW without the chevron fields, which older controls refuse.
constexpr UINT kBandInfoSize = 112;

} // namespace

bool CTextBar::Create(CWindow* frame, CToolBarCmdTarget* target)
{
    m_frame = frame;
    m_target = target;
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_BANDBORDERS |
                             RBS_VARHEIGHT | RBS_FIXEDORDER | CCS_NODIVIDER | CCS_NOPARENTALIGN;
    const RECT empty{};
    if (!CReBarCtrl::Create(kStyle, empty, frame, kBarId))
        return false;
    return m_toolBar.GetHandle() != nullptr;
}

int CTextBar::GetBarHeight() const
{
    if (m_window == nullptr)
        return 0;
    return static_cast<int>(SendMessageW(m_window, RB_GETBARHEIGHT, 0, 0));
}

bool CTextBar::CreateToolBand()
{
    m_toolBar.SetCmdTarget(m_target);
    if (!m_toolBar.CreateBar(this, kToolBarId, m_frame != nullptr ? m_frame->GetHandle() : nullptr))
        return false;
    int width = 0;
    int height = 0;
    m_toolBar.GetIdealSize(width, height);
    REBARBANDINFOW band{};
    band.cbSize = kBandInfoSize;
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID | RBBIM_IDEALSIZE;
    band.fStyle = RBBS_NOGRIPPER | RBBS_FIXEDBMP;
    band.hwndChild = m_toolBar.GetHandle();
    band.cyMinChild = static_cast<UINT>(height);
    band.cxIdeal = static_cast<UINT>(width);
    band.wID = kToolBarId;
    return SendMessageW(m_window, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)) !=
           0;
}

LRESULT CTextBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        if (CReBarCtrl::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        return CreateToolBand() ? 0 : -1;
    }
    return CReBarCtrl::HandleMessage(message, wParam, lParam);
}

bool CTextBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_NOTIFY && lParam != 0 && reinterpret_cast<NMHDR*>(lParam)->code == RBN_HEIGHTCHANGE) {
        // Posted: the rebar is still in the middle of its own sizing.
        HWND parent = ::GetParent(m_window);
        if (parent != nullptr)
            PostMessageW(parent, WM_SIZE, SIZE_RESTORED, 0);
        if (result != nullptr)
            *result = 0;
        return true;
    }
    return CReBarCtrl::OnChildNotify(message, wParam, lParam, result);
}

} // namespace paint
