#pragma once

#include "base/core/Platform.h"

#include "sources/common/CaptureServiceBase.h"

// The Window service (key, section and scheme "Window"/"window"): the screen
// as an image source. Opening a "window:" location starts a capture run in
// which the user grabs windows with the hand or crops rectangles with the
// cross; every capture becomes an image file (or a temporary one) and a new
// item of the location. Beside its source provider it offers the explorers
// that start a run and open the capture folder, and the cached-file
// providers that delete, rename and update temporary captures.
//
// Made, initialised and released by the service manager on the main thread.
class CServiceWindow final : public CCaptureServiceBase
{
public:
    CServiceWindow();

protected:
    ~CServiceWindow() override = default;
};
