#include "base/core/Platform.h"

#include "sources/window/WindowUri.h"

#include "base/net/Uri.h"
#include "base/text/Compare.h"

#include <cwctype>

namespace {

constexpr const wchar_t* kScheme = L"window";

CString Lowered(const CString& text)
{
    CString lowered;
    for (size_t i = 0; i < text.GetLength(); ++i)
        lowered += static_cast<wchar_t>(std::towlower(text[i]));
    return lowered;
}

} // namespace

bool ParseWindowUri(const wchar_t* uri, CString* type, CString* path, bool quick)
{
    // The prefix test keeps every other location from the parser, which the
    // browser asks for each one it opens.
    if (uri == nullptr || SkipPrefixNoCase(uri, kScheme) == nullptr)
        return false;
    CUri parts;
    if (!parts.Parse(uri) || Lowered(parts.GetScheme()) != kScheme)
        return false;
    if (quick)
        return true;
    if (type != nullptr)
        *type = Lowered(parts.GetAuthority());
    if (path != nullptr) {
        // The splitter already took the "/" after the authority, so a
        // leading "/" left here is an empty name template ("window:////jpg").
        CString rest = parts.GetPath();
        if (!rest.IsEmpty() && rest[rest.GetLength() - 1] == L'/')
            rest.Delete(rest.GetLength() - 1, 1);
        *path = rest;
    }
    return true;
}

bool IsWindowUri(const wchar_t* uri)
{
    return ParseWindowUri(uri, nullptr, nullptr, true);
}

void SplitWindowPath(const wchar_t* path, CWindowUriElements& elements)
{
    elements = CWindowUriElements();
    if (path == nullptr || *path == 0)
        return;
    GetDelimitedField(elements.nameTemplate, path, 0, L'/');
    CString element;
    if (!GetDelimitedField(element, path, 1, L'/'))
        return;
    const CString word = Lowered(element);
    if (word == L"jpg" || word == L"jpeg")
        elements.format = 0;
    else if (word == L"bmp")
        elements.format = 1;
    else if (word == L"png")
        elements.format = 2;
}
