#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "base/threads/CriticalSection.h"
#include "browser/containers/ImageDataContainer.h"
#include "browser/containers/ImageItemContainer.h"
#include "browser/containers/PositionContext.h"
#include "browser/containers/ThumbnailImageDataContainer.h"
#include "browser/controller/ImageControllerObserver.h"
#include "browser/loader/ImageLoader.h"
#include "browser/loader/ImageLoaderHost.h"
#include "browser/loader/ImageLoaderObserver.h"
#include "browser/modified/ModifiedImageItemContainer.h"
#include "browser/monitor/ImageSourceMonitor.h"
#include "browser/monitor/ImageSourceMonitorHost.h"
#include "browser/open/OpenSession.h"
#include "browser/search/ImageSearcher.h"
#include "services/model/WorkerInterfaces.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct IDataObject;
class CAppContext;
class CMessageService;
class IMonitorProvider;
class IServiceManager;
class CModifiedImageItem;

// The model of the image browser: the browsed item list and its two caches
// of decoded images, the records of edited images, the searcher that fills
// the list, the loader that decodes on its pools, the open session and the
// source monitor. It opens and closes one browse at a time, merges change
// records into items, removes and sorts items (every cached image and loader
// job stays with its item), keeps the caches within a memory budget and
// prefetches around the current position and the thumbnail anchor.
// Services and the viewer reach it through IImageController, whose slots
// keep their order.
//
// Threading: made, initialised, used, uninitialised and deleted on the
// window thread, which also receives every notification of the searcher, the
// loader and the monitor. Worker threads only take the data lock
// (EnterDataLock) around reads of item sources.
class CImageController : public IImageController,
                         public CImageSearcherHost,
                         public CImageSearcherObserver,
                         public CImageLoaderHost,
                         public CImageLoaderObserver,
                         public CImageItemContainerObserver,
                         public CImageSourceMonitorHost
{
public:
    // The physical memory and (through the pointer) the virtual address
    // space of the machine; GetMemoryTotals unless a test gives its own.
    using MemoryTotalsFunction = uint64_t (*)(uint64_t* totalVirtual);
    using MonitorProviderFinder = std::function<IMonitorProvider*(const wchar_t* uri)>;

    // The full-image window of one position: three inclusive ranges, each
    // empty when its first lies above its last.
    struct CFullImageWindow
    {
        int backwardFirst = 0, backwardLast = -1;
        int forwardFirst = 0, forwardLast = -1;
        int wrappedFirst = 0, wrappedLast = -1;
        bool Contains(int index) const
        {
            return (index >= backwardFirst && index <= forwardLast) ||
                   (index >= wrappedFirst && index <= wrappedLast);
        }
    };

    static constexpr int kMinThumbnailSize = 96;
    // More thumbnail workers than this gain nothing but memory.
    static constexpr int kMaxThumbnailThreads = 32;
    static constexpr int kMaxThumbnailSize = 480;
    // More cached full images than this are purged whatever their memory.
    static constexpr int kMaxCachedImages = 1023;

    CImageController();
    // Uninitializes first when that was not done.
    virtual ~CImageController();

    CImageController(const CImageController&) = delete;
    CImageController& operator=(const CImageController&) = delete;

    // IKnown: answers IKnown and IImageController with itself; Release does
    // nothing, the application owns its controller.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override {}
    // IImageController.
    int GetCount() override;
    CImageItem* GetItem(int position) override;
    IImage* GetImage(int position) override;
    // -1 for null or an observer already registered.
    int Subscribe(CImageControllerObserver* observer) override;
    // -1 for an observer that is not registered.
    int Unsubscribe(CImageControllerObserver* observer) override;
    // Computes the memory budget and binds the item container, the searcher,
    // the caches, the loader (its pools made, not started) and the monitor.
    // The first negative result is answered; a second call without
    // Uninitialize answers 0 and changes nothing.
    int Initialize() override;
    // Closes an open browse first, then unbinds everything; 0.
    int Uninitialize() override;
    HWND GetOwnerWindow() override { return nullptr; }

    // --- set-up seams (before Initialize) ---
    // The message service through which the searcher and the monitor reach
    // this thread; lent. Without one, Initialize makes one of its own on the
    // calling thread.
    void SetMessageService(CMessageService* service) { m_messageService = service; }
    CMessageService* GetMessageService() const { return m_messageService; }
    // Where "NormalMemoryPercent", "MaxMemoryPercent" and "AggressiveLoad"
    // are read; null (the default) reads the program's settings.
    void SetSettings(CAppContext* settings) { m_settings = settings; }
    void SetMemoryTotalsFunction(MemoryTotalsFunction function) { m_memoryTotals = function; }
    // How the monitor finds the provider that watches a location; without
    // one no location is watched.
    void SetMonitorProviderFinder(MonitorProviderFinder finder) { m_monitorFinder = std::move(finder); }
    // The decoder the loader's jobs use instead of the item routines (tests).
    void SetLoaderDecoder(CImageTaskDecoder* decoder) { m_loader.SetDecoder(decoder); }

    // Appends an item the controller takes over (OnItemAdded follows); false
    // for null.
    bool AddItem(CImageItem* item);
    // Cancels loading and clears the records, the caches and the items
    // without telling the observers.
    void RemoveAllItems();

    // Held while indexes of the items are collected, so that new search
    // results wait instead of moving the items.
    void HoldSearchMerge() { ++m_searchMergeHolds; }
    // 0 when the count was already 0, else 1; the release that ends the last
    // hold lets the searcher merge what it kept back.
    int ReleaseSearchMerge();
    bool IsSearchMergeHeld() const { return m_searchMergeHolds > 0; }
    bool IsSearchMergeHeld() override { return m_searchMergeHolds > 0; }

    // Forgets every hold; a new browse starts without one.
    void ResetSearchMergeHold() { m_searchMergeHolds = 0; }

    bool IsInitialized() const { return m_initialized; }
    // A browse was opened and not closed since.
    bool IsOpen() const { return m_open != 0; }
    // Starts a browse of the request's sources with the filter (null for
    // none), closing the running one first (its negative answer is
    // returned): the loader starts, the session takes the request, the
    // search starts, the monitor is pointed at the location. A step that
    // fails undoes the ones before it (nothing stays started, the session is
    // closed) and its result is answered. OnOpened follows a started browse.
    int Open(const COpenRequest& request, const CFilter* filter);
    // With a browse open: -1 when an observer refuses QueryClose (nothing
    // changes); otherwise monitor, search and loader stop, OnClosed goes out
    // while the items are still there, and then the items, the caches, their
    // records and the open session are cleared. Without one: the items and
    // records are cleared quietly. 0, or the stop step's negative result.
    int Close();
    bool IsSearching() const { return m_searcher.IsRunning(); }
    bool IsLoading() const { return m_loader.HasTasks(); }
    bool IsWorking() const { return IsSearching() || IsLoading(); }
    // Stops a running search, with wait joining its thread; 0 when none runs.
    int StopSearch(bool wait) { return m_searcher.Stop(wait); }

    // The locations, filter and item to select of the current browse. The
    // search thread reads it while the browse runs; it changes only while no
    // search runs. Never null.
    COpenSession* GetOpenSession() override { return &m_openSession; }
    const COpenSession* GetOpenSession() const { return &m_openSession; }
    // The browse's location as the frame records it: false without an open
    // browse, without sources or without a location text.
    bool GetOpenLocation(CString& location) const;

    // The manager whose source providers resolve the browsed locations;
    // lent, null until set.
    void SetServiceManager(IServiceManager* manager);
    IServiceManager* GetServiceManager() const { return m_openSession.GetServiceManager(); }
    IServiceManager* GetServiceManager() override { return m_openSession.GetServiceManager(); }

    CImageItemContainer* GetItemContainer() override { return &m_items; }
    int GetItemCount() override { return m_items.GetCount(); }
    CImageDataContainer& GetImageCache() override { return m_imageCache; }
    CThumbnailImageDataContainer& GetThumbnailCache() override { return m_thumbnailCache; }
    CPositionContext& GetPositionContext() { return m_position; }
    CImageSearcher& GetSearcher() { return m_searcher; }
    CImageLoader& GetLoader() { return m_loader; }
    CImageSourceMonitor& GetMonitor() { return m_monitor; }
    SIZE GetScreenSize() override { return m_screenSize; }

    // The decoded thumbnail when HasThumbnail, else null; lent.
    IImage* GetThumbnail(int position);
    // The item's load state; 3 for a position out of range.
    int GetImageState(int position);
    int GetThumbnailState(int position);
    // The first position in first ... last (first below 0: 0; last below 0:
    // the last item) whose decrypted name, else URI, contains text ignoring
    // case; -1 when none.
    int FindItemByText(const wchar_t* text, int first, int last);
    // From start (0 when out of range) to the end and then from 0, the first
    // position whose name, else decrypted name, begins with text ignoring
    // case; -1 when none.
    int FindNextItemByPrefix(const wchar_t* text, int start);

    // Held while a modal dialog works on the items. 1.
    int Lock()
    {
        ++m_lockCount;
        return 1;
    }
    // 0 when the count was already 0, else 1.
    int Unlock();
    bool IsLocked() const { return m_lockCount > 0; }
    // Worker threads hold it while they read item sources; the merge of an
    // update holds it while it writes them.
    void EnterDataLock() { m_dataLock.Lock(); }
    void LeaveDataLock() { m_dataLock.Unlock(); }
    CCriticalSection* GetDataLock() override { return &m_dataLock; }

    // Copies the thumbnail cache folder; false when none is set.
    bool GetCachePath(CString& path) const;
    bool HasCachePath() const { return !m_cachePath.IsEmpty(); }
    int GetOptimizedMode() const { return m_optimizedMode; }
    void SetOptimizedMode(bool on) { m_optimizedMode = on ? 1 : 0; }
    bool IsOptimizedMode() override { return m_optimizedMode != 0; }

    int GetObserverCount() const { return static_cast<int>(m_observers.size()); }

    // The free functions of the same names over this controller; defined with
    // them in app/imagefiles (link app_imagefiles to call these).
    int WriteItemImageToFile(int index, const wchar_t* path, int transform);
    int SetItemAsWallpaper(int index, int commandStyle);

    // --- modified-image records: an item has one exactly while it
    // IsModified ---
    // The item's record, made (and the item marked modified) when it has
    // none; null for null.
    CModifiedImageItem* AddModifiedItem(CImageItem* item);
    CModifiedImageItem* GetModifiedItem(CImageItem* item) const;
    CModifiedImageItemContainer& GetModifiedItems() { return m_modifiedItems; }
    // Deletes the record and clears the mark; false for null or an item that
    // is not modified.
    bool RemoveModifiedItem(CImageItem* item);
    // The record's MarkSaved; false for null, an item loading its full image
    // or one without a record.
    bool MarkItemSaved(CImageItem* item);
    // 0 when the item is missing, loading its full image or has no record;
    // 3 when its record IsDirty; 1 when edited and saved as it is.
    int GetModificationState(int position);
    bool HasUnsavedItems() const { return m_modifiedItems.HasDirtyItems(); }
    // OnImageModified to the observers.
    void NotifyImageModified(int position);

    // Held while the program itself changes the browsed files, so the
    // source monitor's events for those changes are dropped. Events already
    // posted are handled first. Nested holds count.
    void SuspendMonitor();
    // 0 when the monitor was not suspended, else 1; events posted meanwhile
    // are refused before the count drops.
    int ResumeMonitor();
    bool IsMonitorSuspended() const { return m_monitorSuspends > 0; }
    bool IsMonitorSuspended() override { return m_monitorSuspends > 0; }
    // Whether item indexes stay where they are (no search result can move
    // them in front of the selected item).
    virtual bool IsPositionStable() { return m_searcher.IsPositionStable(); }

    // --- change records ---
    // Merges one change record (and its nested ones) into the item at the
    // record's index (when its address is the record's source address, if it
    // has one), else the item whose address is the source address; items it
    // reports deleted leave the list afterwards. False when no item matches.
    bool ApplyUpdate(IImageUpdate* update) override;
    // Merges every record with the wait cursor shown, then removes the
    // deleted items once, from the highest position down. True.
    bool ApplyUpdates(std::vector<CKnownPtr<IImageUpdate>>& updates);
    // The merge of one record into the item at position, then its nested
    // record; deleted items are collected into removals. False when nothing
    // was merged at position.
    bool MergeUpdateAt(int position, IImageUpdate* update, std::vector<int>& removals);

    // --- removals and sorting ---
    // RemoveItemQuietly, then OnItemsRemoved; 0, -1 without an item, -21
    // while a task of the item is pending.
    int RemoveItem(int position);
    // positions ascending; each is removed or refused. -1 when none was
    // removed, else OnItemsRemoved(removed) and 0.
    int RemoveItems(const std::vector<int>& positions, std::vector<int>& removed, std::vector<int>& refused);
    // Removes without telling the observers: the item's images dropped, the
    // indexes above it shifted down, its record deleted.
    int RemoveItemQuietly(int position);
    // Sorts (kind 1 shuffles); cached images and loader jobs follow their
    // items; OnSorted. True.
    bool Sort(int kind, int attribute, bool ascending);
    // Every cached image's and loader job's index above from moves by delta.
    void ShiftCachedIndexes(int from, int delta);

    // --- position, windows and loading ---
    // False when unchanged; a new position is passed to a running search.
    bool SetPosition(int position);
    int GetPosition() const { return m_position.GetPosition(); }
    int GetAnchor() const { return m_position.GetAnchor(); }
    // When the position changed, or force: full images outside the new
    // window are cancelled and the window prefetched.
    void SetCurrentIndex(int position, bool force);
    // The position is set and only its full image loaded.
    int ShowImage(int position);
    // When the anchor changed, or force: waiting thumbnail jobs are taken
    // nearest the anchor within the visible range first ... last first,
    // those outside the thumbnail window are cancelled and the window
    // prefetched. The visible range belongs to the window until the next
    // anchor, whatever the budget, so nothing in view is ever unloaded.
    void SetThumbnailAnchor(int anchor, int first, int last, bool force);
    // The loader's answers: -1 bad position, a load running or a removal
    // pending, -2 the last load failed, -4 already loaded.
    int LoadImage(int position);
    int LoadThumbnail(int position);
    int LoadImageIfNeeded(int position);
    int LoadThumbnailIfNeeded(int position);
    bool NeedsImage(int position);
    bool NeedsThumbnail(int position);
    bool IsInFullImageWindow(int position) override;
    bool IsInThumbnailWindow(int position) override;
    // The items whose thumbnails the budget keeps around the anchor.
    void GetThumbnailWindow(int anchor, int count, int& first, int& last) const;
    int CancelLoading(bool wait) { return m_loader.CancelAll(wait); }
    void CancelThumbnailLoading();
    // -1 without a current position.
    int CancelFullImagesOutsideWindow();
    // -1 without an anchor.
    int CancelThumbnailsOutside(int first, int last);
    int ReloadImage(int position);
    int ReloadThumbnail(int position);
    int RefreshImage(int position);
    int RefreshThumbnail(int position);
    void RefreshThumbnails();
    // The loader's callback job on the item; see CImageLoader.
    int RunItemTask(int position, uint32_t kind, CImageTaskCallback* callback, CImageTaskData* data);

    // The window of full images around p for count items.
    CFullImageWindow ComputeFullImageWindow(int p, int count) const;
    // For the current position and item count; false without either.
    bool GetFullImageWindow(CFullImageWindow& window) const;
    // The forward range upwards, the wrapped range upwards, the backward
    // range downwards (p itself not included).
    void GetFullImagePrefetchOrder(int p, int count, std::vector<int>& order) const;
    // a + 1 up to the forward end, then a - 1 down to the backward end.
    void GetThumbnailPrefetchOrder(int a, int count, std::vector<int>& order) const;
    void PrefetchImages(int position);
    // The anchor's window, then whatever of the visible range lies outside it.
    void PrefetchThumbnails(int anchor);
    // The memory check after a full image entered the cache: the window
    // follows the memory level, and a purge runs when a level is passed or
    // too many images are cached.
    void CheckFullImageCache();
    void CheckThumbnailCache();
    // Drops cached full images outside the window around the current
    // position, leaving busy and edited items' images and handing a
    // write-back source's image back first; does nothing when already running.
    void PurgeFullImages();
    // Once the cache holds as many thumbnails as the window spans: drops
    // those outside the window (and outside the visible range), farthest
    // from the anchor first, leaving busy items' thumbnails. Each drop goes
    // out as OnThumbnailUnloaded, and an item that comes back into view is
    // loaded again (from the thumbnail cache file, mostly).
    void PurgeThumbnails();

    // --- memory and sizes ---
    // The thumbnail edge clamped to 96 ... 480; the thumbnail window is
    // rescaled so that the budget holds as many pixels, half of them on each
    // side of the anchor.
    void SetThumbnailSize(int size);
    int GetThumbnailSize() override { return m_thumbnailSize; }
    // The thumbnail workers the loader starts with; 0 (the default) for one
    // per logical processor. Read by Initialize.
    void SetThumbnailThreadCount(int count) { m_thumbnailThreads = count < 0 ? 0 : count; }
    int GetThumbnailThreadCount() override;
    // In 96 x 96 thumbnails at 32 bits: 40 % of the memory (16 MiB at
    // least), and at most "ThumbnailMemoryMB" (clamped to 16 ... 4096,
    // 256 by default).
    int GetThumbnailBudget() const { return m_thumbnailBudget; }
    // Offsets: backward negative, forward positive.
    int GetFullImageWindowBackward() const { return m_fullBackward; }
    int GetFullImageWindowForward() const { return m_fullForward; }
    int GetThumbnailWindowBackward() const { return m_thumbBackward; }
    int GetThumbnailWindowForward() const { return m_thumbForward; }
    // Level 0 ... 3; 0 for another level.
    uint64_t GetMemoryLevel(int level) const;
    int GetCachedImageCount(int level) const;
    // The sum of the cached full images' memory sizes.
    uint64_t GetFullImageMemory();
    bool IsMemoryLevelPassed(int level);

    // Keeps (without owning) the data object the program left on the
    // clipboard to render later; the application's controller remembers it.
    virtual void SetClipboardDataObject(IDataObject* object) {}

    // CImageSourceMonitorHost.
    bool IsBrowseOpen() override { return IsOpen(); }
    HWND GetMonitorOwnerWindow() override { return GetOwnerWindow(); }
    bool GetMonitorLocation(CString& location) override { return GetOpenLocation(location); }
    IMonitorProvider* FindMonitorProvider(const wchar_t* uri) override;
    const wchar_t* GetItemUri(int position) override;
    int AddCreatedSource(IImageSource* source) override;
    int RemoveMonitoredItem(int position) override;
    bool MarkRemovalPending(int position) override;
    int MergeUpdateAt(int position, IImageUpdate* update) override;

protected:
    // The steps of a browse that belong to the searcher: the start runs after
    // the session is filled (the pending results cleared, the thread started
    // and confirmed), the stop before it is cleared. 0 or a negative result.
    virtual int StartSearch();
    virtual int StopAndResetSearch();

    // CImageSearcherObserver.
    int OnSearchStarted(int runId) override { return 0; }
    int OnResultsMerging(int runId) override { return 0; }
    int OnSearchFinished() override;
    // CImageLoaderObserver.
    int OnLoaderStarted() override { return 0; }
    int OnTaskStarted(int itemIndex, int kind) override;
    int OnTaskCompleted(int itemIndex, int kind, int result) override;
    int OnLoaderStopped() override { return 0; }
    // CImageItemContainerObserver.
    int OnCleared() override { return 0; }
    int OnItemAdded(int position) override;
    int OnItemInserted(int position) override;

    CString m_cachePath;
    int m_optimizedMode = 0;

private:
    // The two caches tell their observers through interfaces with the same
    // operation names: each gets an adapter of its own.
    class CImageCacheObserver : public CImageDataContainerObserver
    {
    public:
        explicit CImageCacheObserver(CImageController& owner) : m_owner(owner) {}
        int OnCleared() override { return 0; }
        int OnDataRemoved(int itemIndex) override;
        int OnDataAdded(int position) override;

    private:
        CImageController& m_owner;
    };
    class CThumbnailCacheObserver : public CThumbnailImageDataContainerObserver
    {
    public:
        explicit CThumbnailCacheObserver(CImageController& owner) : m_owner(owner) {}
        int OnCleared() override { return 0; }
        int OnDataRemoved(int itemIndex) override;
        int OnDataAdded(int position) override;

    private:
        CImageController& m_owner;
    };

    // Calls tell for each registered observer in registration order (or the
    // reverse) until it answers false.
    template <class TTell> void ForEachObserver(TTell tell, bool reverse = false);
    void Notify(const std::function<int(CImageControllerObserver*)>& tell, bool reverse = false);
    void RollBackOpen();
    void ClearBrowse();
    void UnbindParts();
    bool MergeUpdate(IImageUpdate* update, std::vector<int>& removals);
    bool MergeUpdateFields(int position, IImageUpdate* update, std::vector<int>& removals);
    void RemoveCollectedItems(std::vector<int>& removals);
    void ApplyMemoryBudget();
    void SetMemoryLevels(uint64_t memory);
    void SetThumbnailBudget(uint64_t memory);
    void ApplyAggressiveLoad();
    void RescaleThumbnailWindow();
    // first ... last, or none (-1) for a negative or reversed range; false
    // when that was the range already.
    bool SetThumbnailVisibleRange(int first, int last);
    // The visible range's items outside the anchor's window that need a
    // thumbnail.
    void LoadVisibleThumbnails(int anchor);
    bool CheckMemoryLevel();
    int ReadSetting(const wchar_t* name, int value);

    int m_open = 0;
    uint64_t m_memoryLevels[4];
    int m_cachedCounts[4] = {8, 5, 2, 1};
    int m_thumbnailBudget = 200;
    int m_fullBackward = -8;
    int m_fullForward = 8;
    int m_thumbBackward = -100;
    int m_thumbForward = 100;
    // The view's visible range the last anchor came with; -1 for none. An
    // insertion or removal before the next anchor may leave it a few items
    // off, which keeps those few thumbnails a little longer and no more.
    int m_thumbVisibleFirst = -1;
    int m_thumbVisibleLast = -1;
    CImageItemContainer m_items;
    CImageDataContainer m_imageCache;
    CThumbnailImageDataContainer m_thumbnailCache;
    // Declared after the items, so that the records, which point at items,
    // go first.
    CModifiedImageItemContainer m_modifiedItems;
    // Declared after the message service's owner, items and caches, so that
    // they end before them.
    std::unique_ptr<CMessageService> m_ownMessageService;
    CMessageService* m_messageService = nullptr;
    CImageLoader m_loader;
    CImageSearcher m_searcher;
    CPositionContext m_position;
    COpenSession m_openSession;
    unsigned m_lockCount = 0;
    int m_purgingImages = 0;
    int m_purgingThumbnails = 0;
    CCriticalSection m_dataLock;
    CImageSourceMonitor m_monitor;
    unsigned m_monitorSuspends = 0;
    int m_thumbnailSize = kMinThumbnailSize;
    int m_thumbnailThreads = 0;
    SIZE m_screenSize{0, 0};
    unsigned m_searchMergeHolds = 0;

    bool m_initialized = false;
    bool m_loaderStarted = false;
    CImageCacheObserver m_imageCacheObserver{*this};
    CThumbnailCacheObserver m_thumbnailCacheObserver{*this};
    std::vector<CImageControllerObserver*> m_observers;
    CAppContext* m_settings = nullptr;
    MemoryTotalsFunction m_memoryTotals = nullptr;
    MonitorProviderFinder m_monitorFinder;
};
