#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrame.h"

#include "appcore/messages/MessageBoxes.h"
#include "base/core/Result.h"
#include "browser/controller/ImageController.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "viewer/windows/ImageWindow.h"

#include <algorithm>

namespace {

constexpr UINT kStopSearchTextId = 1276;
constexpr wchar_t kStopSearchText[] =
    L"The current task cannot be done while searching. \nDo you want to cancel searching and proceed?";

// The controller's lock for one command, given back on every way out.
class CCommandLock
{
public:
    explicit CCommandLock(CImageController* controller) : m_controller(controller)
    {
        if (m_controller != nullptr)
            m_controller->Lock();
    }
    ~CCommandLock()
    {
        if (m_controller != nullptr)
            m_controller->Unlock();
    }
    CCommandLock(const CCommandLock&) = delete;
    CCommandLock& operator=(const CCommandLock&) = delete;

private:
    CImageController* m_controller;
};

} // namespace

bool CMainFrame::ConfirmStopSearch()
{
    if (!IsSearching())
        return true;
    CString text;
    if (!LoadMessageText(kStopSearchTextId, text) || text.IsEmpty())
        text = kStopSearchText;
    if (m_environment.host != nullptr &&
        !m_environment.host->Confirm(m_window, L"CancelIfSearchingConfirm", text))
        return false;
    m_controller->StopSearch(true);
    return !IsSearching();
}

CFrameJobContext CMainFrame::MakeJobContext()
{
    CFrameJobContext context;
    context.owner = m_window;
    context.controller = m_controller;
    context.locationOpen = IsLocationOpen();
    context.itemCount = context.locationOpen ? m_controller->GetItemContainer()->GetCount() : 0;
    CThumbnailView* thumbnails = GetThumbnailView();
    context.thumbnailShown = thumbnails != nullptr && m_mainSplitter.GetHandle() != nullptr &&
                             m_mainSplitter.IsThumbnailViewVisible();
    if (context.thumbnailShown) {
        const CPositionSet& selection = thumbnails->GetSelection();
        for (int i = 0; i < selection.GetSize(); ++i) {
            const int position = selection.GetAt(i);
            if (position >= 0 && position < context.itemCount)
                context.selectedPositions.push_back(position);
        }
        std::sort(context.selectedPositions.begin(), context.selectedPositions.end());
        context.selectedPositions.erase(
            std::unique(context.selectedPositions.begin(), context.selectedPositions.end()),
            context.selectedPositions.end());
    }
    CImageWindow* imageWindow = m_mainSplitter.GetHandle() != nullptr ? GetImageWindow() : nullptr;
    if (imageWindow != nullptr && imageWindow->GetCurrentItem() != nullptr)
        context.currentIndex = imageWindow->GetCurrentIndex();
    GetSourceAddress(context.sourceAddress);
    context.isLocationOpen = [this] { return IsLocationOpen(); };
    context.hasItems = [this] { return HasItems(); };
    context.confirmStopSearch = [this] { return ConfirmStopSearch(); };
    return context;
}

int CMainFrame::RunBatchCommand(UINT commandId)
{
    IFrameJobs* jobs = m_environment.jobs;
    if (jobs == nullptr || !IFrameJobs::IsBatchCommand(commandId))
        return 1;
    // A package is made of the open browse only; the screen saver may start
    // from its list page.
    if (commandId == IFrameJobs::kCreatePackage && !IsLocationOpen())
        return 1;
    CCommandLock lock(m_controller);
    switch (commandId) {
    case IFrameJobs::kBatchConvert:
    case IFrameJobs::kBatchRename:
    case IFrameJobs::kSearchByImageSize:
    case IFrameJobs::kBatchPrint:
        if (!HasItems() || !ConfirmStopSearch())
            return 1;
        break;
    default:
        break;
    }
    return jobs->RunBatchCommand(commandId, MakeJobContext());
}

int CMainFrame::RunBatchConvert(const CBatchConvertOption& options)
{
    return m_environment.jobs != nullptr ? m_environment.jobs->RunBatchConvert(MakeJobContext(), options)
                                         : kResultFail;
}

int CMainFrame::RunBatchRename(const CBatchRenameOption& options)
{
    return m_environment.jobs != nullptr ? m_environment.jobs->RunBatchRename(MakeJobContext(), options)
                                         : kResultFail;
}

int CMainFrame::RunSearchByImageSize(const CSearchByImageSizeOption& options)
{
    return m_environment.jobs != nullptr ? m_environment.jobs->RunSearchByImageSize(MakeJobContext(), options)
                                         : kResultFail;
}

int CMainFrame::RunBatchPrint(CPrintInfo& job, const CBatchPrintOption& options)
{
    return m_environment.jobs != nullptr ? m_environment.jobs->RunBatchPrint(MakeJobContext(), job, options)
                                         : kResultFail;
}

int CMainFrame::RunBatchEncrypt(const CBatchEncryptOption& options)
{
    return m_environment.jobs != nullptr ? m_environment.jobs->RunBatchEncrypt(MakeJobContext(), options)
                                         : kResultFail;
}

int CMainFrame::RunCreatePackage(CPackageJobOption& options)
{
    return m_environment.jobs != nullptr ? m_environment.jobs->RunCreatePackage(MakeJobContext(), options)
                                         : kResultFail;
}
