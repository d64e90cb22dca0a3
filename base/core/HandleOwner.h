#pragma once

#include "base/core/Platform.h"

#include <objbase.h>

#include <cstddef>

// One owner shape for every Win32 handle closed by a single call. Traits
// name the handle type, the value that means "none" and the call that
// closes it. The owner is the handle's only owner: move-only, closed on
// destruction, Detach hands the handle back to the caller, and it converts
// to the raw handle for calls that only borrow it.
template <typename Traits> class CHandleOwner
{
public:
    using Handle = typename Traits::Handle;

    CHandleOwner() noexcept = default;
    // Nothing held, whatever the family's empty value is.
    CHandleOwner(std::nullptr_t) noexcept {}
    explicit CHandleOwner(Handle handle) noexcept : m_handle(handle) {}
    CHandleOwner(CHandleOwner&& other) noexcept : m_handle(other.Detach()) {}
    CHandleOwner& operator=(CHandleOwner&& other) noexcept
    {
        if (this != &other)
            Attach(other.Detach());
        return *this;
    }
    CHandleOwner(const CHandleOwner&) = delete;
    CHandleOwner& operator=(const CHandleOwner&) = delete;
    ~CHandleOwner() { Close(); }

    Handle Get() const noexcept { return m_handle; }
    operator Handle() const noexcept { return m_handle; }
    explicit operator bool() const noexcept { return Traits::IsValid(m_handle); }

    // Closes what is held and takes ownership of handle; the handle already
    // held is kept, not closed.
    void Attach(Handle handle) noexcept
    {
        if (handle == m_handle)
            return;
        Close();
        m_handle = handle;
    }

    Handle Detach() noexcept
    {
        Handle handle = m_handle;
        m_handle = Traits::Empty();
        return handle;
    }

    void Close() noexcept
    {
        Handle handle = Detach();
        if (Traits::IsValid(handle))
            Traits::Close(handle);
    }

    // For an out parameter: what was held is closed first.
    Handle* Out() noexcept
    {
        Close();
        return &m_handle;
    }

private:
    Handle m_handle = Traits::Empty();
};

// Kernel objects: events, threads, processes, files. The API answers null or

// Traits for the handles whose empty value is null and that one function
// closes, which is most of them.
template <typename H, auto Closer> struct NullHandleTraits
{
    using Handle = H;
    static Handle Empty() noexcept { return nullptr; }
    static bool IsValid(Handle handle) noexcept { return handle != nullptr; }
    static void Close(Handle handle) noexcept { Closer(handle); }
};

// INVALID_HANDLE_VALUE for "none" depending on the call; both are "none" here.
struct KernelHandleTraits
{
    using Handle = HANDLE;
    static Handle Empty() noexcept { return nullptr; }
    static bool IsValid(Handle handle) noexcept
    {
        return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    }
    static void Close(Handle handle) noexcept { ::CloseHandle(handle); }
};
using CKernelHandle = CHandleOwner<KernelHandleTraits>;

// A FindFirstFileW search.
struct FindHandleTraits
{
    using Handle = HANDLE;
    static Handle Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Handle handle) noexcept
    {
        return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    }
    static void Close(Handle handle) noexcept { ::FindClose(handle); }
};
using CFindHandle = CHandleOwner<FindHandleTraits>;

// A loaded library (LoadLibraryW).
using CLibraryHandle = CHandleOwner<NullHandleTraits<HMODULE, &::FreeLibrary>>;

// A menu made or loaded by the caller (not one a window or menu holds).
using CMenuOwner = CHandleOwner<NullHandleTraits<HMENU, &::DestroyMenu>>;

// Memory blocks that system calls hand over, freed by the allocator they came
// from: LocalAlloc (CommandLineToArgvW, FormatMessageW), GlobalAlloc and the
// COM task allocator (CoTaskMemAlloc, shell texts).
using CLocalMemory = CHandleOwner<NullHandleTraits<HLOCAL, &::LocalFree>>;

using CGlobalMemory = CHandleOwner<NullHandleTraits<HGLOBAL, &::GlobalFree>>;

template <typename T> using CTaskMemory = CHandleOwner<NullHandleTraits<T*, &::CoTaskMemFree>>;
