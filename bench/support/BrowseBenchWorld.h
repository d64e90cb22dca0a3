#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/diagnostics/StageClock.h"
#include "browser/containers/ImageDataContainer.h"
#include "browser/containers/ImageItemContainer.h"
#include "browser/containers/ThumbnailImageDataContainer.h"
#include "browser/loader/ImageLoaderHost.h"
#include "browser/loader/ImageLoaderObserver.h"
#include "browser/loader/ImageTask.h"
#include "browser/open/OpenSession.h"
#include "browser/search/ImageSearcher.h"
#include "services/manager/ServiceMgr.h"
#include "window/core/MessageService.h"
#include "BenchManager.h"

#include "support/FakeSettings.h"

#include <objbase.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

// What the browse benchmarks' files share. The world, the ceiling's rates and
// the photo folders (CameraPhotos.h) are one each in the program, so a
// benchmark file sees what another measured before it in the same run.
namespace bench {

constexpr int kThumbnailEdge = 160;
// The loader's thumbnail pool (the controller's GetThumbnailThreadCount).
constexpr int kLoaderThumbnailThreads = 4;

// Thumbnails a second of the ceiling, by folder size and thread count, for
// the browse side's ratio.
std::map<std::pair<int, int>, double>& CeilingRates();

// The controller's part as the searcher and the loader see it: one session,
// one item list, the two caches; every item in both windows.
class CBrowseHost : public CImageSearcherHost, public CImageLoaderHost
{
public:
    explicit CBrowseHost(IServiceManager* manager) : session(manager) {}
    ~CBrowseHost()
    {
        thumbnailCache.Clear();
        imageCache.Clear();
        items.Clear();
    }

    const COpenSession* GetOpenSession() override { return &session; }
    CImageItemContainer* GetItemContainer() override { return &items; }
    bool IsSearchMergeHeld() override { return false; }
    HWND GetOwnerWindow() override { return nullptr; }

    int GetItemCount() override { return items.GetCount(); }
    CImageItem* GetItem(int index) override { return items.GetItem(index); }
    CImageDataContainer& GetImageCache() override { return imageCache; }
    CThumbnailImageDataContainer& GetThumbnailCache() override { return thumbnailCache; }
    int GetThumbnailSize() override { return kThumbnailEdge; }
    bool IsOptimizedMode() override { return false; }
    SIZE GetScreenSize() override { return SIZE{1920, 1080}; }
    bool IsInFullImageWindow(int) override { return true; }
    bool IsInThumbnailWindow(int) override { return true; }
    bool ApplyUpdate(IImageUpdate*) override { return true; }
    int GetThumbnailThreadCount() override { return kLoaderThumbnailThreads; }
    IServiceManager* GetServiceManager() override { return session.GetServiceManager(); }

    COpenSession session;
    CImageItemContainer items;
    CImageDataContainer imageCache;
    CThumbnailImageDataContainer thumbnailCache;
};

class CSearchCounter : public CImageSearcherObserver
{
public:
    int finished = 0;
    int OnSearchStarted(int) override { return 0; }
    int OnResultsMerging(int) override { return 0; }
    int OnSearchFinished() override { return ++finished, 0; }
};

// Counts the loader's finished thumbnail tasks, and the failed ones among them.
class CThumbnailCounter : public CImageLoaderObserver
{
public:
    int completed = 0;
    int failed = 0;
    int OnLoaderStarted() override { return 0; }
    int OnTaskStarted(int, int) override { return 0; }
    int OnTaskCompleted(int, int kind, int result) override
    {
        if ((static_cast<uint32_t>(kind) & kImageTaskThumbnail) != 0) {
            ++completed;
            if (result < 0)
                ++failed;
        }
        return 0;
    }
    int OnLoaderStopped() override { return 0; }
};

// Dispatches what is queued, then waits for more (or a short bound, so the
// caller's condition is looked at again).
void PumpOnce();

// The program's service manager with the real Basic service, its thumbnail
// cache files in a folder of the benchmark's own.
struct CBrowseWorld
{
    CBrowseWorld()
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        cacheFolder =
            std::wstring(temp) + L"pixavon-browse-bench-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(cacheFolder.c_str(), nullptr);
        manager = bench::StartBenchManager(&settings, cacheFolder);
        if (!messages.Create())
            std::abort();
    }
    ~CBrowseWorld()
    {
        manager->UnloadServices();
        ClearCache();
        RemoveDirectoryW(cacheFolder.c_str());
    }

    void ClearCache()
    {
        WIN32_FIND_DATAW found;
        CFindHandle find;
        find.Attach(FindFirstFileW((cacheFolder + L"*").c_str(), &found));
        if (!find)
            return;
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                DeleteFileW((cacheFolder + found.cFileName).c_str());
        } while (FindNextFileW(find.Get(), &found));
    }

    std::wstring cacheFolder;
    test::CFakeSettings settings;
    std::unique_ptr<CServiceMgr> manager;
    CMessageService messages;
};

CBrowseWorld& World();

struct CControllerBrowseResult
{
    int items = 0;
    int thumbnails = 0;
    int failed = 0;
    // The most thumbnails the controller's cache held at once.
    int mostThumbnailsHeld = 0;
    double seconds = 0;
    double firstThumbnailSeconds = 0;
    // With a jump: when it happened (from Open), and from it until every
    // item of the last page had its thumbnail; 0 when there was none.
    double jumpAtSeconds = 0;
    double jumpToLastPageSeconds = 0;
    // The stage clock over the whole browse.
    CStageClock::CReading stages;
};

struct CControllerBrowseOptions
{
    // The browse ends with the first thumbnail.
    bool stopAtFirst = false;
    // Once the first page has its thumbnails and the search has ended, the
    // view jumps to the last page, as a list view dragged to its end does;
    // when that page is complete the reader goes back to the first page
    // still missing thumbnails and pages on from there.
    bool jumpToEnd = false;
};

// One browse of folder through the controller. The anchor starts at the top
// and moves down a page whenever the shown page has all its thumbnails, as a
// view scrolled by a reader who waits for each page; newly merged items make
// the view ask for those the window wants.
CControllerBrowseResult ControllerBrowse(const std::wstring& folder, const CControllerBrowseOptions& options);
CControllerBrowseResult ControllerBrowse(const std::wstring& folder, bool stopAtFirst = false);

// The stage clock's reading as counters: "ms <stage>" is the stage's total
// in milliseconds divided by the thumbnails made (per thumbnail, so folders
// of different sizes compare), "n <stage>" how many spans it added up (the
// whole browse's count); "busy share" is the loader workers' busy time
// over their count times the wall time, and "workers" their count.
void ReportStages(benchmark::State& state, const CStageClock::CReading& reading, int thumbnails);

// The process's peak working set and peak committed memory, in MB, as
// counters ("peak ws MB", "peak commit MB").
void ReportPeakMemory(benchmark::State& state);

} // namespace bench
