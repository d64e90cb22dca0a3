#include "base/core/Platform.h"

#include "app/application/ProgramFrameJobs.h"

#include "base/core/Result.h"

int CProgramFrameJobs::RunBatchCommand(UINT commandId, const CFrameJobContext& context)
{
    return 1;
}

int CProgramFrameJobs::RunBatchConvert(const CFrameJobContext& context, const CBatchConvertOption& options)
{
    return kResultCancelled;
}

int CProgramFrameJobs::RunBatchRename(const CFrameJobContext& context, const CBatchRenameOption& options)
{
    return kResultCancelled;
}

int CProgramFrameJobs::RunSearchByImageSize(const CFrameJobContext& context,
                                            const CSearchByImageSizeOption& options)
{
    return kResultCancelled;
}

int CProgramFrameJobs::RunBatchPrint(const CFrameJobContext& context, CPrintInfo& job,
                                     const CBatchPrintOption& options)
{
    return kResultCancelled;
}

int CProgramFrameJobs::RunBatchEncrypt(const CFrameJobContext& context, const CBatchEncryptOption& options)
{
    return kResultCancelled;
}

int CProgramFrameJobs::RunCreatePackage(const CFrameJobContext& context, CCreatePackageOption& options)
{
    return kResultCancelled;
}

CProgramFrameJobs* GetProgramFrameJobs()
{
    static CProgramFrameJobs jobs;
    return &jobs;
}
