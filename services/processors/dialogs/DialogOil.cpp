#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogOil.h"

#include "services/processors/ProcessorOil.h"
#include "services/processors/dialogs/SliderBinding.h"

namespace {

constexpr int kMinWidth = 500;
constexpr int kMinHeight = 500;

// Position 0 is one level, and a range of one pixel.
int PositionOf(int value)
{
    return value - 1 > 0 ? value - 1 : 0;
}

void WriteNumber(HWND dialog, int id, int value)
{
    CString text;
    text.Format(L"%d", value);
    ::SetDlgItemTextW(dialog, id, text);
}

} // namespace

CDialogOil::CDialogOil(HWND owner, CModule* module)
    : CDialogPreviewable(module != nullptr ? module : GetProcessorDialogModule(), kTemplateId, owner)
{}

void CDialogOil::InitControls()
{
    ::SendDlgItemMessageW(m_window, kLevelsSliderId, TBM_SETRANGEMIN, FALSE, 0);
    ::SendDlgItemMessageW(m_window, kLevelsSliderId, TBM_SETRANGEMAX, TRUE, 255);
    ::SendDlgItemMessageW(m_window, kLevelsSliderId, TBM_SETPOS, TRUE, PositionOf(m_option.GetLevels()));
    ::SetDlgItemTextW(m_window, 1810, L"1");
    ::SetDlgItemTextW(m_window, 1812, L"256");
    ::SendDlgItemMessageW(m_window, kRangeSliderId, TBM_SETRANGEMIN, FALSE, 0);
    ::SendDlgItemMessageW(m_window, kRangeSliderId, TBM_SETRANGEMAX, TRUE, 4);
    ::SendDlgItemMessageW(m_window, kRangeSliderId, TBM_SETPOS, TRUE, PositionOf(m_option.GetRange()));
    ::SetDlgItemTextW(m_window, 1805, L"1");
    ::SetDlgItemTextW(m_window, 1807, L"5");
    WriteTexts();
}

void CDialogOil::WriteTexts()
{
    WriteNumber(m_window, kLevelsTextId, m_option.GetLevels());
    WriteNumber(m_window, kRangeTextId, m_option.GetRange());
}

bool CDialogOil::StoreSliders()
{
    const int levels = ReadSliderPosition(m_window, kLevelsSliderId) + 1;
    const int range = ReadSliderPosition(m_window, kRangeSliderId) + 1;
    if (levels == m_option.GetLevels() && range == m_option.GetRange())
        return false;
    m_option.SetLevels(levels);
    m_option.SetRange(range);
    return true;
}

void CDialogOil::OnHScroll()
{
    if (!StoreSliders())
        return;
    WriteTexts();
    UpdatePreview();
}

int CDialogOil::Render()
{
    BeginRender();
    // The window thread may move a slider meanwhile.
    const COilOption option = m_option;
    if (GetSourceImage().IsValid())
        CProcessorOil::ApplyOption(&GetResultImage(), option);
    return EndRender();
}

LRESULT CDialogOil::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HSCROLL:
        OnHScroll();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            StoreSliders();
            ::EndDialog(m_window, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(m_window, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return CDialogPreviewable::HandleMessage(message, wParam, lParam);
}

void CDialogOil::InitLayout()
{
    CDialogPreviewable::InitLayout();
    // The levels group on the right stretches with the dialog's width.
    m_layout.SetAnchorById(1808, CResizeLayout::kStretch, CResizeLayout::kMove);
    m_layout.SetAnchorById(kLevelsSliderId, CResizeLayout::kStretch, CResizeLayout::kMove);
    m_layout.SetAnchorById(1810, CResizeLayout::kStay, CResizeLayout::kMove);
    m_layout.SetAnchorById(kLevelsTextId, CResizeLayout::kStay, CResizeLayout::kMove);
    m_layout.SetAnchorById(1812, CResizeLayout::kMove, CResizeLayout::kMove);
}

bool CDialogOil::GetMinTrackSize(CSize& size)
{
    size = CSize(kMinWidth, kMinHeight);
    return true;
}
