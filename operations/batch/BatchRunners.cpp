#include "base/core/Platform.h"

#include "operations/batch/BatchRunners.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/Result.h"
#include "base/system/FallbackText.h"
#include "browser/controller/ImageController.h"
#include "operations/batch/ImplementerBatchConvert.h"
#include "operations/batch/ImplementerBatchEncrypt.h"
#include "operations/batch/ImplementerBatchRename.h"
#include "operations/batch/ImplementerCreatePackage.h"
#include "operations/batch/ImplementerSearchByImageSize.h"
#include "operations/progress/DialogImplementerProgress.h"
#include "operations/report/OperationReport.h"
#include "window/print/PrintInfo.h"

#include <cstdarg>

namespace {

constexpr CTextEntry kEnglishTexts[] = {
    {kTextBatchConvert, L"Batch Convert"},
    {kTextConvertReport, L"%d image(s) converted successfully; %d image(s) failed."},
    {kTextBatchPrint, L"Batch Print"},
    {kTextConvertDone, L"%d image(s) converted successfully."},
    {kTextPrintReport, L"%d image(s) printed successfully. %d image(s) failed."},
    {kTextPrintDone, L"%d image(s) printed successfully."},
    {kTextBatchRename, L"Batch Rename"},
    {kTextRenameReport, L"%d item(s) renamed successfully; %d item(s) failed or not renamed."},
    {kTextRenameDone, L"%d item(s) renamed successfully."},
    {kTextCreatePackage, L"Create Package"},
    {kTextPackageFailed, L"Failed to create %s."},
    {kTextPackageDone, L"Successfully create %s. \n%d image(s) packed."},
    {kTextCreateScreenSaver, L"Create Screen Saver"},
    {kTextBatchEncrypt, L"Batch Encrypt"},
    {kTextBatchDecrypt, L"Batch Decrypt"},
    {kTextEncryptReport,
     L"%s: Total %d file(s) processed. %d files successfully; %d files skipped; %d file(s) failed."},
    {kTextEncryptDone, L"%s: Total %d file(s) processed. %d files successfully; %d files skipped."},
    {kTextSearchBySize, L"Search By Image Size"},
    {kTextSearchFailed, L"Error happened when searching by image size."},
    {kTextSearchNoMatch, L"No match found out of %d images."},
    {kTextSearchMatches, L"%d matches found out of %d images."},
};

const wchar_t* BuiltInText(UINT id)
{
    for (const CTextEntry& entry : kEnglishTexts) {
        if (entry.id == id)
            return entry.text;
    }
    return L"";
}

int RunProgressDialog(CImplementerBase& implementer, const wchar_t* caption)
{
    // Without owner: the frame stays usable for nothing while the modal
    // loop runs, and the dialog does not vanish with a pane.
    CDialogImplementerProgress dialog(nullptr);
    dialog.SetCaption(caption);
    dialog.SetImplementer(&implementer);
    return dialog.DoModal();
}

BatchProgressRun g_progressRun = &RunProgressDialog;

// A job that stopped as a whole: its result's message under the text.
CBatchSummary FailedJob(int result)
{
    return {CBatchSummary::kError, GetResultMessage(result)};
}

} // namespace

CString LoadBatchText(UINT id)
{
    CString text;
    LoadTextWithFallback(GetAppTextModule(), id, kEnglishTexts, text);
    return text;
}

CString FormatBatchText(UINT id, ...)
{
    const CString format = CheckedFormat(LoadBatchText(id), BuiltInText(id));
    CString text;
    va_list args;
    va_start(args, id);
    text.FormatV(format, args);
    va_end(args);
    return text;
}

CBatchSummary MakeConvertSummary(int result, int itemCount, int failedCount)
{
    if (result < 0)
        return FailedJob(result);
    if (failedCount == 0)
        return {CBatchSummary::kInformation, FormatBatchText(kTextConvertDone, itemCount)};
    return {CBatchSummary::kReport,
            FormatBatchText(kTextConvertReport, itemCount - failedCount, failedCount)};
}

CBatchSummary MakeRenameSummary(int result, int itemCount, int failedCount)
{
    if (result < 0)
        return FailedJob(result);
    if (failedCount == 0)
        return {CBatchSummary::kInformation, FormatBatchText(kTextRenameDone, itemCount)};
    return {CBatchSummary::kReport, FormatBatchText(kTextRenameReport, itemCount - failedCount, failedCount)};
}

CBatchSummary MakePrintSummary(int result, int itemCount, int failedCount)
{
    if (result < 0)
        return FailedJob(result);
    if (failedCount == 0)
        return {CBatchSummary::kInformation, FormatBatchText(kTextPrintDone, itemCount)};
    return {CBatchSummary::kError, FormatBatchText(kTextPrintReport, itemCount - failedCount, failedCount)};
}

CBatchSummary MakeEncryptSummary(bool encrypt, int result, int itemCount, int succeeded, int skipped,
                                 int failed)
{
    if (result < 0)
        return FailedJob(result);
    const CString caption = LoadBatchText(encrypt ? kTextBatchEncrypt : kTextBatchDecrypt);
    if (failed == 0)
        return {CBatchSummary::kInformation,
                FormatBatchText(kTextEncryptDone, caption.GetText(), itemCount, succeeded, skipped)};
    return {CBatchSummary::kReport,
            FormatBatchText(kTextEncryptReport, caption.GetText(), itemCount, succeeded, skipped, failed)};
}

CBatchSummary MakePackageSummary(int result, const wchar_t* outputName, int itemCount, int failedCount)
{
    const wchar_t* name = outputName != nullptr ? outputName : L"";
    if (result < 0)
        return {CBatchSummary::kError, FormatBatchText(kTextPackageFailed, name)};
    return {CBatchSummary::kInformation, FormatBatchText(kTextPackageDone, name, itemCount - failedCount)};
}

CBatchSummary MakeSearchSummary(int result, int matches, int itemCount)
{
    if (result < 0)
        return {CBatchSummary::kError, LoadBatchText(kTextSearchFailed)};
    if (matches == 0)
        return {CBatchSummary::kInformation, FormatBatchText(kTextSearchNoMatch, itemCount)};
    return {CBatchSummary::kInformation, FormatBatchText(kTextSearchMatches, matches, itemCount)};
}

void ShowBatchSummary(const wchar_t* caption, const CBatchSummary& summary, const COperationErrorList& errors)
{
    switch (summary.kind) {
    case CBatchSummary::kInformation:
        ShowInfoMessage(summary.text);
        break;
    case CBatchSummary::kError:
        ShowErrorMessage(summary.text);
        break;
    case CBatchSummary::kReport:
        ShowOperationReport(caption, summary.text, errors);
        break;
    default:
        break;
    }
}

BatchProgressRun SetBatchProgressRun(BatchProgressRun run)
{
    const BatchProgressRun previous = g_progressRun;
    g_progressRun = run != nullptr ? run : &RunProgressDialog;
    return previous;
}

int RunBatchImplementer(CImplementerBase& implementer, const wchar_t* caption, CImageController* controller,
                        bool changesItems, bool suspendMonitor)
{
    const bool suspend = changesItems && suspendMonitor && controller != nullptr;
    if (suspend)
        controller->SuspendMonitor();
    const int answer = g_progressRun(implementer, caption);
    if (suspend)
        controller->ResumeMonitor();
    if (answer != IDOK)
        return kResultCancelled;
    // The records of the items already changed go in even when the job was
    // cancelled part way: the files did change.
    if (changesItems && controller != nullptr && !implementer.GetUpdates().empty())
        controller->ApplyUpdates(implementer.GetUpdates());
    if (implementer.GetResult() == kResultCancelled)
        return kResultCancelled;
    return kResultOk;
}

namespace {

// The jobs over the browse's items share one road: the options and the
// items given, the implementer run under the progress dialog, the summary.
template <typename Implementer, typename Option, typename Prepare, typename Summarize>
int RunItemJob(CImageController* controller, const Option& options, UINT captionId, bool changesItems,
               Prepare prepare, Summarize summarize, bool suspendMonitor = true)
{
    const CString caption = LoadBatchText(captionId);
    Implementer implementer;
    implementer.SetOption(options);
    implementer.TakeItems(controller, options.selection);
    prepare(implementer);
    const int result = RunBatchImplementer(implementer, caption, controller, changesItems, suspendMonitor);
    if (result < 0)
        return result;
    ShowBatchSummary(caption, summarize(implementer), implementer.GetErrors());
    return kResultOk;
}

template <typename Implementer> void NothingToPrepare(Implementer&) {}

} // namespace

int RunBatchConvertJob(CImageController* controller, const CBatchConvertOption& options)
{
    // Converted files are new files, often in the browsed folder: like a
    // copy, the run leaves them to the monitor. Its records only reload the
    // items converted onto themselves, which the monitor then finds listed.
    return RunItemJob<CImplementerBatchConvert>(
        controller, options, kTextBatchConvert, true, NothingToPrepare<CImplementerBatchConvert>,
        [](const CImplementerBatchConvert& job) {
            return MakeConvertSummary(job.GetResult(), job.GetItemCount(), job.GetFailedCount());
        },
        false);
}

int RunBatchRenameJob(CImageController* controller, const CBatchRenameOption& options)
{
    return RunItemJob<CImplementerBatchRename>(
        controller, options, kTextBatchRename, true, NothingToPrepare<CImplementerBatchRename>,
        [](const CImplementerBatchRename& job) {
            return MakeRenameSummary(job.GetResult(), job.GetItemCount(), job.GetFailedCount());
        });
}

int RunSearchByImageSizeJob(CImageController* controller, const CSearchByImageSizeOption& options)
{
    return RunItemJob<CImplementerSearchByImageSize>(
        controller, options, kTextSearchBySize, true, NothingToPrepare<CImplementerSearchByImageSize>,
        [](const CImplementerSearchByImageSize& job) {
            return MakeSearchSummary(job.GetResult(), job.GetMatchCount(), job.GetItemCount());
        });
}

int RunBatchPrintJob(CImageController* controller, CPrintInfo& job, const CBatchPrintOption& options,
                     const IPrintPageLayout* layout)
{
    CAppContext* settings = GetAppContext();
    const bool colorManaged = settings != nullptr && settings->GetEnableOutputColorManagement() != 0;
    return RunItemJob<CImplementerBatchPrint>(
        controller, options, kTextBatchPrint, false,
        [&](CImplementerBatchPrint& implementer) {
            const PRINTDLGW& record = job.GetRecord();
            implementer.SetPrinterDC(record.hDC);
            implementer.SetPageLayout(layout);
            implementer.SetColorManaged(colorManaged);
            if (record.hDevMode != nullptr) {
                implementer.SetDevMode(static_cast<const DEVMODEW*>(::GlobalLock(record.hDevMode)));
                ::GlobalUnlock(record.hDevMode);
            }
        },
        [](const CImplementerBatchPrint& printed) {
            return MakePrintSummary(printed.GetResult(), printed.GetItemCount(), printed.GetFailedCount());
        });
}

int RunBatchEncryptJob(const CBatchEncryptOption& options)
{
    const CString caption = LoadBatchText(options.encrypt ? kTextBatchEncrypt : kTextBatchDecrypt);
    CImplementerBatchEncrypt implementer;
    implementer.SetOption(options);
    const int result = RunBatchImplementer(implementer, caption, nullptr, false);
    if (result < 0)
        return result;
    ShowBatchSummary(caption,
                     MakeEncryptSummary(options.encrypt, implementer.GetResult(), implementer.GetItemCount(),
                                        implementer.GetSucceededCount(), implementer.GetSkippedCount(),
                                        implementer.GetFailedCount()),
                     implementer.GetErrors());
    return kResultOk;
}

int RunCreatePackageJob(CImageController* controller, const CPackageJobOption& options)
{
    const CString caption =
        LoadBatchText(options.outputKind == CPackageJobOption::kOutputScreenSaver ? kTextCreateScreenSaver
                                                                                  : kTextCreatePackage);
    CImplementerCreatePackage implementer;
    implementer.SetOption(options);
    if (options.specifyIcon)
        implementer.SetIconFile(options.iconFile);
    implementer.SetProtection(options.protection, options.password);
    if (options.itemSource == CPackageJobOption::kSourceBrowse)
        implementer.TakeItems(controller, options.selection);
    const int result = RunBatchImplementer(implementer, caption, controller, false);
    if (result < 0)
        return result;
    const CString output =
        implementer.GetOutputPath().IsEmpty() ? options.outputName : implementer.GetOutputPath();
    ShowBatchSummary(caption,
                     MakePackageSummary(implementer.GetResult(), output, implementer.GetItemCount(),
                                        implementer.GetFailedCount()),
                     implementer.GetErrors());
    return kResultOk;
}
