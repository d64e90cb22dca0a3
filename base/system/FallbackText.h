#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstddef>

class CModule;

// A built-in text that stands in for a string-table entry until a language
// module carries it.
struct CTextEntry
{
    UINT id;
    const wchar_t* text;
};

// The text of id from module's string table when module is set and has it,
// else from the built-in table; false, with the text empty, when neither has
// it.
bool LoadTextWithFallback(const CModule* module, UINT id, const CTextEntry* table, size_t count,
                          CString& text);

template <size_t N>
bool LoadTextWithFallback(const CModule* module, UINT id, const CTextEntry (&table)[N], CString& text)
{
    return LoadTextWithFallback(module, id, table, N, text);
}

// Whether format takes the same arguments as reference: the same conversions
// in the same order, each with the same length modifier and argument kind
// ("%d" and "%5x" agree, "%s" and "%d" do not, a "*" width counts as an int).
// A "%n" or a conversion the run-time library does not know never agrees.
bool FormatConversionsMatch(const wchar_t* format, const wchar_t* reference);

// A format loaded from a language module, or builtIn when the loaded one
// would read other arguments than the program passes: a replaceable module
// must not make a format read an int as a string pointer.
CString CheckedFormat(const CString& loaded, const wchar_t* builtIn);
