#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogSimpleOptionProcessor.h"

#include "services/processors/ProcessorSimpleOptionBase.h"
#include "services/processors/dialogs/PreviewLayout.h"

#include <commctrl.h>

namespace {

constexpr int kMinWidth = 400;
constexpr int kMinHeight = 400;

CString Decimal(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

} // namespace

CDialogSimpleOptionProcessor::CDialogSimpleOptionProcessor(HWND owner, const CProcessorSimpleOption& option,
                                                           CModule* module, UINT templateId)
    : CDialogPreviewable(module != nullptr ? module : GetProcessorDialogModule(), templateId, owner),
      m_option(option)
{}

void CDialogSimpleOptionProcessor::InitControls()
{
    CProcessorSimpleOptionBase* processor = m_option.GetProcessor();
    if (processor == nullptr)
        return;
    ::SetWindowTextW(m_window, processor->GetTitle());
    ::SendDlgItemMessageW(m_window, kSliderId, TBM_SETRANGEMIN, FALSE, processor->GetSliderMin());
    ::SendDlgItemMessageW(m_window, kSliderId, TBM_SETRANGEMAX, FALSE, processor->GetSliderMax());
    ::SendDlgItemMessageW(m_window, kSliderId, TBM_SETPOS, TRUE,
                          processor->ValueToSlider(m_option.GetValue()));
    ::SetDlgItemTextW(m_window, kMinLabelId, Decimal(processor->GetValueMin()));
    ::SetDlgItemTextW(m_window, kMaxLabelId, Decimal(processor->GetValueMax()));
    ::SetDlgItemTextW(m_window, kValueLabelId, processor->FormatValue(m_option.GetValue()));
}

int CDialogSimpleOptionProcessor::ReadSliderValue() const
{
    const int position = static_cast<int>(::SendDlgItemMessageW(m_window, kSliderId, TBM_GETPOS, 0, 0));
    CProcessorSimpleOptionBase* processor = m_option.GetProcessor();
    return processor != nullptr ? processor->SliderToValue(position) : position;
}

void CDialogSimpleOptionProcessor::OnHScroll()
{
    const int value = ReadSliderValue();
    if (value == m_option.GetValue())
        return;
    m_option.SetValue(value);
    if (CProcessorSimpleOptionBase* processor = m_option.GetProcessor())
        ::SetDlgItemTextW(m_window, kValueLabelId, processor->FormatValue(value));
    UpdatePreview();
}

void CDialogSimpleOptionProcessor::OnOK()
{
    m_option.SetValue(ReadSliderValue());
    ::EndDialog(m_window, IDOK);
}

int CDialogSimpleOptionProcessor::Render()
{
    BeginRender();
    // The window thread may move the slider meanwhile.
    const CProcessorSimpleOption option = m_option;
    if (option.GetProcessor() != nullptr && GetSourceImage().IsValid())
        option.GetProcessor()->Apply(&GetResultImage(), option);
    return EndRender();
}

LRESULT CDialogSimpleOptionProcessor::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HSCROLL:
        OnHScroll();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            OnOK();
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

void CDialogSimpleOptionProcessor::InitLayout()
{
    CDialogPreviewable::InitLayout();
    m_layout.SetAllAnchors(CResizeLayout::kStay, CResizeLayout::kStay);
    AnchorPreviewItems(m_layout, GetPreview().GetHandle());
    m_layout.SetAnchorById(kSliderId, CResizeLayout::kStretch, CResizeLayout::kMove);
    m_layout.SetAnchorById(kMinLabelId, CResizeLayout::kStay, CResizeLayout::kMove);
    m_layout.SetAnchorById(kValueLabelId, CResizeLayout::kKeepSize, CResizeLayout::kMove);
    m_layout.SetAnchorById(kMaxLabelId, CResizeLayout::kMove, CResizeLayout::kMove);
}

bool CDialogSimpleOptionProcessor::GetMinTrackSize(CSize& size)
{
    size = CSize(kMinWidth, kMinHeight);
    return true;
}
