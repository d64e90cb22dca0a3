#include "base/core/Platform.h"

#include "services/basic/dialogs/DialogNewImageOption.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/Module.h"
#include "services/basic/dialogs/BasicDialogModal.h"
#include "window/dialogs/ColorDialog.h"

#include <cwchar>

namespace {

constexpr int kBitDepths[5] = {1, 4, 8, 24, 32};
constexpr int kMaxDigits = 5;
constexpr UINT kChooseColorTextId = 2033;
constexpr UINT kOkTextId = 2039;
constexpr UINT kCancelTextId = 2040;

int RadioIndexFor(int bitsPerPixel)
{
    for (int index = 0; index < 4; ++index) {
        if (kBitDepths[index] == bitsPerPixel)
            return index;
    }
    // Any depth the dialog does not offer opens as 32 bits.
    return 4;
}

int ReadNumber(HWND dialog, int id)
{
    wchar_t text[16] = {};
    ::GetDlgItemTextW(dialog, id, text, 16);
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}

void ShowNumber(HWND dialog, int id, int value)
{
    wchar_t text[16] = {};
    if (value != 0)
        std::swprintf(text, 16, L"%d", value);
    ::SetDlgItemTextW(dialog, id, text);
}

} // namespace

CDialogNewImageOption::CDialogNewImageOption(HWND parent, int colorOption, const CModule* module)
    : CDialog(nullptr, kTemplateId, parent, false),
      m_resources(module != nullptr ? module : GetAppTextModule()), m_colorOption(colorOption)
{}

int CDialogNewImageOption::DoModal()
{
    return RunBasicDialog(*this, m_resources, kTemplateId);
}

int CDialogNewImageOption::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    for (int id : {kWidthId, kHeightId})
        ::SendDlgItemMessageW(m_window, id, EM_LIMITTEXT, kMaxDigits, 0);
    ShowNumber(m_window, kWidthId, m_options.width);
    ShowNumber(m_window, kHeightId, m_options.height);
    int index = RadioIndexFor(m_options.bitsPerPixel);
    ExchangeRadioGroup(kBitDepthIds[0], 0, index);
    m_swatch.SetColorManaged(m_colorOption != 0);
    m_swatch.SubclassDlgItem(kColorId, this);
    m_swatch.SetColor(m_options.backgroundColor);
    return TRUE;
}

LRESULT CDialogNewImageOption::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kColorId:
            OnChooseColor();
            return 0;
        case IDOK:
            OnOk();
            return 0;
        case IDCANCEL:
            // The system's dialog processing ends nothing by itself.
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

bool CDialogNewImageOption::ChooseBackgroundColor(uint32_t& color)
{
    CColorDialog dialog(nullptr, m_window);
    // Missing texts keep the chooser's own English ones.
    if (m_resources != nullptr) {
        m_resources->LoadString(kChooseColorTextId, dialog.m_title);
        m_resources->LoadString(kOkTextId, dialog.m_okText);
        m_resources->LoadString(kCancelTextId, dialog.m_cancelText);
    }
    dialog.SetColor(color);
    dialog.m_colorBox.SetMode(m_colorOption);
    if (dialog.DoModal() != IDOK)
        return false;
    color = dialog.GetColor();
    return true;
}

void CDialogNewImageOption::OnChooseColor()
{
    uint32_t color = m_options.backgroundColor;
    if (!ChooseBackgroundColor(color))
        return;
    m_options.backgroundColor = color;
    m_swatch.SetColor(color);
}

void CDialogNewImageOption::OnOk()
{
    const int width = ReadNumber(m_window, kWidthId);
    const int height = ReadNumber(m_window, kHeightId);
    if (width < 1 || height < 1)
        return;
    int index = -1;
    ExchangeRadioGroup(kBitDepthIds[0], 1, index);
    m_options.width = width;
    m_options.height = height;
    // No button checked cannot come from the user; it keeps the opening
    // choice's fallback, 32 bits.
    m_options.bitsPerPixel = kBitDepths[index >= 0 && index < 5 ? index : 4];
    ::EndDialog(m_window, IDOK);
}

int RunNewImageDialog(HWND owner, int colorOption, CNewImageOptions& options, const CModule* module)
{
    CDialogNewImageOption dialog(owner, colorOption, module);
    dialog.m_options = options;
    if (dialog.DoModal() != IDOK)
        return 0;
    options = dialog.m_options;
    return 1;
}
