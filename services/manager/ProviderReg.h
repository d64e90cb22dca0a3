#pragma once

#include "base/core/Platform.h"

#include "services/model/ServiceInterfaces.h"

// One entry of the service manager's provider lists. The provider belongs to
// its service; the entry only points at it.
class CProviderReg
{
public:
    explicit CProviderReg(IProvider* provider) : m_provider(provider) {}
    virtual ~CProviderReg() = default;

    CProviderReg(const CProviderReg&) = delete;
    CProviderReg& operator=(const CProviderReg&) = delete;

    IProvider* GetProvider() const { return m_provider; }
    // 1 when the provider and its service are both enabled.
    int IsEnabled() const;
    // The provider's own flag; 0 without a provider.
    int IsProviderEnabled() const;
    int SetProviderEnabled(int enabled);

private:
    IProvider* m_provider;
};
