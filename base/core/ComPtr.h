#pragma once

#include "base/core/Platform.h"

#include <unknwn.h>

#include <cstddef>

// Holds one reference to a COM interface, or to one of our own objects that
// counts references the same way (AddRef/Release). Such objects count them,
// so unlike CKnownPtr the holder can be copied: a copy takes a reference of
// its own (AddRef) and every holder releases its own on destruction. Attach
// adopts a reference the caller already took (what a COM function hands out);
// Detach hands the held reference back without releasing it.
template <typename T> class CComPtr
{
public:
    CComPtr() noexcept = default;
    CComPtr(std::nullptr_t) noexcept {}

    // Adopts the caller's reference: no AddRef.
    explicit CComPtr(T* object) noexcept : m_object(object) {}

    CComPtr(const CComPtr& other) noexcept : m_object(other.m_object)
    {
        if (m_object != nullptr)
            m_object->AddRef();
    }

    CComPtr(CComPtr&& other) noexcept : m_object(other.Detach()) {}

    CComPtr& operator=(const CComPtr& other) noexcept
    {
        // AddRef before releasing, so assigning a holder of the same object
        // never drops its last reference on the way.
        if (other.m_object != nullptr)
            other.m_object->AddRef();
        Attach(other.m_object);
        return *this;
    }

    CComPtr& operator=(CComPtr&& other) noexcept
    {
        if (this != &other)
            Attach(other.Detach());
        return *this;
    }

    ~CComPtr() { Reset(); }

    T* Get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    // Releases what is held and adopts the caller's reference to object.
    void Attach(T* object) noexcept
    {
        T* old = m_object;
        m_object = object;
        if (old != nullptr)
            old->Release();
    }

    // Hands the held reference to the caller, who releases it.
    T* Detach() noexcept
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }

    void Reset() noexcept { Attach(nullptr); }

    // For an out parameter that hands over a new reference: what was held is
    // released first.
    T** Out() noexcept
    {
        Reset();
        return &m_object;
    }
    // The same for the void** of QueryInterface-style calls.
    void** OutVoid() noexcept { return reinterpret_cast<void**>(Out()); }

    // Asks the held object for another interface; target keeps the new
    // reference. E_POINTER when nothing is held.
    template <typename U> HRESULT QueryInterface(REFIID iid, CComPtr<U>& target) const noexcept
    {
        if (m_object == nullptr) {
            target.Reset();
            return E_POINTER;
        }
        const HRESULT hr = m_object->QueryInterface(iid, target.OutVoid());
        if (FAILED(hr))
            target.Detach(); // a failing object is to store null; nothing it left is trusted
        return hr;
    }

private:
    T* m_object = nullptr;
};
