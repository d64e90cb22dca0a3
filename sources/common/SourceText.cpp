#include "base/core/Platform.h"

#include "sources/common/SourceText.h"

#include "appcore/texts/TextHelpers.h"

bool LoadSourceText(UINT id, const CTextEntry* table, size_t count, CString& text)
{
    return LoadTextWithFallback(GetAppTextModule(), id, table, count, text);
}
