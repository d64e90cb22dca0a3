#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "operations/batch/ImplementerBatchPrint.h"
#include "operations/implementers/ImplementerBase.h"
#include "operations/options/BatchOptions.h"

class CImageController;
class CPrintInfo;

// The runs of the batch jobs: the implementer under the progress dialog, the
// change records handed to the controller, and the summary the user sees.
// Main thread only.

// Texts of the batch jobs.
enum : UINT
{
    kTextBatchConvert = 1172,
    kTextConvertReport = 1173,
    kTextBatchPrint = 1174,
    kTextConvertDone = 1175,
    kTextPrintReport = 1176,
    kTextPrintDone = 1177,
    kTextBatchRename = 1186,
    kTextRenameReport = 1187,
    kTextRenameDone = 1188,
    kTextCreatePackage = 1212,
    kTextPackageFailed = 1216,
    kTextPackageDone = 1217,
    kTextCreateScreenSaver = 1219,
    kTextBatchEncrypt = 2205,
    kTextBatchDecrypt = 2206,
    kTextEncryptReport = 2207,
    kTextEncryptDone = 2208,
    kTextSearchBySize = 2220,
    kTextSearchFailed = 2221,
    kTextSearchNoMatch = 2222,
    kTextSearchMatches = 2223,
};

// The text of id from the language module, else the built-in one.
CString LoadBatchText(UINT id);
// The text of id used as a printf format with the arguments the program
// passes for it. A language module's text that would read other arguments
// (another count or kind of conversions) gives way to the built-in text.
CString FormatBatchText(UINT id, ...);

// What a run ends with.
struct CBatchSummary
{
    enum Kind
    {
        kNone = 0,
        kInformation = 1,
        kError = 2,
        // The text with the error list (ShowOperationReport).
        kReport = 3,
    };
    int kind = kNone;
    CString text;
};

// The summaries by the implementer's figures. A job that failed as a whole
// (a negative result other than -3) says so with its result's message.
CBatchSummary MakeConvertSummary(int result, int itemCount, int failedCount);
CBatchSummary MakeRenameSummary(int result, int itemCount, int failedCount);
CBatchSummary MakePrintSummary(int result, int itemCount, int failedCount);
CBatchSummary MakeEncryptSummary(bool encrypt, int result, int itemCount, int succeeded, int skipped,
                                 int failed);
CBatchSummary MakePackageSummary(int result, const wchar_t* outputName, int itemCount, int failedCount);
CBatchSummary MakeSearchSummary(int result, int matches, int itemCount);

// Shows the summary: information and error boxes through the program's
// message boxes, a report through ShowOperationReport.
void ShowBatchSummary(const wchar_t* caption, const CBatchSummary& summary,
                      const COperationErrorList& errors);

// Runs an implementer modally with its caption: IDOK when it ran to its end.
// The program's runs the progress dialog without owner; tests give one of
// their own. Null puts the dialog back; the previous one is answered.
using BatchProgressRun = int (*)(CImplementerBase& implementer, const wchar_t* caption);
BatchProgressRun SetBatchProgressRun(BatchProgressRun run);

// The common steps of a run: the progress run (around it the controller's
// monitor suspended when changesItems and suspendMonitor), -3 when it did
// not end with OK, the change records to the controller when changesItems,
// -3 when the implementer was cancelled; else 0 and the caller shows its
// summary. A job that makes new files keeps the monitor running: the monitor
// is what lists them, and what it reports while suspended is dropped.
int RunBatchImplementer(CImplementerBase& implementer, const wchar_t* caption, CImageController* controller,
                        bool changesItems, bool suspendMonitor = true);

// The runners: 0 done (the summary shown), -3 cancelled.
int RunBatchConvertJob(CImageController* controller, const CBatchConvertOption& options);
int RunBatchRenameJob(CImageController* controller, const CBatchRenameOption& options);
int RunSearchByImageSizeJob(CImageController* controller, const CSearchByImageSizeOption& options);
// Prints with the job's printer context and device mode through the layout
// (lent), matching colours when the settings ask for it; a job without a
// printer context or layout fails with -7 and says so.
int RunBatchPrintJob(CImageController* controller, CPrintInfo& job, const CBatchPrintOption& options,
                     const IPrintPageLayout* layout);
int RunBatchEncryptJob(const CBatchEncryptOption& options);
int RunCreatePackageJob(CImageController* controller, const CPackageJobOption& options);
