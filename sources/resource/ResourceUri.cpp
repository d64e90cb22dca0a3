#include "base/core/Platform.h"

#include "sources/resource/ResourceUri.h"

#include "base/files/Path.h"
#include "base/net/Uri.h"

#include <cwchar>

namespace {

bool EndsWithNoCase(const wchar_t* text, size_t length, const wchar_t* tail)
{
    const size_t tailLength = wcslen(tail);
    return length >= tailLength && _wcsicmp(text + length - tailLength, tail) == 0;
}

} // namespace

bool ParseResourceUri(const wchar_t* uri, CString* path, CString* query, bool quick)
{
    if (uri == nullptr || uri[0] == 0)
        return false;
    const size_t length = wcslen(uri);
    if (_wcsnicmp(uri, L"resource", 8) != 0 && !EndsWithNoCase(uri, length, L"exe") &&
        !EndsWithNoCase(uri, length, L"dll"))
        return false;
    CUri parts;
    if (!parts.Parse(uri))
        return false;
    CString modulePath;
    CString imagePart;
    if (_wcsicmp(parts.GetScheme(), L"resource") != 0) {
        modulePath = uri;
    } else {
        if (quick)
            return true;
        if (!parts.GetAuthority().IsEmpty())
            return false;
        modulePath = parts.GetPath();
        if (!modulePath.IsEmpty() && modulePath[0] == L'/')
            modulePath.Delete(0, 1);
        if (!modulePath.IsEmpty() && modulePath[modulePath.GetLength() - 1] == L'/')
            modulePath.Delete(modulePath.GetLength() - 1, 1);
        imagePart = parts.GetQuery();
        if (!imagePart.IsEmpty() && imagePart[0] == L'?')
            imagePart.Delete(0, 1);
    }
    CString extension;
    GetPathExtension(modulePath, extension);
    if (_wcsicmp(extension, L"exe") != 0 && _wcsicmp(extension, L"dll") != 0)
        return false;
    if (!FileExists(modulePath))
        return false;
    if (path != nullptr)
        *path = modulePath;
    if (query != nullptr)
        *query = imagePart;
    return true;
}

CString MakeResourceUri(const wchar_t* path, const wchar_t* query)
{
    CString uri = L"resource:///";
    uri += path != nullptr ? path : L"";
    uri += L"?";
    uri += query != nullptr ? query : L"";
    return uri;
}
