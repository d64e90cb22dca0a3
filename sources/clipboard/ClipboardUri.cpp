#include "base/core/Platform.h"

#include "sources/clipboard/ClipboardUri.h"

#include "base/net/Uri.h"
#include "base/text/Compare.h"

#include <cwchar>
#include <cwctype>

namespace {

constexpr const wchar_t* kScheme = L"clipboard";

CString Lowered(const CString& text)
{
    CString lowered;
    for (size_t i = 0; i < text.GetLength(); ++i)
        lowered += static_cast<wchar_t>(std::towlower(text[i]));
    return lowered;
}

int FormatOf(const CString& element)
{
    const CString word = Lowered(element);
    if (word == L"jpg" || word == L"jpeg")
        return kClipboardFormatJpeg;
    if (word == L"bmp")
        return kClipboardFormatBmp;
    if (word == L"png")
        return kClipboardFormatPng;
    return -1;
}

int AlphaOf(const CString& element)
{
    const CString word = Lowered(element);
    if (word == L"alpha")
        return 1;
    if (word == L"non-alpha")
        return 0;
    return -1;
}

} // namespace

bool ParseClipboardUri(const wchar_t* uri, CString* kind, CString* path, bool quick)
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
    const CString authority = Lowered(parts.GetAuthority());
    if (!authority.IsEmpty() && authority != L"image" && authority != L"text")
        return false;
    if (kind != nullptr)
        *kind = authority;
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

void SplitClipboardPath(const wchar_t* path, CClipboardUriElements& elements)
{
    elements = CClipboardUriElements();
    if (path == nullptr || *path == 0)
        return;
    CString element;
    GetDelimitedField(elements.nameTemplate, path, 0, L'/');
    if (GetDelimitedField(element, path, 1, L'/'))
        elements.format = FormatOf(element);
    if (GetDelimitedField(element, path, 2, L'/'))
        elements.alpha = AlphaOf(element);
}
