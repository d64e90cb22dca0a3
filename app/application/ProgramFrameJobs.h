#pragma once

#include "base/core/Platform.h"

#include "mainwindow/frame/FrameJobs.h"

// The batch jobs of the running program: the option sheets and wizards, the
// implementers under the progress dialog, the summaries and the change
// records handed to the controller. Main thread only.
class CProgramFrameJobs : public IFrameJobs
{
public:
    CProgramFrameJobs() = default;
    virtual ~CProgramFrameJobs() = default;

    int RunBatchCommand(UINT commandId, const CFrameJobContext& context) override;
    int RunBatchConvert(const CFrameJobContext& context, const CBatchConvertOption& options) override;
    int RunBatchRename(const CFrameJobContext& context, const CBatchRenameOption& options) override;
    int RunSearchByImageSize(const CFrameJobContext& context,
                             const CSearchByImageSizeOption& options) override;
    int RunBatchPrint(const CFrameJobContext& context, CPrintInfo& job,
                      const CBatchPrintOption& options) override;
    int RunBatchEncrypt(const CFrameJobContext& context, const CBatchEncryptOption& options) override;
    int RunCreatePackage(const CFrameJobContext& context, CCreatePackageOption& options) override;
};

// The program's one instance, made on first use and kept to the end.
CProgramFrameJobs* GetProgramFrameJobs();
