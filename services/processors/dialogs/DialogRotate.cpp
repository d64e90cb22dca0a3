#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogRotate.h"

#include "services/processors/ProcessorRotate.h"
#include "services/processors/dialogs/SliderBinding.h"

namespace {

void SetNumber(HWND dialog, int id, const wchar_t* format, double value)
{
    CString text;
    text.Format(format, value);
    ::SetDlgItemTextW(dialog, id, text);
}

} // namespace

CDialogRotate::CDialogRotate(HWND owner, CModule* module)
    : CDialogKeepSizeFilter(module != nullptr ? module : GetProcessorDialogModule(), kTemplateId, owner)
{}

void CDialogRotate::FillControls()
{
    CDialogKeepSizeFilter::FillControls();
    kAngle.ToPositions(m_option.GetAngle(), m_coarse, m_fine);
    ::SendDlgItemMessageW(m_window, kCoarseSliderId, TBM_SETRANGEMIN, FALSE, 0);
    ::SendDlgItemMessageW(m_window, kCoarseSliderId, TBM_SETRANGEMAX, TRUE, 720);
    ::SendDlgItemMessageW(m_window, kCoarseSliderId, TBM_SETPOS, TRUE, m_coarse);
    ::SendDlgItemMessageW(m_window, kFineSliderId, TBM_SETRANGEMIN, FALSE, 0);
    ::SendDlgItemMessageW(m_window, kFineSliderId, TBM_SETRANGEMAX, TRUE, 200);
    ::SendDlgItemMessageW(m_window, kFineSliderId, TBM_SETPOS, TRUE, m_fine);
    ::SetDlgItemTextW(m_window, kCoarseMinId, L"-360");
    ::SetDlgItemTextW(m_window, kCoarseMaxId, L"360");
}

void CDialogRotate::UpdateLabels()
{
    const int whole = m_coarse - kAngle.coarseZero;
    CString text;
    text.Format(L"%d", whole);
    ::SetDlgItemTextW(m_window, kCoarseTextId, text);
    SetNumber(m_window, kFineMinId, L"%.2f", whole - 1.0);
    SetNumber(m_window, kFineMaxId, L"%.2f", whole + 1.0);
    SetNumber(m_window, kAngleTextId, L"%.2f", m_option.GetAngle());
}

bool CDialogRotate::StoreAngle()
{
    const float angle = static_cast<float>(kAngle.ToAngle(m_coarse, m_fine));
    if (angle == m_option.GetAngle())
        return false;
    m_option.SetAngle(angle);
    return true;
}

void CDialogRotate::ReadControls(bool& changed)
{
    m_coarse = ReadSliderPosition(m_window, kCoarseSliderId);
    m_fine = ReadSliderPosition(m_window, kFineSliderId);
    changed = StoreAngle();
}

void CDialogRotate::OnOK()
{
    // Trackbars that still show the record's angle leave it alone: the
    // positions truncate, so storing them back would move an angle such as
    // 12.345 a little each time the dialog is confirmed untouched.
    int coarse = 0;
    int fine = 0;
    kAngle.ToPositions(m_option.GetAngle(), coarse, fine);
    m_coarse = ReadSliderPosition(m_window, kCoarseSliderId);
    m_fine = ReadSliderPosition(m_window, kFineSliderId);
    if (m_coarse != coarse || m_fine != fine)
        StoreAngle();
    CDialogKeepSizeFilter::OnOK();
}

void CDialogRotate::InitLayout()
{
    CDialogKeepSizeFilter::InitLayout();
    m_layout.SetAnchorById(kCoarseSliderId, CResizeLayout::kStretch, CResizeLayout::kMove);
    m_layout.SetAnchorById(kFineSliderId, CResizeLayout::kStretch, CResizeLayout::kMove);
    m_layout.SetAnchorById(kCoarseTextId, CResizeLayout::kKeepSize, CResizeLayout::kMove);
    m_layout.SetAnchorById(kAngleTextId, CResizeLayout::kKeepSize, CResizeLayout::kMove);
    m_layout.SetAnchorById(kCoarseMaxId, CResizeLayout::kMove, CResizeLayout::kMove);
    m_layout.SetAnchorById(kFineMaxId, CResizeLayout::kMove, CResizeLayout::kMove);
}

int CDialogRotate::Render()
{
    BeginRender();
    const CRotateOption option = m_option;
    if (GetSourceImage().IsValid())
        CProcessorRotate::ApplyOption(&GetResultImage(), option);
    return EndRender();
}
