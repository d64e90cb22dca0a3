#pragma once

#include "base/core/Platform.h"

#include <wia.h>

// How a CWiaManager reaches the owner of its transfers (the Acquire worker):
// the owner makes the data callback that writes each image, chooses the
// format, learns of each finished transfer and can cancel. All of it is
// called on the thread that runs the manager.
class CWiaManagerCallback
{
public:
    // A new data callback (one reference, handed to the caller) with its
    // output file open; 0, or a negative code when the item is to be skipped.
    virtual int CreateDataCallback(IWiaDataCallback** callback) = 0;
    // The transfer through callback ended; result is 0, or -1 when it failed
    // or was cancelled (the owner removes the partial file then). The
    // manager releases its reference afterwards.
    virtual int OnTransferComplete(IWiaDataCallback* callback, int result) = 0;
    // The WIA format identifier to ask the device for.
    virtual int GetFormat(GUID* format) = 0;
    // 1 when the acquisition is to stop, asked between items and on every
    // band.
    virtual int IsCancelled() = 0;

protected:
    ~CWiaManagerCallback() = default;
};
