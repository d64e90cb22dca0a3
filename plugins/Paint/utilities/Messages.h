#pragma once

#include "base/core/Platform.h"

namespace paint {

// A message box of the editor, shown through the window library's
// ShowMessageBoxEx (so tests answer it through SetMessageBoxExSystem or a
// dialog closer): text and caption with the MB_* type flags. Without an owner
// the active window owns it; a null text or caption shows empty. Answers the
// box's result (IDOK, IDYES...), -1 when it could not be shown. Window thread
// only. Popup menus go through TrackPopupMenuAt (base/shell/ShellMenus.h).
int ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

} // namespace paint
