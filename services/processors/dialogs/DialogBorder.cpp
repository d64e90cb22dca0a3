#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogBorder.h"

#include "appcore/controls/OptionControls.h"
#include "services/processors/ProcessorBorder.h"
#include "services/processors/ProcessorText.h"

namespace {

constexpr UINT kStatusTextId = 2148;

} // namespace

CDialogBorder::CDialogBorder(HWND owner, CModule* module)
    : CDecorationDialog(module, kTemplateId, owner, SIZE{400, 400})
{}

void CDialogBorder::InitControls()
{
    SetMarginsToDialog(m_window, m_option.GetMargins());
    ShowSwatch(m_swatch, kColorId, m_option.GetColor());
    m_initialised = true;
}

void CDialogBorder::GetStatusText(CString& text)
{
    LoadProcessorText(kStatusTextId, text);
}

int CDialogBorder::ApplyEffect(CImage* image, const CBorderOption& option)
{
    return CProcessorBorder::ApplyOption(image, option);
}

void CDialogBorder::ReadMargins()
{
    RECT margins{};
    GetMarginsFromDialog(m_window, margins);
    m_option.SetMargins(margins);
}

void CDialogBorder::OnOK()
{
    ReadMargins();
    CDecorationDialog::OnOK();
}

LRESULT CDialogBorder::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (IsMarginId(id) && code == EN_CHANGE) {
            if (m_initialised) {
                ReadMargins();
                UpdatePreview();
            }
            return TRUE;
        }
        if (id == kColorId && code == BN_CLICKED) {
            uint32_t color = m_option.GetColor();
            if (ChooseSwatchColor(m_swatch, color)) {
                m_option.SetColor(color);
                UpdatePreview();
            }
            return TRUE;
        }
    }
    return CDecorationDialog::HandleMessage(message, wParam, lParam);
}
