#pragma once

// The host's controllers of worker requests as a test holds them: each one
// records what the worker tells it and answers what the test set. None is
// reference counted (Release does nothing): the test owns them on its stack
// or in its fixture, as the host owns its own.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/WindowControllerBase.h"
#include "services/model/WorkerInterfaces.h"
#include "support/EventLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace test {

// The slots of every controller: a cancel flag the test sets and each
// registration of a cancel routine. The routine in force is null after a
// removal; the last one registered stays, so a test can fire it after the
// worker has let go.
template <class TController> class CRecordingCancel : public TController
{
public:
    std::atomic<int> cancelled{0};
    // One entry per SetCancelCallback: true registered, false removed.
    std::vector<bool> registrations;
    CancelCallback callback = nullptr;
    void* context = nullptr;
    CancelCallback armed = nullptr;
    void* armedContext = nullptr;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override { return cancelled.load(); }
    int SetCancelCallback(CancelCallback newCallback, void* newContext) override
    {
        registrations.push_back(newCallback != nullptr);
        callback = newCallback;
        context = newContext;
        if (newCallback != nullptr) {
            armed = newCallback;
            armedContext = newContext;
        }
        return 1;
    }

    // Cancels as the host does: the flag first, then the routine in force.
    void Cancel()
    {
        cancelled = 1;
        if (callback != nullptr)
            callback(context);
    }
};

// Adds the question slots: silent unless the test says otherwise, with the
// owner window the test gives.
template <class TController> class CRecordingInteractive : public CRecordingCancel<TController>
{
public:
    int silent = 1;
    HWND owner = nullptr;

    int IsSilent() override { return silent; }
    HWND GetOwnerWindow() override { return owner; }
};

using CRecordingDataController = CRecordingInteractive<IDataServiceController>;
using CRecordingDecodeController = CRecordingInteractive<IDecodeServiceController>;
// Storage workers take the bare controller.
using CRecordingStorageController = CRecordingCancel<IController>;

// What a search handed over, in order.
struct CFoundItem
{
    std::wstring uri;
    std::wstring name;
    std::wstring extension;
    std::wstring decryptedName;
    int flags;
};

// A search's controller: records every item and owns it; cancels once
// cancelAfter items arrived (-1: never) or when the test cancels. It may ask
// questions unless the test makes it silent.
class CRecordingController : public CRecordingInteractive<ISourceServiceController>
{
public:
    std::vector<CFoundItem> items;
    int cancelAfter = -1;

    CRecordingController() { silent = 0; }

    int IsCancelled() override
    {
        if (cancelled.load() != 0)
            return 1;
        return cancelAfter >= 0 && static_cast<int>(items.size()) >= cancelAfter ? 1 : 0;
    }
    int InsertItem(IImageSource* source) override { return AddItem(source); }
    int AddItem(IImageSource* source) override
    {
        if (source == nullptr || source->GetUri() == nullptr || source->GetFormat() == nullptr)
            return -1;
        m_owned.emplace_back(source);
        items.push_back({source->GetUri(), source->GetName(), source->GetExtension(),
                         source->GetDecryptedName(), source->GetItemFlags()});
        return 0;
    }
    int SetPositionCallback(PositionCallback, void*) override { return 0; }

    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        for (const CFoundItem& item : items)
            names.push_back(item.name);
        return names;
    }

private:
    std::vector<CKnownPtr<IImageSource>> m_owned;
};

// A watch's controller: logs every item event as one line ("added <uri>
// name=.. ext=.. flags=..", "removed <uri>", "changed <uri> > <new uri>
// name=.. mask=0x..") and owns what it was handed. Events come from the
// watcher's thread. Each readiness probe asks IsCancelled first, so their
// number is counted.
class CRecordingMonitorController : public CRecordingInteractive<IMonitorServiceController>
{
public:
    explicit CRecordingMonitorController(CEventLog& log) : m_log(log) {}

    std::atomic<int> probes{0};
    std::atomic<int> probesAtAdd{-1};

    int IsCancelled() override
    {
        ++probes;
        m_log.Poke();
        return cancelled.load();
    }
    int ItemAdded(IImageSource* source) override
    {
        if (source == nullptr)
            return -1;
        Own(source);
        // Stored before the line that wakes the test.
        probesAtAdd = probes.load();
        wchar_t flags[16];
        swprintf(flags, 16, L"%d", source->GetItemFlags() & (kItemFlagContainer | kItemFlagContainerFile));
        m_log.Add(L"added " + std::wstring(source->GetUri()) + L" name=" + source->GetName() + L" ext=" +
                  source->GetExtension() + L" flags=" + flags);
        return 0;
    }
    int ItemRemoved(const wchar_t* uri) override
    {
        if (uri == nullptr)
            return -1;
        m_log.Add(L"removed " + std::wstring(uri));
        return 0;
    }
    int ItemChanged(const wchar_t* uri, IImageUpdate* update) override
    {
        if (uri == nullptr || update == nullptr)
            return -1;
        Own(update);
        wchar_t mask[16];
        swprintf(mask, 16, L"0x%x", update->GetMask());
        std::wstring line = L"changed " + std::wstring(uri) + L" > " + update->GetUri() + L" name=" +
                            update->GetName() + L" mask=" + mask;
        if ((update->GetMask() & kUpdateExtension) != 0)
            line += L" ext=" + std::wstring(update->GetExtension()) + L" format=" + update->GetFormat();
        m_log.Add(line);
        return 0;
    }

private:
    void Own(IKnown* known)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_owned.emplace_back(known);
    }

    CEventLog& m_log;
    std::mutex m_mutex;
    std::vector<CKnownPtr<IKnown>> m_owned;
};

// The main window as an editor's or viewer's window controller sees it: it
// hands out the placement of place, and records each call in order
// ("placement", "hide", "show" or "show placed", and "notice" for the notice
// a viewer sends after the hand-back) with the placement given back.
class CRecordingWindowController : public CWindowControllerBase
{
public:
    RECT place{60, 40, 760, 600};
    int hidden = 0;
    int shown = 0;
    WINDOWPLACEMENT given{};
    std::vector<std::string> calls;

    int GetPlacement(WINDOWPLACEMENT* placement) override
    {
        calls.push_back("placement");
        if (placement == nullptr)
            return 0;
        *placement = WINDOWPLACEMENT{};
        placement->length = sizeof(*placement);
        placement->showCmd = SW_SHOWNORMAL;
        placement->rcNormalPosition = place;
        return 1;
    }
    int HideMainWindow() override
    {
        calls.push_back("hide");
        ++hidden;
        return 1;
    }
    int ShowMainWindow(const WINDOWPLACEMENT* placement) override
    {
        calls.push_back(placement != nullptr ? "show placed" : "show");
        ++shown;
        if (placement != nullptr)
            given = *placement;
        return 1;
    }
    int Reserved7() override
    {
        calls.push_back("notice");
        return 1;
    }
    IEditorServiceController* Editor() { return GetEditorController(); }
    IOffSiteViewerServiceController* Viewer() { return GetViewerController(); }
};

} // namespace test
