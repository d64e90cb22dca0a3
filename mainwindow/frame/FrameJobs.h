#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <functional>
#include <vector>

class CImageController;
class CPrintInfo;
class CBatchConvertOption;
class CBatchEncryptOption;
class CBatchPrintOption;
class CBatchRenameOption;
class CPackageJobOption;
class CSearchByImageSizeOption;

// What the frame knows when a batch job starts: its window, the browse and
// the thumbnail view's selection, the image window's current item, and the
// frame's own answers that a job asks again after its wizard closed.
struct CFrameJobContext
{
    HWND owner = nullptr;
    CImageController* controller = nullptr;
    bool locationOpen = false;
    int itemCount = 0;
    bool thumbnailShown = false;
    // The thumbnail view's selected positions, ascending.
    std::vector<int> selectedPositions;
    // The image window's current item, -1 without one.
    int currentIndex = -1;
    // The browse's source address, empty without one.
    CString sourceAddress;
    // Live answers of the frame; empty functions answer false.
    std::function<bool()> isLocationOpen;
    std::function<bool()> hasItems;
    std::function<bool()> confirmStopSearch;
};

// The batch jobs as the frame reaches them: the sheets and wizards, the
// progress dialog with the implementers and the summaries live above the
// main window. The application gives one through the frame's environment;
// without one the batch commands do nothing.
//
// Main thread only; the frame holds the controller's lock around each call.
class IFrameJobs
{
public:
    // Batch commands.
    static constexpr UINT kBatchConvert = 30217;
    static constexpr UINT kBatchPrint = 30218;
    static constexpr UINT kBatchRename = 30222;
    static constexpr UINT kCreatePackage = 30231;
    static constexpr UINT kCreateScreenSaver = 30233;
    static constexpr UINT kBatchEncrypt = 30488;
    static constexpr UINT kBatchDecrypt = 30489;
    static constexpr UINT kSearchByImageSize = 30503;

    static bool IsBatchCommand(UINT commandId)
    {
        switch (commandId) {
        case kBatchConvert:
        case kBatchPrint:
        case kBatchRename:
        case kCreatePackage:
        case kCreateScreenSaver:
        case kBatchEncrypt:
        case kBatchDecrypt:
        case kSearchByImageSize:
            return true;
        default:
            return false;
        }
    }

    // The command's sheet or wizard and, after OK or Finish, its run: the
    // runner's result; 1 when nothing ran (a condition failed or the dialog
    // was cancelled).
    virtual int RunBatchCommand(UINT commandId, const CFrameJobContext& context) = 0;

    // The runners: 0 done, -3 cancelled (in the progress dialog or by the
    // job); the summary is shown and the change records reach the browse.
    virtual int RunBatchConvert(const CFrameJobContext& context, const CBatchConvertOption& options) = 0;
    virtual int RunBatchRename(const CFrameJobContext& context, const CBatchRenameOption& options) = 0;
    virtual int RunSearchByImageSize(const CFrameJobContext& context,
                                     const CSearchByImageSizeOption& options) = 0;
    virtual int RunBatchPrint(const CFrameJobContext& context, CPrintInfo& job,
                              const CBatchPrintOption& options) = 0;
    virtual int RunBatchEncrypt(const CFrameJobContext& context, const CBatchEncryptOption& options) = 0;
    virtual int RunCreatePackage(const CFrameJobContext& context, CPackageJobOption& options) = 0;

protected:
    ~IFrameJobs() = default;
};
