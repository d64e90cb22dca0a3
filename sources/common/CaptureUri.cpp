#include "base/core/Platform.h"

#include "sources/common/CaptureUri.h"

#include "base/net/Uri.h"
#include "base/text/Compare.h"

#include <cwchar>
#include <cwctype>

bool ParseCaptureUri(const wchar_t* uri, const wchar_t* scheme, CString* authority, CString* path, bool quick)
{
    // The prefix test keeps every other location from the parser, which the
    // browser asks for each one it opens.
    if (uri == nullptr || SkipPrefixNoCase(uri, scheme) == nullptr)
        return false;
    CUri parts;
    if (!parts.Parse(uri) || _wcsicmp(parts.GetScheme(), scheme) != 0)
        return false;
    if (quick)
        return true;
    if (authority != nullptr)
        *authority = parts.GetAuthority();
    if (path != nullptr) {
        // The splitter already took the "/" after the authority.
        CString rest = parts.GetPath();
        if (!rest.IsEmpty() && rest[rest.GetLength() - 1] == L'/')
            rest.Delete(rest.GetLength() - 1, 1);
        *path = rest;
    }
    return true;
}

CString LowerCaseUriWord(const wchar_t* text)
{
    CString lowered;
    for (; text != nullptr && *text != 0; ++text)
        lowered += static_cast<wchar_t>(std::towlower(*text));
    return lowered;
}

void SplitCapturePath(const wchar_t* path, CCaptureUriElements& elements)
{
    elements = CCaptureUriElements();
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
