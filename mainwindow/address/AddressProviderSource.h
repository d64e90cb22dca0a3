#pragma once

#include "base/core/Platform.h"

class IServiceManager;

// The source providers as the address box sees them: a key and an icon per
// provider, and the provider that handles a text. The program's comes from
// the service manager; tests give their own.
class CAddressProviderSource
{
public:
    virtual ~CAddressProviderSource() = default;

    virtual int GetProviderCount() = 0;
    // Null outside the list.
    virtual const void* GetProviderKey(int index) = 0;
    // The provider's icon at size; it stays the provider's.
    virtual HICON GetProviderIcon(int index, int size) = 0;
    // The key of the provider that handles text; null when none does.
    virtual const void* FindProviderKey(const wchar_t* text) = 0;
};

// The source providers of every service of the manager, in registration
// order. The manager is lent and must outlive the object.
class CServiceAddressProviders : public CAddressProviderSource
{
public:
    explicit CServiceAddressProviders(IServiceManager* manager) : m_manager(manager) {}

    int GetProviderCount() override;
    const void* GetProviderKey(int index) override;
    HICON GetProviderIcon(int index, int size) override;
    const void* FindProviderKey(const wchar_t* text) override;

private:
    class ISourceProvider* GetProvider(int index);

    IServiceManager* m_manager;
};
