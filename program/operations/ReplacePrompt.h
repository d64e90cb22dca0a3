#pragma once

#include "base/core/Platform.h"

// The file-replace question: "The folder already contains file named
// '<name>'..." with Yes, No and Cancel, and with offerToAll also "Y&es to
// All" and "N&o to All". answer: 1 yes, 2 no, 4 yes to all, 5 no to all, 7
// anything else (cancel, closing). Answers 0.
int AskReplaceFile(HWND owner, const wchar_t* name, bool offerToAll, int& answer);

// The texts of the question's buttons by the message box's label ids: 9002
// "Cancel", 9007 "&Yes", 9008 "&No", 9013 "Y&es to All", 9014 "N&o to All".
// At most length characters are copied and a terminator put after them, so
// buffer holds length + 1. False for any other id, a null buffer or a
// negative length.
bool GetReplaceButtonText(int id, wchar_t* buffer, int length);
