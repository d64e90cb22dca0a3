#include "base/core/Platform.h"

#include "mainwindow/frame/BackgroundLink.h"

#include "base/shell/SystemUtilities.h"

namespace {

bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsSchemeCharacter(wchar_t c)
{
    return IsAsciiLetter(c) || (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.';
}

wchar_t ToLowerAscii(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// Whether the scheme's characters, count of them, spell expected (lower case).
bool SchemeIs(const wchar_t* scheme, size_t count, const wchar_t* expected)
{
    size_t i = 0;
    for (; i < count && expected[i] != L'\0'; ++i) {
        if (ToLowerAscii(scheme[i]) != expected[i])
            return false;
    }
    return i == count && expected[i] == L'\0';
}

} // namespace

bool IsWebLink(const wchar_t* link)
{
    if (link == nullptr || !IsAsciiLetter(link[0]))
        return false;
    // The scheme ends at the first character a scheme cannot hold, which
    // must be its ':'.
    size_t length = 1;
    while (IsSchemeCharacter(link[length]))
        ++length;
    if (link[length] != L':')
        return false;
    return SchemeIs(link, length, L"http") || SchemeIs(link, length, L"https");
}

bool OpenBackgroundLink(HWND owner, const wchar_t* link)
{
    if (!IsWebLink(link))
        return false;
    return ShellOpen(owner, link, nullptr);
}
