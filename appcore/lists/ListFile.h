#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <string>
#include <vector>

class CFileReplacer;

// The program's one reader and writer of list files: one entry a line, as
// the list source, the list dialog, the size search and the wallpaper slider
// read and write them.

// Reads a list file into its entries: the text is UTF-16 (little-endian
// after the mark FF FE, big-endian after FE FF), UTF-8 (after EF BB BF, or
// without a mark when it is valid UTF-8) or else in the system's ANSI code
// page; lines end at CR, LF or both; everything from a line's first TAB on
// is a comment; blanks around an entry are trimmed and empty lines left out.
// utf16 tells whether it was stored as UTF-16. A missing file reads as no
// lines; false only for a file that exists but cannot be read.
bool ReadListFile(const wchar_t* path, std::vector<CString>& lines, bool& utf16);

// The entries of a list's text: lines cut at either line break, blanks at
// both ends dropped, a line blank after that left out.
std::vector<CString> SplitListEntries(const std::wstring& text);

// Writes every line followed by "\r\n", as UTF-16 with a byte-order mark or
// as UTF-8 without one. The text goes into a file beside the list first and
// takes the list's place only when whole, so a failed write (a full disk, a
// folder that went away) leaves the previous list byte for byte.
bool WriteListFile(const wchar_t* path, const std::vector<CString>& lines, bool utf16);
bool WriteListFile(const wchar_t* path, const std::vector<CString>& lines, bool utf16,
                   CFileReplacer& replacer);
