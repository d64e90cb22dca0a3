#pragma once

#include "base/threads/ObserverReg.h"

// An observable object with exactly one observer; a second AddObserver
// silently replaces the first. The notifying code asks GetObserver and, when
// there is one, converts it to its interface and calls it.
//
// No locking: registration and notification happen on the thread that owns
// the observable object.
class CSingleObserverTarget
{
public:
    CSingleObserverTarget() = default;
    virtual ~CSingleObserverTarget() = default;

    CSingleObserverTarget(const CSingleObserverTarget&) = delete;
    CSingleObserverTarget& operator=(const CSingleObserverTarget&) = delete;

    // The registration's data while an observer is registered, else null;
    // the argument is not looked at.
    virtual void* GetObserverData(CObserver* observer) const;
    // The registration's flags while an observer is registered, else 0; the
    // argument is not looked at.
    virtual int GetObserverFlags(CObserver* observer) const;
    // Registers observer with its values in place of any earlier observer;
    // null leaves no observer. True.
    virtual bool AddObserver(CObserver* observer, void* data, int flags);
    // False, changing nothing, unless observer is the registered one.
    virtual bool RemoveObserver(CObserver* observer);

    CObserver* GetObserver() const { return m_registration.GetObserver(); }

private:
    CObserverReg m_registration;
};
