#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// What the master-password dialog is asked and gives back: whether a new
// master password is chosen (entered twice) or the saved one is given to
// open the saved passwords, whether the last one given was wrong, and the
// password entered.
struct CMasterPasswordPrompt
{
    bool create = false;
    bool wrongBefore = false;
    CString password;
};

// Shows the master-password dialog. The password handler runs the real
// dialog unless a prompter is set (tests script the answers). Called on the
// asking thread while the password store holds its prompt lock.
class CMasterPasswordPrompter
{
public:
    // True when the user confirmed; the prompt then holds the password.
    virtual bool PromptMaster(HWND owner, CMasterPasswordPrompt& prompt) = 0;

protected:
    ~CMasterPasswordPrompter() = default;
};
