#include "base/core/Platform.h"

#include "appcore/controls/DialogPrompts.h"

#include "appcore/controls/PromptTexts.h"
#include "appcore/texts/TextHelpers.h"
#include "base/system/Module.h"
#include "window/dialogs/ColorDialog.h"
#include "window/drawing/IconConversions.h"
#include "window/drawing/Metrics.h"

namespace {

constexpr UINT kDialogIconId = 50;

} // namespace

void SetDialogIcons(HWND window)
{
    const CModule* module = GetAppTextModule();
    if (window == nullptr || module == nullptr)
        return;
    HMODULE instance = module->GetResourceInstance();
    const int large = ::GetSystemMetrics(SM_CXICON);
    const int small = GetIconMetrics(true).cx;
    if (HICON icon = LoadIconResource(instance, kDialogIconId, large))
        ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    if (HICON icon = LoadIconResource(instance, kDialogIconId, small))
        ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

bool ChooseColor(HWND parent, uint32_t& color, int mode)
{
    CColorDialog dialog(nullptr, parent);
    dialog.m_title = GetPromptText(kTextChooseColor);
    dialog.m_okText = GetPromptText(kTextOk);
    dialog.m_cancelText = GetPromptText(kTextCancel);
    dialog.SetColor(color);
    dialog.m_colorBox.SetMode(mode);
    if (dialog.DoModal() != IDOK)
        return false;
    color = dialog.GetColor();
    return true;
}
