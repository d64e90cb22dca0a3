#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatch.h"

#include "operations/implementers/SelectionItems.h"
#include "operations/paths/LocationPaths.h"

void CImplementerBatch::TakeItems(CImageController* controller, const CItemSelection& selection)
{
    m_items = TakeSelectionItems(controller, selection);
}

CString CImplementerBatch::GetItemPath(const CItemReference& item)
{
    CString path;
    ResolveLocationPath(item.uri, item.location.Get(), path);
    return path;
}
