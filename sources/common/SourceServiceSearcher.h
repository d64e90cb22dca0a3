#pragma once

#include "base/core/Platform.h"

#include "base/threads/CriticalSection.h"
#include "services/model/WorkerInterfaces.h"

#include <memory>
#include <set>
#include <string>

class IServiceManager;

// What the owner of a nested search (a list or shortcut worker, a list's
// picture) answers for it: the cancel and dialog questions of the nested
// worker, the items it finds and the manager that finds its provider.
class CSourceServiceSearcherHandler
{
public:
    virtual int IsCancelled() = 0;
    // The nested worker's InsertItem and AddItem: a non-negative answer means
    // the handler took the source, a negative one leaves it to the worker.
    virtual int InsertItem(IImageSource* source) = 0;
    virtual int AddItem(IImageSource* source) = 0;
    virtual int IsSilent() = 0;
    virtual HWND GetOwnerWindow() = 0;
    virtual IServiceManager* GetServiceManager() = 0;

protected:
    ~CSourceServiceSearcherHandler() = default;
};

// Runs the source of another location (a line of a list, a shortcut's
// target) on the calling thread, as the controller of that location's
// worker, and hands what it finds to the handler.
//
// Lists and shortcuts may name each other, so every searcher of one
// top-level search (or list picture) shares one record of the list and
// shortcut files entered so far: a nested searcher learns it from its
// owner's controller, which is the searcher one level up. A file entered
// again, or a level below kMaxDepth, is refused (Enter answers false) and
// its line is skipped like any line that fails, so cycles and endless
// chains end.
//
// A member of its owner, never released through Release. Everything but
// Cancel and SetCancelCallback runs on the searching thread.
class CSourceServiceSearcher final : public ISourceServiceController
{
public:
    // Nested list and shortcut levels below the top-level one.
    static constexpr int kMaxDepth = 8;

    CSourceServiceSearcher();
    ~CSourceServiceSearcher() override;

    CSourceServiceSearcher(const CSourceServiceSearcher&) = delete;
    CSourceServiceSearcher& operator=(const CSourceServiceSearcher&) = delete;

    void SetHandler(CSourceServiceSearcherHandler* handler) { m_handler = handler; }

    // Records that the owner enters the list or shortcut file at path. outer
    // is the owner's own controller: when it is a searcher, this one joins
    // its record one level deeper, else a new record starts at level 0.
    // False when the file was entered before in the same record or the level
    // is below kMaxDepth; the owner then searches nothing.
    bool Enter(IKnown* outer, const wchar_t* path);
    int GetDepth() const { return m_depth; }

    // Searches the location through its own source provider: -1 without a
    // handler or manager, -5 when no provider takes the location, -7 for an
    // interactive source (a capture), -18 when no worker can be made; else
    // the worker's result.
    int Search(const wchar_t* location);
    // Calls the cancel function the nested worker registered; 0 when none.
    int Cancel();
    // The function an owner registers with its own controller so that a
    // cancel reaches the nested worker; context is the searcher.
    static int CancelCallbackOf(void* context);

    // ISourceServiceController, as the nested worker sees it.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override {}
    int IsCancelled() override;
    int SetCancelCallback(CancelCallback callback, void* context) override;
    int IsSilent() override;
    HWND GetOwnerWindow() override;
    int InsertItem(IImageSource* source) override;
    int AddItem(IImageSource* source) override;
    int SetPositionCallback(PositionCallback, void*) override { return 0; }

private:
    struct CRecord
    {
        std::set<std::wstring> entered;
    };

    CSourceServiceSearcherHandler* m_handler = nullptr;
    std::shared_ptr<CRecord> m_record;
    int m_depth = 0;
    CCriticalSection m_lock;
    CancelCallback m_callback = nullptr;
    void* m_callbackContext = nullptr;
};
