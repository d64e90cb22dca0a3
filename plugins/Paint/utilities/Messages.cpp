#include "base/core/Platform.h"

#include "plugins/Paint/utilities/Messages.h"

#include "window/dialogs/MessageBoxEx.h"

namespace paint {

int ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    // The box's own default caption is "Error": a missing caption must not
    // turn a question into one.
    return ShowMessageBoxEx(owner, text != nullptr ? text : L"", caption != nullptr ? caption : L"", type);
}

} // namespace paint
