#include "base/core/Platform.h"

#include "operations/implementers/ImplementerSave.h"

#include "base/core/Result.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "operations/storage/StorageRoutines.h"
#include "services/model/ImageUpdate.h"

// The item and the image it is saved from; the image is lent by the item,
// which the controller keeps while the modal save runs (the caller holds the
// search merge and suspends the monitor).
struct CImplementerSave::CEntry
{
    CItemReference item;
    IImage* image = nullptr;
};

CImplementerSave::CImplementerSave(CImageController* controller, const CPositionSet& positions, int mode,
                                   const CString& folder, int conflictAction, bool withProgress,
                                   IServiceManager* manager)
    : m_mode(mode), m_folder(folder), m_conflictAction(conflictAction), m_withProgress(withProgress),
      m_manager(manager != nullptr ? manager : GetOperationServiceManager())
{
    for (int i = 0; i < positions.GetSize(); ++i) {
        CEntry entry;
        const int index = positions.GetAt(i);
        if (!TakeItemReference(controller, index, entry.item))
            continue;
        entry.image = controller->GetItem(index)->GetImage();
        m_entries.push_back(std::move(entry));
    }
    SetItemCount(static_cast<int>(m_entries.size()));
}

CImplementerSave::~CImplementerSave()
{
    // The worker reads the entries: it must be gone before they are.
    Cancel();
    Join();
}

int CImplementerSave::Execute()
{
    const int total = static_cast<int>(m_entries.size());
    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        const CEntry& entry = m_entries[static_cast<size_t>(i)];
        SetProgress(total, i, entry.item.name);
        CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
        int result;
        if (entry.image == nullptr)
            result = kResultFail;
        else if (m_mode == kModeInPlace)
            result = UpdateStorageItem(m_manager, nullptr, entry.item, entry.image, update.Get());
        else
            result = CreateStorageImage(
                m_manager, nullptr, entry.image, m_folder, entry.item.name, entry.item.extension, nullptr,
                m_conflictAction == 3 ? kConflictLeave : m_conflictAction, update.Get());
        if (result == kResultCancelled)
            return kResultCancelled;
        if (result < 0) {
            CountFailure();
            AddError(entry.item.name, result);
            continue;
        }
        AddUpdate(update.Detach());
    }
    SetProgress(total, total, nullptr);
    return kResultOk;
}
