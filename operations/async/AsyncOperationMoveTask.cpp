#include "base/core/Platform.h"

#include "operations/async/AsyncOperationMoveTask.h"

#include "appcore/texts/TextHelpers.h"
#include "base/core/Result.h"
#include "base/system/FallbackText.h"
#include "operations/report/OperationReport.h"

namespace {

constexpr UINT kCopyReportId = 1138;
constexpr UINT kMoveReportId = 1296;

constexpr CTextEntry kEnglishTexts[] = {
    {kCopyReportId, L"%d image(s) copied successfully; %d image(s) failed."},
    {kMoveReportId, L"%d image(s) moved successfully; %d image(s) failed."},
};

CString LoadText(UINT id)
{
    CString text;
    LoadTextWithFallback(GetAppTextModule(), id, kEnglishTexts, text);
    return text;
}

} // namespace

CAsyncOperationMoveTask::CAsyncOperationMoveTask(CImageController* controller, HWND window,
                                                 const CMoveOption& option, IServiceManager* manager)
    : CAsyncOperationTask(window), m_operation(controller, Unattended(option), manager, window)
{}

CAsyncOperationMoveTask::~CAsyncOperationMoveTask()
{
    // The dialog's window uses the operation until it is gone.
    CloseDialog();
}

CMoveOption CAsyncOperationMoveTask::Unattended(const CMoveOption& option)
{
    CMoveOption unattended = option;
    if (unattended.GetConflictAction() == kConflictActionAsk)
        unattended.SetConflictAction(kConflictActionFreeName);
    return unattended;
}

CString CAsyncOperationMoveTask::MakeReportText(bool copy, int succeeded, int failed)
{
    const CString format = LoadText(copy ? kCopyReportId : kMoveReportId);
    CString text;
    text.Format(format, succeeded, failed);
    return text;
}

int CAsyncOperationMoveTask::Start(bool modeless)
{
    return StartOperation(m_operation, MakeCaption(m_operation.IsCopy()), modeless);
}

void CAsyncOperationMoveTask::OnFinished(bool)
{
    const int failed = m_operation.GetFailedCount();
    if (m_operation.GetResult() == kResultCancelled || failed <= 0)
        return;
    ShowOperationReport(nullptr,
                        MakeReportText(m_operation.IsCopy(), m_operation.GetItemCount() - failed, failed),
                        m_operation.GetErrors());
}
