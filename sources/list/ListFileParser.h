#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// The user of a CListFileParser.
class CListFileParserHandler
{
public:
    // Non-zero stops the parse before the next entry.
    virtual int IsCancelled() = 0;
    // One entry of the list; the answer is not used.
    virtual int OnLine(const CString& line) = 0;

protected:
    ~CListFileParserHandler() = default;
};

// Hands the entries of an image list file to its handler in their order.
// The file is read whole by the program's list reader (ReadListFile), so the
// lists this parser walks are exactly the ones the program writes and reads
// elsewhere. Runs on the caller's thread.
class CListFileParser
{
public:
    explicit CListFileParser(CListFileParserHandler* handler) : m_handler(handler) {}

    // 0 when every entry was handed on; -1 for an empty or missing path or no
    // handler, -2 when the file cannot be read, -3 when the handler cancelled.
    int Parse(const wchar_t* path);

private:
    CListFileParserHandler* m_handler;
};

// True when text names an existing file with the extension "lst", as its
// plain path or as "list:///" followed by the path (the scheme in any case,
// one trailing "/" ignored); path, when given, receives the file's path.
bool ParseListUri(const wchar_t* text, CString* path);
