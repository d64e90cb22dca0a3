#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "base/threads/ObserverTarget.h"
#include "plugins/Paint/undo/UndoMgr.h"

namespace paint {

class CImageService;
class CImageSurface;
class CPaintDocument;
class CTool;

class CPaintEditorObserver : public CObserver
{
public:
    virtual void OnActiveLayerChanged(int oldIndex, int newIndex) = 0;
};

// One editing of a document: the document, the tool in use, the active layer
// and the undo history. Tools, commands, the canvas and the frame reach the
// document through it. It owns only the history; document, tool and image
// service belong to the frame.
//
// Window thread only.
class CPaintEditor : public CObserverTarget
{
public:
    CPaintEditor() = default;
    ~CPaintEditor() override = default;

    // Starts a history for the document; false for null or when the history
    // cannot start. The active layer is left to the canvas.
    bool Attach(CPaintDocument* document);
    // The history and its spool files go; the document is forgotten.
    bool Detach();
    bool HasDocument() const { return m_document != nullptr; }
    CPaintDocument* GetDocument() const { return m_document; }
    CUndoMgr& GetUndoMgr() { return m_undo; }
    CImageService* GetImageService() const { return m_imageService; }
    void SetImageService(CImageService* service) { m_imageService = service; }

    int GetLayerCount() const;
    CImageSurface* GetLayer(int index) const;
    int GetActiveLayerIndex() const { return m_activeLayer; }
    // Null when the index is not a layer of the document.
    CImageSurface* GetActiveLayer() const;
    // False without a document or for an index outside the stack. Observers
    // hear when the index changes, or always with force.
    bool SetActiveLayer(int index, bool force = false);
    // The current tool reactivated (its pending work settled), then
    // SetActiveLayer.
    bool SelectLayer(int index, bool force = false);

    CTool* GetCurrentTool() const { return m_tool; }
    // False (nothing changed) when the tool refuses activation. The previous
    // tool is deactivated, the new one activated; the same tool again is
    // deactivated and reactivated.
    bool SetCurrentTool(CTool* tool);
    bool ReactivateTool();
    bool HasPendingEdit() const;
    bool CancelPendingEdit();
    // A document is attached and it is modified, or the tool has a pending
    // edit.
    bool IsDirty() const;
    // True without a document.
    bool IsReadOnly() const;

    bool AddObserver(CPaintEditorObserver* observer)
    {
        return CObserverTarget::AddObserver(observer, nullptr, 0);
    }
    bool RemoveObserver(CPaintEditorObserver* observer) { return CObserverTarget::RemoveObserver(observer); }

private:
    CPaintDocument* m_document = nullptr;
    CTool* m_tool = nullptr;
    CUndoMgr m_undo;
    CImageService* m_imageService = nullptr;
    int m_activeLayer = -1;
};

} // namespace paint
