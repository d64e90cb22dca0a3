#include "base/core/Platform.h"

#include "sources/wia/AcquireUri.h"

#include "base/net/Uri.h"
#include "base/text/Compare.h"

#include <cwchar>

namespace {

constexpr const wchar_t* kScheme = L"acquire";

} // namespace

bool ParseAcquireUri(const wchar_t* uri, CString* device, CString* path, bool quick)
{
    // The prefix test keeps every other location from the parser, which the
    // browser asks for each one it opens.
    if (uri == nullptr || SkipPrefixNoCase(uri, kScheme) == nullptr)
        return false;
    CUri parts;
    if (!parts.Parse(uri) || _wcsicmp(parts.GetScheme(), kScheme) != 0)
        return false;
    if (quick)
        return true;
    if (device != nullptr)
        *device = parts.GetAuthority();
    if (path != nullptr) {
        CString rest = parts.GetPath();
        if (!rest.IsEmpty() && rest[rest.GetLength() - 1] == L'/')
            rest.Delete(rest.GetLength() - 1, 1);
        if (!rest.IsEmpty() && rest[0] == L'/')
            rest.Delete(0, 1);
        *path = rest;
    }
    return true;
}

bool IsAcquireUri(const wchar_t* uri)
{
    return ParseAcquireUri(uri, nullptr, nullptr, true);
}

void SplitAcquirePath(const wchar_t* path, CAcquireUriElements& elements)
{
    elements = CAcquireUriElements();
    if (path == nullptr || *path == 0)
        return;
    GetDelimitedField(elements.nameTemplate, path, 0, L'/');
    CString word;
    if (!GetDelimitedField(word, path, 1, L'/'))
        return;
    if (_wcsicmp(word, L"jpg") == 0 || _wcsicmp(word, L"jpeg") == 0)
        elements.format = 0;
    else if (_wcsicmp(word, L"bmp") == 0)
        elements.format = 1;
    else if (_wcsicmp(word, L"png") == 0)
        elements.format = 2;
}
