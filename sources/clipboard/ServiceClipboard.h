#pragma once

#include "base/core/Platform.h"

#include "sources/common/CaptureServiceBase.h"

// The Clipboard service: "clipboard:///" locations watch the clipboard and
// fill the browser with what is copied there (CSourceServiceClipboard), an
// explorer opens the clipboard or the folder of its captures, and captures
// kept in temporary files can be deleted, renamed and updated. Its section
// is "Clipboard"; its capture output keeps "TransparentBitmap".
//
// Made, initialised and released by the service manager on the main thread.
class CServiceClipboard final : public CCaptureServiceBase
{
public:
    CServiceClipboard();

protected:
    ~CServiceClipboard() override = default;
};
