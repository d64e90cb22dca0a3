#include "base/core/Platform.h"

#include "plugins/Kit/PluginSettings.h"

// The section a plug-in library names after its service key.
const wchar_t* kit::GetSettingsSection()
{
    return L"Paint";
}
