#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogColorize.h"

#include "services/processors/ProcessorColorize.h"
#include "services/processors/ProcessorText.h"

#include <commctrl.h>

namespace {

constexpr int kOffset = 255;
// The end labels of each slider, left and right.
constexpr int kEndIds[3][2] = {{1481, 1483}, {1468, 1470}, {1475, 1478}};
constexpr UINT kHueTitleId = 1657;
constexpr UINT kChannelTitleId = 1696;
// "&Hue", "&Saturation", "&Lightness", then "&Red", "&Green", "&Blue".
constexpr UINT kHueCaptionId = 1643;
constexpr UINT kChannelCaptionId = 1646;

const CControlAnchor kAnchors[] = {
    {1480, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1473, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1479, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1482, CResizeLayout::kKeepSize, CResizeLayout::kMove},
    {1464, CResizeLayout::kKeepSize, CResizeLayout::kMove},
    {1477, CResizeLayout::kKeepSize, CResizeLayout::kMove},
    {1483, CResizeLayout::kMove, CResizeLayout::kMove},
    {1470, CResizeLayout::kMove, CResizeLayout::kMove},
    {1478, CResizeLayout::kMove, CResizeLayout::kMove},
};

CString Text(UINT id)
{
    CString text;
    LoadProcessorText(id, text);
    return text;
}

} // namespace

CDialogColorize::CDialogColorize(HWND owner, CModule* module)
    : CDecorationDialog(module, kTemplateId, owner, kAnchors, SIZE{500, 500})
{}

void CDialogColorize::InitControls()
{
    const bool hue = m_option.GetMode() == CColorizeOption::kModeHueSaturation;
    ::SetWindowTextW(m_window, Text(m_option.GetMode() != 0 ? kHueTitleId : kChannelTitleId));
    for (int index = 0; index < 3; ++index) {
        ::SetDlgItemTextW(m_window, kCaptionIds[index],
                          Text((hue ? kHueCaptionId : kChannelCaptionId) + static_cast<UINT>(index)));
        ::SendDlgItemMessageW(m_window, kSliderIds[index], TBM_SETRANGEMIN, FALSE, 0);
        ::SendDlgItemMessageW(m_window, kSliderIds[index], TBM_SETRANGEMAX, TRUE, 2 * kOffset);
        ::SendDlgItemMessageW(m_window, kSliderIds[index], TBM_SETPOS, TRUE,
                              m_option.GetValue(index) + kOffset);
        ::SetDlgItemTextW(m_window, kEndIds[index][0], L"-255");
        ::SetDlgItemTextW(m_window, kEndIds[index][1], L"255");
    }
    WriteValues();
}

void CDialogColorize::WriteValues()
{
    for (int index = 0; index < 3; ++index)
        WriteItemInt(kValueTextIds[index], m_option.GetValue(index));
}

int CDialogColorize::ApplyEffect(CImage* image, const CColorizeOption& option)
{
    return CProcessorColorize::ApplyOption(image, option);
}

void CDialogColorize::OnHScroll()
{
    bool changed = false;
    for (int index = 0; index < 3; ++index) {
        const int value = ReadSliderPosition(m_window, kSliderIds[index]) - kOffset;
        if (value != m_option.GetValue(index)) {
            m_option.SetValue(index, value);
            changed = true;
        }
    }
    if (!changed)
        return;
    WriteValues();
    UpdatePreview();
}

LRESULT CDialogColorize::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL) {
        OnHScroll();
        return 0;
    }
    return CDecorationDialog::HandleMessage(message, wParam, lParam);
}
