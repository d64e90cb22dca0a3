#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Kit/LibraryTexts.h"
#include "plugins/Kit/PluginSettings.h"
#include "services/model/ServiceInterfaces.h"

namespace kit {

// The first slots every plug-in provider shares: identity (IKnown, IProvider
// and the provider's own kind), release, the texts loaded from the library's
// string table on every call (so they follow the plug-in's language), the
// kind, the owning service, and the enabled flag kept in the library's
// section under the provider's own key ("EditorProvider", ...), read at
// construction with default 1 and written at once by SetEnabled.
//
// Made and released by the service's provider list on the main thread; the
// flag is one integer that the host reads without a lock.
template <class TInterface, const GUID& Kind> class CProviderBase : public TInterface
{
public:
    CProviderBase(const CProviderBase&) = delete;
    CProviderBase& operator=(const CProviderBase&) = delete;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProvider) && !SameGuid(iid, Kind))
            return 0;
        if (object != nullptr)
            *object = static_cast<TInterface*>(this);
        return 1;
    }
    void Release() override { delete this; }
    const wchar_t* GetName() override { return m_texts.Name(); }
    const wchar_t* GetDescription() override { return m_texts.Description(); }
    int IsEnabled() override { return m_enabled; }
    int SetEnabled(int enabled) override
    {
        m_enabled = enabled != 0 ? 1 : 0;
        const CPluginSettings* settings = CPluginSettings::GetInstance();
        if (settings != nullptr)
            settings->SetEnabled(m_key, m_enabled);
        return 1;
    }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = Kind;
        return 1;
    }
    IService* GetService() override { return m_service; }

protected:
    CProviderBase(IService* service, const wchar_t* key, UINT nameId, UINT descriptionId)
        : m_service(service), m_key(key), m_texts(nameId, descriptionId)
    {
        const CPluginSettings* settings = CPluginSettings::GetInstance();
        if (settings != nullptr)
            m_enabled = settings->IsEnabled(key);
    }
    ~CProviderBase() override = default;

private:
    IService* m_service;
    const wchar_t* m_key;
    CLibraryTexts m_texts;
    int m_enabled = 1;
};

} // namespace kit
