#include "base/core/Platform.h"

#include "window/bars/ToolBarEx.h"

#include "window/bars/BarMessages.h"

namespace {

// REBARBANDINFOW without the chevron fields, which older controls refuse.
constexpr UINT kBandInfoSize = 112;

} // namespace

LRESULT CToolBarEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_BAND_CHEVRON_PUSHED) {
        RECT chevron{};
        if (wParam != 0)
            chevron = *reinterpret_cast<const RECT*>(wParam);
        OnChevronPushed(chevron, lParam);
        return 0;
    }
    return CToolBar::HandleMessage(message, wParam, lParam);
}

bool CToolBarEx::CreateEx(CWindow* parent, UINT id, DWORD style)
{
    if (!CToolBar::Create(parent, id, style))
        return false;
    SendMessageW(m_window, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS | TBSTYLE_EX_HIDECLIPPEDBUTTONS);
    return true;
}

bool CToolBarEx::SetDropDown(UINT id, bool whole)
{
    const int index = CommandToIndex(id);
    if (index == -1)
        return false;
    DWORD style = GetButtonStyle(static_cast<UINT>(index)) | BTNS_DROPDOWN;
    if (whole)
        style |= BTNS_WHOLEDROPDOWN;
    SetButtonStyle(static_cast<UINT>(index), style);
    return true;
}

bool CToolBarEx::LoadImageLists(HINSTANCE instance, int normal, int hot, int disabled, SIZE image,
                                COLORREF mask)
{
    if (normal == -1)
        return false;
    if (m_window != nullptr) {
        SendMessageW(m_window, TB_SETIMAGELIST, 0, 0);
        SendMessageW(m_window, TB_SETHOTIMAGELIST, 0, 0);
        SendMessageW(m_window, TB_SETDISABLEDIMAGELIST, 0, 0);
        SendMessageW(m_window, TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
    }
    if (!m_images.LoadFromResources(instance, normal, hot, disabled, -1, image.cx, mask))
        return false;
    ApplyImageLists();
    SetSizes(SIZE{image.cx + m_buttonMargin.cx, image.cy + m_buttonMargin.cy}, image);
    return true;
}

bool CToolBarEx::GetIdealSize(int& width, int& height)
{
    SendMessageW(m_window, TB_AUTOSIZE, 0, 0);
    height = HIWORD(SendMessageW(m_window, TB_GETBUTTONSIZE, 0, 0));
    width = 0;
    const int count = static_cast<int>(SendMessageW(m_window, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT rect{};
        if (!SendMessageW(m_window, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect)))
            continue;
        width += rect.right - rect.left;
        if (rect.bottom - rect.top > height)
            height = rect.bottom - rect.top;
    }
    return true;
}

LRESULT CToolBarEx::UpdateBandSize(bool minimal)
{
    int width = 0;
    int height = 0;
    if (m_window == nullptr || !GetIdealSize(width, height))
        return 0;
    REBARBANDINFOW band{};
    band.cbSize = kBandInfoSize;
    band.fMask = RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE;
    band.cxMinChild = 0;
    band.cyMinChild = static_cast<UINT>(height);
    band.cx = minimal ? 0 : static_cast<UINT>(width + 4);
    band.cxIdeal = static_cast<UINT>(width);
    SendMessageW(GetParent(m_window), RB_SETBANDINFOW, static_cast<WPARAM>(GetBandIndex()),
                 reinterpret_cast<LPARAM>(&band));
    return InvalidateRect(m_window, nullptr, TRUE);
}

int CToolBarEx::GetBandIndex() const
{
    if (m_window == nullptr)
        return -1;
    return static_cast<int>(
        SendMessageW(GetParent(m_window), RB_IDTOINDEX, static_cast<WPARAM>(GetDlgCtrlID(m_window)), 0));
}

CWindow* CToolBarEx::GetParentReBar() const
{
    return m_window != nullptr ? FromHandlePermanent(GetParent(m_window)) : nullptr;
}
