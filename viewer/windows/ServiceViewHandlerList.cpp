#include "base/core/Platform.h"

#include "viewer/windows/ServiceViewHandlerList.h"

#include "services/manager/ProviderObjectMgr.h"
#include "services/manager/ProviderPtrArray.h"
#include "services/manager/ServiceMgr.h"

namespace {

const CProviderPtrArray* ViewHandlers(CServiceMgr* manager)
{
    return manager != nullptr ? manager->GetProviderObjectMgr()->GetViewerList(kViewerListViewHandler)
                              : nullptr;
}

} // namespace

int CServiceViewHandlerList::GetViewHandlerCount()
{
    const CProviderPtrArray* list = ViewHandlers(m_manager);
    return list != nullptr ? list->GetCount() : 0;
}

IViewHandler* CServiceViewHandlerList::GetViewHandler(int index)
{
    const CProviderPtrArray* list = ViewHandlers(m_manager);
    if (list == nullptr || index < 0 || index >= list->GetCount())
        return nullptr;
    return static_cast<IViewHandler*>(list->GetAt(index));
}

int CServiceViewHandlerList::IsViewHandlerEnabled(IViewHandler* viewer)
{
    return viewer != nullptr ? CServiceMgr::IsProviderEnabled(viewer->GetProvider()) : 0;
}
