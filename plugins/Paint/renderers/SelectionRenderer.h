#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/CanvasRenderer.h"
#include "plugins/Paint/selection/Selection.h"

namespace paint {

class CPaintPaper;

// Shows a paper's selection: a translucent blue tint over the selected
// pixels, marching ants along the mask's edge, or both. The ants move one
// pixel per Tick, which the view's timer calls; nothing here keeps time.
//
// The selection is reached through the paper (SetPaper) or handed in
// directly (SetSelection); it is not owned, and whoever owns it hands in
// null before destroying it.
//
// Window thread only.
class CSelectionRenderer : public CCanvasRenderer, public CSelectionObserver
{
public:
    enum RenderMode : int
    {
        kOutline = 0,
        kTint = 1,
        kOutlineAndTint = 2, // and any other value
    };

    explicit CSelectionRenderer(CRendererList* list = nullptr) : CCanvasRenderer(list) {}
    ~CSelectionRenderer() override;

    // Observes the paper's selection in place of the previous one (null
    // allowed).
    void SetPaper(CPaintPaper* paper);
    CPaintPaper* GetPaper() const { return m_paper; }
    void SetSelection(CSelection* selection);
    CSelection* GetSelection() const { return m_selection; }

    // Nothing when unchanged; otherwise stored and, in a list with a
    // selection, the selection's area repainted.
    void SetRenderMode(int mode);
    int GetRenderMode() const { return m_mode; }
    int GetPhase() const { return m_phase; }

    // Moves the ants on by one pixel and repaints the selection's area. The
    // first call only arms the animation. False when nothing was repainted:
    // tint only (nothing moves), the arming call, or no selection.
    bool Tick();

    void RenderOverlay(CSurface& target, const RECT& rect) override;
    void OnVisibilityChanged() override;
    void OnSelectionChanged(const RECT& oldBounds, const RECT& newBounds) override;

private:
    // The selection's bounds, normalised; empty without a selection.
    RECT GetSelectionBounds() const;
    void DrawTint(CSurface& target, const RECT& covered, const RECT& area, const CSurface& mask);

    CPaintPaper* m_paper = nullptr;
    CSelection* m_selection = nullptr;
    int m_mode = kOutline;
    int m_phase = 0;
};

} // namespace paint
