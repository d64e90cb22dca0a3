#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "base/threads/ReadWriteLockable.h"
#include "base/threads/ReadWriteMutex.h"
#include "browser/containers/ImageItemArray.h"
#include "window/core/ThreadSingleObserverTarget.h"

class CImageItem;

// The searcher's side of the hand-over: told on the window thread that the
// lists were emptied or that items wait in them. Results are passed back
// through CImageSearchContainer::OnMessage.
class CImageSearchContainerObserver : public CObserver
{
public:
    virtual int OnCleared() = 0;
    virtual int OnItemsAdded() = 0;

protected:
    ~CImageSearchContainerObserver() = default;
};

// The hand-over point between one browse's search thread and the window
// thread: the search thread puts each found item into the front list or the
// main list and posts ResultsAdded; the window thread, told through the
// container's own message service, moves the items on.
//
// The lists belong to whoever holds the write lock: the search thread around
// each addition, the window thread around each merge, clear and detach. The
// lock is the embedded CReadWriteMutex; when its semaphores could not be made
// the container cannot guard anything, Initialize refuses and every lock
// operation answers false, so nobody starts a search over it.
//
// Threading: constructed, initialised, uninitialised and destroyed on the
// window thread, which also receives every notification. AddFront, AddBack
// and the lock operations may be called from any thread.
class CImageSearchContainer : public CThreadSingleObserverTarget, public CReadWriteLockable
{
public:
    CImageSearchContainer();
    // Makes the lock's semaphores through create; lets tests make creation
    // fail.
    explicit CImageSearchContainer(CReadWriteMutex::SemaphoreCreator create);
    // Deletes every item still in the lists.
    ~CImageSearchContainer() override;

    CImageSearchContainer(const CImageSearchContainer&) = delete;
    CImageSearchContainer& operator=(const CImageSearchContainer&) = delete;

    // The notification kinds, each the address of an object of its own.
    static int ResultsCleared();
    static int ResultsAdded();

    // Makes the private message window on the calling thread and subscribes
    // both kinds. -1 when the lock is unusable or the window cannot be made;
    // a second call answers 0 and changes nothing.
    int Initialize();
    // Unsubscribes both kinds and destroys the message window; 0.
    int Uninitialize();
    bool IsInitialized() const { return m_initialized; }
    // Both semaphores of the lock exist.
    bool IsLockUsable() const { return m_lock.IsValid(); }

    // The one observer; null removes it. True.
    bool SetObserver(CImageSearchContainerObserver* observer);
    // False, changing nothing, unless observer is the registered one.
    bool RemoveObserver(CImageSearchContainerObserver* observer);

    // Append the item (taking it over) to the front or main list and post
    // ResultsAdded; false for null, which posts nothing. A lost post leaves
    // the item for the next merge. The caller holds the write lock.
    bool AddFront(CImageItem* item);
    bool AddBack(CImageItem* item);
    // The same without the post, for a caller that posts ResultsAdded itself
    // only while none is on its way: one message per item would cost the
    // window thread a merge per item on a fast source.
    bool AddFrontUnposted(CImageItem* item) { return m_front.Add(item); }
    bool AddBackUnposted(CImageItem* item) { return m_back.Add(item); }

    int GetFrontCount() const { return m_front.GetCount(); }
    // Null out of range.
    CImageItem* GetFrontItem(int index) const { return m_front.GetAt(index); }
    int GetBackCount() const { return m_back.GetCount(); }
    CImageItem* GetBackItem(int index) const { return m_back.GetAt(index); }

    // Deletes every item of both lists, then posts ResultsCleared. The caller
    // holds the write lock.
    void Clear();
    // Empties both lists without deleting (the items now belong to whoever
    // took them), then posts ResultsCleared. The caller holds the write lock.
    void Detach();

    // 0 when the notification was posted, -1 otherwise.
    int PostKind(int kind);

    // CSubscriberable, on the window thread: the observer's answer; -1
    // without observer, -4 for a kind that is not the container's.
    int OnMessage(int kind, LPARAM payload) override;

    // CReadWriteLockable over the embedded mutex: false when the lock is
    // unusable or was not taken.
    bool ReadLock() override { return m_lock.ReadLock(); }
    bool ReadUnlock() override { return m_lock.ReadUnlock(); }
    bool WriteLock() override { return m_lock.WriteLock(); }
    bool WriteUnlock() override { return m_lock.WriteUnlock(); }

    // Notifications handed to the private service (tests pump them).
    CMessageService& GetMessageService() { return m_service; }

private:
    CImageSearchContainerObserver* Observer() const;

    CImageItemArray m_front;
    CImageItemArray m_back;
    CMessageService m_service;
    CReadWriteMutex m_lock;
    bool m_initialized = false;
};

// Holds a container's write lock for a scope. Held() says whether it was
// taken: a guard over an unusable lock holds nothing, and the guarded code
// must not run.
class CSearchContainerWriteLock
{
public:
    explicit CSearchContainerWriteLock(CReadWriteLockable& lockable)
        : m_lockable(lockable), m_held(lockable.WriteLock())
    {}
    ~CSearchContainerWriteLock()
    {
        if (m_held)
            m_lockable.WriteUnlock();
    }

    CSearchContainerWriteLock(const CSearchContainerWriteLock&) = delete;
    CSearchContainerWriteLock& operator=(const CSearchContainerWriteLock&) = delete;

    bool Held() const { return m_held; }

private:
    CReadWriteLockable& m_lockable;
    bool m_held;
};
