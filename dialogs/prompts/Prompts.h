#pragma once

#include "base/core/Platform.h"

#include "appcore/controls/DialogPrompts.h"

#include <commctrl.h>
#include <cstdint>

class CAppContext;
class IImageData;
class IProcessorService;

// Prompts and popup menus that the windows and dialogs share. Main thread
// only; nothing here keeps state.

// A question with the check box "&Don't show the warning in the future".
// With a value name, a stored 0 answers true without asking; after the
// dialog the value gets 0 when the box was checked, else 1, but only when the
// dialog closed with OK: a cancelled question is never silenced, since a
// silenced question counts as confirmed. Without a value name nothing is read
// or stored. iconFlags: MB_ICONQUESTION (OK and Cancel), MB_ICONERROR or
// MB_ICONINFORMATION (OK only). True when the dialog closed with OK.
bool ShowConfirmDialog(HWND owner, const wchar_t* section, const wchar_t* valueName, const wchar_t* text,
                       UINT iconFlags);
// The same against settings instead of the program's facade.
bool ShowConfirmDialog(CAppContext& settings, HWND owner, const wchar_t* section, const wchar_t* valueName,
                       const wchar_t* text, UINT iconFlags);
// ShowConfirmDialog without an owner.
bool Confirm(const wchar_t* section, const wchar_t* valueName, const wchar_t* text, UINT iconFlags);

// Loads the menu of the current language's module, takes the submenu at
// subMenuPosition (narrowed to its submenu that starts with nestedId when
// that is not 0), drops redundant separators when asked, tracks it at the
// screen point and destroys it. The command chosen, or 0 when none was or
// the menu is missing (nothing shows then).
int TrackPopupMenuResource(UINT menuId, int subMenuPosition, int nestedId, POINT point, HWND owner,
                           UINT flags, bool stripSeparators);
int TrackPopupMenuResourceAt(UINT menuId, POINT point, HWND owner, UINT flags);
// The menu below the drop-down button of the notification, at the button's
// lower-left corner; 0 for a null notification.
int TrackToolBarDropDownMenu(HWND owner, const NMTOOLBARW* notify, UINT menuId, int subMenuPosition,
                             int nestedId);

// Removes separators at the start and end of every popup of the menu and
// runs of more than one; submenus too.
void StripRedundantSeparators(HMENU menu);

// The processor's options dialog; 0 for a null service, else its answer.
int ShowProcessorOptions(HWND window, IProcessorService* service, IImageData* image);

// The character search-on-typing appends: digits and capitals as they are,
// small letters as capitals, the shifted digit keys of the United States
// layout as their digits; 0 for anything else.
wchar_t NormalizeTypedKey(wchar_t c);

// Whether text begins with "shell" in any letter case; false for null.
bool HasShellPrefix(const wchar_t* text);
