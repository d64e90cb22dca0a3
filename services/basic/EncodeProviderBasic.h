#pragma once

#include "base/core/Platform.h"

#include "services/basic/ProviderBasic.h"

class CBasicServiceAccess;

// The Basic service's encode provider: writes the built-in formats through
// CEncodeServiceBasic.
class CEncodeProviderBasic final : public CProviderBasic<IEncodeProvider, IID_IEncodeProvider>
{
public:
    // access: the service's settings the worker reads (null: the starting
    // values).
    explicit CEncodeProviderBasic(IService* service, CBasicServiceAccess* access = nullptr)
        : CProviderBasic(service, L"EncodeProvider", 1325, 1126), m_access(access)
    {}

    // "jfif" is written when asked for but not claimed here.
    int IsSupported(const wchar_t* extension) override;
    int CreateService(IEncodeService** worker) override;

protected:
    ~CEncodeProviderBasic() override = default;

private:
    CBasicServiceAccess* m_access;
};
