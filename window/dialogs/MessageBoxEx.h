#pragma once

#include "base/core/Platform.h"

// A message box the framework lays out itself and runs in a loop of its own:
// extra and caller-defined buttons, Help and Report, a don't-ask-again check
// box whose state comes back in the result, a countdown that presses the
// default button, a period with the buttons disabled, a banner style, and
// Ctrl+C copying the box as text. Window thread only.

// The optional parameters; a missing record means all zero except both
// colours -1.
struct MessageBoxExParams
{
    int helpContext;
    // Seconds; 1000 or more is taken as 10.
    int timeout;
    int disabledTime;
    int x;
    int y;
    // 1 buttons right-aligned, 2 banner style, 4 narrow text.
    int options;
    HINSTANCE iconInstance;
    int iconId;
    wchar_t iconName[260];
    // Up to four labels separated by "\n", in place of the type's buttons.
    wchar_t customButtons[260];
    wchar_t reportLabel[262];
    int reportValue;
    void (*report)(const wchar_t* text, int value);
    // Non-zero when it wrote the label with that id into the buffer.
    int (*loadLabel)(int id, wchar_t* buffer, int size);
    COLORREF textColor;
    COLORREF backColor;
};

// The id of the button that ended the box (bit 31 set when the countdown
// pressed it), ORed with the check box's flag when it was checked; -1 when
// the box could not be made or WM_QUIT came first.
int ShowMessageBoxEx(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type,
                     const MessageBoxExParams* params = nullptr);

// What the box asks of the system, replaceable by tests: the OS version
// index (-1 reads the process system information), the help viewer, the
// system's own message box, and the one-second timers of the countdown and
// the disabled period, so that a test can hand the box its ticks itself.
struct MessageBoxExSystem
{
    int osVersion = -1;
    BOOL(WINAPI* winHelp)(HWND, LPCWSTR, UINT, ULONG_PTR) = &WinHelpW;
    int(WINAPI* messageBox)(HWND, LPCWSTR, LPCWSTR, UINT) = &MessageBoxW;
    UINT_PTR(WINAPI* setTimer)(HWND, UINT_PTR, UINT, TIMERPROC) = &SetTimer;
    BOOL(WINAPI* killTimer)(HWND, UINT_PTR) = &KillTimer;
};
// Answers the one replaced.
MessageBoxExSystem SetMessageBoxExSystem(const MessageBoxExSystem& system);
