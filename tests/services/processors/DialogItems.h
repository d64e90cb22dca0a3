#pragma once

#include "base/core/Platform.h"

#include "support/PumpMessages.h"

#include <commctrl.h>

#include <string>

// Reads and moves the items of a processor's options dialog as a user sees
// and moves them.
namespace processor_dialogs {

// Rounds of at most 50 ms each that a pump waits for the dialog's messages.
constexpr int kPumpRounds = 400;

inline std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

inline int SliderPosition(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageW(dialog, id, TBM_GETPOS, 0, 0));
}

// The slider moved as a user moves it: the position, then the posted
// notification, handled once the value text shows text.
inline bool MoveSlider(HWND dialog, int sliderId, int position, int textId, const std::wstring& text)
{
    SendDlgItemMessageW(dialog, sliderId, TBM_SETPOS, TRUE, position);
    PostMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, sliderId)));
    return test::PumpMessagesUntil([&] { return ItemText(dialog, textId) == text; }, kPumpRounds);
}

} // namespace processor_dialogs
