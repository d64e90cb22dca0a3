#pragma once

#include "base/core/Platform.h"

#include <ole2.h>

// The IDropSource of every drag the program starts. Starts with one
// reference and deletes itself at 0.
//
// Threading: OLE calls it on the thread that called DoDragDrop; only the
// reference count is interlocked.
class CDropSource : public IDropSource
{
public:
    CDropSource() = default;
    CDropSource(const CDropSource&) = delete;
    CDropSource& operator=(const CDropSource&) = delete;

    // E_INVALIDARG without an out pointer; E_OUTOFMEMORY (null stored) when
    // the object cannot be made.
    static HRESULT CreateDropSource(CDropSource** source);

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keys) override;
    // Pumps the thread's queue so the program's windows keep painting and its
    // timers keep running while OLE's drag loop holds the thread.
    STDMETHODIMP GiveFeedback(DWORD effect) override;

    // Whether the pump met a WM_QUIT (which it posted again and which cancels
    // the drag).
    bool SawQuit() const { return m_sawQuit; }

private:
    virtual ~CDropSource() = default;

    LONG m_references = 1;
    bool m_sawQuit = false;
};
