#include "base/core/Platform.h"

#include "base/system/FallbackText.h"

#include "base/system/Module.h"

bool LoadTextWithFallback(const CModule* module, UINT id, const CTextEntry* table, size_t count,
                          CString& text)
{
    if (module != nullptr && module->LoadString(id, text))
        return true;
    for (size_t i = 0; i < count; ++i) {
        if (table[i].id == id) {
            text.Assign(table[i].text);
            return true;
        }
    }
    text.Assign(L"");
    return false;
}

namespace {

// Appends one letter per argument the format reads: "i" int, "I" 64-bit
// int, "h" short, "d" double, "s"/"S" narrow or wide string, "c" character,
// "p" pointer. False for a conversion that must never come from a module.
bool ArgumentKinds(const wchar_t* format, CString& kinds)
{
    for (const wchar_t* p = format; *p != 0; ++p) {
        if (*p != L'%')
            continue;
        ++p;
        if (*p == L'%')
            continue;
        while (*p == L'-' || *p == L'+' || *p == L' ' || *p == L'#' || *p == L'0')
            ++p;
        if (*p == L'*') {
            kinds.AppendChar(L'i');
            ++p;
        }
        while (*p >= L'0' && *p <= L'9')
            ++p;
        if (*p == L'.') {
            ++p;
            if (*p == L'*') {
                kinds.AppendChar(L'i');
                ++p;
            }
            while (*p >= L'0' && *p <= L'9')
                ++p;
        }
        // Length: none, h, hh, l, ll, L, w, I, I32, I64, z, j, t.
        wchar_t size = 0;
        if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
            size = L'I';
            p += 3;
        } else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') {
            p += 3;
        } else if (p[0] == L'l' && p[1] == L'l') {
            size = L'I';
            p += 2;
        } else if (p[0] == L'h' && p[1] == L'h') {
            size = L'h';
            p += 2;
        } else if (*p == L'I' || *p == L'z' || *p == L'j' || *p == L't') {
            size = L'I';
            ++p;
        } else if (*p == L'h') {
            size = L'h';
            ++p;
        } else if (*p == L'l' || *p == L'w' || *p == L'L') {
            size = L'l';
            ++p;
        }
        switch (*p) {
        case L'd':
        case L'i':
        case L'o':
        case L'u':
        case L'x':
        case L'X':
            kinds.AppendChar(size == L'I' ? L'I' : L'i');
            break;
        case L'c':
        case L'C':
            kinds.AppendChar(L'c');
            break;
        case L'e':
        case L'E':
        case L'f':
        case L'F':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            kinds.AppendChar(L'd');
            break;
        case L's':
            // A wide format's "%s" is wide, "%hs" narrow; "%S" the other way.
            kinds.AppendChar(size == L'h' ? L's' : L'S');
            break;
        case L'S':
            kinds.AppendChar(size == L'l' ? L'S' : L's');
            break;
        case L'p':
            kinds.AppendChar(L'p');
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace

bool FormatConversionsMatch(const wchar_t* format, const wchar_t* reference)
{
    if (format == nullptr || reference == nullptr)
        return false;
    CString formatKinds;
    CString referenceKinds;
    return ArgumentKinds(format, formatKinds) && ArgumentKinds(reference, referenceKinds) &&
           formatKinds == referenceKinds;
}

CString CheckedFormat(const CString& loaded, const wchar_t* builtIn)
{
    if (FormatConversionsMatch(loaded, builtIn))
        return loaded;
    return CString(builtIn);
}
