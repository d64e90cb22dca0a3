#include "base/core/Platform.h"

#include "plugins/Archive/service/ArchiveText.h"

#include "plugins/Kit/Application.h"

namespace archive {

bool LoadArchiveText(UINT id, CString& text)
{
    const kit::CApplication* application = kit::GetApplication();
    if (application != nullptr && application->LoadString(id, text))
        return true;
    text = L"";
    return false;
}

} // namespace archive
