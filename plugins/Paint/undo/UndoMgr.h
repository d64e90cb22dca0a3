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

    // False for null; a new spool.
    bool Attach(CPaintDocument* document);
    // Both stacks cleared (their commands deleted) and the spool closed.
    bool Reset();
    // Runs the command's first Execute and records it. On success the
    // history owns the command (command is emptied); on failure the caller
    // keeps it.
    bool Execute(std::unique_ptr<CCommand>& command);
    // Records a command that was already applied; the same ownership rule.
    bool Add(std::unique_ptr<CCommand>& command);
    bool CanUndo() const;
    bool CanRedo() const;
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
