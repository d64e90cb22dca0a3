#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CDirectoryChangeHandler;

// Turns the notification records of one completed directory read into
// handler calls for one watched folder. The records are walked only as far
// as the bytes the read returned: a record whose header, name or next offset
// leaves them ends the walk. A rename's old name that ends one buffer is kept
// until the next buffer, whose first record may be its new name; an old name
// that no new name follows is reported as removed, a new name without its old
// one as added. Used by the watcher's thread only.
class CDirectoryChangeDispatcher
{
public:
    explicit CDirectoryChangeDispatcher(const wchar_t* folder);

    CDirectoryChangeDispatcher(const CDirectoryChangeDispatcher&) = delete;
    CDirectoryChangeDispatcher& operator=(const CDirectoryChangeDispatcher&) = delete;

    // Whether a completed read holds no record at all (no bytes, or a first
    // record with neither offset nor action, as after an overflow).
    static bool IsEmptyBuffer(const void* buffer, DWORD size);

    // Without a handler nothing is reported (a pending old name is dropped).
    void Dispatch(CDirectoryChangeHandler* handler, const void* buffer, DWORD size);

    const CString& GetFolder() const { return m_folder; }
    bool HasPendingRename() const { return m_hasPendingOld; }

private:
    void MakePath(const wchar_t* name, DWORD nameBytes, CString& path) const;

    CString m_folder;
    CString m_pendingOld;
    bool m_hasPendingOld = false;
};
