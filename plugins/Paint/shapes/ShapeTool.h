#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/tools/DrawingTool.h"

#include <memory>

namespace paint {

class CShapeToolConfig;

// The base of every tool that draws a geometric shape (and of the
// selection tools): the shape is drawn live into the target while the user
// works on it, the pixels it covers are kept in a shape backup so every
// redraw starts from the pixels before the shape, and the shape stays
// pending until it is committed (one undoable step) or cancelled.
//
// The tool's identity (name, icon, cursor, shortcut) comes from its row of
// the tool table given to the constructor.
//
// Window thread only.
class CShapeTool : public CDrawingTool
{
public:
    explicit CShapeTool(int toolRow);
    ~CShapeTool() override;

    void* GetConfig() override;
    CPaintToolConfig* GetPaintConfig() override;
    bool HasPendingEdit() const override { return m_pending; }
    // Undraws a pending shape; true when there was one.
    bool CancelEdit() override;
    // A pending shape is committed; both status panes emptied.
    void OnDeactivate() override;
    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    int OnLButtonUp(CCanvas* canvas, POINT point) override;
    // Esc cancels a pending shape.
    int OnKeyDown(CCanvas* canvas, UINT key, UINT flags) override;
    bool SupportsMaskPainting() const override { return true; }
    bool SupportsDrawMode() const override { return true; }
    const wchar_t* GetDrawModeKey() const override { return L"ShapeTool.DrawMode"; }
    // The paint keys, then "ShapeTool.LineSize", "ShapeTool.FillMode" and
    // "ShapeTool.SmoothingMode".
    void LoadSettings() override;
    void SaveSettings() override;

    // Sets the composite mode of the draw mode, then DrawShape.
    bool DrawWith(CGraphics2D* graphics) override;

    // Whether the shape has an interior (the box then offers the fill mode).
    virtual bool CanFill() const = 0;
    // The configured values: a line size of the line-size list, the fill
    // mode (0 outline, 1 interior, 2 both) and the smoothing mode (a
    // GraphicsSmoothing value).
    virtual int GetSavedLineSize();
    virtual int GetSavedFillMode();
    virtual int GetSavedSmoothingMode();
    // The option object; a CShapeToolConfig made on first use unless a
    // derived tool answers its own.
    virtual CShapeToolConfig* GetShapeConfig();
    // CommitShape, then ResetShape.
    virtual void FinishShape();
    // Frees the shape backup; nothing pending.
    virtual void ResetShape();
    // Draws the shape on target inside its bounds, through the selection
    // when painting the image, with the configured smoothing.
    virtual bool RenderShape(CSurface* target);
    // Puts back the pixels under the previous drawing, backs up the pixels
    // under the new bounds, draws, and recomposes both areas.
    virtual void RedrawShape();
    // Puts the pixels under the shape back (and, painting the mask, the
    // selection backup).
    virtual void UndrawShape();
    // Painting the mask: the selection backup is dropped; painting the
    // image: the shape's bounds become one undoable step.
    virtual void CommitShape();
    // The geometry, in image pixels on the target.
    virtual bool DrawShape(CGraphics2D* graphics) = 0;
    // What the shape covers on the target (clipped to it); empty when
    // nothing.
    virtual RECT GetShapeBounds() = 0;
    // The shape backup copied back and that area recomposed.
    virtual void RestoreShapeArea();
    // A new shape begins: the draw settings are cached.
    virtual void OnBeginShape();

    bool IsDragging() const { return m_dragging; }
    bool IsPending() const { return m_pending; }
    bool HasShapeBackup() const { return m_shapeBackup.IsValid(); }
    const RECT& GetShapeBackupRect() const { return m_shapeBackupRect; }

protected:
    // The view point converted to image pixels (unchanged without a paper).
    POINT ToImage(POINT viewPoint) const;
    // The pen of the configured line size in the given colour.
    CGraphicsPen MakePen(uint32_t color);

    bool m_dragging = false;
    bool m_pending = false;

private:
    // Copies the shape backup back without recomposing; answers the area it
    // covered (empty without a backup).
    RECT PutBackShapeArea();
    // Copies the target's area into the backup's top-left corner.
    bool BackUpShapeArea(const CSurface& target, const RECT& area);

    std::unique_ptr<CShapeToolConfig> m_ownConfig;
    CSurface m_shapeBackup;
    RECT m_shapeBackupRect{0, 0, 0, 0};
};

} // namespace paint
