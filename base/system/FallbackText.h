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
