#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstddef>

class CAppContext;
class IImageSource;

// The browsed items and the settings written to files the user chose.

// One line of the exported list: the source's address (withPaths) or its
// display name, then, when the file size is known, a tab and the size with
// its exact byte count, then CR LF. False, with line untouched, when the
// item does not belong in the list: no source, or no address with withPaths.
bool AppendExportLine(IImageSource* source, bool withPaths, CString& text);

// Writes one line per source, in the order given, into a new file at path
// (UTF-16 little-endian with its byte-order mark). Null sources are skipped.
// 0, or -1 when the file cannot be created or a write fails.
int ExportItemList(const wchar_t* path, IImageSource* const* sources, size_t count, bool withPaths);

// The value under which the password handler keeps the saved passwords,
// enciphered with a key every copy of the program knows: a file the user
// takes elsewhere must not carry it.
extern const wchar_t kExportedSettingsLeftOut[];

// The whole settings store into a new settings file at path, without the
// saved passwords. 0, or -1 without settings or when writing fails.
int ExportSettingsFile(CAppContext* settings, const wchar_t* path);
