#include "base/core/Platform.h"

#include "operations/implementers/ImplementerSave.h"

#include "base/core/Result.h"
#include "base/files/Path.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "operations/options/MoveOption.h"
#include "operations/storage/StorageRoutines.h"
#include "services/model/ImageUpdate.h"

// The item and the image it is saved from; the image is lent by the item,
// which the controller keeps while the modal save runs (the caller holds the
// search merge and suspends the monitor). A position without an item keeps
// an entry with no reference, so the count stays the number of positions.
struct CImplementerSave::CEntry
{
    bool present = false;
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
        if (TakeItemReference(controller, index, entry.item)) {
            entry.present = true;
            entry.image = controller->GetItem(index)->GetImage();
        }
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

int CImplementerSave::AskInPlace(const wchar_t* name, int& action)
{
    CQuestion question;
    question.name = name;
    question.offerToAll = HasMoreItems();
    AnswerQuestion(nullptr, question);
    return ConflictActionFromAnswer(question.answer, action);
}

int CImplementerSave::SaveToFolder(const CEntry& entry)
{
    // The copy is written in the item's format, so it is named for it.
    CString fileName = entry.item.name;
    if (!entry.item.extension.IsEmpty()) {
        CString renamed;
        if (ChangeExtension(entry.item.name, entry.item.extension, renamed))
            fileName = renamed;
    }
    int action = m_conflictAction;
    for (;;) {
        const int result = CreateStorageImage(m_manager, GetOwnerWindow(), entry.image, m_folder, fileName,
                                              entry.item.extension, nullptr, action, nullptr);
        if (result != kResultUnknownValue || action != kConflictActionAsk)
            return result;
        const int answered = m_withProgress ? AskReplace(fileName, action) : AskInPlace(fileName, action);
        if (answered < 0)
            return answered;
    }
}

int CImplementerSave::Execute()
{
    const int total = static_cast<int>(m_entries.size());
    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        const CEntry& entry = m_entries[static_cast<size_t>(i)];
        if (!entry.present)
            continue;
        SetCurrentIndex(i);
        if (m_withProgress)
            ReportItemName(total, i, kLabel, entry.item.uri);
        int result;
        CKnownPtr<IImageUpdate> update;
        if (entry.image == nullptr) {
            result = kResultFail;
        } else if (m_mode == kModeInPlace) {
            update.Attach(CImageUpdate::Create());
            result = UpdateStorageItem(m_manager, GetOwnerWindow(), entry.item, entry.image, update.Get());
        } else {
            result = SaveToFolder(entry);
        }
        if (result < 0) {
            CountFailure();
            AddError(entry.item.uri, result);
            continue;
        }
        if (update) {
            AddUpdate(update.Detach());
            m_written.push_back(entry.item.index);
        }
    }
    if (m_withProgress)
        SetProgress(total, total, nullptr);
    return kResultOk;
}
