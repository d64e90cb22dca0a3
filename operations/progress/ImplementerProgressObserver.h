#pragma once

#include "base/core/Platform.h"

// Told when a modeless progress dialog's window is gone, as the last thing
// the dialog does: the owner of the dialog (an asynchronous task) may delete
// it and itself there.
class CImplementerProgressObserver
{
public:
    virtual void OnProgressDialogClosed() = 0;

protected:
    ~CImplementerProgressObserver() = default;
};
