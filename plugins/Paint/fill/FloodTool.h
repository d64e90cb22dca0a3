#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/fill/FloodToolConfig.h"
#include "plugins/Paint/tools/PaintTool.h"

#include <memory>

namespace paint {

class CSurface;

// The base of the fill tool and the magic wand: a click floods the
// 4-connected area of similar colour around the click point (CFloodFillFilter)
// and commits it at once, so no edit is ever pending. The source is the
// work surface; the target is the work surface or, painting the mask, the
// selection mask. Painting the image with something selected, the fill
// stays inside the selection and partly selected pixels take the colour in
// proportion to their selection.
//
// Window thread only.
class CFloodTool : public CPaintTool
{
public:
    static constexpr const wchar_t* kToleranceKey = L"FloodTool.Tolerance";
    static constexpr int kDefaultTolerance = 250;

    CFloodTool() = default;
    ~CFloodTool() override;

    void* GetConfig() override { return static_cast<CToolConfig*>(GetFloodConfig()); }
    CPaintToolConfig* GetPaintConfig() override { return GetFloodConfig(); }
    // Made on first use.
    virtual CFloodToolConfig* GetFloodConfig();

    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    int OnMouseMove(CCanvas* canvas, POINT point) override;
    void OnDeactivate() override;

    bool SupportsMaskPainting() const override { return true; }
    bool SupportsDrawMode() const override { return true; }

    // The base's keys, then "FloodTool.Tolerance" (thousandths).
    void LoadSettings() override;
    void SaveSettings() override;

    // Floods from a view point and commits what changed; false when nothing
    // could be filled (no surfaces, the point outside the image).
    virtual bool FillAt(POINT viewPoint);
    // The surface whose colours decide the area: the work surface painting
    // the mask, else the target itself.
    virtual CSurface* GetFillSource();
    // The colour written and the filter's write mode.
    virtual uint32_t GetFillColor();
    virtual int GetFillWriteMode();
    // 0 to 1.
    virtual float GetTolerance();
    // The filter's tolerance for a tolerance of 0 to 1: floor(t^2 * 256).
    static int ToleranceValue(float tolerance);

    // Runs the filter; painting the image with a selection, the clip is cut
    // to the selection's bounds and the mask keeps the fill inside it.
    virtual bool FloodFill(RECT& out, CSurface& target, const CSurface& source, const RECT& clip, POINT point,
                           uint32_t color, int tolerance);
    // Painting the mask drops the backup; painting the image records rect
    // as one undoable step.
    virtual bool CommitFill(const RECT& rect);

private:
    std::unique_ptr<CFloodToolConfig> m_config;
};

} // namespace paint
