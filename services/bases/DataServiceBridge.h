#pragma once

#include "base/core/Platform.h"

#include "services/model/ServiceManager.h"

// Lets a worker read the bytes of a container file through whatever data
// provider serves its URI (a file inside an archive, say), standing in as the
// controller of that read and passing the outer controller's answers on.
// Lives for one read, on the stack or heap of the worker that reads.
class CDataServiceBridge : public IDataServiceController
{
public:
    // manager and outer (may be null) are not owned. excluded (may be null)
    // is a data provider the bridge must not read through: the worker's own.
    CDataServiceBridge(IServiceManager* manager, IDataServiceController* outer, IDataProvider* excluded);

    CDataServiceBridge(const CDataServiceBridge&) = delete;
    CDataServiceBridge& operator=(const CDataServiceBridge&) = delete;

    // IKnown, IController, IInteractiveController, IDataServiceController.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;
    // Forwarded to the outer controller; 0 (and no registration) without one.
    int IsCancelled() override;
    int SetCancelCallback(CancelCallback callback, void* context) override;
    int IsSilent() override;
    HWND GetOwnerWindow() override;

    ~CDataServiceBridge() override;

    // The manager's ReadData with the bridge as controller: -1 without a
    // manager, -7 when the excluded provider is the one that would serve the
    // URI, else the manager's result.
    virtual int ReadData(const wchar_t* uri, ILocation* location, IImageUpdate* update, IImageData** data);

private:
    IServiceManager* m_manager;
    IDataServiceController* m_outer;
    IDataProvider* m_excluded;
};
