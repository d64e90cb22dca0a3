#include "base/core/Platform.h"

#include "mainwindow/folderview/FolderViewHost.h"

#include "services/manager/ProviderObjectMgr.h"
#include "services/manager/ServiceMgr.h"

const CProviderPtrArray* GetProgramOnSiteExplorers()
{
    CServiceMgr* manager = CServiceMgr::GetInstance();
    return manager != nullptr ? manager->GetProviderObjectMgr()->GetOnSiteExplorers() : nullptr;
}

bool IsProgramExplorerEnabled(IExplorer* explorer)
{
    return explorer != nullptr && CServiceMgr::IsProviderEnabled(explorer->GetProvider()) != 0;
}
