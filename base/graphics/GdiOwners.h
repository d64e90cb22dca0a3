#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

// Owners for GDI resources, so that every path out of drawing code gives back
// what it took:
//   CGdiObject<T>    a bitmap, font, brush, pen, region or palette (DeleteObject)
//   CIcon            an icon or cursor made or copied by the caller (DestroyIcon)
//   CEnhMetaFile     an enhanced metafile (DeleteEnhMetaFile)
//   CMemoryDC        a device context from CreateCompatibleDC (DeleteDC)
//   CClientDC        a window's or the screen's context from GetDC (ReleaseDC)
//   CSelectedObject  an object selected into a context, the previous one put
//                    back on scope exit
//   CSelectedPalette the same for SelectPalette
// The raw handle is the borrowing form: each owner converts to it and hands it
// out with Detach. Owners are move-only and not thread-bound beyond what GDI
// itself asks (a context from GetDC is released by the thread that got it).
// Declare an object's owner before the selection scope that selects it, so
// that the scope puts the old object back before the object is deleted.

template <typename T> using CGdiObject = CHandleOwner<NullHandleTraits<T, &::DeleteObject>>;

using CIcon = CHandleOwner<NullHandleTraits<HICON, &::DestroyIcon>>;

using CEnhMetaFile = CHandleOwner<NullHandleTraits<HENHMETAFILE, &::DeleteEnhMetaFile>>;

// Adopts what CreateCompatibleDC (or CreateDCW) answered.
using CMemoryDC = CHandleOwner<NullHandleTraits<HDC, &::DeleteDC>>;

// The context GetDC gives for a window (the screen for null), released to the
// same window.
class CClientDC
{
public:
    CClientDC() noexcept = default;
    explicit CClientDC(HWND window) noexcept : m_window(window), m_dc(::GetDC(window)) {}
    CClientDC(CClientDC&& other) noexcept : m_window(other.m_window), m_dc(other.Detach()) {}
    CClientDC& operator=(CClientDC&& other) noexcept
    {
        if (this != &other) {
            HWND window = other.m_window;
            Attach(window, other.Detach());
        }
        return *this;
    }
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;
    ~CClientDC() { Release(); }

    HDC Get() const noexcept { return m_dc; }
    operator HDC() const noexcept { return m_dc; }
    explicit operator bool() const noexcept { return m_dc != nullptr; }
    HWND GetWindow() const noexcept { return m_window; }

    // Releases what is held and takes a context GetDC gave for window.
    void Attach(HWND window, HDC dc) noexcept
    {
        if (dc != nullptr && dc == m_dc)
            return;
        Release();
        m_window = window;
        m_dc = dc;
    }

    // The caller now releases the context (to GetWindow's window).
    HDC Detach() noexcept
    {
        HDC dc = m_dc;
        m_dc = nullptr;
        return dc;
    }

    void Release() noexcept
    {
        HDC dc = Detach();
        if (dc != nullptr)
            ::ReleaseDC(m_window, dc);
    }

private:
    HWND m_window = nullptr;
    HDC m_dc = nullptr;
};

// Selects an object into a context for one scope and selects the previous
// object back when the scope ends, on every path out. Not for regions, whose
// SelectObject answers a region type instead of the previous object.
class CSelectedObject
{
public:
    CSelectedObject(HDC dc, HGDIOBJ object) noexcept : m_dc(dc), m_previous(::SelectObject(dc, object)) {}
    CSelectedObject(const CSelectedObject&) = delete;
    CSelectedObject& operator=(const CSelectedObject&) = delete;
    ~CSelectedObject() { Restore(); }

    // False when the selection failed; nothing is put back then.
    bool IsSelected() const noexcept { return m_previous != nullptr && m_previous != HGDI_ERROR; }
    HGDIOBJ GetPrevious() const noexcept { return m_previous; }

    // Puts the previous object back now; the scope's end then does nothing.
    void Restore() noexcept
    {
        if (IsSelected())
            ::SelectObject(m_dc, m_previous);
        m_previous = nullptr;
    }

    // Leaves the object selected; the caller puts the returned previous
    // object back.
    HGDIOBJ Detach() noexcept
    {
        HGDIOBJ previous = m_previous;
        m_previous = nullptr;
        return previous;
    }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// SelectPalette for one scope; the previous palette goes back with the same
// background flag.
class CSelectedPalette
{
public:
    CSelectedPalette(HDC dc, HPALETTE palette, BOOL forceBackground) noexcept
        : m_dc(dc), m_previous(::SelectPalette(dc, palette, forceBackground)),
          m_forceBackground(forceBackground)
    {}
    CSelectedPalette(const CSelectedPalette&) = delete;
    CSelectedPalette& operator=(const CSelectedPalette&) = delete;
    ~CSelectedPalette() { Restore(); }

    bool IsSelected() const noexcept { return m_previous != nullptr; }
    HPALETTE GetPrevious() const noexcept { return m_previous; }

    void Restore() noexcept
    {
        if (m_previous != nullptr)
            ::SelectPalette(m_dc, m_previous, m_forceBackground);
        m_previous = nullptr;
    }

    HPALETTE Detach() noexcept
    {
        HPALETTE previous = m_previous;
        m_previous = nullptr;
        return previous;
    }

private:
    HDC m_dc;
    HPALETTE m_previous;
    BOOL m_forceBackground;
};
