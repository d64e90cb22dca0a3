#include "base/core/Platform.h"

#include "plugins/Paint/undo/UndoMgr.h"

#include "base/streams/LinkedMemoryStream.h"
#include "plugins/Paint/commands/Command.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/undo/UndoDataManager.h"

namespace paint {

namespace {

constexpr uint32_t kUndoStreamBlock = 4096;

std::unique_ptr<CLinkedMemoryStream> NewUndoStream()
{
    return std::make_unique<CLinkedMemoryStream>(kUndoStreamBlock, kUndoStreamBlock);
}

} // namespace

CUndoMgr::CUndoMgr() = default;

CUndoMgr::~CUndoMgr()
{
    Reset();
}

bool CUndoMgr::Attach(CPaintDocument* document)
{
    if (document == nullptr)
        return false;
    return Attach(document, std::make_unique<CUndoDataManager>());
}

bool CUndoMgr::Attach(CPaintDocument* document, std::unique_ptr<CUndoDataManager> data)
{
    if (document == nullptr || !data)
        return false;
    // Commands of an earlier document must not run on this one, and their
    // records would not match the new spool's lists.
    m_redoStack.Clear();
    m_undoStack.Clear();
    m_data = std::move(data);
    m_document = document;
    return true;
}

bool CUndoMgr::Reset()
{
    m_redoStack.Clear();
    m_undoStack.Clear();
    m_data.reset();
    m_document = nullptr;
    return true;
}

bool CUndoMgr::Record(std::unique_ptr<CCommand>& command)
{
    if (!command || !m_data || m_document == nullptr)
        return false;
    auto stream = NewUndoStream();
    // A command whose state did not arrive whole in the stream cannot be
    // undone; it is not pushed.
    if (!command->WriteData(stream.get()))
        return false;
    // Kept in memory when the spool cannot take it, so this holds the state
    // WriteData has just freed whatever the files do.
    if (!m_data->PushUndo(std::move(stream)))
        return false;
    m_undoStack.Push(std::move(command));
    m_document->OnCommandRecorded();
    m_redoStack.Clear();
    return true;
}

bool CUndoMgr::Execute(std::unique_ptr<CCommand>& command)
{
    if (!command || !m_data || m_document == nullptr)
        return false;
    if (!command->Execute())
        return false;
    if (Record(command))
        return true;
    // A change the history does not hold could never be undone: it is
    // taken back, and the caller deletes the command as after a failed run.
    command->Execute();
    return false;
}

bool CUndoMgr::Add(std::unique_ptr<CCommand>& command)
{
    return Record(command);
}

bool CUndoMgr::CanUndo() const
{
    return !m_undoStack.IsEmpty() && m_data && m_data->HasUndoData();
}

bool CUndoMgr::CanRedo() const
{
    return !m_redoStack.IsEmpty() && m_data && m_data->HasRedoData();
}

bool CUndoMgr::Undo()
{
    if (!CanUndo() || m_document == nullptr)
        return false;
    auto stream = NewUndoStream();
    if (!m_data->ReadUndo(stream.get()))
        return false;
    // The command leaves its stack only once the whole step has worked.
    CCommand* command = m_undoStack.GetTop();
    if (!stream->Seek(0, 0, nullptr) || !command->ReadData(stream.get()) || !command->Execute())
        return false;
    if (!TruncateStream(stream.get()) || !command->WriteData(stream.get()) || !stream->Seek(0, 0, nullptr)) {
        // The document is reverted but the step cannot be kept for a redo:
        // the command runs once more, which puts the document back where
        // the undo stack (and its record in the spool) says it is.
        command->Execute();
        return false;
    }
    m_data->MoveUndoToRedo(std::move(stream));
    m_redoStack.Push(m_undoStack.Pop());
    m_document->DecrementChange();
    return true;
}

bool CUndoMgr::Redo()
{
    if (!CanRedo() || !m_data->CanMoveRedoToUndo() || m_document == nullptr)
        return false;
    auto stream = NewUndoStream();
    if (!m_data->ReadRedo(stream.get()))
        return false;
    CCommand* command = m_redoStack.GetTop();
    if (!stream->Seek(0, 0, nullptr) || !command->ReadData(stream.get()) || !command->Execute())
        return false;
    // The command keeps the state it now holds until it is undone again;
    // that undo reads its record from the undo spool, which still has it.
    m_data->MoveRedoToUndo();
    m_undoStack.Push(m_redoStack.Pop());
    m_document->IncrementChange();
    return true;
}

} // namespace paint
