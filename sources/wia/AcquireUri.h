#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "sources/common/CaptureUri.h"

// The Acquire service's locations: "acquire://" device name "/" name
// template "/" format, such as acquire://Scanner 1/Picture-<00>/jpg. The
// device name (the authority) is kept as written and matched exactly
// against the WIA device names; an empty one lets WIA choose the device. The
// path holds the name template (empty: the settings' one) and the format
// ("jpg" or "jpeg", "bmp", "png" in any case; anything else leaves the
// settings' one); further elements are ignored. Functions of any thread.

// True when the text begins with "acquire" and splits into a URI whose
// scheme is "acquire" (in any case); with quick nothing more is looked at.
// Otherwise device receives the authority as written and path the part
// after the "/" that ends it, without one trailing "/" (ParseCaptureUri).
// The outputs may be null. SplitCapturePath splits the path.
bool ParseAcquireUri(const wchar_t* uri, CString* device, CString* path, bool quick);
// ParseAcquireUri in its quick form, as a URI test.
bool IsAcquireUri(const wchar_t* uri);
