#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// Archive locations: the plain path of a ZIP, CBZ, RAR or CBR file, or
// "archive:///" + such a path + "?" + a folder path inside the archive as the
// archive stores it ("/" between components; whoever splits it into folders
// turns "/" into "\" first).

namespace archive {

// The readers an archive file can be opened with, chosen by its extension.
enum class EArchiveFormat
{
    None,
    Zip, // .zip and .cbz
    Rar, // .rar and .cbr
};

// The reader for path's extension (after its last dot, any case); None when
// the path has no archive extension. Only the text is looked at.
EArchiveFormat GetArchiveFormat(const wchar_t* path);

// The quick test every URI passes before ParseArchiveLocation: true when text
// starts with "archive" or ends with "zip", "rar", "cbr" or "cbz", in any
// case. False for a null or empty text.
bool IsArchiveLocationCandidate(const wchar_t* text);

// 1 when text names an archive location, 0 otherwise. archivePath receives
// the archive file's path exactly as written, innerPath the folder inside the
// archive (empty for a plain path or a URI without "?"); either may be null.
// A plain path must name an existing file (not a folder) with an archive
// extension. With testOnly, an "archive" URI is accepted at once, without
// looking at the file system or filling the outs.
int ParseArchiveLocation(const wchar_t* text, CString* archivePath, CString* innerPath, bool testOnly);

} // namespace archive
