#include "base/core/Platform.h"

#include "services/model/WindowControllerBase.h"

int CWindowControllerBase::QueryInterface(const GUID& iid, void** object)
{
    void* part = nullptr;
    if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IController) || SameGuid(iid, IID_IWindowController) ||
        SameGuid(iid, IID_IOffSiteViewerServiceController))
        part = static_cast<IOffSiteViewerServiceController*>(this);
    else if (SameGuid(iid, IID_IEditorServiceController))
        part = static_cast<IEditorServiceController*>(this);
    else
        return 0;
    if (object != nullptr)
        *object = part;
    return 1;
}

void CWindowControllerBase::Release() {}

int CWindowControllerBase::IsCancelled()
{
    return 0;
}

int CWindowControllerBase::SetCancelCallback(CancelCallback callback, void* context)
{
    return 0;
}

int CWindowControllerBase::Reserved7()
{
    return 1;
}
