#include "base/core/Platform.h"

#include "operations/explorers/ExplorerCatalog.h"

#include "appcore/settings/AppContext.h"
#include "services/manager/ServiceMgr.h"

const CProviderPtrArray* CExplorerCatalog::GetExplorerList(int kind)
{
    return CServiceMgr::GetInstance()->GetProviderObjectMgr()->GetExplorerList(kind);
}

void CExplorerCatalog::CollectFilters(bool save, CString& filter)
{
    CServiceMgr* manager = CServiceMgr::GetInstance();
    if (save)
        manager->CollectSaveFilters(filter);
    else
        manager->CollectOpenFilters(filter);
}

bool CExplorerCatalog::IsOutputColorManaged()
{
    return GetAppContext()->GetEnableOutputColorManagement() != 0;
}

CExplorerCatalog* GetExplorerCatalog()
{
    static CExplorerCatalog catalog;
    return &catalog;
}
