#pragma once

#include "base/core/Platform.h"

#include "base/system/FallbackText.h"
#include "base/text/String.h"

#include <cstddef>

// The built-in sources' names, descriptions and default templates by string
// number. Each area keeps its English texts in a CTextEntry table of its own
// and loads through here: the text comes from the program's language module
// (SetAppTextModule) when it has the string, else from the table, so a
// language change needs nothing from the services. Any thread.

// False and an empty text when neither the module nor the table has id.
bool LoadSourceText(UINT id, const CTextEntry* table, size_t count, CString& text);

template <size_t N> bool LoadSourceText(UINT id, const CTextEntry (&table)[N], CString& text)
{
    return LoadSourceText(id, table, N, text);
}
