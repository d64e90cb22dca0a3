#pragma once

#include "base/core/Platform.h"

#include "browser/modified/UndoManager.h"

class CImageItem;
class IImageData;

// An edited browsed image: the item (owned by the item container) and the
// undo history of its full image. The history of an image deciphered from an
// encrypted file stays in memory; any temporary file of the history goes
// with the record. Window thread.
class CModifiedImageItem
{
public:
    explicit CModifiedImageItem(CImageItem* item);
    // The same item with an empty history.
    CModifiedImageItem(const CModifiedImageItem& other);
    CModifiedImageItem& operator=(const CModifiedImageItem&) = delete;
    ~CModifiedImageItem();

    CImageItem* GetItem() const { return m_item; }

    // The image as it was before an edit; the redo list is discarded.
    bool AddState(IImageData* data) { return m_history.AddState(data); }
    bool Undo(IImageData* current) { return m_history.Undo(current); }
    bool UndoAll(IImageData* current) { return m_history.UndoAll(current); }
    bool Redo() { return m_history.Redo(); }
    bool ReadUndoState(IImageData* data) { return m_history.ReadUndoState(data); }
    bool ReadRedoState(IImageData* data) { return m_history.ReadRedoState(data); }
    bool ReadOriginalState(IImageData* data) { return m_history.ReadOriginalState(data); }
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    bool IsDirty() const { return m_history.IsDirty(); }
    bool MarkSaved() { return m_history.MarkSaved(); }

    const CUndoManager& GetHistory() const { return m_history; }

private:
    CImageItem* m_item;
    CUndoManager m_history;
};
