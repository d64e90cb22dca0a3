#pragma once

#include "base/core/Platform.h"

// What the capture window hands each capture to: the worker of the Window
// service, which writes it as a file and reports the item. Called on the
// capture window's thread; the bitmap is not selected into the context any
// more and stays the capture window's, released after the call. The capture
// window does not look at the answer.
class CWindowCaptureSaver
{
public:
    virtual int SaveCapture(HDC memoryDC, HBITMAP bitmap) = 0;

protected:
    ~CWindowCaptureSaver() = default;
};
