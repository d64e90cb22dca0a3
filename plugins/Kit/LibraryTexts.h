#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

namespace kit {

// A plug-in object's name and description from the library's string table,
// loaded again on every call so that they follow the plug-in's language. A
// text answered stays valid until the next call for it. Main thread.
class CLibraryTexts
{
public:
    CLibraryTexts(UINT nameId, UINT descriptionId) : m_nameId(nameId), m_descriptionId(descriptionId) {}

    CLibraryTexts(const CLibraryTexts&) = delete;
    CLibraryTexts& operator=(const CLibraryTexts&) = delete;

    // Empty, never null, when the string is missing.
    const wchar_t* Name();
    const wchar_t* Description();

private:
    UINT m_nameId;
    UINT m_descriptionId;
    CString m_name;
    CString m_description;
};

} // namespace kit
