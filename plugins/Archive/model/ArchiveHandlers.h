#pragma once

#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "base/text/String.h"

#include <cstdint>

namespace archive {

// What an extractor asks of whoever reads an entry: passwords for the
// archive (keyed by its path) and whether to stop. Called on the thread that
// runs the extractor, before each entry and whenever a password is wanted.
// Slot order is fixed: 0 GetKnownPassword, 1 AskPassword, 2 IsCancelled.
class CArchiveExtractHandler
{
public:
    // A password already known for key; false when there is none.
    virtual bool GetKnownPassword(const wchar_t* key, CString& password) = 0;
    // Asks the user; false when the user declined.
    virtual bool AskPassword(const wchar_t* key, CString& password) = 0;
    // True when the work is to stop.
    virtual bool IsCancelled() = 0;

protected:
    CArchiveExtractHandler() = default;
    CArchiveExtractHandler(const CArchiveExtractHandler&) = default;
    CArchiveExtractHandler& operator=(const CArchiveExtractHandler&) = default;
    ~CArchiveExtractHandler() = default;
};

// An enumeration's answers from OnEntry.
enum : int
{
    kArchiveEntryContinue = 0,
    // Ends the enumeration at once; the enumeration itself then answers 0.
    kArchiveEntryStop = kResultCancelled,
};

// The listener of an enumeration: each accepted entry, in archive order.
class CArchiveEnumHandler : public CArchiveExtractHandler
{
public:
    // name is the entry's name as the filter left it (a direct sub-folder ends
    // with its separator); size is in bytes; the times are UTC and either may
    // be null. kArchiveEntryContinue goes on, kArchiveEntryStop ends the
    // enumeration; other answers are ignored.
    virtual int OnEntry(const CString& name, bool folder, uint64_t size, const FILETIME* created,
                        const FILETIME* modified) = 0;

protected:
    CArchiveEnumHandler() = default;
    CArchiveEnumHandler(const CArchiveEnumHandler&) = default;
    CArchiveEnumHandler& operator=(const CArchiveEnumHandler&) = default;
    ~CArchiveEnumHandler() = default;
};

} // namespace archive
