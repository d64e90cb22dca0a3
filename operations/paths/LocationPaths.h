#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class ILocation;

// The path an item's bytes are read from: its location's path when the item
// has a location (a captured image kept in a file of its own), else its URI.
// Thumbnails are decoded from the location's second path form the same way.
// A null URI or a location that answers no text gives an empty path. Both
// answer 1.
int ResolveLocationPath(const wchar_t* uri, ILocation* location, CString& path);
int ResolveThumbnailPath(const wchar_t* uri, ILocation* location, CString& path);
