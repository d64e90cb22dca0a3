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
