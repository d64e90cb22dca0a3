#pragma once

#include "base/core/Platform.h"

#include "base/threads/CriticalSection.h"
#include "services/model/ImageSourceArray.h"
#include "services/model/WorkerInterfaces.h"

#include <atomic>
#include <cstdint>

class IServiceManager;

// Finds the images of one address for the wallpaper slider and keeps them,
// in the order found, until the slider takes them: the address's source
// service is run with this searcher as its controller, and a wallpaper list
// file (one address a line, in any of the text encodings the list writer
// uses) is read line by line, each line searched in turn. An address that is
// an image file of its own becomes one entry.
//
// Threading: one searcher serves one thread at a time (the slider's thread
// loads the list with its own; every AddItems call makes one of its own).
// Cancel may come from the main thread: it reaches the worker through the
// cancel flag given at construction and the cancel callback.
class CWallpaperSliderSearcher : public ISourceServiceController
{
public:
    // A list file beyond this is not a list the program wrote: refused.
    static constexpr int64_t kMaxListBytes = 16 * 1024 * 1024;
    // Longer lines are no addresses.
    static constexpr size_t kMaxLineLength = 32767;

    // cancelFlag (may be null) is read by IsCancelled; it stays the
    // caller's and must outlive the searcher.
    explicit CWallpaperSliderSearcher(const std::atomic<int>* cancelFlag);
    ~CWallpaperSliderSearcher() override;

    CWallpaperSliderSearcher(const CWallpaperSliderSearcher&) = delete;
    CWallpaperSliderSearcher& operator=(const CWallpaperSliderSearcher&) = delete;

    // Releases the previous results, then searches uri. 0 on success; -1
    // without a manager or for a list file that is missing, binary or too
    // large; -5 when nothing serves the address; -7 for a provider that
    // needs the user; -18 when it makes no worker; -3 when cancelled; else
    // the worker's result.
    int Search(IServiceManager* manager, const wchar_t* uri);
    // What was found, the searcher's until taken.
    CImageSourceArray& GetResults() { return m_results; }
    // Calls the cancel callback a worker registered, under the lock.
    void CallCancelCallback();

    // Whether the address names a wallpaper list file (".lst").
    static bool IsListFile(const wchar_t* uri);

    // ISourceServiceController.
    int QueryInterface(const GUID& iid, void** object) override;
    // A member of its owner: never deleted through its interface.
    void Release() override {}
    int IsCancelled() override;
    int SetCancelCallback(CancelCallback callback, void* context) override;
    // A source must never ask the user from the slider.
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    // In front of the results.
    int InsertItem(IImageSource* source) override;
    // After them: what the file and list services report.
    int AddItem(IImageSource* source) override;
    int SetPositionCallback(PositionCallback callback, void* context) override { return 0; }

private:
    int SearchAddress(IServiceManager* manager, const wchar_t* uri);
    int SearchList(IServiceManager* manager, const wchar_t* path);
    int AddFile(IServiceManager* manager, const wchar_t* path);
    static bool IsUsable(IImageSource* source);

    const std::atomic<int>* m_cancelFlag;
    CCriticalSection m_lock;
    CancelCallback m_cancelCallback = nullptr;
    void* m_cancelData = nullptr;
    CImageSourceArray m_results;
};
