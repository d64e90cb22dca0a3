#pragma once

#include "base/core/Platform.h"

// Identities of the service model written as the registry form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and turned into a GUID while
// compiling, so each one is copied from its table exactly once and a typo
// fails the build instead of naming another interface.
namespace service_guid {

// Not constexpr: reaching it while compiling is the error that reports a
// malformed identity.
inline void MalformedIdentity() {}

consteval unsigned HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    MalformedIdentity();
    return 0;
}

consteval unsigned long long HexField(const char* text, int first, int count)
{
    unsigned long long value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 16 + HexDigit(text[first + i]);
    return value;
}

} // namespace service_guid

template <size_t N> consteval GUID MakeGuid(const char (&text)[N])
{
    static_assert(N == 39, "an identity is written {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
    if (text[0] != '{' || text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-' ||
        text[37] != '}')
        service_guid::MalformedIdentity();
    GUID guid = {};
    guid.Data1 = static_cast<unsigned long>(service_guid::HexField(text, 1, 8));
    guid.Data2 = static_cast<unsigned short>(service_guid::HexField(text, 10, 4));
    guid.Data3 = static_cast<unsigned short>(service_guid::HexField(text, 15, 4));
    guid.Data4[0] = static_cast<unsigned char>(service_guid::HexField(text, 20, 2));
    guid.Data4[1] = static_cast<unsigned char>(service_guid::HexField(text, 22, 2));
    for (int i = 0; i < 6; ++i)
        guid.Data4[2 + i] = static_cast<unsigned char>(service_guid::HexField(text, 25 + 2 * i, 2));
    return guid;
}

// Identities compare by their 16 bytes; usable while compiling too.
constexpr bool SameGuid(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return true;
}
