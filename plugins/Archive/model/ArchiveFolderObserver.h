#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"

#include <cstdint>

namespace archive {

class CArchiveFolder;

// What the archive model tells the panes that show it. Every call comes on
// the window thread, synchronously, inside the operation that caused it, with
// the data and flags the observer registered for that node. The defaults do
// nothing, so an observer overrides only what it shows.
class CArchiveFolderObserver : public CObserver
{
public:
    // A child was appended to the node and can be shown.
    virtual void OnFolderAdded(void* data, int flags, CArchiveFolder* child);
    // The node is about to leave its parent and be destroyed.
    virtual void OnFolderRemoved(void* data, int flags);
    // The node's children or state changed.
    virtual void OnFolderChanged(void* data, int flags);
    // A load of the node ended with status (0 or a negative result code).
    virtual void OnLoadResult(void* data, int flags, int status);
    // Every child of the node is about to be destroyed.
    virtual void OnFolderClearing(void* data, int flags);

protected:
    ~CArchiveFolderObserver() = default;
};

} // namespace archive
