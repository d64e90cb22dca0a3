#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ServiceInterfaces.h"

class CBasicServiceAccess;

// The Basic service's decode provider: turns the built-in formats into
// images through CDecodeServiceBasic, and JPEG files into quick reduced
// images through CDecodeServiceThumbnail. The owning service holds it for
// the life of the service; names are loaded on every call.
class CDecodeProviderBasic final : public IDecodeProvider
{
public:
    // access: the service's settings and password helpers that the workers
    // read (null: the starting values, no passwords).
    explicit CDecodeProviderBasic(IService* service, CBasicServiceAccess* access = nullptr);

    CDecodeProviderBasic(const CDecodeProviderBasic&) = delete;
    CDecodeProviderBasic& operator=(const CDecodeProviderBasic&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }

    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    int IsEnabled() override { return m_enabled; }
    int SetEnabled(int enabled) override;
    int GetKind(GUID* kind) override;
    IService* GetService() override { return m_service; }

    int IsSupported(const wchar_t* extension) override;
    int HasCapability(int capability, const wchar_t* extension) override;
    int CreateService(IDecodeService** worker) override;
    int CreateThumbnailService(IDecodeService** worker) override;

    // Where its workers read the service's settings, manager and passwords.
    CBasicServiceAccess* GetAccess() const { return m_access; }

protected:
    ~CDecodeProviderBasic() override = default;

private:
    IService* m_service;
    CBasicServiceAccess* m_access;
    int m_enabled = 1;
    CString m_name;
    CString m_description;
};
