#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "browser/modified/UndoFile.h"

#include <cstdint>
#include <memory>
#include <vector>

class IImageData;

// The edit history of one image: an undo list of the image's states before
// each edit, a redo list of the steps undone, and the saved point (the undo
// count when the image was last saved; -1 once that state was discarded).
// A state is the encoded bytes of an image data object.
//
// States go to one temporary file, made with the first state, that lives as
// long as the manager and is deleted with it. A state is written once: the
// image a Redo returns to is in the file already, and the next Undo uses it
// again instead of writing it anew. States dropped with the redo list that
// lie at the end of the file are cut off it. A write that fails or goes
// short fails the call and cuts the file back to where that state began.
// An image deciphered from an encrypted file must not reach the disk in the
// clear, so such a history keeps its states in memory instead
// (SetKeepInMemory before the first state).
//
// Window thread only.
class CUndoManager
{
public:
    // States go to a CUndoTempFile in the user's temporary folder.
    CUndoManager();
    // States go to file (null: the history works in memory only).
    explicit CUndoManager(std::unique_ptr<IUndoFile> file);
    ~CUndoManager();

    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // False, changing nothing, once a state is held.
    bool SetKeepInMemory(bool inMemory);
    bool IsKeptInMemory() const { return m_inMemory; }

    // Appends the data's bytes (from its start) as a state and discards the
    // redo list. False, changing nothing, for null data, data that cannot be
    // read or a file that cannot be made. A new state gives the redo steps up
    // before it is written, so that on a full disk their room goes to it; a
    // write that fails after that leaves the undo list as it was and no redo
    // steps.
    bool AddState(IImageData* data);
    // Moves the last undo step to the redo list together with the current
    // image, so that a redo can give it back. current is stored only when
    // the history does not hold it already (after an Undo or Redo it does).
    // False, changing nothing, when there is nothing to undo or current
    // cannot be stored.
    bool Undo(IImageData* current);
    // Undoes every step: back to the first state.
    bool UndoAll(IImageData* current);
    // Moves the last redo step back to the undo list.
    bool Redo();
    // The last undo state, the image of the last redo step, or the first
    // undo state, written into data from its start (its previous contents
    // cut off) and rewound. False when that list is empty or the state
    // cannot be read; data is then left as it was, unless the file failed
    // only while the state was being written into it, which leaves data
    // empty.
    bool ReadUndoState(IImageData* data);
    bool ReadRedoState(IImageData* data);
    bool ReadOriginalState(IImageData* data);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    bool IsDirty() const { return GetUndoCount() != m_savedPoint; }
    // The saved point becomes the undo count; true.
    bool MarkSaved();

    int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
    int GetRedoCount() const { return static_cast<int>(m_redo.size()); }
    int GetSavedPoint() const { return m_savedPoint; }
    // The temporary file's path; empty while none was made.
    const CString& GetTemporaryPath() const;
    // Where the states in the file end.
    uint64_t GetFileEnd() const { return m_fileEnd; }

private:
    // Bytes in memory, or a range of the temporary file.
    struct State
    {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        uint64_t offset = 0;
        uint32_t size = 0;
    };
    struct RedoStep
    {
        // The undo state the step took away, and the image it replaced.
        State undone;
        State image;
    };

    // The data's bytes as a new state: in memory, or appended to the file
    // through a small buffer (the file cut back when that fails).
    bool Store(IImageData* data, State& state);
    // Writes at the file's position in copy blocks; false when a write fails
    // or does nothing.
    bool WriteBlocks(const uint8_t* bytes, uint32_t size);
    // Reads the state from the file through buffer, writing it on at data's
    // position (null: only reading it); false when the file fails.
    bool ReadStateBytes(const State& state, std::vector<uint8_t>& buffer, IImageData* data);
    bool IsReadable(IImageData* data);
    bool Load(const State& state, IImageData* data);
    bool OpenFile();
    void DropRedo();

    std::vector<State> m_undo;
    std::vector<RedoStep> m_redo;
    // The state the image is in now when the history holds it (after an
    // Undo, UndoAll or Redo); unknown after an edit.
    State m_current;
    bool m_currentKnown = false;
    int m_savedPoint = 0;
    bool m_inMemory = false;
    std::unique_ptr<IUndoFile> m_file;
    // Where the file began when it was opened (states never go before it),
    // and where its states end.
    uint64_t m_fileStart = 0;
    uint64_t m_fileEnd = 0;
};
