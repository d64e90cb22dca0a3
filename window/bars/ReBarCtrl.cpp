#include "base/core/Platform.h"

#include "window/bars/ReBarCtrl.h"

#include "window/bars/BarMessages.h"

namespace {

// REBARBANDINFOW without the chevron fields, which older controls refuse.
constexpr UINT kBandInfoSize = 112;

} // namespace

bool CReBarCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == RBN_CHEVRONPUSHED) {
        auto* chevron = reinterpret_cast<NMREBARCHEVRON*>(lParam);
        REBARBANDINFOW band{};
        band.cbSize = kBandInfoSize;
        band.fMask = RBBIM_CHILD;
        SendMessageW(m_window, RB_GETBANDINFOW, chevron->uBand, reinterpret_cast<LPARAM>(&band));
        RECT rect = chevron->rc;
        ClientToScreen(&rect);
        if (band.hwndChild != nullptr)
            SendMessageW(band.hwndChild, WM_BAND_CHEVRON_PUSHED, reinterpret_cast<WPARAM>(&rect),
                         chevron->lParamNM);
        if (result != nullptr)
            *result = 0;
        return true;
    }
    return CWindow::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CReBarCtrl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return CWindow::HandleMessage(message, wParam, lParam) == -1 ? -1 : 0;
    return CWindow::HandleMessage(message, wParam, lParam);
}

bool CReBarCtrl::Create(DWORD style, const RECT& rect, CWindow* parent, UINT id)
{
    return CreateEx(0, style, rect, parent, id);
}

bool CReBarCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWindow* parent, UINT id)
{
    return CWindow::CreateEx(exStyle, REBARCLASSNAMEW, nullptr, style | WS_CHILD, rect, parent, id, nullptr);
}

bool CReBarCtrl::GetColorScheme(COLORSCHEME* scheme) const
{
    scheme->dwSize = sizeof(COLORSCHEME);
    return SendMessageW(m_window, CCM_GETCOLORSCHEME, 0, reinterpret_cast<LPARAM>(scheme)) != 0;
}

void CReBarCtrl::SetColorScheme(COLORSCHEME* scheme)
{
    scheme->dwSize = sizeof(COLORSCHEME);
    SendMessageW(m_window, CCM_SETCOLORSCHEME, 0, reinterpret_cast<LPARAM>(scheme));
}

HIMAGELIST CReBarCtrl::GetImageList() const
{
    REBARINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = RBIM_IMAGELIST;
    if (!SendMessageW(m_window, RB_GETBARINFO, 0, reinterpret_cast<LPARAM>(&info)))
        return nullptr;
    return info.himl;
}

LRESULT CReBarCtrl::SetImageList(HIMAGELIST list)
{
    REBARINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = RBIM_IMAGELIST;
    info.himl = list;
    return SendMessageW(m_window, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
}
