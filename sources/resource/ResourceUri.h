#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// The test and splitter of the Resource service's addresses: a module by its
// plain path (C:\Apps\tool.exe) or as "resource:///" + path, one resource as
// "resource:///" + path + "?" + resource query. Letters compare without case.
//
// False for a null or empty text, a text that neither begins with "resource"
// nor ends with "exe" or "dll", a "resource" address with an authority, or a
// path that is not an existing ".exe" or ".dll" file. With quick set, any
// "resource" address is accepted at once, without those checks. path and
// query (the part after "?", empty for a module) are written when given and
// the answer is true. Any thread.
bool ParseResourceUri(const wchar_t* uri, CString* path, CString* query, bool quick);

// "resource:///" + path + "?" + query.
CString MakeResourceUri(const wchar_t* path, const wchar_t* query);
