#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/text/String.h"
#include "services/model/ServiceInterfaces.h"
#include "sources/common/SourceText.h"

#include <cstddef>

// The first slots every provider of a built-in source shares: identity,
// release, its name and description loaded by string number on every call
// (the current language), the kind, the owning service, and the enabled flag
// kept in the service's section under the provider's own value name
// ("SourceProvider", "MonitorProvider", ...), read at construction with
// default 1 and written at once by SetEnabled.
//
// A provider derives from it with its kind and adds its kind's operations:
//
//   class CSourceProviderClipboard final
//       : public CSourceProviderBase<ISourceProvider, IID_ISourceProvider>
//   {
//   public:
//       explicit CSourceProviderClipboard(IService* service)
//           : CSourceProviderBase(service, L"SourceProvider", kTexts, 3700, 3701) {}
//       ...
//
// Made and released by its service's provider list on the main thread; the
// flag is one integer that workers read without a lock.
template <class TInterface, const GUID& Kind> class CSourceProviderBase : public TInterface
{
public:
    CSourceProviderBase(const CSourceProviderBase&) = delete;
    CSourceProviderBase& operator=(const CSourceProviderBase&) = delete;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProvider) && !SameGuid(iid, Kind))
            return 0;
        if (object != nullptr)
            *object = static_cast<TInterface*>(this);
        return 1;
    }
    void Release() override { delete this; }
    const wchar_t* GetName() override
    {
        LoadSourceText(m_nameId, m_texts, m_textCount, m_name);
        return m_name;
    }
    const wchar_t* GetDescription() override
    {
        LoadSourceText(m_descriptionId, m_texts, m_textCount, m_description);
        return m_description;
    }
    int IsEnabled() override { return m_enabled; }
    int SetEnabled(int enabled) override
    {
        m_enabled = enabled;
        if (m_service != nullptr)
            GetAppContext()->WriteServiceInt(m_service->GetKey(), m_valueName, enabled);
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
    template <size_t N>
    CSourceProviderBase(IService* service, const wchar_t* valueName, const CTextEntry (&texts)[N],
                        UINT nameId, UINT descriptionId)
        : CSourceProviderBase(service, valueName, texts, N, nameId, descriptionId)
    {}
    CSourceProviderBase(IService* service, const wchar_t* valueName, const CTextEntry* texts,
                        size_t textCount, UINT nameId, UINT descriptionId)
        : m_service(service), m_valueName(valueName), m_texts(texts), m_textCount(textCount),
          m_nameId(nameId), m_descriptionId(descriptionId)
    {
        if (service != nullptr)
            m_enabled = GetAppContext()->ReadServiceFlag(service->GetKey(), valueName);
    }
    virtual ~CSourceProviderBase() = default;

    // The owning service, for const members of a provider.
    IService* GetOwnerService() const { return m_service; }

private:
    IService* m_service;
    const wchar_t* m_valueName;
    const CTextEntry* m_texts;
    size_t m_textCount;
    UINT m_nameId;
    UINT m_descriptionId;
    int m_enabled = 1;
    CString m_name;
    CString m_description;
};
