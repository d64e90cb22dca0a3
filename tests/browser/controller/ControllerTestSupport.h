#pragma once

// The controller's test world: an observer that writes every notification
// into one log, a folder of real photos, and the program's service manager
// with the real Basic service over it (its thumbnail cache files in a folder
// of the test's own). Every wait pumps this thread's queue with a bound.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "services/basic/BasicTestImages.h"
#include "services/manager/ServiceMgr.h"
#include "support/FakeSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

inline constexpr DWORD kControllerWaitBound = 20000;

// Every item in first ... last has its thumbnail, or the failed state, and
// no job of it is left.
inline bool ThumbnailsSettled(CImageController& controller, int first, int last)
{
    for (int i = first; i <= last; ++i) {
        const CImageItem* item = controller.GetItem(i);
        if (item->GetTaskFlags() != 0 ||
            (!item->HasThumbnail() && item->GetThumbnailState() != kLoadStateFailed))
            return false;
    }
    return true;
}

// All count items are there, nothing loads, and each has its thumbnail or
// the failed state.
inline bool EveryThumbnailSettled(CImageController& controller, int count)
{
    if (controller.IsLoading() || controller.GetCount() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        const CImageItem* item = controller.GetItem(i);
        if (!item->HasThumbnail() && item->GetThumbnailState() != kLoadStateFailed)
            return false;
    }
    return true;
}

// Pumps this thread's queue until done answers true or the bound passes;
// false on the bound.
inline bool PumpWhileNot(const std::function<bool()>& done, DWORD bound = kControllerWaitBound)
{
    const ULONGLONG end = GetTickCount64() + bound;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done())
            return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(end - now, 50)),
                                  QS_ALLINPUT);
    }
}

// Every notification as "name(arguments)", in arrival order, with the name
// of the observer in front when one is given.
class CControllerLog : public CImageControllerObserver
{
public:
    explicit CControllerLog(std::vector<std::string>* shared = nullptr, const char* name = "")
        : m_log(shared != nullptr ? *shared : m_own), m_name(name)
    {}

    int queryCloseAnswer = 0;
    int thumbnailsLoaded = 0;
    int imagesLoaded = 0;
    int searchesFinished = 0;
    std::vector<int> imageUnloads;

    std::vector<std::string>& Calls() { return m_log; }
    // Only the calls whose name begins with prefix.
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& call : m_log) {
            if (call.rfind(m_name + prefix, 0) == 0)
                out.push_back(call);
        }
        return out;
    }

    int OnOpened() override { return Note("opened"); }
    int OnSearchFinished() override
    {
        ++searchesFinished;
        return Note("searchFinished");
    }
    int OnItemAdded(int p) override { return Note("added", {p}); }
    int OnItemInserted(int p) override { return Note("inserted", {p}); }
    int OnItemsRemoved(const std::vector<int>& positions) override { return Note("removed", positions); }
    int OnSorted() override { return Note("sorted"); }
    int OnImageLoaded(int p) override
    {
        ++imagesLoaded;
        return Note("imageLoaded", {p});
    }
    int OnImageModified(int p) override { return Note("imageModified", {p}); }
    int OnImageUnloaded(int p) override
    {
        imageUnloads.push_back(p);
        return Note("imageUnloaded", {p});
    }
    int OnThumbnailLoaded(int p) override
    {
        ++thumbnailsLoaded;
        return Note("thumbnailLoaded", {p});
    }
    int OnThumbnailUnloaded(int p) override { return Note("thumbnailUnloaded", {p}); }
    int OnTaskStarted(int p, int kind) override { return Note("taskStarted", {p, kind}); }
    int OnTaskCompleted(int p, int kind, int result) override
    {
        return Note("taskCompleted", {p, kind, result});
    }
    int QueryClose() override
    {
        Note("queryClose");
        return queryCloseAnswer;
    }
    int OnClosed() override { return Note("closed"); }
    int OnItemUpdated(int p, uint32_t mask) override { return Note("updated", {p, static_cast<int>(mask)}); }

private:
    int Note(const char* what, const std::vector<int>& values = {})
    {
        std::string call = m_name + what;
        if (!values.empty()) {
            call += "(";
            for (size_t i = 0; i < values.size(); ++i)
                call += (i > 0 ? "," : "") + std::to_string(values[i]);
            call += ")";
        }
        m_log.push_back(call);
        return 0;
    }

    std::vector<std::string> m_own;
    std::vector<std::string>& m_log;
    std::string m_name;
};

// count real JPEG photos "IMG_001.jpg" ... of width x height in a folder of
// the test's own, plus a text file no codec reads.
class CPhotoFolder
{
public:
    CPhotoFolder(int count, int width = 160, int height = 120)
    {
        const Bytes photo = QuadrantJpeg(width, height);
        for (int i = 0; i < count; ++i) {
            wchar_t name[32];
            swprintf(name, 32, L"IMG_%03d.jpg", i + 1);
            EXPECT_TRUE(CTempFolder::WriteBytes(m_folder / name, photo));
        }
        EXPECT_TRUE(CTempFolder::WriteBytes(m_folder / L"notes.txt", CTempFolder::Bytes("notes")));
    }
    CString Path() const
    {
        // Without its trailing backslash, as the address bar gives a folder.
        CString path = m_folder.Path();
        path.Delete(path.GetLength() - 1, 1);
        return path;
    }
    CString File(const wchar_t* name) const { return m_folder / name; }

private:
    CTempFolder m_folder;
};

// The program's service manager with its built-in services over the test's
// settings; the thumbnail cache in a folder of its own.
class CControllerWorld
{
public:
    CControllerWorld()
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        settings.strings[L"CachePath"] = cache.Path().GetText();
        CServiceMgrOptions options;
        options.runMode = kServiceRunModePackage;
        options.settings = &settings;
        options.scannerProbe = [] { return false; };
        manager = std::make_unique<CServiceMgr>(options);
        manager->Start();
    }
    ~CControllerWorld()
    {
        manager->UnloadServices();
        manager.reset();
        CoUninitialize();
    }

    // Binds a controller to this world: its manager, its monitor lookup and
    // a fixed memory size.
    void Attach(CImageController& controller)
    {
        controller.SetServiceManager(manager.get());
        CServiceMgr* lookup = manager.get();
        controller.SetMonitorProviderFinder(
            [lookup](const wchar_t* uri) { return lookup->FindMonitorProvider(uri); });
        controller.SetMemoryTotalsFunction(&EightGigabytes);
    }

    static uint64_t EightGigabytes(uint64_t* totalVirtual)
    {
        if (totalVirtual != nullptr)
            *totalVirtual = 128ull << 40;
        return 8ull << 30;
    }
    // Memory whose 40 % is a thumbnail budget of 2,000 thumbnails of 96
    // pixels at 32 bits: a window of 40 on each side at 480 pixels, and of
    // 1,000 at 96.
    static uint64_t TwoThousandThumbnails(uint64_t* totalVirtual)
    {
        if (totalVirtual != nullptr)
            *totalVirtual = 128ull << 40;
        return 2000ull * 96 * 96 * 4 * 100 / 40;
    }

    CTempFolder cache;
    CFakeSettings settings;
    std::unique_ptr<CServiceMgr> manager;
};

} // namespace test
