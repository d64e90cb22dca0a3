#pragma once

#include "base/threads/NoTrackObject.h"

// One object per process (per module, for a library's copy), made on the
// first GetData and deleted with the holder.
//
// There is no lock: the first GetData happens while the program is still
// single-threaded, and later calls only read.
class CProcessLocalObject
{
public:
    // Makes the object; null on failure.
    using Factory = CNoTrackObject* (*)();

    CProcessLocalObject() = default;
    ~CProcessLocalObject() { delete m_object; }

    CProcessLocalObject(const CProcessLocalObject&) = delete;
    CProcessLocalObject& operator=(const CProcessLocalObject&) = delete;

    // The object, made by factory on the first call; null while it cannot be
    // made (a later call tries again).
    CNoTrackObject* GetData(Factory factory)
    {
        if (m_object == nullptr)
            m_object = factory();
        return m_object;
    }

private:
    CNoTrackObject* m_object = nullptr;
};
