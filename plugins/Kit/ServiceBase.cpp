#include "base/core/Platform.h"

#include "plugins/Kit/ServiceBase.h"

#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"
#include "services/model/ServiceGuid.h"
#include "services/model/ServiceManager.h"

namespace kit {

int CServiceBase::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IService*>(this);
    return 1;
}

int CServiceBase::Initialize(IServiceManager* manager)
{
    m_manager = manager;
    CPluginSettings* settings = CPluginSettings::GetInstance();
    if (settings != nullptr)
        settings->SetStore(manager != nullptr ? manager->GetSettings() : nullptr);
    return OnInitialize() ? 1 : 0;
}

const wchar_t* CServiceBase::GetKey()
{
    return GetSettingsSection();
}

const wchar_t* CServiceBase::GetName()
{
    const CApplication* application = GetApplication();
    return LoadText(application != nullptr ? application->GetInfo().serviceNameId : 0, m_name);
}

const wchar_t* CServiceBase::GetDescription()
{
    const CApplication* application = GetApplication();
    return LoadText(application != nullptr ? application->GetInfo().serviceDescriptionId : 0, m_description);
}

int CServiceBase::IsEnabled()
{
    const CPluginSettings* settings = CPluginSettings::GetInstance();
    return settings != nullptr ? settings->IsServiceEnabled() : 1;
}

int CServiceBase::SetEnabled(int enabled)
{
    CPluginSettings* settings = CPluginSettings::GetInstance();
    if (settings != nullptr)
        settings->SetServiceEnabled(enabled != 0 ? 1 : 0);
    return 1;
}

void CServiceBase::SetLanguage(LANGID language)
{
    CApplication* application = GetApplication();
    if (application != nullptr)
        application->SetLanguage(language);
}

const wchar_t* CServiceBase::LoadText(UINT id, CString& text)
{
    const CApplication* application = GetApplication();
    if (id == 0 || application == nullptr || !application->LoadString(id, text) || text.IsEmpty())
        text = GetSettingsSection();
    return text;
}

} // namespace kit
