#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/MarkerRenderer.h"
#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/tools/PaintTool.h"

#include <memory>

namespace paint {

// The base of the tools that lift content and let it float over the target:
// a backup of the target pixels under the floating content (image
// coordinates), the lifted state (the pending edit), and an overlay renderer
// on the canvas whose animation runs on timer 200.
//
// Window thread only.
class CTransformTool : public CPaintTool
{
public:
    static constexpr UINT_PTR kOverlayTimer = 200;

    CTransformTool() = default;
    ~CTransformTool() override;

    void OnActivate() override;
    void OnDeactivate() override;
    int OnTimer(CCanvas* canvas, POINT point, UINT_PTR id) override;
    bool HasPendingEdit() const override { return m_lifted; }
    // Puts the backup back, then CancelTransform; false when nothing floats.
    bool CancelEdit() override;

    // None here.
    virtual std::unique_ptr<CMarkerRenderer> CreateOverlayRenderer() { return nullptr; }
    virtual UINT GetOverlayTimerPeriod() const { return 100; }
    virtual void CommitTransform() { ResetTransform(); }
    virtual void CancelTransform() {}
    virtual void ResetTransform();

    bool IsLifted() const { return m_lifted; }
    CMarkerRenderer* GetOverlayRenderer() const { return m_overlay.get(); }
    const RECT& GetAreaRect() const { return m_areaRect; }

protected:
    void SetLifted(bool lifted) { m_lifted = lifted; }
    // The target's pixels of rect (clipped to the target) become the backup;
    // an area that clips to nothing frees it.
    bool BackupArea(const RECT& rect);
    // The backup copied back where it was taken (nothing without one).
    bool RestoreArea();
    void FreeArea();
    CSurface& GetArea() { return m_area; }
    // Drops the overlay renderer (before the objects it observes go).
    void DestroyOverlay();

private:
    std::unique_ptr<CMarkerRenderer> m_overlay;
    bool m_overlayListed = false;
    CSurface m_area;
    RECT m_areaRect{0, 0, 0, 0};
    bool m_lifted = false;
};

} // namespace paint
