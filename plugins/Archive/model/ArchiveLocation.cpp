#include "base/core/Platform.h"

#include "plugins/Archive/model/ArchiveLocation.h"

#include "base/files/Path.h"
#include "base/net/Uri.h"
#include "base/text/Compare.h"

#include <cwchar>

namespace archive {

namespace {

bool IsArchiveSuffix(const wchar_t* suffix)
{
    static const wchar_t* const kSuffixes[] = {L"zip", L"rar", L"cbr", L"cbz"};
    for (const wchar_t* candidate : kSuffixes) {
        if (SkipPrefixNoCase(suffix, candidate) != nullptr)
            return true;
    }
    return false;
}

} // namespace

EArchiveFormat GetArchiveFormat(const wchar_t* path)
{
    if (path == nullptr)
        return EArchiveFormat::None;
    // The extension is what follows the last dot of the file name: a dot in a
    // folder name does not count.
    const wchar_t* extension = nullptr;
    for (const wchar_t* p = path; *p != 0; ++p) {
        if (*p == L'.')
            extension = p + 1;
        else if (*p == L'\\' || *p == L'/')
            extension = nullptr;
    }
    if (extension == nullptr || std::wcslen(extension) != 3)
        return EArchiveFormat::None;
    if (SkipPrefixNoCase(extension, L"zip") != nullptr || SkipPrefixNoCase(extension, L"cbz") != nullptr)
        return EArchiveFormat::Zip;
    if (SkipPrefixNoCase(extension, L"rar") != nullptr || SkipPrefixNoCase(extension, L"cbr") != nullptr)
        return EArchiveFormat::Rar;
    return EArchiveFormat::None;
}

bool IsArchiveLocationCandidate(const wchar_t* text)
{
    if (text == nullptr || *text == 0)
        return false;
    const size_t length = std::wcslen(text);
    if (length >= 7 && SkipPrefixNoCase(text, L"archive") != nullptr)
        return true;
    return length >= 3 && IsArchiveSuffix(text + length - 3);
}

int ParseArchiveLocation(const wchar_t* text, CString* archivePath, CString* innerPath, bool testOnly)
{
    if (!IsArchiveLocationCandidate(text))
        return 0;
    CUri uri;
    if (!uri.Parse(text))
        return 0;
    const CString& scheme = uri.GetScheme();
    const bool isUri = scheme.GetLength() == 7 && SkipPrefixNoCase(scheme.GetText(), L"archive") != nullptr;
    CString path;
    CString inner;
    if (isUri) {
        if (testOnly)
            return 1;
        if (!uri.GetAuthority().IsEmpty())
            return 0;
        path = uri.GetPath();
        if (!path.IsEmpty() && (path[0] == L'/'))
            path.Delete(0, 1);
        if (!path.IsEmpty() && path[path.GetLength() - 1] == L'/')
            path.Delete(path.GetLength() - 1, 1);
        inner = uri.GetQuery();
        if (!inner.IsEmpty() && inner[0] == L'?')
            inner.Delete(0, 1);
    } else {
        path = text;
    }
    // The extension first: it costs no trip to the file system.
    if (GetArchiveFormat(path) == EArchiveFormat::None)
        return 0;
    if (!FileExists(path))
        return 0;
    if (archivePath != nullptr)
        *archivePath = path;
    if (innerPath != nullptr)
        *innerPath = inner;
    return 1;
}

} // namespace archive
