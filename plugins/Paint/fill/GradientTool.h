#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/fill/GradientToolConfig.h"
#include "plugins/Paint/tools/PaintTool.h"

#include <memory>

namespace paint {

class CGradientMarkerRenderer;

// The gradient tool: a drag lays a colour gradient from the foreground to
// the background colour along the dragged line, over the selection (or the
// whole layer) or, painting the mask, over the whole selection mask. The
// gradient is drawn again on every move, each time over the pixels that were
// there before the drag, and a marker shows the line; the release commits
// the covered area as one undoable step, Esc puts it back.
//
// Window thread only.
class CGradientTool : public CPaintTool
{
public:
    static constexpr const wchar_t* kRendererKey = L"GradientTool.Renderer";

    CGradientTool();
    ~CGradientTool() override;

    void* GetConfig() override { return static_cast<CToolConfig*>(&m_config); }
    CPaintToolConfig* GetPaintConfig() override { return &m_config; }
    CGradientToolConfig& GetGradientConfig() { return m_config; }

    // Puts the line marker (hidden) into the view's renderers.
    void OnActivate() override;
    // Takes the marker out and commits a gradient still being dragged.
    void OnDeactivate() override;
    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    int OnMouseMove(CCanvas* canvas, POINT point) override;
    int OnLButtonUp(CCanvas* canvas, POINT point) override;
    // Esc during a drag cancels it.
    int OnKeyDown(CCanvas* canvas, UINT key, UINT flags) override;
    bool HasPendingEdit() const override { return m_pending; }
    // Puts back what the drag covered; false when no drag was under way.
    bool CancelEdit() override;

    bool SupportsMaskPainting() const override { return true; }
    bool SupportsDrawMode() const override { return true; }

    // The base's keys, then "GradientTool.Renderer".
    void LoadSettings() override;
    void SaveSettings() override;

    // Puts back the area drawn last, then draws the gradient from the start
    // to the end point and recomposes both areas. False when there is
    // nothing to draw on or no renderer.
    virtual bool DrawGradient();

    // Image points of the line.
    POINT GetStartPoint() const { return m_start; }
    POINT GetEndPoint() const { return m_end; }
    // The image area the last drawing covered; empty when nothing needs
    // putting back.
    const RECT& GetDrawnRect() const { return m_drawn; }
    // Null before the first activation.
    CGradientMarkerRenderer* GetMarker() const { return m_marker.get(); }

private:
    void Commit();
    void RemoveMarker();
    POINT ToImage(POINT viewPoint) const;

    CGradientToolConfig m_config;
    // Taken out of the list it is in (its GetList, which a list that goes
    // first clears) rather than the current paper's, which may be another.
    std::unique_ptr<CGradientMarkerRenderer> m_marker;
    POINT m_start{0, 0};
    POINT m_end{0, 0};
    RECT m_drawn{0, 0, 0, 0};
    bool m_pending = false;
};

} // namespace paint
