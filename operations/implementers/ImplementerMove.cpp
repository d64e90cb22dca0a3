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

bool CImplementerMove::SetOptionsWithDescriptors(CImageController* controller, const CMoveOption& option)
{
    m_option = option;
    m_items.clear();
    m_descriptors = false;
    SetItemCount(0);
    if (controller == nullptr)
        return false;
    std::vector<CItemReference> items;
    if (option.GetSelection().GetKind() == CItemSelection::kKindSelected) {
        // Every chosen item must be there: a copy that silently leaves one
        // out would tell the user it copied what it did not.
        const CPositionSet& positions = option.GetSelection().GetPositions();
        for (int i = 0; i < positions.GetSize(); ++i) {
            CItemReference item;
            if (!TakeItemReference(controller, positions.GetAt(i), item))
                return false;
            items.push_back(std::move(item));
        }
    } else {
        items = TakeSelectionItems(controller, option.GetSelection());
    }
    m_items = std::move(items);
    m_descriptors = true;
    SetItemCount(static_cast<int>(m_items.size()));
    return true;
}

int CImplementerMove::TransferOne(const CItemReference& item, IImageUpdate* update)
{
    const HWND owner = m_owner != nullptr ? m_owner : GetOwnerWindow();
    int action = m_option.GetConflictAction();
    const CString& folder = m_option.GetTargetFolder();
    const bool copy = m_option.IsCopy();
    for (;;) {
        // Directly where a storage moves between the two places, else by
        // reading, creating and (for a move) deleting; a browsed item that a
        // container storage renamed earlier in the run is deleted under its
        // new name.
        const int result =
            m_descriptors
                ? TransferFile(m_manager, owner, item.uri, item.location.Get(), folder, item.name,
                               item.extension, item.extraText, copy, action, nullptr, this)
                : TransferItem(m_manager, owner, item, folder, copy, action, update, this, &GetUpdates());
        // Asked only while the action is ask: any answer sets another, so a
        // storage that keeps answering -6 cannot make the loop go round.
        if (result != kResultUnknownValue || action != kConflictActionAsk)
            return result;
        const int answered = AskReplace(item.name, action);
        if (answered < 0)
            return answered;
    }
}

int CImplementerMove::Execute()
{
    const int total = static_cast<int>(m_items.size());
    const wchar_t* label = GetLabel();
    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        const CItemReference& item = m_items[static_cast<size_t>(i)];
        SetCurrentIndex(i);
        if (m_descriptors)
            ReportTransfer(total, i, label, item.uri, m_option.GetTargetFolder());
        else
            ReportItemName(total, i, label, item.uri);
        CKnownPtr<IImageUpdate> update(m_descriptors ? nullptr : CImageUpdate::Create());
        const int result = TransferOne(item, update.Get());
        if (result == kResultCancelled)
            return kResultCancelled;
        if (result < 0) {
            CountFailure();
            AddError(item.uri, result);
            continue;
        }
        if (update)
            AddUpdate(update.Detach());
    }
    SetProgress(total, total, nullptr);
    return kResultOk;
}
