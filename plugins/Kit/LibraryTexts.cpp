#include "base/core/Platform.h"

#include "plugins/Kit/LibraryTexts.h"

#include "plugins/Kit/LibraryResources.h"

namespace kit {

const wchar_t* CLibraryTexts::Name()
{
    LoadLibraryText(m_nameId, m_name);
    return m_name;
}

const wchar_t* CLibraryTexts::Description()
{
    LoadLibraryText(m_descriptionId, m_description);
    return m_description;
}

} // namespace kit
