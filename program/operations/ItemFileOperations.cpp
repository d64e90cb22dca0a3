#include "base/core/Platform.h"

#include "program/operations/ItemFileOperations.h"

#include "program/operations/BrowserItemOperations.h"
#include "program/operations/MonitorSuspension.h"
#include "program/operations/OperationPrompter.h"
#include "program/operations/OperationTexts.h"
#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/Result.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "operations/async/AsyncOperationMgr.h"
#include "operations/async/AsyncOperationMoveTask.h"
#include "operations/implementers/ImplementerDelete.h"
#include "operations/implementers/ImplementerMove.h"
#include "operations/options/MoveOption.h"
#include "operations/progress/DialogImplementerProgress.h"
#include "operations/storage/StorageRoutines.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ServiceManager.h"
#include "window/core/WaitCursor.h"

#include <memory>

namespace {

void ApplyOperationUpdates(CImageController* controller, CImplementerBase& operation)
{
    CWaitCursor wait;
    controller->ApplyUpdates(operation.GetUpdates());
}

CString ItemUriAt(CImageController* controller, int index)
{
    CImageItem* item = controller != nullptr ? controller->GetItem(index) : nullptr;
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    return source != nullptr ? CString(source->GetUri()) : CString();
}

CString ItemNameAt(CImageController* controller, int index)
{
    CImageItem* item = controller != nullptr ? controller->GetItem(index) : nullptr;
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    return source != nullptr ? CString(source->GetName()) : CString();
}

HWND MainWindow()
{
    IServiceManager* manager = GetOperationServiceManager();
    return manager != nullptr ? manager->GetMainWindow() : nullptr;
}

} // namespace

int DeleteBrowsedItems(CImageController* controller, const CPositionSet& positions, bool permanent)
{
    if (controller == nullptr)
        return kResultFail;
    const CString caption = LoadOperationText(kTextDelete);
    CItemSelection selection;
    selection.SetKind(CItemSelection::kKindSelected);
    selection.GetPositions() = positions;
    CImplementerDelete operation(controller, selection, permanent);
    CDialogImplementerProgress dialog(nullptr, 0);
    dialog.SetCaption(caption);
    dialog.SetImplementer(&operation);
    int ended;
    {
        CMonitorSuspension suspension(controller, true);
        ended = GetOperationPrompter().RunProgress(dialog);
    }
    if (ended != IDOK)
        return kResultCancelled;
    ApplyOperationUpdates(controller, operation);
    const int result = operation.GetResult();
    if (result != kResultCancelled && operation.GetFailedCount() > 0) {
        const int failed = operation.GetFailedCount();
        const CString text =
            FormatOperationText(kTextDeleteReport, operation.GetItemCount() - failed, failed);
        GetOperationPrompter().ShowReport(nullptr, text, operation.GetErrors());
    }
    return result;
}

int DeleteBrowsedItem(CImageController* controller, int index, HWND owner, bool permanent)
{
    if (controller == nullptr || controller->GetItem(index) == nullptr)
        return kResultFail;
    const CString uri = ItemUriAt(controller, index);
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    int result;
    {
        CWaitCursor wait;
        CMonitorSuspension suspension(controller, true);
        result = DeleteItemThroughStorage(controller, index, owner, permanent, update.Get());
    }
    if (result >= 0) {
        controller->ApplyUpdate(update.Get());
    } else if (result != kResultCancelled) {
        GetOperationPrompter().ShowError(
            owner, FormatOperationText(kTextDeleteFailed, uri.GetText(), GetResultMessage(result).GetText()));
    }
    return result;
}

int CopyOrMoveItems(CImageController* controller, const CString& folder, const CPositionSet& positions, int,
                    bool copy, bool quiet)
{
    CMoveOption option;
    option.SetTargetFolder(folder);
    option.GetSelection().SetKind(CItemSelection::kKindSelected);
    option.GetSelection().GetPositions() = positions;
    option.SetCopy(copy);
    option.SetConflictAction(GetAppContext()->GetConflictAction());
    if (copy)
        return StartAsyncCopy(controller, option);
    return MoveItems(controller, option, quiet);
}

int CopyOrMoveItemsQuietly(CImageController* controller, const CString& folder, const CPositionSet& positions,
                           int reserved, bool copy)
{
    return CopyOrMoveItems(controller, folder, positions, reserved, copy, true);
}

int RunMoveOperation(CImageController* controller, CImplementerMove& operation)
{
    const CString caption = LoadOperationText(operation.IsCopy() ? kTextCopy : kTextMove);
    operation.SetQuestionHandler(&AskReplaceThroughPrompter, nullptr);
    CDialogImplementerProgress dialog(nullptr, 0);
    dialog.SetCaption(caption);
    dialog.SetImplementer(&operation);
    int ended;
    {
        CMonitorSuspension suspension(controller, !operation.IsCopy());
        ended = GetOperationPrompter().RunProgress(dialog);
    }
    if (ended != IDOK)
        return kResultCancelled;
    ApplyOperationUpdates(controller, operation);
    return operation.GetResult();
}

int MoveItems(CImageController* controller, const CMoveOption& option, bool quiet)
{
    if (controller == nullptr)
        return kResultFail;
    CImplementerMove operation(controller, option);
    const int result = RunMoveOperation(controller, operation);
    if (result == kResultCancelled)
        return result;
    if (operation.GetFailedCount() > 0) {
        ReportMoveResult(operation);
    } else if (option.IsCopy() && !quiet) {
        GetOperationPrompter().ShowInfo(MainWindow(),
                                        FormatOperationText(kTextCopiedCount, operation.GetItemCount(),
                                                            option.GetTargetFolder().GetText()));
    }
    return result;
}

int CopyOrMoveItem(CImageController* controller, const CString& folder, int index, HWND owner, bool copy,
                   bool quiet)
{
    if (controller == nullptr || controller->GetItem(index) == nullptr)
        return kResultFail;
    const CString name = ItemNameAt(controller, index);
    int action = kConflictActionAsk;
    for (;;) {
        CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
        int result;
        {
            CWaitCursor wait;
            CMonitorSuspension suspension(controller, !copy);
            result = TransferItemAt(controller, index, owner, folder, copy, action, update.Get(), nullptr);
        }
        if (result >= 0) {
            controller->ApplyUpdate(update.Get());
            if (copy && !quiet)
                GetOperationPrompter().ShowInfo(
                    owner, FormatOperationText(kTextCopiedItem, name.GetText(), folder.GetText()));
            return result;
        }
        if (result == kResultUnknownValue && action == kConflictActionAsk) {
            const int asked = AskConflictAction(owner, name, false, action);
            if (asked < 0) {
                if (asked != kResultCancelled)
                    GetOperationPrompter().ShowError(
                        owner, FormatOperationText(copy ? kTextCopyFailed : kTextMoveFailed, name.GetText(),
                                                   folder.GetText(), GetResultMessage(asked).GetText()));
                return asked;
            }
            continue;
        }
        if (result != kResultCancelled)
            GetOperationPrompter().ShowError(
                owner, FormatOperationText(copy ? kTextCopyFailed : kTextMoveFailed, name.GetText(),
                                           folder.GetText(), GetResultMessage(result).GetText()));
        return result;
    }
}

int CopyOrMoveItemQuietly(CImageController* controller, const CString& folder, int index, HWND owner,
                          bool copy)
{
    return CopyOrMoveItem(controller, folder, index, owner, copy, true);
}

int AskConflictAction(HWND owner, const wchar_t* name, bool flag, int& action)
{
    return ConflictActionFromAnswer(GetOperationPrompter().AskReplace(owner, name, flag), action);
}

int StartAsyncCopy(CImageController* controller, const CMoveOption& option)
{
    CAsyncOperationMgr* manager = GetAsyncOperationMgr();
    if (manager == nullptr)
        return kResultFail;
    auto task = std::make_unique<CAsyncOperationMoveTask>(controller, MainWindow(), option);
    return manager->StartTask(std::move(task)) ? kResultOk : kResultFail;
}
