#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"

class CModule;

// The texts the program shows or stores for values: result messages, the
// labels of folder information, metadata attribute names, new GUIDs in
// registry form, file versions, and the names of a text of quoted names.
// User texts come from the string table of the language module set here and,
// where it lacks one or none is set, from the built-in English texts. Set the
// module on the main thread before any text is read; the functions keep no
// other state and may run on any thread.
void SetAppTextModule(const CModule* module);
// The module set there; null until one is set.
const CModule* GetAppTextModule();

// The message for a result code: "File system error" for -16 and -9,
// "Skipped" for -4, "Cancelled" for -3, ..., "Unknown" for every code without
// a message of its own, 0 and positive codes included.
CString GetResultMessage(int result);

// The folder information labels of the folder pictures, codes 0 ("Location:")
// to 7. False, with nothing loaded, for another code or a missing string.
bool LoadResultText(int code, CString& text);

// The display name of a metadata attribute (0 "Width" ... 33 "Display
// Name"). False for an id above 33, an id without a name (27 to 30) or a
// missing string.
bool LoadAttributeName(int id, CString& name);

// A new GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
// False, with text untouched, when the system gave an all-zero GUID.
bool CreateGuidString(CString& text);

// The file version of the file's version resource as "%u.%u.%u.%u". False,
// with text untouched, for an empty path or a file without one.
bool GetFileVersionString(const CString& path, CString& text);
// The version of a service's library file; an empty path (a built-in
// service, which has none) means the program's own file.
bool GetServiceVersionString(const CString& libraryPath, CString& text);

// Empties names and fills it with the names of a text that open dialogs
// deliver: each non-empty run between a pair of double quotes, text outside
// the quotes ignored and a quote without partner ending the list; a text
// without quotes (an empty one too) is the only name. True.
bool SplitQuotedPaths(const CString& text, CStringArray& names);
