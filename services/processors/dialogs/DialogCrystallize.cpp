#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogCrystallize.h"

#include "appcore/controls/DialogPrompts.h"
#include "services/processors/ProcessorCrystallize.h"
#include "services/processors/ProcessorText.h"

namespace {

using Randomness = CHundredthsSlider<CCrystallizeOption, &CCrystallizeOption::GetRandomness,
                                     &CCrystallizeOption::SetRandomness>;
using Thickness = CHundredthsSlider<CCrystallizeOption, &CCrystallizeOption::GetEdgeThickness,
                                    &CCrystallizeOption::SetEdgeThickness>;
using Size =
    CWholeSlider<CCrystallizeOption, float, &CCrystallizeOption::GetSize, &CCrystallizeOption::SetSize>;

const CSliderBinding<CCrystallizeOption> kSliders[] = {
    {CDialogCrystallize::kRandomnessSliderId, 0, 100, 1861, L"0", 1863, L"100",
     CDialogCrystallize::kRandomnessTextId, Randomness::Position, Randomness::Store, Randomness::Position},
    {CDialogCrystallize::kThicknessSliderId, 0, 100, 1866, L"0", 1868, L"100",
     CDialogCrystallize::kThicknessTextId, Thickness::Position, Thickness::Store, Thickness::Position},
    {CDialogCrystallize::kSizeSliderId, 1, 100, 1838, L"1", 1841, L"100", CDialogCrystallize::kSizeTextId,
     Size::Position, Size::Store, Size::Position},
};

// The randomness and thickness groups and the edge colour stretch with the
// dialog's width.
const CControlAnchor kAnchors[] = {
    {1859, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1860, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1864, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1865, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1872, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1861, CResizeLayout::kStay, CResizeLayout::kMove},
    {1862, CResizeLayout::kStay, CResizeLayout::kMove},
    {1866, CResizeLayout::kStay, CResizeLayout::kMove},
    {1867, CResizeLayout::kStay, CResizeLayout::kMove},
    {1863, CResizeLayout::kMove, CResizeLayout::kMove},
    {1868, CResizeLayout::kMove, CResizeLayout::kMove},
};

// "Random", "Square", "Hexagonal", "Octagonal" and "Triangular": the item
// index is the grid type.
constexpr UINT kGridTextIds[] = {2095, 2096, 2097, 2098, 2099};

} // namespace

CDialogCrystallize::CDialogCrystallize(HWND owner, CModule* module)
    : CSliderFilterDialog(module, kTemplateId, owner, kSliders, kAnchors, CProcessorCrystallize::ApplyOption)
{}

void CDialogCrystallize::FillControls()
{
    CSliderFilterDialog::FillControls();
    HWND list = ::GetDlgItem(m_window, kGridListId);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    int grid = 0;
    for (UINT id : kGridTextIds) {
        CString text;
        LoadProcessorText(id, text);
        const LRESULT index = ::SendMessageW(list, CB_ADDSTRING, 0,
                                             reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(text)));
        if (index >= 0)
            ::SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(index), grid);
        ++grid;
    }
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(m_option.GetGridType()), 0);
    if (m_swatch.GetHandle() == nullptr)
        m_swatch.SubclassDlgItem(kEdgeColorId, this);
    m_swatch.SetColor(m_option.GetEdgeColor());
    ::CheckDlgButton(m_window, kFadeEdgesId, m_option.GetFadeEdges() != 0 ? BST_CHECKED : BST_UNCHECKED);
}

int CDialogCrystallize::ReadFadeEdges() const
{
    return ::IsDlgButtonChecked(m_window, kFadeEdgesId) == BST_CHECKED ? 1 : 0;
}

void CDialogCrystallize::OnOK()
{
    m_option.SetEdgeColor(m_swatch.GetColor());
    m_option.SetFadeEdges(ReadFadeEdges());
    CSliderFilterDialog::OnOK();
}

bool CDialogCrystallize::ChooseEdgeColor(uint32_t& color)
{
    return ChooseColor(m_window, color, 0);
}

void CDialogCrystallize::OnEdgeColor()
{
    uint32_t color = m_option.GetEdgeColor();
    if (!ChooseEdgeColor(color))
        return;
    m_option.SetEdgeColor(color);
    m_swatch.SetColor(color);
    UpdatePreview();
}

void CDialogCrystallize::OnFadeEdges()
{
    m_option.SetFadeEdges(ReadFadeEdges());
    UpdatePreview();
}

void CDialogCrystallize::OnGridChanged()
{
    const LRESULT selected = ::SendDlgItemMessageW(m_window, kGridListId, CB_GETCURSEL, 0, 0);
    if (selected < 0)
        return;
    m_option.SetGridType(static_cast<int>(selected));
    UpdatePreview();
}

LRESULT CDialogCrystallize::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == kEdgeColorId && code == BN_CLICKED) {
            OnEdgeColor();
            return TRUE;
        }
        if (id == kFadeEdgesId && code == BN_CLICKED) {
            OnFadeEdges();
            return TRUE;
        }
        if (id == kGridListId && code == CBN_SELCHANGE) {
            OnGridChanged();
            return TRUE;
        }
    }
    return CSliderFilterDialog::HandleMessage(message, wParam, lParam);
}
