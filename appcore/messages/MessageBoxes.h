#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// The program's message boxes: every box has the program's display name as
// caption and the same choice of owner, so callers anywhere pass only a text
// or a string id and the kind of box. Texts come from the language module of
// the program's texts (SetAppTextModule), else from the program's own string
// table. They carry no tie to the main frame, so any subsystem may use them.

// The box with the given caption and flags. Owner: the given window; without
// one, the calling thread's active window; without that, the main window of
// the thread's message loop when it is still a window; otherwise none.
// Answers MessageBoxW's button id. A null caption is string 1103.
int AppMessageBoxEx(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags);
// Caption: string 1103, the program's display name.
int AppMessageBox(const wchar_t* text, UINT flags);
int ShowErrorMessage(const wchar_t* text);
int ShowInfoMessage(const wchar_t* text);
// IDOK or IDCANCEL.
int AskOkCancel(const wchar_t* text);
// IDYES or IDNO.
int AskYesNo(const wchar_t* text);
// An id neither string table has shows an empty text.
void ShowErrorMessageById(UINT stringId);
void ShowInfoMessageById(UINT stringId);
// The string-table format of stringId with text as its single argument, in
// an information box when information is non-zero, else in an error box. A
// format from a language module that would read other arguments than one
// string is replaced by builtIn when given, else by the text alone.
void ShowFormattedMessage(UINT stringId, const wchar_t* text, int information,
                          const wchar_t* builtIn = nullptr);

// The text of a string id as the boxes load it; false, with text empty, when
// neither the language module nor the program has it.
bool LoadMessageText(UINT stringId, CString& text);

// What the boxes ask of the system, replaceable by tests so no real modal
// box opens: the box itself, the active window and the message loop's main
// window (null answers none).
struct MessageBoxSystem
{
    int(WINAPI* messageBox)(HWND, LPCWSTR, LPCWSTR, UINT) = &MessageBoxW;
    HWND(WINAPI* activeWindow)() = &GetActiveWindow;
    HWND (*mainWindow)() = nullptr;
};
// Answers the one replaced; a null mainWindow reads the thread's message
// loop.
MessageBoxSystem SetMessageBoxSystem(const MessageBoxSystem& system);
