#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ServiceInterfaces.h"

class CBasicServiceAccess;

// The Basic service's data provider: reads the encoded bytes of local items
// (plain files, encrypted files, system thumbnail cache entries and composed
// folder pictures) through its worker CDataServiceBasic. The owning service
// holds it for the life of the service; names are loaded on every call.
class CDataProviderBasic final : public IDataProvider
{
public:
    // access: the service's settings and password helpers that the workers
    // read (null: the starting values, no passwords).
    explicit CDataProviderBasic(IService* service, CBasicServiceAccess* access = nullptr);

    CDataProviderBasic(const CDataProviderBasic&) = delete;
    CDataProviderBasic& operator=(const CDataProviderBasic&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }

    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    int IsEnabled() override { return m_enabled; }
    int SetEnabled(int enabled) override;
    int GetKind(GUID* kind) override;
    IService* GetService() override { return m_service; }

    // 1 when the path exists, file or folder.
    int CanRead(const wchar_t* uri) override;
    // 1 when the path is an existing file that is not a folder.
    int CanReadFile(const wchar_t* path) override;
    int CreateService(IDataService** worker) override;

    // Where its workers read the service's settings, manager and passwords.
    CBasicServiceAccess* GetAccess() const { return m_access; }

protected:
    ~CDataProviderBasic() override = default;

private:
    IService* m_service;
    CBasicServiceAccess* m_access;
    int m_enabled = 1;
    CString m_name;
    CString m_description;
};
