#pragma once

// Readers-writer locking offered by an object that embeds a CReadWriteMutex,
// so that code holding only the interface can take the object's lock. Each
// operation answers false when the lock could not be taken or released (an
// unusable lock, or an unlock that matches no lock); the caller must then not
// touch the guarded data.
class CReadWriteLockable
{
public:
    virtual bool ReadLock() = 0;
    virtual bool ReadUnlock() = 0;
    virtual bool WriteLock() = 0;
    virtual bool WriteUnlock() = 0;

protected:
    ~CReadWriteLockable() = default;
};
