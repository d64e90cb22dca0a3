#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/canvas/Canvas.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/paper/PaintContext.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/Surface.h"

namespace paint {

class CImageSurface;

// The picture the user works on: the document of one editor at a zoom, its
// selection, and the work surface, the editable copy of the active layer
// that tools paint into. While no edit is pending the work surface equals
// the active layer; committing copies work pixels into the layer through a
// command (RecordRegion). The pictures live in the paint context, which also
// paints them.
//
// Window thread only.
class CPaintPaper : public CCanvas, public CPaintDocumentObserver, public CPaintEditorObserver
{
public:
    CPaintPaper();
    ~CPaintPaper() override;
    CPaintPaper(const CPaintPaper&) = delete;
    CPaintPaper& operator=(const CPaintPaper&) = delete;

    // Makes the top layer active, sizes the work surface and the selection
    // to the document and observes document and editor. False without an
    // editor or document, or when the pictures cannot be made.
    bool Bind(CPaintEditor* editor);
    void Unbind();

    CPaintEditor* GetEditor() const { return m_editor; }
    CPaintDocument* GetDocument() const;
    CSelection& GetSelection() { return m_selection; }
    CPaintContext& GetContext() { return m_context; }
    const CPaintContext& GetContext() const { return m_context; }
    CImageSurface* GetActiveLayer() const;
    void NotifyLayerChanged(int index);
    // (0, 0) without a document.
    SIZE GetImageSize() const override;
    // The editor's current tool; null without an editor.
    CTool* GetCurrentTool() const override;

    CSurface& GetWorkSurface() { return m_context.GetWorkSurface(); }
    // The layer copied into the work surface, -1 when none.
    int GetWorkLayerIndex() const { return m_context.GetWorkLayerIndex(); }
    // The whole active layer copied into the work surface.
    bool LoadWorkSurface();

    // Work surface -> active layer in the rectangles.
    bool LoadWorkRect(const RECT& rect) override;
    bool LoadWorkRects(const RECT* rects, int count) override;
    // Active layer -> work surface, then recomposed and repainted.
    bool StoreWorkRect(const RECT& rect) override;
    bool StoreWorkRects(const RECT* rects, int count) override;
    // Records what a tool painted into the work surface in rect as one
    // undoable step.
    bool RecordRegion(const RECT& rect);

    // The composed picture of the image areas must be rebuilt and repainted.
    // Forwarded to the context.
    void RecomposeRect(const RECT& rect) override;
    void RecomposeRects(const RECT* rects, int count) override;
    void RecomposeAll() override;
    void RecomposeMaskRect(const RECT& rect) override;
    void RecomposeMaskRects(const RECT* rects, int count) override;
    void RecomposeMaskAll() override;
    void UpdateOverlays() override;

    // The part of the device context's clip box inside the paper, painted
    // by the context; nothing before a document is bound.
    void Paint(HDC dc) override;
    // Reports the pointer's image position to the view context, then hands
    // the event to the tool.
    int OnMouseMove(POINT point) override;
    // The view renderers draw at the paper's size.
    void OnBoundsChanged() override;

    // Document observer.
    void OnImageSizeChanged(SIZE size) override;
    void OnLayersReplaced() override;
    void OnLayerInserted(int index) override;
    void OnLayerDeleted(int index) override;
    void OnLayersSwapped(int first, int second) override;
    void OnLayerChanged(int index) override;
    void OnLayerVisibilityChanged(int index, bool visible) override;
    void OnLayerNameChanged(int index, const std::wstring& name) override;
    void OnLayerOpacityChanged(int index, uint8_t opacity) override;
    // Editor observer.
    void OnActiveLayerChanged(int oldIndex, int newIndex) override;

private:
    // New sizes, a new work copy, the selection mask reset.
    bool AttachDocument();

    CPaintEditor* m_editor = nullptr;
    CPaintContext m_context;
    CSelection m_selection;
};

} // namespace paint
