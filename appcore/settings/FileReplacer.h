#pragma once

#include "base/core/Platform.h"

#include "base/files/File.h"
#include "base/text/String.h"

#include <cstddef>
#include <cstdint>

// Replaces a file's content so that the file is either wholly the old one or
// wholly the new one, whatever fails on the way: the new bytes go into a
// temporary file in the target's own folder (a rename within one volume is
// atomic; a move across volumes is a copy that can be cut short), are flushed
// to disk, and only then does the temporary file take the target's place.
// On any failure the temporary file is deleted and the target is untouched.
//
// The steps are virtual so that tests can break a write half-way. The object
// holds no state; one may serve any number of stores on one thread at a time.
class CFileReplacer
{
public:
    CFileReplacer() = default;
    virtual ~CFileReplacer() = default;

    CFileReplacer(const CFileReplacer&) = delete;
    CFileReplacer& operator=(const CFileReplacer&) = delete;

    // 1 when target holds exactly size bytes from bytes; 0 otherwise, with
    // target as it was and no temporary file left behind.
    int Replace(const wchar_t* target, const void* bytes, size_t size);

    // Copies an existing file to "<file>.bad" beside it, or to a free name
    // when that is taken, so a file the program could not read survives it
    // being written over. 1 with the copy's path; 0 when no copy was made.
    int KeepCopy(const wchar_t* file, CString& copyPath);

    // The system's default replacer.
    static CFileReplacer& GetDefault();

protected:
    // A new, empty file in folder whose name nobody else uses.
    virtual bool CreateTemporary(const wchar_t* folder, CString& path);
    // Writes all count bytes.
    virtual bool Write(CFile& file, const uint8_t* bytes, DWORD count);
    virtual bool Flush(CFile& file);
    // Puts temporary in target's place, replacing target.
    virtual bool MoveOnto(const wchar_t* temporary, const wchar_t* target);
    // Copies source to a new file copy; fails when copy exists.
    virtual bool CopyNew(const wchar_t* source, const wchar_t* copy);
};
