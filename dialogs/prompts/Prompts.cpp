#include "base/core/Platform.h"

#include "dialogs/prompts/Prompts.h"

#include "appcore/controls/PromptTexts.h"
#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/shell/ShellMenus.h"
#include "base/system/Module.h"
#include "dialogs/confirm/DialogConfirm.h"
#include "services/model/ExplorerInterfaces.h"

#include <cwchar>

namespace {

bool IsSeparator(HMENU menu, int position)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    return ::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) &&
           (info.fType & MFT_SEPARATOR) != 0;
}

} // namespace

bool ShowConfirmDialog(CAppContext& settings, HWND owner, const wchar_t* section, const wchar_t* valueName,
                       const wchar_t* text, UINT iconFlags)
{
    const bool remembered = valueName != nullptr && *valueName != L'\0';
    if (remembered) {
        int ask = 1;
        settings.ReadInt(section, valueName, &ask);
        if (ask == 0)
            return true;
    }
    CDialogConfirm dialog(owner, text, iconFlags);
    const bool confirmed = dialog.DoModal() == IDOK;
    // A silenced question counts as confirmed from then on, so only an OK
    // may silence it: a checked box on Cancel must not turn into a yes.
    if (remembered && confirmed)
        settings.WriteInt(section, valueName, dialog.IsDontShowAgainChecked() ? 0 : 1);
    return confirmed;
}

bool ShowConfirmDialog(HWND owner, const wchar_t* section, const wchar_t* valueName, const wchar_t* text,
                       UINT iconFlags)
{
    return ShowConfirmDialog(*GetAppContext(), owner, section, valueName, text, iconFlags);
}

bool Confirm(const wchar_t* section, const wchar_t* valueName, const wchar_t* text, UINT iconFlags)
{
    return ShowConfirmDialog(nullptr, section, valueName, text, iconFlags);
}

void StripRedundantSeparators(HMENU menu)
{
    if (menu == nullptr || !::IsMenu(menu))
        return;
    bool previousSeparator = true;
    for (int position = 0; position < ::GetMenuItemCount(menu);) {
        if (IsSeparator(menu, position)) {
            if (previousSeparator) {
                ::DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
                continue;
            }
            previousSeparator = true;
        } else {
            previousSeparator = false;
            StripRedundantSeparators(::GetSubMenu(menu, position));
        }
        ++position;
    }
    const int count = ::GetMenuItemCount(menu);
    if (count > 0 && IsSeparator(menu, count - 1))
        ::DeleteMenu(menu, static_cast<UINT>(count - 1), MF_BYPOSITION);
}

int TrackPopupMenuResource(UINT menuId, int subMenuPosition, int nestedId, POINT point, HWND owner,
                           UINT flags, bool stripSeparators)
{
    const CModule* module = GetAppTextModule();
    HMENU menu = module != nullptr ? module->LoadMenu(menuId) : nullptr;
    if (menu == nullptr)
        return 0;
    if (stripSeparators)
        StripRedundantSeparators(menu);
    // Owns and destroys the loaded menu in every case.
    return TrackPopupMenuFromTemplate(menu, subMenuPosition, nestedId, point, owner, flags, false);
}

int TrackPopupMenuResourceAt(UINT menuId, POINT point, HWND owner, UINT flags)
{
    return TrackPopupMenuResource(menuId, 0, 0, point, owner, flags, false);
}

int TrackToolBarDropDownMenu(HWND owner, const NMTOOLBARW* notify, UINT menuId, int subMenuPosition,
                             int nestedId)
{
    if (notify == nullptr)
        return 0;
    RECT button{};
    ::SendMessageW(notify->hdr.hwndFrom, TB_GETRECT, static_cast<WPARAM>(notify->iItem),
                   reinterpret_cast<LPARAM>(&button));
    ::MapWindowPoints(notify->hdr.hwndFrom, nullptr, reinterpret_cast<POINT*>(&button), 2);
    const POINT corner{button.left, button.bottom};
    return TrackPopupMenuResource(menuId, subMenuPosition, nestedId, corner, owner, TPM_RIGHTBUTTON, false);
}

int ShowProcessorOptions(HWND window, IProcessorService* service, IImageData* image)
{
    return service != nullptr ? service->ShowOptions(window, image) : 0;
}

wchar_t NormalizeTypedKey(wchar_t c)
{
    if ((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z'))
        return c;
    if (c >= L'a' && c <= L'z')
        return static_cast<wchar_t>(c - L'a' + L'A');
    // The shifted digit row of the United States layout, 0 to 9.
    static constexpr wchar_t kShiftedDigits[] = L")!@#$%^&*(";
    for (int digit = 0; digit < 10; ++digit) {
        if (c == kShiftedDigits[digit])
            return static_cast<wchar_t>(L'0' + digit);
    }
    return 0;
}

bool HasShellPrefix(const wchar_t* text)
{
    return text != nullptr && _wcsnicmp(text, L"shell", 5) == 0;
}
