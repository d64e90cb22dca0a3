#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ServiceInterfaces.h"

class CMonitorProviderIcon;
class CProviderList;

// The Icon service: a Windows icon file (".ico") browsed like a folder, one
// item per image of its directory. Its providers list the images, read one
// image as an icon file of its own, add, replace and delete single images by
// rewriting the file, watch a file for the images the service itself
// changes, and offer "New Icon" on a file's context menu. Key, scheme and
// settings section "Icon".
//
// Made and initialised by the service manager on the main thread; its
// providers make one worker per request, which runs on the caller's thread.

class CServiceIcon final : public IService
{
public:
    static constexpr const wchar_t* kKey = L"Icon";

    CServiceIcon() = default;
    CServiceIcon(const CServiceIcon&) = delete;
    CServiceIcon& operator=(const CServiceIcon&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }

    // Keeps the manager, reads "ServiceEnabled" and makes the providers in
    // the order the manager files them: source, data, explorer, monitor,
    // storage; 1.
    int Initialize(IServiceManager* manager) override;
    const wchar_t* GetKey() override { return kKey; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    int IsEnabled() override { return m_enabled; }
    int SetEnabled(int enabled) override;
    IServiceManager* GetServiceManager() override { return m_manager; }
    int EnumProviders(IEnumProviders** providers) override;
    int FindProvider(const GUID* kind, IProvider** provider) override;
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}

    // Lent; null before Initialize.
    ISourceProvider* GetSourceProvider() const { return m_sourceProvider; }
    CMonitorProviderIcon* GetMonitorProvider() const { return m_monitorProvider; }

private:
    ~CServiceIcon() override;

    IServiceManager* m_manager = nullptr;
    CProviderList* m_providers = nullptr;
    int m_enabled = 1;
    CString m_name;
    CString m_description;
    ISourceProvider* m_sourceProvider = nullptr;
    CMonitorProviderIcon* m_monitorProvider = nullptr;
};
