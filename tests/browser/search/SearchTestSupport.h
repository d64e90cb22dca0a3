#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "browser/containers/ImageItemContainer.h"
#include "browser/items/ImageItem.h"
#include "browser/open/OpenSession.h"
#include "browser/search/ImageSearcher.h"
#include "services/support/StubSourceProvider.h"
#include "support/FakeImageItems.h"
#include "support/FakeServiceManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace test {

// Every wait of these tests is bounded, so a broken handshake fails the test
// instead of hanging the program.
const DWORD kSearchWaitBound = 10000;

// Dispatches whatever the thread's queue holds now, for every window of the
// thread, in queue order: the result container's and the application's
// notifications arrive in the order they were posted.
inline void PumpQueue()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Pumps until done answers true or the bound passes; false on the bound.
inline bool PumpUntil(const std::function<bool()>& done, DWORD bound = kSearchWaitBound)
{
    const ULONGLONG end = GetTickCount64() + bound;
    for (;;) {
        PumpQueue();
        if (done())
            return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

// One step of a scripted source worker.
struct SearchStep
{
    enum Kind
    {
        // AddItem (appended) or InsertItem (in front) of a source with uri.
        Append,
        Front,
        // Tells the test it got here, then waits for the test's go or for a
        // cancel through the cancel callback; answers -3 when cancelled.
        Pause,
        // Ends the search with result.
        Fail,
    };
    Kind kind = Append;
    std::wstring uri;
    int result = 0;
};

inline SearchStep Append(const std::wstring& uri)
{
    return {SearchStep::Append, uri, 0};
}
inline SearchStep Front(const std::wstring& uri)
{
    return {SearchStep::Front, uri, 0};
}
inline SearchStep Pause()
{
    return {SearchStep::Pause, std::wstring(), 0};
}
inline SearchStep Fail(int result)
{
    return {SearchStep::Fail, std::wstring(), result};
}

// The script every worker reads, per searched URI, and the counters the test
// checks: sources made and released, workers alive, what each add answered.
class CSearchScript
{
public:
    std::map<std::wstring, std::vector<SearchStep>> scripts;
    std::atomic<int> sourcesMade{0};
    int sourceReleases = 0;
    std::atomic<int> workersMade{0};
    std::atomic<int> workersAlive{0};
    std::vector<std::wstring> searched;
    std::vector<int> addResults;
    std::vector<DWORD> addThreads;
    std::mutex guard;
    CKernelHandle reached{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    CKernelHandle go{CreateEventW(nullptr, FALSE, FALSE, nullptr)};

    // Waits until a worker stands at a pause.
    bool WaitReached() { return WaitForSingleObject(reached, kSearchWaitBound) == WAIT_OBJECT_0; }
    void Go() { SetEvent(go); }

    IImageSource* MakeFound(const std::wstring& uri)
    {
        SourceSpec spec;
        spec.uri = uri.c_str();
        const size_t dot = uri.rfind(L'.');
        const std::wstring extension = dot == std::wstring::npos ? L"" : uri.substr(dot + 1);
        spec.extension = extension.c_str();
        spec.fileSize = 100;
        CCountingSource* source = MakeSource(spec, &sourceReleases);
        source->SetFormat(extension.c_str());
        ++sourcesMade;
        return source;
    }
};

// A source worker that plays the script of the URI it is asked to search.
class CScriptedWorker : public ISourceService
{
public:
    explicit CScriptedWorker(CSearchScript& script) : m_script(script)
    {
        ++m_script.workersMade;
        ++m_script.workersAlive;
    }
    virtual ~CScriptedWorker() { --m_script.workersAlive; }

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    ISourceProvider* GetProvider() override { return nullptr; }
    void SetController(ISourceServiceController* controller) override { m_controller = controller; }
    int Search(const wchar_t* uri) override
    {
        {
            std::lock_guard<std::mutex> lock(m_script.guard);
            m_script.searched.push_back(uri);
        }
        auto found = m_script.scripts.find(uri);
        if (found == m_script.scripts.end() || m_controller == nullptr)
            return -1;
        for (const SearchStep& step : found->second) {
            if (m_controller->IsCancelled() == 1)
                return -3;
            switch (step.kind) {
            case SearchStep::Append:
            case SearchStep::Front: {
                CKnownPtr<IImageSource> source(m_script.MakeFound(step.uri));
                const int result = step.kind == SearchStep::Append ? m_controller->AddItem(source.Get())
                                                                   : m_controller->InsertItem(source.Get());
                // A source taken is the controller's; a refused one is still ours.
                if (result >= 0)
                    source.Detach();
                else
                    source.Reset();
                std::lock_guard<std::mutex> lock(m_script.guard);
                m_script.addResults.push_back(result);
                m_script.addThreads.push_back(GetCurrentThreadId());
                break;
            }
            case SearchStep::Pause:
                if (!WaitAtPause())
                    return -3;
                break;
            case SearchStep::Fail:
                return step.result;
            }
        }
        return 0;
    }

private:
    static int OnCancel(void* context)
    {
        SetEvent(static_cast<HANDLE>(context));
        return 0;
    }

    // False when the wait ended through a cancel.
    bool WaitAtPause()
    {
        CKernelHandle cancelled(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        m_controller->SetCancelCallback(&OnCancel, cancelled.Get());
        // A cancel that came before the callback was set is seen here.
        if (m_controller->IsCancelled() == 1)
            SetEvent(cancelled);
        SetEvent(m_script.reached);
        HANDLE waits[2] = {m_script.go, cancelled};
        const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, kSearchWaitBound);
        m_controller->SetCancelCallback(nullptr, nullptr);
        return woke == WAIT_OBJECT_0 && m_controller->IsCancelled() != 1;
    }

    CSearchScript& m_script;
    ISourceServiceController* m_controller = nullptr;
};

class CScriptedProvider : public CStubSourceProvider
{
public:
    explicit CScriptedProvider(CSearchScript& script) : m_script(script) {}

    const wchar_t* GetName() override { return L"Scripted"; }
    int CreateService(ISourceService** worker) override
    {
        if (worker == nullptr)
            return -1;
        *worker = new CScriptedWorker(m_script);
        return 1;
    }

private:
    CSearchScript& m_script;
};

// Finds the scripted provider for every URI except those beginning with
// "none:", for which nobody serves.
class CScriptedManager : public CFakeServiceManager
{
public:
    explicit CScriptedManager(ISourceProvider* provider) : m_provider(provider) {}
    ISourceProvider* FindSourceProvider(const wchar_t* uri) override
    {
        return wcsncmp(uri, L"none:", 5) == 0 ? nullptr : m_provider;
    }

private:
    ISourceProvider* m_provider;
};

// The controller's part as the searcher sees it: a session, an item list and
// a merge hold the test sets.
class CSearchHost : public CImageSearcherHost
{
public:
    explicit CSearchHost(IServiceManager* manager) : session(manager) {}

    const COpenSession* GetOpenSession() override { return &session; }
    CImageItemContainer* GetItemContainer() override { return &items; }
    bool IsSearchMergeHeld() override { return held; }
    HWND GetOwnerWindow() override { return nullptr; }

    // Opens the session anew on addresses, selecting select when given.
    void Open(const std::vector<std::wstring>& addresses, const wchar_t* select = nullptr,
              const CFilter* filter = nullptr)
    {
        session.Close();
        COpenRequest request;
        for (const std::wstring& address : addresses)
            request.addresses.Add(address.c_str());
        if (select != nullptr) {
            request.selectName = 1;
            request.nameToSelect = select;
        }
        session.Open(request, filter);
    }
    std::vector<std::wstring> Uris() const
    {
        std::vector<std::wstring> uris;
        for (int i = 0; i < items.GetCount(); ++i)
            uris.push_back(items.GetItem(i)->GetSource()->GetUri());
        return uris;
    }

    COpenSession session;
    CImageItemContainer items;
    bool held = false;
};

// Records what the searcher tells its controller, and on which thread.
class CRecordingSearchObserver : public CImageSearcherObserver
{
public:
    std::vector<std::string> events;
    std::vector<int> startedRuns;
    int merges = 0;
    int finished = 0;
    bool offThread = false;

    int OnSearchStarted(int runId) override
    {
        Note("started");
        startedRuns.push_back(runId);
        return 0;
    }
    int OnResultsMerging(int) override
    {
        ++merges;
        Note("merging");
        return 0;
    }
    int OnSearchFinished() override
    {
        ++finished;
        Note("finished");
        return 0;
    }

private:
    void Note(const char* what)
    {
        if (GetCurrentThreadId() != m_thread)
            offThread = true;
        events.push_back(what);
    }
    DWORD m_thread = GetCurrentThreadId();
};

// A searcher whose start waits and thread entry a test can steer, and which
// records what its window-thread notifications answered.
class CTestSearcher : public CImageSearcher
{
public:
    using CImageSearcher::CImageSearcher;
    using CImageSearcher::SetStartWaits;

    // Called on the search thread before it confirms its start.
    std::function<void()> onEntered;
    std::vector<int> endedResults;
    std::vector<int> startedResults;

    int OnMessage(int kind, LPARAM payload) override
    {
        const int result = CImageSearcher::OnMessage(kind, payload);
        if (kind == SearchEnded())
            endedResults.push_back(result);
        else if (kind == SearchStarted())
            startedResults.push_back(result);
        return result;
    }

protected:
    void OnThreadEntered() override
    {
        if (onEntered)
            onEntered();
    }
};

} // namespace test
