#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogBackgroundColor.h"

#include "services/processors/ProcessorBackgroundColor.h"

CDialogBackgroundColor::CDialogBackgroundColor(HWND owner, CModule* module)
    : CDecorationDialog(module, kTemplateId, owner, SIZE{400, 400})
{
    GetPreview().Subscribe(this);
}

CDialogBackgroundColor::~CDialogBackgroundColor()
{
    GetPreview().Unsubscribe(this);
}

void CDialogBackgroundColor::InitControls()
{
    ShowSwatch(m_swatch, kColorId, m_option.GetColor());
}

int CDialogBackgroundColor::ApplyEffect(CImage* image, const CBackgroundColorOption& option)
{
    return CProcessorBackgroundColor::ApplyOption(image, option);
}

int CDialogBackgroundColor::OnPreviewClick(const RECT&, const POINT& point)
{
    uint32_t color = 0;
    if (!PickSourceColor(point, color))
        return 0;
    m_option.SetColor(color);
    m_swatch.SetColor(color);
    UpdatePreview();
    return 0;
}

LRESULT CDialogBackgroundColor::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == kColorId && HIWORD(wParam) == BN_CLICKED) {
        uint32_t color = m_option.GetColor();
        if (ChooseSwatchColor(m_swatch, color)) {
            m_option.SetColor(color);
            UpdatePreview();
        }
        return TRUE;
    }
    return CDecorationDialog::HandleMessage(message, wParam, lParam);
}
