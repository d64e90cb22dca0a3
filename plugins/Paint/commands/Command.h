#pragma once

#include "base/core/Platform.h"

class Stream;

namespace paint {

class CPaintDocument;
class CPaintEditor;
class CPaintPaper;

// A change to the paint document that can be undone. A command is built with
// the state it needs and executed once to apply the change; each further
// Execute exchanges the state it holds with the document's, so it toggles
// between before and after. Between executions the history has the command
// write its bulky state to a stream (WriteData, which frees it) and read it
// back (ReadData) before the next Execute.
//
// The usual road: create, initialise, hand to the history's Execute, and
// delete it yourself when either step fails.
class CCommand
{
public:
    CCommand() = default;
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;
    virtual ~CCommand() = default;

    // Applies or reverts the change.
    virtual bool Execute() { return true; }
    virtual bool ReadData(Stream* /*stream*/) { return true; }
    // Writes the state and releases the memory it held.
    virtual bool WriteData(Stream* /*stream*/) { return true; }
    // False for a missing paper.
    virtual bool Attach(CPaintPaper* paper);

    CPaintPaper* GetPaper() const { return m_paper; }
    CPaintEditor* GetEditor() const;
    // The document of the paper's editor, or null.
    CPaintDocument* GetDocument() const;

private:
    CPaintPaper* m_paper = nullptr;
};

} // namespace paint
