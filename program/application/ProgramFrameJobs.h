#pragma once

#include "base/core/Platform.h"

#include "dialogs/batch/BatchCommands.h"

// The batch jobs of the running program: the batch commands with the
// settings' encoding quality, the printer turned for the preview, pages laid
// out by the print options and the slide-show themes. Main thread only.
class CProgramFrameJobs : public CBatchCommands
{
public:
    CProgramFrameJobs() = default;

    // Lays the pages out by the application-wide print option, which the
    // print dialogs edit, with the images to a page and the orientation
    // chosen for the run.
    int RunBatchPrint(const CFrameJobContext& context, CPrintInfo& job,
                      const CBatchPrintOption& options) override;

protected:
    int GetEncodingQuality() override;
    void PreparePrinterFor(SIZE imageSize) override;
    const IPrintPageLayout* GetPagePrinter() override;
    CPrintOption* GetPrintOption() override;
    void ResolveTransitionTheme(CPackageJobOption& options) override;
    bool RunViewSettings(HWND owner, CImageViewOption& option) override;
};

// The program's one instance, made on first use and kept to the end.
CProgramFrameJobs* GetProgramFrameJobs();
