#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/undo/CommandStack.h"

#include <memory>

namespace paint {

class CCommand;
class CPaintDocument;
class CUndoDataManager;

// The paint editor's history: an undo and a redo stack of commands. The
// commands stay in memory; their bulky state (pixels, whole layers) is
// written out and spooled into two temporary files, one per side, which the
// system deletes when they are closed, whatever ends the program. The
// history is unbounded and lives from Attach to Reset.
//
// A step that fails half-way is refused: the command stays where it was and
// the spool's records, both stacks and the document's change counter stay
// in step. When the spool cannot be written, a recorded command keeps its
// state in memory.
//
// Window thread only.
class CUndoMgr
{
public:
    CUndoMgr();
    CUndoMgr(const CUndoMgr&) = delete;
    CUndoMgr& operator=(const CUndoMgr&) = delete;
    ~CUndoMgr();

    // False for null. Any earlier history is dropped (its commands belong
    // to the document before) and a new spool is made in the user's
    // temporary folder.
    bool Attach(CPaintDocument* document);
    // The same with a spool made by the caller (tests give one in a folder
    // of their own); false, with nothing changed, when either is null.
    bool Attach(CPaintDocument* document, std::unique_ptr<CUndoDataManager> data);
    // Both stacks cleared (their commands deleted) and the spool closed.
    bool Reset();
    // Runs the command's first Execute and records it. On success the
    // history owns the command (command is emptied); on failure the caller
    // keeps it and the document is as before. False before Attach.
    bool Execute(std::unique_ptr<CCommand>& command);
    // Records a command that was already applied; the same ownership rule
    // (on failure the change stays applied).
    bool Add(std::unique_ptr<CCommand>& command);
    bool CanUndo() const;
    bool CanRedo() const;
    // Each moves one step, or answers false and leaves both stacks, the
    // spool's lists and the document's counter as they were: when there is
    // nothing to move, the step's record cannot be read back, or the
    // command's ReadData, Execute or WriteData fails. A command whose
    // WriteData fails after it was reverted is executed once more, so the
    // document again matches the undo stack.
    bool Undo();
    bool Redo();

    const CCommandStack& GetUndoStack() const { return m_undoStack; }
    const CCommandStack& GetRedoStack() const { return m_redoStack; }
    // Null before Attach and after Reset.
    CUndoDataManager* GetDataManager() const { return m_data.get(); }
    CPaintDocument* GetDocument() const { return m_document; }

private:
    bool Record(std::unique_ptr<CCommand>& command);

    CCommandStack m_redoStack;
    CCommandStack m_undoStack;
    std::unique_ptr<CUndoDataManager> m_data;
    CPaintDocument* m_document = nullptr;
};

} // namespace paint
