#pragma once

#include "base/core/Known.h"

// Owns one IKnown object and releases it when destroyed while engaged. The
// holder is the object's single owner: it cannot be copied, only moved, and
// Detach hands ownership back to the caller. Engaged always implies a non-null
// pointer.
class CKnownPtr
{
public:
    CKnownPtr() noexcept = default;

    // Takes ownership of object; null leaves the holder disengaged.
    explicit CKnownPtr(IKnown* object) noexcept : m_engaged(object != nullptr), m_object(object) {}

    CKnownPtr(CKnownPtr&& other) noexcept : m_engaged(other.m_engaged), m_object(other.m_object)
    {
        other.m_engaged = false;
        other.m_object = nullptr;
    }

    CKnownPtr& operator=(CKnownPtr&& other) noexcept
    {
        if (this != &other)
            Attach(other.Detach());
        return *this;
    }

    CKnownPtr(const CKnownPtr&) = delete;
    CKnownPtr& operator=(const CKnownPtr&) = delete;

    ~CKnownPtr() { Reset(); }

    IKnown* Get() const noexcept { return m_object; }
    IKnown* operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_engaged; }
    bool IsEngaged() const noexcept { return m_engaged; }

    // Releases the held object (if any) and takes ownership of object.
    // Attaching the object already held keeps it: releasing it first would
    // leave the holder pointing at a deleted object.
    void Attach(IKnown* object) noexcept
    {
        if (m_engaged && object == m_object)
            return;
        Reset();
        m_engaged = object != nullptr;
        m_object = object;
    }

    // Gives up ownership without releasing; the caller now owns the object.
    IKnown* Detach() noexcept
    {
        IKnown* object = m_object;
        m_engaged = false;
        m_object = nullptr;
        return object;
    }

    // Releases the held object (if any) and leaves the holder disengaged.
    void Reset() noexcept
    {
        // Disengage before calling out, so a Release that reaches this holder
        // again cannot release twice.
        IKnown* object = Detach();
        if (object != nullptr)
            object->Release();
    }

private:
    bool m_engaged = false;
    IKnown* m_object = nullptr;
};
