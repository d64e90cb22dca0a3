#include "base/core/Platform.h"

#include "program/operations/BrowserItemOperations.h"

#include "browser/accessors/ItemAccessors.h"
#include "program/operations/OperationPrompter.h"
#include "program/operations/MonitorSuspension.h"
#include "program/operations/OperationTexts.h"
#include "appcore/settings/AppContext.h"
#include "base/core/Result.h"
#include "browser/controller/ControllerLockScope.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "operations/implementers/ImplementerMove.h"
#include "operations/implementers/ImplementerSave.h"
#include "operations/options/SaveTarget.h"
#include "operations/progress/DialogImplementerProgress.h"
#include "operations/options/MoveOption.h"
#include "operations/storage/StorageRoutines.h"
#include "appcore/texts/TextHelpers.h"
#include "services/model/ImageUpdate.h"
#include "window/core/WaitCursor.h"

#include <prsht.h>

namespace {

FilePropertiesSheetRunner g_propertiesRunner = nullptr;

// Keeps the search from merging new results (which would move the
// positions) for its lifetime, when the controller is not stable.
class CMergeHold
{
public:
    explicit CMergeHold(CImageController* controller)
        : m_controller(controller->IsPositionStable() ? nullptr : controller)
    {
        if (m_controller != nullptr)
            m_controller->HoldSearchMerge();
    }
    ~CMergeHold()
    {
        if (m_controller != nullptr)
            m_controller->ReleaseSearchMerge();
    }
    CMergeHold(const CMergeHold&) = delete;
    CMergeHold& operator=(const CMergeHold&) = delete;

private:
    CImageController* m_controller;
};

IImageSource* SourceAt(CImageController* controller, int index)
{
    CImageItem* item = controller != nullptr && index >= 0 ? controller->GetItem(index) : nullptr;
    return item != nullptr ? item->GetSource() : nullptr;
}

int RunPropertiesSheet(CImageController* controller, int index, const CPositionSet* positions, int startPage)
{
    CControllerLockScope lock(controller);
    if (g_propertiesRunner == nullptr)
        return kResultFail;
    const int ended = g_propertiesRunner(controller, index, positions, LoadOperationText(kTextProperties),
                                         startPage, PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP);
    if (ended < 0)
        return kResultFail;
    return ended == IDCANCEL ? kResultCancelled : kResultOk;
}

} // namespace

int RenameItem(CImageController* controller, int index, HWND owner, const CString& newName)
{
    if (index < 0 || controller == nullptr || controller->GetItem(index) == nullptr)
        return kResultFail;
    const CString uri = SourceAt(controller, index) != nullptr ? SourceAt(controller, index)->GetUri() : L"";
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    int result;
    {
        CWaitCursor wait;
        CMonitorSuspension suspension(controller, true);
        result = RenameItemThroughStorage(controller, index, owner, newName, 0, update.Get());
    }
    if (result >= 0)
        controller->ApplyUpdate(update.Get());
    else if (result == kResultNoStorageProvider)
        GetOperationPrompter().ShowError(owner, FormatOperationText(kTextRenameNoProvider, uri.GetText()));
    else if (result != kResultCancelled)
        GetOperationPrompter().ShowError(
            owner, FormatOperationText(kTextRenameRefused, uri.GetText(), newName.GetText()));
    return result;
}

int StoreEditedData(CImageController* controller, int index, IImageData* data, HWND owner)
{
    IImageSource* source = SourceAt(controller, index);
    if (source == nullptr || data == nullptr)
        return kResultFail;
    const CString uri(source->GetUri());
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    if (!update)
        return kResultOutOfMemory;
    int result;
    {
        CWaitCursor wait;
        CMonitorSuspension suspension(controller, true);
        result = UpdateItemData(controller, index, owner, data, nullptr, nullptr, false,
                                kConflictActionReplace, update.Get(), nullptr);
    }
    if (result >= 0) {
        // The file holds other pixels now, whatever else the storage
        // reported: the picture and thumbnail shown are read again.
        update->SetIndex(index);
        update->SetSourceUri(uri);
        update->SetMask(update->GetMask() | kUpdateReloadImage | kUpdateReloadThumbnail);
        controller->ApplyUpdate(update.Get());
    } else if (result != kResultCancelled) {
        GetOperationPrompter().ShowError(
            owner, FormatOperationText(kTextStoreFailed, uri.GetText(), GetResultMessage(result).GetText()));
    }
    return result;
}

int SaveImagesAtPositions(CImageController* controller, const CPositionSet& positions, int mode,
                          const CString& folder, bool withProgress)
{
    if (controller == nullptr)
        return kResultFail;
    const CString caption = LoadOperationText(kTextSave);
    CImplementerSave operation(controller, positions, mode, folder, GetAppContext()->GetConflictAction(),
                               withProgress);
    bool finished;
    {
        CMonitorSuspension suspension(controller, mode == CImplementerSave::kModeInPlace);
        if (withProgress) {
            CDialogImplementerProgress dialog(nullptr, 0);
            dialog.SetCaption(caption);
            dialog.SetImplementer(&operation);
            finished = GetOperationPrompter().RunProgress(dialog) == IDOK;
        } else {
            CWaitCursor wait;
            finished = operation.RunDirect() >= 0;
        }
    }
    if (!finished)
        return kResultCancelled;
    if (mode == CImplementerSave::kModeInPlace) {
        CWaitCursor wait;
        // Before the records are applied: a reload they start would keep
        // the items from being marked.
        for (int index : operation.GetWrittenPositions())
            controller->MarkItemSaved(controller->GetItem(index));
        controller->ApplyUpdates(operation.GetUpdates());
    }
    const int result = operation.GetResult();
    if (result == kResultCancelled)
        return result;
    if (operation.GetFailedCount() > 0) {
        const int failed = operation.GetFailedCount();
        GetOperationPrompter().ShowReport(
            nullptr, FormatOperationText(kTextSaveReport, operation.GetItemCount() - failed, failed),
            operation.GetErrors());
    } else if (mode == CImplementerSave::kModeToFolder) {
        GetOperationPrompter().ShowInfo(
            nullptr, FormatOperationText(kTextSavedToFolder, operation.GetItemCount(), folder.GetText()));
    }
    return result;
}

int SaveItem(CImageController* controller, int index, bool withProgress)
{
    if (index < 0 || controller == nullptr)
        return kResultFail;
    CImageItem* item = controller->GetItem(index);
    if (item == nullptr || !item->IsModified() || item->GetImage() == nullptr)
        return kResultOk;
    CPositionSet positions;
    positions.Add(index);
    return SaveImagesAtPositions(controller, positions, CImplementerSave::kModeInPlace, CString(),
                                 withProgress);
}

int SaveModifiedItems(CImageController* controller, int mode, const CString& folder, bool withProgress)
{
    if (controller == nullptr || controller->GetCount() == 0)
        return kResultOk;
    CMergeHold hold(controller);
    CPositionSet positions;
    for (int i = 0; i < controller->GetCount(); ++i) {
        CImageItem* item = controller->GetItem(i);
        if (item != nullptr && item->IsModified() && item->GetImage() != nullptr)
            positions.Add(i);
    }
    if (positions.GetSize() == 0)
        return kResultOk;
    return SaveImagesAtPositions(controller, positions, mode, folder, withProgress);
}

int FillSaveRequestFromItem(CImageController* controller, int index, CSaveTarget& target)
{
    IImageSource* source = SourceAt(controller, index);
    if (source == nullptr)
        return 0;
    if (*source->GetName() != L'\0')
        target.SetFileName(source->GetName());
    if (*source->GetExtension() != L'\0')
        target.SetExtension(source->GetExtension());
    if (*source->GetDescription() != L'\0')
        target.SetDescription(source->GetDescription());
    return 1;
}

int SaveItemAs(CImageController* controller, int index, const CSaveTarget& target, HWND owner)
{
    if (index < 0 || controller == nullptr)
        return kResultFail;
    CString fileName;
    if (!ReplaceFileExtension(target.GetFileName(), target.GetExtension(), fileName))
        return kResultFail;
    IImageSource* source = SourceAt(controller, index);
    const CString description = source != nullptr ? CString(source->GetDescription()) : CString();
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    int result;
    {
        CWaitCursor wait;
        result = SaveItemAsThroughStorage(controller, index, owner, target.GetLocation(), fileName,
                                          target.GetExtension(), description, update.Get());
    }
    if (result == kResultCancelled)
        return kResultCancelled;
    if (result < 0) {
        if (result == kResultNoEncodeProvider)
            GetOperationPrompter().ShowError(owner, LoadOperationText(kTextNoEncodeProvider));
        else
            GetOperationPrompter().ShowError(
                owner, FormatOperationText(kTextSaveFailed, target.GetLocation().GetText()));
        return kSaveItemAsReported;
    }
    const CString path = *update->GetUri() != L'\0' ? CString(update->GetUri()) : target.GetLocation();
    if (path.IsEmpty())
        GetOperationPrompter().ShowInfo(owner, LoadOperationText(kTextImageSaved));
    else
        GetOperationPrompter().ShowInfo(owner, FormatOperationText(kTextSuccessfullySaved, path.GetText()));
    return kSaveItemAsSaved;
}

void ReportMoveResult(CImplementerMove& operation)
{
    const int failed = operation.GetFailedCount();
    const CString text = FormatOperationText(operation.IsCopy() ? kTextCopyReport : kTextMoveReport,
                                             operation.GetItemCount() - failed, failed);
    GetOperationPrompter().ShowReport(nullptr, text, operation.GetErrors());
}

int ShowPropertiesOfItem(CImageController* controller, int index, int startPage)
{
    if (controller == nullptr || controller->GetItem(index) == nullptr)
        return kResultFail;
    return RunPropertiesSheet(controller, index, nullptr, startPage);
}

int ShowPropertiesOfPositions(CImageController* controller, const CPositionSet& positions)
{
    if (controller == nullptr || positions.GetSize() == 0)
        return kResultFail;
    if (positions.GetSize() == 1)
        return RunPropertiesSheet(controller, positions.GetAt(0), nullptr, 0);
    return RunPropertiesSheet(controller, -1, &positions, 0);
}

FilePropertiesSheetRunner SetFilePropertiesSheetRunner(FilePropertiesSheetRunner runner)
{
    FilePropertiesSheetRunner previous = g_propertiesRunner;
    g_propertiesRunner = runner;
    return previous;
}
