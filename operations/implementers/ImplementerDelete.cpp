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
    // Deleting by ascending position keeps the indexes of the items still
    // to come where they were when a container storage renumbers.
    CItemSelection sorted = selection;
    sorted.GetPositions().Sort();
    m_items = TakeSelectionItems(controller, sorted);
    SetItemCount(static_cast<int>(m_items.size()));
}

int CImplementerDelete::Execute()
{
    const int total = static_cast<int>(m_items.size());
    const HWND owner = m_owner != nullptr ? m_owner : GetOwnerWindow();
    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        const CItemReference& item = m_items[static_cast<size_t>(i)];
        SetCurrentIndex(i);
        ReportItemName(total, i, kLabel, item.uri);
        CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
        // A container storage finds an item an earlier step renamed under
        // its new name.
        const int result =
            DeleteStorageItem(m_manager, owner, item, m_permanent, update.Get(), &GetUpdates(), this);
        // One item's failure never stops the rest: only the user's cancel,
        // checked before the next item, does.
        if (result < 0) {
            CountFailure();
            AddError(item.uri, result);
            continue;
        }
        AddUpdate(update.Detach());
    }
    SetProgress(total, total, nullptr);
    return kResultOk;
}
