#pragma once

#include "base/threads/ThreadLocalObject.h"

#include <type_traits>

// CThreadLocalObject typed for one CNoTrackObject class T: GetData makes a
// default-constructed T on each thread's first call. Threading as for
// CThreadLocalObject.
template <class T> class CThreadLocal : public CThreadLocalObject
{
    static_assert(std::is_base_of_v<CNoTrackObject, T>, "thread-local objects derive from CNoTrackObject");

public:
    // Null when the object cannot be made (out of local memory, no slot).
    T* GetData() { return static_cast<T*>(CThreadLocalObject::GetData(&Create)); }
    T* GetDataNoCreate() const { return static_cast<T*>(CThreadLocalObject::GetDataNoCreate()); }

private:
    static CNoTrackObject* Create() { return new T; }
};
