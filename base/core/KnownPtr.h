#pragma once

#include "base/core/Known.h"

#include <cstddef>

// Owns one IKnown object (or one object of an interface derived from it) and
// releases it when destroyed while engaged. IKnown objects have a single
// owner and Release deletes them, so the holder is that owner: it cannot be
// copied, only moved, and Detach hands ownership back to the caller. Engaged
// always implies a non-null pointer. Other single-owner objects whose Release
// deletes them (the shared pixel buffers) are held the same way.
template <typename T = IKnown> class CKnownPtr
{
public:
    CKnownPtr() noexcept = default;
    CKnownPtr(std::nullptr_t) noexcept {}

    // Takes ownership of object; null leaves the holder disengaged.
    explicit CKnownPtr(T* object) noexcept : m_object(object) {}

    CKnownPtr(CKnownPtr&& other) noexcept : m_object(other.Detach()) {}

    // Ownership of a derived interface moves into a holder of its base.
    template <typename U> CKnownPtr(CKnownPtr<U>&& other) noexcept : m_object(other.Detach()) {}

    CKnownPtr& operator=(CKnownPtr&& other) noexcept
    {
        if (this != &other)
            Attach(other.Detach());
        return *this;
    }

    CKnownPtr(const CKnownPtr&) = delete;
    CKnownPtr& operator=(const CKnownPtr&) = delete;

    ~CKnownPtr() { Reset(); }

    T* Get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    bool IsEngaged() const noexcept { return m_object != nullptr; }

    // Releases the held object (if any) and takes ownership of object.
    // Attaching the object already held keeps it: releasing it first would
    // leave the holder pointing at a deleted object.
    void Attach(T* object) noexcept
    {
        if (object != nullptr && object == m_object)
            return;
        Reset();
        m_object = object;
    }

    // Gives up ownership without releasing; the caller now owns the object.
    T* Detach() noexcept
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }

    // Releases the held object (if any) and leaves the holder disengaged.
    void Reset() noexcept
    {
        // Disengage before calling out, so a Release that reaches this holder
        // again cannot release twice.
        T* object = Detach();
        if (object != nullptr)
            object->Release();
    }

    // For an out parameter that hands over a new object: whatever was held is
    // released first, and the holder owns what the callee stores.
    T** Out() noexcept
    {
        Reset();
        return &m_object;
    }

private:
    T* m_object = nullptr;
};

CKnownPtr(std::nullptr_t)->CKnownPtr<IKnown>;
