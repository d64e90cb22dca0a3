#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

namespace quillset {

struct SBrushSetLockEntry;

// Holds the process-wide lock of one brush-set file for the life of a scope.
// Every change to a set reads it, changes the brushes in memory and writes
// the whole file back; two changes on one set that overlap would each write
// what they read, and the brush added by one of them would be lost (and the
// watches told of a brush that is no longer there). The storage holds this
// lock around the read, the rewrite and the notices that follow.
//
// The lock is keyed on the set's full path folded to upper case, so two
// spellings of one file ("c:\Brushes\a.ABR", "C:\brushes\..\Brushes\a.abr")
// share one lock. It is re-entrant for the thread that holds it, so a caller
// that takes it around InsertBrushes and its own notices (the New Brush
// command) keeps them in one piece.
//
// Any thread; a lock belongs to the thread that made it.
class CBrushSetLock
{
public:
    explicit CBrushSetLock(const wchar_t* setPath);
    ~CBrushSetLock();

    CBrushSetLock(const CBrushSetLock&) = delete;
    CBrushSetLock& operator=(const CBrushSetLock&) = delete;

    // The key the path is locked under: its full path in upper case; the
    // path as given when it cannot be made full.
    static CString MakeKey(const wchar_t* setPath);

    // False only when memory ran out before the lock was taken; the caller
    // then must not change the set.
    bool IsHeld() const { return m_entry != nullptr; }

    // How many sets are locked or waited for right now (for tests: 0 once
    // every lock is gone, so no entry is kept after its last holder).
    static int GetEntryCount();

private:
    CString m_key;
    SBrushSetLockEntry* m_entry = nullptr;
};

} // namespace quillset
