#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "sources/common/CaptureUri.h"

// The Window service's locations: "window://" type "/" name template "/"
// format, such as window://crop/Shot-<00>/bmp. The type (the authority) only
// names the captures ("grab", "crop", or empty: both tools are always
// offered); the name template is a renaming template, empty for the
// settings' one; the format is "jpg", "jpeg", "bmp" or "png", anything else
// leaving the settings' one. Functions of any thread.

// The one test and splitter used by the source provider, the worker and the
// cached-file providers. True when the text begins with "window" and splits
// into a URI whose scheme is "window" (in any case); with quick nothing more
// is looked at. Otherwise type receives the authority lowercased and path the
// part after the "/" that ends the authority, without one trailing "/"
// (ParseCaptureUri). The outputs may be null. SplitCapturePath splits the
// path; elements past the format are ignored.
bool ParseWindowUri(const wchar_t* uri, CString* type, CString* path, bool quick);
// ParseWindowUri in its quick form, as a URI test.
bool IsWindowUri(const wchar_t* uri);
