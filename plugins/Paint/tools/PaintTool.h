#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/tools/AbstractTool.h"

namespace paint {

class CPaintToolConfig;

// The base of every tool that changes pixels. It paints either the image
// (the paper's work surface, the editable copy of the active layer) or the
// selection mask, as the paint mode cached from the option object says;
// keeps a backup of an area of that target so an unfinished edit can be put
// back; has the canvas recompose what changed; copies and blends into the
// target through the selection; and loads and saves the three paint
// settings every painting tool shares.
//
// An image edit is committed with CommitRegion (one undoable step) and
// cancelled with RevertRegion (the layer's pixels back into the work
// surface); a mask edit is protected only by the backup.
//
// Window thread only.
class CPaintTool : public CAbstractTool
{
public:
    // Draw modes (the option box's draw-mode picker and the stored value).
    enum : int
    {
        kDrawReplace = 0,
        kDrawBlendOver = 1,
        kDrawErase = 2,
    };
    // Paint modes: what the tool paints.
    enum : int
    {
        kPaintImage = 0,
        kPaintMask = 1,
    };

    CPaintTool() = default;
    ~CPaintTool() override = default;

    // Caches the paint mode.
    void OnActivate() override;
    // Only with an option object (GetPaintConfig): the three shared keys.
    void LoadSettings() override;
    void SaveSettings() override;

    // Whether the tool can paint the selection mask (the option box then
    // offers the paint mode); false here.
    virtual bool SupportsMaskPainting() const { return false; }
    // Whether the option box offers the draw mode; false here.
    virtual bool SupportsDrawMode() const { return false; }
    // SupportsMaskPainting and the cached paint mode is kPaintMask.
    virtual bool IsPaintingMask() const;
    // The selection mask when painting the mask, else the work surface;
    // null without a paper.
    virtual CSurface* GetTargetSurface();
    // The active layer's committed pixels; null without one.
    virtual CSurface* GetLayerSurface();
    // The image rectangles recomposed by the canvas; when painting the
    // mask, the selection first recomputes its bounds (its observers hear of
    // a change) and the canvas's mask variants are used.
    virtual void InvalidateImage(const RECT* rects, int count);
    virtual void InvalidateImageRect(const RECT& rect);
    // The same, then the overlays updated at once.
    virtual void InvalidateImageRegion(const RECT* rects, int count);
    virtual void InvalidateImageRegion2(const RECT& rect);
    // The canvas updates its overlays.
    virtual void ForwardToCanvas();
    virtual bool IsPaintingImage() const { return !IsPaintingMask(); }
    // Backs up the selection's bounds of the target and clears the
    // selection; with nothing selected only the backup is freed.
    virtual bool BeginSelectionEdit();
    // Backs up the area of the target inside rect (clipped to the target; an
    // area that clips to nothing frees the backup). The backup rectangle
    // becomes rect as given. False only when there is no target or the copy
    // fails.
    virtual bool BeginEdit(const RECT& rect);
    virtual void DiscardBackup();
    // Copies the backed-up pixels of image area source back into image area
    // destination of the target (rectangles of one size, aligned at their
    // top-left corners; only what was backed up is copied). False without a
    // backup or when nothing of it lies there.
    virtual bool RestoreBackupRect(const RECT& destination, const RECT& source);
    // Puts the whole backup back where it was taken, recomposes that area
    // and frees the backup. False without a backup.
    virtual bool RestoreBackup();
    // The tool's paint option object; none here.
    virtual CPaintToolConfig* GetPaintConfig() { return nullptr; }
    virtual int GetDefaultDrawMode() const { return kDrawBlendOver; }
    virtual const wchar_t* GetDrawModeKey() const { return L"PaintTool.DrawMode"; }
    // source's sourceRect copied into target's destination (rectangles of
    // one size). When painting the image and something is selected, only
    // pixels inside the selection's bounds change, each in proportion to its
    // mask value; otherwise a plain copy.
    virtual bool CopyToTarget(CSurface* target, const RECT& destination, const CSurface& source,
                              const RECT& sourceRect);
    // The same choice, combining with a composite mode (CompositeMode).
    virtual bool BlendToTarget(CSurface* target, const RECT& destination, const CSurface& source,
                               const RECT& sourceRect, int blendMode);
    // The option object's draw mode, or kDrawBlendOver without one.
    virtual int GetDrawMode();
    // The paint mode cached by CacheDrawSettings.
    virtual int GetPaintMode() const { return m_paintMode; }
    // The composite mode of the draw mode: replace 2, blend over 4, erase 1.
    virtual int GetBlendMode();

    // The option object's paint mode becomes the cached one (kPaintImage
    // without an option object).
    void CacheDrawSettings();
    // Records the work surface's pixels of rect as one undoable step.
    bool CommitRegion(const RECT& rect);
    // The active layer's pixels of rect back into the work surface.
    bool RevertRegion(const RECT& rect);
    // For a view point that left the view's client area, the view scrolls
    // one step toward it; answers the distance scrolled.
    SIZE ScrollIntoView(POINT viewPoint);

    bool HasBackup() const { return m_backup.IsValid(); }
    const CSurface& GetBackup() const { return m_backup; }
    // The rectangle BeginEdit was given.
    const RECT& GetBackupRect() const { return m_backupRect; }

    // The composite mode of a draw mode (blend over for an unknown one).
    static int BlendModeOf(int drawMode);

private:
    // Not a composite mode: CopyToTarget's copy through the mask's weights.
    static constexpr int kCopyTransfer = -1;

    bool TransferToTarget(CSurface* target, const RECT& destination, const CSurface& source,
                          const RECT& sourceRect, int blendMode);

    CSurface m_backup;
    RECT m_backupRect{0, 0, 0, 0};
    // Where the backup's top-left pixel came from: the clipped area's corner,
    // which differs from m_backupRect's when that reached outside the target.
    POINT m_backupOrigin{0, 0};
    int m_paintMode = kPaintImage;
};

} // namespace paint
