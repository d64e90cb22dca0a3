#pragma once

#include "base/text/String.h"

// What a reader of self-extracting packages asks its user: whether to stop,
// and the password for protected entries. The reader calls these on its own
// thread; the order of the operations is fixed.
class CSelfExtractorHandler
{
public:
    // Asked before each directory record and each piece of extracted data.
    virtual bool IsCancelled() = 0;
    // A password remembered for the package, without asking anyone.
    virtual bool GetKnownPassword(const wchar_t* packagePath, CString& password) = 0;
    // Asks the user; false when the user declines.
    virtual bool AskPassword(const wchar_t* packagePath, CString& password) = 0;

protected:
    // Not virtual, so the table holds exactly the operations above; the
    // reader never deletes its handler.
    ~CSelfExtractorHandler() = default;
};
