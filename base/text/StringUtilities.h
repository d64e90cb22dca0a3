#pragma once

#include "base/core/Platform.h"

#include "base/collections/Properties.h"
#include "base/text/String.h"
#include "base/text/StringArray.h"
#include "base/files/TextFile.h"

#include <cstdint>

// Splitting texts and line lists, line files, digit tests, the text hash of
// the thumbnail cache and the display forms of numbers and byte sizes.
//
// A null text reads as the empty text unless a function says otherwise. The
// functions keep no state and may run on any thread. On failure an out value
// is left as far as the function got.

// Cuts text at every separator into pieces, which replace the array's
// contents: empty pieces between separators are kept, an empty piece after
// the last separator is not ("a;;b;" gives "a", "", "b"; "" gives nothing).
// False when memory runs out.
bool SplitString(const wchar_t* text, CStringArray& pieces, wchar_t separator);

// "name=value" into its two halves at the first separator. A separator at
// the start or none at all makes the whole item the name and the value
// empty. Always true.
bool SplitNameValue(const wchar_t* item, CString& name, CString& value, wchar_t separator);

// Items cut at itemSeparator, each non-empty one split by SplitNameValue and
// stored with CProperties::SetValue, so a later name replaces an earlier one.
// Pairs already in the list stay unless replaced. False when memory runs out.
bool ParseNameValueList(const wchar_t* text, CProperties& properties, wchar_t itemSeparator,
                        wchar_t nameValueSeparator);

// The lines of a text cut at line feeds, which replace the array's contents.
// A carriage return before the line feed and everything from the first tab
// on are dropped (list files keep a comment after a tab); a line that becomes
// empty that way is kept, while a line that was empty to begin with (two line
// feeds in a row, a final line feed) adds nothing. False for a null text or
// when memory runs out.
bool SplitLines(const wchar_t* text, CStringArray& lines);

// SplitLines of the whole text of an existing file, read as a CTextFile
// (its byte-order mark decides the encoding; none means ANSI). False for an
// empty or missing path, or a file that cannot be opened or read.
bool ReadLinesFile(const wchar_t* path, CStringArray& lines);
// Creates or replaces the file as UTF-16 LE text with a byte-order mark and
// writes every element followed by "\r\n". False when the file cannot be
// opened or a write fails.
bool WriteLinesFile(const wchar_t* path, const CStringArray& lines);
// Every element followed by "\r\n" at the file's position, in its encoding.
// False when a write fails.
bool WriteLines(CTextFile& file, const CStringArray& lines);

// True when every character is one of 0 to 9 (the empty text counts as
// digits, a null text does not). Digits of other scripts do not count: the
// callers hand the text to _wtoi, which reads only these.
bool IsAllDigits(const wchar_t* text);

// The hash that names thumbnail cache files (in decimal), so it must never
// change: h = h * 43 + c - 48 in wrapping 32-bit arithmetic over the UTF-16
// code units other than "/", and a result of 0 becomes 1. A null text gives
// 0. count -1 reads up to the terminator; otherwise exactly count code units
// are read.
uint32_t HashText(const wchar_t* text, int count = -1);

// The decimal digits with "," before every group of three counted from the
// right (1234567 gives "1,234,567"), whatever the locale says.
CString FormatGroupedNumber(uint64_t value);
// "512 B", "1.50 KB", "1 MB", "3 GB": bytes below 1024, then KB, MB and GB
// (sizes beyond stay in GB) with two decimals that are truncated, never
// rounded, and dropped when both are 0.
CString FormatByteSizeShort(uint64_t size);
// "0 B" for 0; otherwise FormatByteSizeShort, with exact followed by the
// grouped count: "1.50 KB (1,536 bytes)".
CString FormatByteSize(uint64_t size, bool exact);
