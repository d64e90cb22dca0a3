#include "base/core/Platform.h"

#include "sources/icon/IconUri.h"

#include "base/files/Path.h"
#include "base/net/Uri.h"

#include <climits>
#include <cwchar>
#include <cwctype>

namespace {

constexpr wchar_t kScheme[] = L"icon";
constexpr wchar_t kExtension[] = L"ico";

bool StartsWithNoCase(const wchar_t* text, const wchar_t* prefix)
{
    return _wcsnicmp(text, prefix, wcslen(prefix)) == 0;
}

bool EndsWithNoCase(const wchar_t* text, const wchar_t* suffix)
{
    const size_t length = wcslen(text);
    const size_t suffixLength = wcslen(suffix);
    return length >= suffixLength && _wcsicmp(text + length - suffixLength, suffix) == 0;
}

} // namespace

bool ParseIconUri(const wchar_t* uri, CString* path, CString* imagePart, bool quick)
{
    if (uri == nullptr || uri[0] == L'\0')
        return false;
    if (!StartsWithNoCase(uri, kScheme) && !EndsWithNoCase(uri, kExtension))
        return false;

    CUri parts;
    if (!parts.Parse(uri))
        return false;
    CString filePath;
    CString image;
    if (_wcsicmp(parts.GetScheme(), kScheme) != 0) {
        filePath.Assign(uri);
    } else {
        if (quick)
            return true;
        if (!parts.GetAuthority().IsEmpty())
            return false;
        const CString& rawPath = parts.GetPath();
        const wchar_t* begin = rawPath.GetText();
        size_t length = rawPath.GetLength();
        if (length > 0 && begin[0] == L'/')
            ++begin, --length;
        if (length > 0 && begin[length - 1] == L'/')
            --length;
        filePath.Assign(begin, length);
        image = parts.GetQuery();
        if (!image.IsEmpty() && image[0] == L'?')
            image.Assign(image.GetText() + 1);
    }

    CString extension;
    GetPathExtension(filePath, extension);
    if (_wcsicmp(extension, kExtension) != 0 || !FileExists(filePath))
        return false;
    if (path != nullptr)
        *path = filePath;
    if (imagePart != nullptr)
        *imagePart = image;
    return true;
}

int GetIconImageNumber(const wchar_t* imagePart)
{
    if (imagePart == nullptr || imagePart[0] == L'\0')
        return -1;
    const wchar_t* dot = wcsrchr(imagePart, L'.');
    if (dot == nullptr || _wcsicmp(dot + 1, kExtension) != 0 || dot == imagePart)
        return -1;
    long long value = 0;
    for (const wchar_t* p = imagePart; p < dot; ++p) {
        if (*p < L'0' || *p > L'9')
            return 0;
        value = value * 10 + (*p - L'0');
        // No icon file holds more than 65535 images; a longer number names
        // none of them and must not wrap onto one that does.
        if (value > INT_MAX)
            return 0;
    }
    return static_cast<int>(value);
}

CString MakeIconImageUri(const wchar_t* path, int index)
{
    CString uri(L"icon:///");
    uri += path;
    wchar_t number[24];
    swprintf(number, 24, L"?%d.ico", index + 1);
    uri += number;
    return uri;
}

CString MakeIconImageName(const wchar_t* path, int index)
{
    CString name;
    GetPathTitle(path, name);
    wchar_t number[16];
    swprintf(number, 16, L"-%d", index + 1);
    name += number;
    return name;
}
