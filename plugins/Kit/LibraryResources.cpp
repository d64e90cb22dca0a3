#include "base/core/Platform.h"

#include "plugins/Kit/LibraryResources.h"

#include "plugins/Kit/Application.h"

namespace kit {

bool LoadLibraryText(UINT id, CString& text)
{
    const CApplication* application = GetApplication();
    if (application != nullptr && application->LoadString(id, text))
        return true;
    text = L"";
    return false;
}

HICON LoadLibraryIcon(UINT id, int size)
{
    const CApplication* application = GetApplication();
    if (application == nullptr || application->GetInstance() == nullptr)
        return nullptr;
    return static_cast<HICON>(
        LoadImageW(application->GetInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_SHARED));
}

} // namespace kit
