#include "base/core/Platform.h"

#include "plugins/Quillset/uri/BrushUri.h"

#include "base/files/Path.h"
#include "base/net/Uri.h"
#include "base/text/Compare.h"

#include <climits>
#include <cstdint>
#include <cwchar>

namespace quillset {

namespace {

constexpr wchar_t kScheme[] = L"quillset";
constexpr size_t kSchemeLength = sizeof(kScheme) / sizeof(kScheme[0]) - 1;

wchar_t LowerAscii(wchar_t ch)
{
    return ch >= L'A' && ch <= L'Z' ? static_cast<wchar_t>(ch - L'A' + L'a') : ch;
}

bool IsBrushSuffix(const wchar_t* suffix)
{
    return SkipPrefixNoCase(suffix, L"abr") != nullptr || SkipPrefixNoCase(suffix, L"jbr") != nullptr;
}

void AppendBrushPart(CString& text, int index, const wchar_t* extension)
{
    // Widened first: index + 1 must not overflow for the largest index.
    const int64_t number = static_cast<int64_t>(index) + 1;
    if (number < 0)
        text += L'-';
    uint64_t magnitude = number < 0 ? static_cast<uint64_t>(-number) : static_cast<uint64_t>(number);
    wchar_t digits[24];
    size_t count = 0;
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0)
        text += digits[--count];
    text += L'.';
    text += extension != nullptr ? extension : L"";
}

} // namespace

bool IsBrushExtension(const wchar_t* extension)
{
    return extension != nullptr && std::wcslen(extension) == 3 && IsBrushSuffix(extension);
}

bool HasBrushScheme(const wchar_t* text)
{
    return text != nullptr && std::wcslen(text) >= kSchemeLength &&
           SkipPrefixNoCase(text, kScheme) != nullptr;
}

bool IsBrushUriCandidate(const wchar_t* text)
{
    if (text == nullptr || *text == 0)
        return false;
    if (HasBrushScheme(text))
        return true;
    const size_t length = std::wcslen(text);
    return length >= 3 && IsBrushSuffix(text + length - 3);
}

int SplitBrushUri(const wchar_t* text, CString* setPath, CString* brushPart, bool checkOnly)
{
    if (!IsBrushUriCandidate(text))
        return 0;
    CUri uri;
    if (!uri.Parse(text))
        return 0;
    const CString& scheme = uri.GetScheme();
    CString path;
    CString part;
    if (scheme.GetLength() == kSchemeLength && SkipPrefixNoCase(scheme.GetText(), kScheme) != nullptr) {
        if (checkOnly)
            return 1;
        if (!uri.GetAuthority().IsEmpty())
            return 0;
        path = uri.GetPath();
        if (!path.IsEmpty() && path[0] == L'/')
            path.Delete(0, 1);
        if (!path.IsEmpty() && path[path.GetLength() - 1] == L'/')
            path.Delete(path.GetLength() - 1, 1);
        part = uri.GetQuery();
        if (!part.IsEmpty() && part[0] == L'?')
            part.Delete(0, 1);
    } else {
        path = text;
    }
    // The extension first: it costs no trip to the file system.
    CString extension;
    GetPathExtension(path, extension);
    if (!IsBrushExtension(extension))
        return 0;
    if (!FileExists(path))
        return 0;
    if (setPath != nullptr)
        *setPath = path;
    if (brushPart != nullptr)
        *brushPart = part;
    return 1;
}

int ParseBrushNumber(const wchar_t* brushPart)
{
    if (brushPart == nullptr || *brushPart == 0)
        return -1;
    const wchar_t* dot = std::wcsrchr(brushPart, L'.');
    if (dot == nullptr || dot == brushPart || !IsBrushExtension(dot + 1))
        return -1;
    // The digits are read here rather than by the run-time conversion, which
    // wraps or saturates on overflow and so could name a brush that exists.
    int64_t value = 0;
    for (const wchar_t* p = brushPart; p != dot; ++p) {
        if (*p < L'0' || *p > L'9')
            return 0;
    }
    for (const wchar_t* p = brushPart; p != dot; ++p) {
        value = value * 10 + (*p - L'0');
        if (value > INT_MAX)
            return -1;
    }
    return static_cast<int>(value);
}

void SplitBrushSetPath(const wchar_t* setPath, CString& title, CString& extension)
{
    CString newTitle;
    CString newExtension;
    GetPathTitle(setPath, newTitle);
    GetPathExtension(setPath, newExtension);
    CString lower;
    for (size_t i = 0; i < newExtension.GetLength(); ++i)
        lower.AppendChar(LowerAscii(newExtension[i]));
    title = newTitle;
    extension = lower;
}

void MakeBrushNames(const wchar_t* setPath, const wchar_t* setTitle, int index, const wchar_t* extension,
                    CString* uri, CString* name)
{
    if (uri != nullptr) {
        CString text(kScheme);
        text += L":///";
        text += setPath != nullptr ? setPath : L"";
        text += L'?';
        AppendBrushPart(text, index, extension);
        *uri = text;
    }
    if (name != nullptr) {
        CString text(setTitle != nullptr ? setTitle : L"");
        text += L'-';
        AppendBrushPart(text, index, extension);
        *name = text;
    }
}

void MakeBrushNamesOfSet(const wchar_t* setPath, int index, CString* uri, CString* name)
{
    CString title;
    CString extension;
    SplitBrushSetPath(setPath, title, extension);
    MakeBrushNames(setPath, title, index, extension, uri, name);
}

int GetBrushParentUri(const wchar_t* uri, IString* parent)
{
    CString setPath;
    CString brushPart;
    if (SplitBrushUri(uri, &setPath, &brushPart, false) == 0)
        return 0;
    CString result;
    if (brushPart.IsEmpty()) {
        // The set itself: its parent is the folder that holds the file.
        if (!GetParentFolder(setPath, result))
            return 0;
    } else {
        // A brush: its parent is the set, named by its plain path.
        result = setPath;
    }
    if (parent != nullptr && parent->SetString(result) != 0)
        return 0;
    return 1;
}

} // namespace quillset
