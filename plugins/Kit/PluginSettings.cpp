#include "base/core/Platform.h"

#include "plugins/Kit/PluginSettings.h"

#include <memory>

namespace kit {

namespace {

std::unique_ptr<CPluginSettings>& Instance()
{
    static std::unique_ptr<CPluginSettings> instance;
    return instance;
}

} // namespace

CPluginSettings* CPluginSettings::GetInstance()
{
    std::unique_ptr<CPluginSettings>& instance = Instance();
    if (!instance)
        instance.reset(new CPluginSettings);
    return instance.get();
}

bool CPluginSettings::Exists()
{
    return Instance() != nullptr;
}

} // namespace kit
