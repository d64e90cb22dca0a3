#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/model/ServiceInterfaces.h"

// One service the manager knows: a built-in service the program made
// (CServiceRegLocal) or a plug-in library's service (CServiceRegExternal).
// The registration owns the service, and an external one the library, which
// stays loaded exactly as long as its service. Loaded, unloaded and deleted
// on the main thread.
class CServiceReg
{
public:
    virtual ~CServiceReg() = default;

    CServiceReg(const CServiceReg&) = delete;
    CServiceReg& operator=(const CServiceReg&) = delete;

    // Starts the service with the manager; 0, or a result code and nothing
    // kept.
    virtual int Load(IServiceManager* manager) = 0;
    // Releases the service (and frees the library); 0.
    virtual int Unload() = 0;

    // Empty for built-in services.
    const CString& GetPath() const { return m_path; }
    // Lent; null before loading and after unloading.
    IService* GetService() const { return m_service.Get(); }

    // The service's IsEnabled / SetEnabled; 0 without a service.
    int IsServiceEnabled() const;
    int SetServiceEnabled(int enabled);
    // 0 no service, 1 enabled, 2 disabled.
    int GetServiceState() const;

protected:
    CServiceReg() = default;

    CString m_path;
    CKnownPtr<IService> m_service;
};

// A built-in service; the manager hands it over before Load.
class CServiceRegLocal final : public CServiceReg
{
public:
    CServiceRegLocal() = default;
    ~CServiceRegLocal() override;

    // Takes ownership.
    void SetService(IService* service) { m_service.Attach(service); }

    // -1 without a service, -2 when it refuses to start.
    int Load(IServiceManager* manager) override;
    int Unload() override;
};

// A plug-in library's service, bound through the library's export
// DllGetInterfaceFactory.
class CServiceRegExternal final : public CServiceReg
{
public:
    CServiceRegExternal() = default;
    ~CServiceRegExternal() override;

    void SetPath(const wchar_t* path) { m_path = path; }
    // Null when not loaded.
    HMODULE GetModule() const { return m_module.Get(); }

    // -1 for an empty path, -5 when nothing of that name exists, -2 when the
    // library will not load or bind or its service refuses to start; the
    // library is freed again in every failure.
    int Load(IServiceManager* manager) override;
    // The service first, then the library whose code it runs.
    int Unload() override;

private:
    CLibraryHandle m_module;
};
