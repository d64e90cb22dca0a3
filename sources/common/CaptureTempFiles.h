#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// The capture services' temporary files live in a folder of the program's
// own under the system's temporary folder, "%TEMP%\PixavonCaptures\", so
// that clearing them (a service's DeleteTempFiles, the temporary-data page,
// the uninstaller) never deletes another program's "cli*.tmp". The folder is
// made on first use; nothing else of the program writes into it.

// With a trailing backslash; false when the temporary folder cannot be
// read. The folder may not exist yet.
bool GetCaptureTempFolder(CString& folder);
// Makes the folder when it is missing; false when it cannot be had.
bool EnsureCaptureTempFolder(CString& folder);
// Creates a new empty file "<prefix>XXXX.tmp" there (the system keeps the
// first three characters of the prefix) and answers its path.
bool CreateCaptureTempFile(const wchar_t* prefix, CString& path);
// Deletes every file "<first three characters of prefix>*.tmp" of that
// folder, and nothing elsewhere. Files in use stay.
void DeleteCaptureTempFiles(const wchar_t* prefix);
