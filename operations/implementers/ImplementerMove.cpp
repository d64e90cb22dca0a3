#include "base/core/Platform.h"

#include "operations/implementers/ImplementerMove.h"

#include "base/core/Result.h"
#include "operations/implementers/SelectionItems.h"
#include "services/model/ImageUpdate.h"

CImplementerMove::CImplementerMove(CImageController* controller, const CMoveOption& option,
                                   IServiceManager* manager, HWND owner)
    : m_option(option), m_manager(manager != nullptr ? manager : GetOperationServiceManager()), m_owner(owner)
{
    m_items = TakeSelectionItems(controller, option.GetSelection());
    SetItemCount(static_cast<int>(m_items.size()));
}

int CImplementerMove::Execute()
{
    const int total = static_cast<int>(m_items.size());
    int action = m_option.GetConflictAction();
    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        const CItemReference& item = m_items[static_cast<size_t>(i)];
        SetProgress(total, i, item.name);
        int itemAction = action;
        for (;;) {
            CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
            const int result = CopyOrMoveStorageItem(m_manager, m_owner, item, m_option.GetTargetFolder(),
                                                     m_option.IsCopy(), itemAction, update.Get());
            if (result == kResultUnknownValue && itemAction == kConflictActionAsk) {
                switch (AskReplace(item.name, total > 1)) {
                case 1:
                    itemAction = kConflictActionReplace;
                    continue;
                case 4:
                    action = itemAction = kConflictActionReplace;
                    continue;
                case 2:
                    break;
                case 5:
                    action = kConflictActionSkip;
                    break;
                default:
                    return kResultCancelled;
                }
                break;
            }
            if (result == kResultCancelled)
                return kResultCancelled;
            if (result == kResultSkipped)
                break;
            if (result < 0) {
                CountFailure();
                AddError(item.name, result);
            } else {
                AddUpdate(update.Detach());
            }
            break;
        }
    }
    SetProgress(total, total, nullptr);
    return kResultOk;
}
