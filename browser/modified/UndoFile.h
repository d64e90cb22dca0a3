#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstdint>

// The file an undo history keeps its states in. The history reaches its file
// only through this, so the file can be swapped for one that fails or that
// lies past 4 GiB. Positions are 64-bit throughout: a long history of large
// images passes 4 GiB, and a position cut to 32 bits reads another state.
//
// Used by one thread at a time, the history's.
class IUndoFile
{
public:
    virtual ~IUndoFile() = default;

    // Makes the file; true at once when it is open already. False when the
    // file cannot be made, and then nothing is left behind.
    virtual bool Open() = 0;
    virtual bool IsOpen() const = 0;
    // Where the file ends now.
    virtual uint64_t GetLength() = 0;
    virtual bool Seek(uint64_t position) = 0;
    // One write or read at the position, which moves past what was done.
    // done is what was written or read (0 after a failure); a write that
    // does less than count is not an error here, the caller decides.
    virtual bool Write(const void* buffer, uint32_t count, uint32_t* done) = 0;
    virtual bool Read(void* buffer, uint32_t count, uint32_t* done) = 0;
    // The file ends at position.
    virtual bool Truncate(uint64_t position) = 0;
    // The file's path; empty while there is none.
    virtual const CString& GetPath() const = 0;
    // Closes the file and removes it.
    virtual void Close() = 0;
};
