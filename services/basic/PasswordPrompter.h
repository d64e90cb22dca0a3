#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// What the password dialog is given and gives back: the key (shown to the
// user as the file), the password (the initial text in, the entered text
// out) and the two options.
struct CPasswordPrompt
{
    CString key;
    CString password;
    int show = 0;
    int save = 0;
};

// Shows the password dialog. The handler runs the real dialog unless a
// prompter is set (tests script the answers). Called on the asking thread
// while the password store holds its prompt lock.
class CPasswordPrompter
{
public:
    // True when the user confirmed; the prompt then holds the answers.
    virtual bool Prompt(HWND owner, CPasswordPrompt& prompt) = 0;

protected:
    ~CPasswordPrompter() = default;
};
