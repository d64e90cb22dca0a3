#include "base/core/Platform.h"

#include "operations/implementers/ImplementerDelete.h"

#include "base/core/Result.h"
#include "browser/controller/ImageController.h"
#include "operations/implementers/SelectionItems.h"
#include "services/model/ImageUpdate.h"

CImplementerDelete::CImplementerDelete(CImageController* controller, const CItemSelection& selection,
                                       bool permanent, IServiceManager* manager, HWND owner)
    : m_permanent(permanent), m_manager(manager != nullptr ? manager : GetOperationServiceManager()),
      m_owner(owner)
{
    m_items = TakeSelectionItems(controller, selection);
    SetItemCount(static_cast<int>(m_items.size()));
}

int CImplementerDelete::Execute()
{
    const int total = static_cast<int>(m_items.size());
    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        const CItemReference& item = m_items[static_cast<size_t>(i)];
        SetProgress(total, i, item.name);
        CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
        const int result = DeleteStorageItem(m_manager, m_owner, item, m_permanent, update.Get());
        if (result == kResultCancelled)
            return kResultCancelled;
        if (result < 0) {
            CountFailure();
            AddError(item.name, result);
            continue;
        }
        AddUpdate(update.Detach());
    }
    SetProgress(total, total, nullptr);
    return kResultOk;
}
