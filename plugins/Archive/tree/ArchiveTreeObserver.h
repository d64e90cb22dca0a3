#pragma once

#include "base/core/Platform.h"

#include <ole2.h>

namespace archive {

// What the archive tree's container window tells its owner (the archive
// pane's session), which passes it on to the host's pane. Called on the
// window thread only. Slot order is fixed; the tree calls only the first
// four. The destructor takes no slot: nobody deletes an observer through it.
class CArchiveTreeObserver
{
public:
    // May the host change its location now.
    virtual bool IsSiteReady() = 0;
    // The user chose a location (an archive path or an archive URI).
    virtual bool OnOpenLocation(const wchar_t* uri) = 0;
    // The tree got the keyboard focus.
    virtual void OnActivateView() = 0;
    // The host's accelerators; true when the host took the message.
    virtual bool OnTranslateAccelerator(MSG* message) = 0;
    virtual bool OnDropData(const wchar_t* path, IDataObject* data, DWORD effect) = 0;
    virtual bool OnPaste(const wchar_t* path) = 0;
    // Whether the host can create items at uri; level receives the storage
    // provider's level when given.
    virtual bool CanCreateAt(const wchar_t* uri, int* level) = 0;

protected:
    CArchiveTreeObserver() = default;
    CArchiveTreeObserver(const CArchiveTreeObserver&) = default;
    CArchiveTreeObserver& operator=(const CArchiveTreeObserver&) = default;
    ~CArchiveTreeObserver() = default;
};

} // namespace archive
