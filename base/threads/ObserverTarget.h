#pragma once

#include "base/threads/ObserverReg.h"

#include <cstddef>
#include <vector>

// An observable object with any number of observers, kept in registration
// order. The target owns the registrations, never the observers.
//
// Notifications go through ForEachObserver (or its typed form
// NotifyObservers), which walks the observers from the first registered
// upwards and copes with what a notified observer may do:
// - an observer removed during the walk (itself or another) is not called
//   after its removal; while a walk runs, a removal only empties the
//   registration, and the emptied entries are dropped when the outermost walk
//   ends, so the indices of a running walk stay put;
// - an observer added during the walk is first called by the next walk;
// - a walk started from inside a notification works like any other;
// - when a notified observer destroys the target, the walk stops without
//   touching the target again and answers false: the notifying code must then
//   return at once, as its own object is gone too.
//
// No locking: registration, removal and notification happen on the thread
// that owns the observable object.
class CObserverTarget
{
public:
    CObserverTarget() = default;
    virtual ~CObserverTarget();

    CObserverTarget(const CObserverTarget&) = delete;
    CObserverTarget& operator=(const CObserverTarget&) = delete;

    // The data of observer's registration; null when it is not registered.
    virtual void* GetObserverData(CObserver* observer) const;
    // The flags of observer's registration; 0 when it is not registered.
    virtual int GetObserverFlags(CObserver* observer) const;
    // Appends a registration; an observer already registered keeps its place
    // and takes the new data and flags. False for a null observer, or when
    // memory runs out.
    virtual bool AddObserver(CObserver* observer, void* data, int flags);
    // False when observer is not registered.
    virtual bool RemoveObserver(CObserver* observer);

    // The index of observer's registration (emptied entries skipped), or -1.
    int IndexOf(CObserver* observer) const;
    // Removes the registration at index; later ones move down by one (at the
    // end of the outermost walk, when a walk is running). An index out of
    // range is ignored.
    void RemoveAt(int index);
    void RemoveAll();

    // The number of entries, and the observer of one entry: null for an entry
    // emptied during a running walk or an index out of range.
    int GetCount() const { return static_cast<int>(m_registrations.size()); }
    CObserver* GetObserverAt(int index) const;

    // Calls notify(CObserver*) for each observer registered when the walk
    // starts and still registered when its turn comes, in registration order.
    // True when the walk ran to its end, false when a notified observer
    // destroyed the target.
    template <class Function> bool ForEachObserver(Function&& notify)
    {
        CWalk walk(this);
        const size_t count = m_registrations.size();
        for (size_t i = 0; i < count; ++i) {
            CObserver* observer = m_registrations[i]->GetObserver();
            if (observer == nullptr)
                continue;
            notify(observer);
            if (walk.m_destroyed)
                return false;
        }
        return true;
    }

    // ForEachObserver with each observer converted to Interface, which
    // derives from CObserver.
    template <class Interface, class Function> bool NotifyObservers(Function&& notify)
    {
        return ForEachObserver([&notify](CObserver* observer) { notify(static_cast<Interface*>(observer)); });
    }

private:
    // One running walk, on the walker's stack. The target links its walks so
    // that its destructor can tell them it is gone, and so that removals know
    // whether entries must stay in place.
    class CWalk
    {
    public:
        explicit CWalk(CObserverTarget* target) : m_target(target), m_outer(target->m_walks)
        {
            target->m_walks = this;
        }
        ~CWalk()
        {
            if (!m_destroyed)
                m_target->EndWalk(this);
        }
        CWalk(const CWalk&) = delete;
        CWalk& operator=(const CWalk&) = delete;

        CObserverTarget* m_target;
        CWalk* m_outer;
        bool m_destroyed = false;
    };

    void EndWalk(CWalk* walk);
    // Deletes the registrations emptied during walks.
    void Compact();

    std::vector<CObserverReg*> m_registrations;
    // The innermost running walk; null when none runs.
    CWalk* m_walks = nullptr;
    bool m_hasEmptied = false;
};
