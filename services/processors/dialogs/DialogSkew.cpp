#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogSkew.h"

#include "services/processors/ProcessorSkew.h"
#include "services/processors/dialogs/SliderBinding.h"

namespace {

const CDialogSkew::Controls kDirections[2] = {CDialogSkew::kHorizontal, CDialogSkew::kVertical};

double AngleOf(const CSkewOption& option, int direction)
{
    double horizontal = 0.0;
    double vertical = 0.0;
    option.GetAngles(horizontal, vertical);
    return direction == 0 ? horizontal : vertical;
}

} // namespace

CDialogSkew::CDialogSkew(HWND owner, CModule* module)
    : CDialogKeepSizeFilter(module != nullptr ? module : GetProcessorDialogModule(), kTemplateId, owner)
{}

void CDialogSkew::FillControls()
{
    CDialogKeepSizeFilter::FillControls();
    for (int direction = 0; direction < 2; ++direction) {
        const Controls& controls = kDirections[direction];
        Positions& positions = m_positions[direction];
        kAngle.ToPositions(AngleOf(m_option, direction), positions.coarse, positions.fine);
        ::SendDlgItemMessageW(m_window, controls.coarseSliderId, TBM_SETRANGEMIN, FALSE, 0);
        ::SendDlgItemMessageW(m_window, controls.coarseSliderId, TBM_SETRANGEMAX, TRUE, 160);
        ::SendDlgItemMessageW(m_window, controls.coarseSliderId, TBM_SETPOS, TRUE, positions.coarse);
        ::SendDlgItemMessageW(m_window, controls.fineSliderId, TBM_SETRANGEMIN, FALSE, 0);
        ::SendDlgItemMessageW(m_window, controls.fineSliderId, TBM_SETRANGEMAX, TRUE, 20);
        ::SendDlgItemMessageW(m_window, controls.fineSliderId, TBM_SETPOS, TRUE, positions.fine);
        ::SetDlgItemTextW(m_window, controls.minId, L"-80");
        ::SetDlgItemTextW(m_window, controls.maxId, L"80");
    }
}

void CDialogSkew::UpdateLabels()
{
    for (int direction = 0; direction < 2; ++direction) {
        const Controls& controls = kDirections[direction];
        CString text;
        text.Format(L"%d", m_positions[direction].coarse - kAngle.coarseZero);
        ::SetDlgItemTextW(m_window, controls.coarseTextId, text);
        text.Format(L"%.1f", AngleOf(m_option, direction));
        ::SetDlgItemTextW(m_window, controls.angleTextId, text);
    }
}

void CDialogSkew::ReadPositions()
{
    for (int direction = 0; direction < 2; ++direction) {
        m_positions[direction].coarse = ReadSliderPosition(m_window, kDirections[direction].coarseSliderId);
        m_positions[direction].fine = ReadSliderPosition(m_window, kDirections[direction].fineSliderId);
    }
}

bool CDialogSkew::StoreAngles(bool keepHorizontal, bool keepVertical)
{
    double angles[2] = {AngleOf(m_option, 0), AngleOf(m_option, 1)};
    const bool keep[2] = {keepHorizontal, keepVertical};
    bool changed = false;
    for (int direction = 0; direction < 2; ++direction) {
        if (keep[direction])
            continue;
        const double angle = kAngle.ToAngle(m_positions[direction].coarse, m_positions[direction].fine);
        if (angle != angles[direction]) {
            angles[direction] = angle;
            changed = true;
        }
    }
    if (changed)
        m_option.SetAngles(angles[0], angles[1]);
    return changed;
}

void CDialogSkew::ReadControls(bool& changed)
{
    ReadPositions();
    changed = StoreAngles(false, false);
}

void CDialogSkew::OnOK()
{
    // Trackbars that still show the record's angle leave that angle alone,
    // so confirming an untouched dialog never moves it by the truncation.
    bool untouched[2] = {};
    ReadPositions();
    for (int direction = 0; direction < 2; ++direction) {
        Positions shown;
        kAngle.ToPositions(AngleOf(m_option, direction), shown.coarse, shown.fine);
        untouched[direction] =
            shown.coarse == m_positions[direction].coarse && shown.fine == m_positions[direction].fine;
    }
    StoreAngles(untouched[0], untouched[1]);
    CDialogKeepSizeFilter::OnOK();
}

void CDialogSkew::InitLayout()
{
    CDialogKeepSizeFilter::InitLayout();
    for (int id : {1707, kHorizontal.coarseSliderId, 1708, kVertical.coarseSliderId})
        m_layout.SetAnchorById(id, CResizeLayout::kStretch, CResizeLayout::kMove);
    for (const Controls& controls : kDirections) {
        for (int id : {controls.coarseTextId, controls.maxId, controls.fineSliderId, controls.angleTextId})
            m_layout.SetAnchorById(id, CResizeLayout::kMove, CResizeLayout::kMove);
    }
}

int CDialogSkew::Render()
{
    BeginRender();
    const CSkewOption option = m_option;
    if (GetSourceImage().IsValid())
        CProcessorSkew::ApplyOption(&GetResultImage(), option);
    return EndRender();
}
