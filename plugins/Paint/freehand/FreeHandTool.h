#pragma once
#include "base/core/Platform.h"

#include "plugins/Paint/freehand/FreeHand.h"
#include "plugins/Paint/freehand/FreeHandHandler.h"
#include "plugins/Paint/freehand/FreeHandToolConfig.h"
#include "plugins/Paint/tools/PaintTool.h"

namespace paint {

class CBrushMgr;

// The base of the brush, the eraser and the clone stamp: drives a CFreeHand
// from the pointer (press starts a stroke, moves extend it, release ends and
// commits it), supplies the brush manager's tips, keeps the union of what
// the stroke changed and commits it as one undoable region (or, painting
// the selection mask, keeps the mask and drops its backup). Esc (CancelEdit)
// ends a running stroke and puts back everything it painted.
//
// The identity (name, icon, cursor, shortcut) is the tool table's row; the
// keys are the tool's own, in the plug-in's "Paint" section.
//
// Window thread only.
class CFreeHandTool : public CPaintTool, public CFreeHandHandler
{
public:
    // row: an EToolRow. pressureKey may be null: the tool stores no
    // pressure.
    CFreeHandTool(int row, const wchar_t* brushKey, const wchar_t* spacingKey, const wchar_t* pressureKey);
    ~CFreeHandTool() override = default;

    void* GetConfig() override { return static_cast<CToolConfig*>(GetConfigObject()); }
    CPaintToolConfig* GetPaintConfig() override { return GetConfigObject(); }

    void OnActivate() override;
    // A pending stroke is committed as on release; the status is cleared.
    void OnDeactivate() override;
    bool HasPendingEdit() const override { return m_pending; }
    // Ends a running stroke and reverts (image) or restores (mask) what the
    // stroke changed; false when nothing was pending.
    bool CancelEdit() override;
    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    int OnLButtonUp(CCanvas* canvas, POINT point) override;
    int OnMouseMove(CCanvas* canvas, POINT point) override;

    void LoadSettings() override;
    void SaveSettings() override;

    // CFreeHandHandler.
    void OnStrokeRect(const RECT& rect) override;
    // The frame's tip at index clamped to the list; null without tips.
    CSurface* GetBrushTip(int index) override;

    // The stored brush index and spacing (their defaults 0 and 1 when never
    // stored).
    virtual int GetSavedBrush() const;
    virtual int GetSavedSpacing() const;
    // Binds the option object to the tool and the frame's tips on first use.
    virtual CFreeHandToolConfig* GetConfigObject();
    // The pointer operations' steps, points in view coordinates.
    virtual void BeginStroke(POINT point);
    virtual void EndStrokeAndCommit(POINT point);
    virtual void AddStrokePoint(POINT point);
    // Ends a running stroke without adding a point; what it painted stays.
    virtual void CancelStroke();
    virtual void EndStroke(POINT point);
    virtual void ShowPointerStatus(POINT point);
    // SStrokeParams' mode; kModeColor here.
    virtual int GetColourMode() const { return SStrokeParams::kModeColor; }
    virtual void FillStrokeParams(SStrokeParams& params);
    // The stored pressure (0 to 1; 1 when never stored); 1 for a tool that
    // stores none.
    virtual float GetSavedPressure() const;

    bool IsStroking() const { return m_stroking; }
    const RECT& GetDirtyRect() const { return m_dirty; }
    const CFreeHand& GetEngine() const { return m_engine; }

protected:
    // The image point of a view point (unchanged without a paper).
    POINT ToImage(POINT viewPoint) const;
    // Commits a pending stroke: a region command of the dirty rectangle
    // (image) or the mask's backup dropped; pending cleared.
    void CommitPending();
    bool IsConfigBound() const { return m_configBound; }
    // The option object as it is, bound or not (safe while the tool's
    // manager is going away).
    CFreeHandToolConfig& GetConfigAsIs() { return m_config; }
    const wchar_t* GetBrushKey() const { return m_brushKey; }

private:
    const wchar_t* m_brushKey;
    const wchar_t* m_spacingKey;
    const wchar_t* m_pressureKey;

    CFreeHandToolConfig m_config;
    bool m_configBound = false;
    CBrushMgr* m_boundBrushes = nullptr;

    RECT m_dirty{0, 0, 0, 0};
    bool m_pending = false;
    bool m_stroking = false;
    POINT m_pressPoint{0, 0};
    POINT m_previousPoint{0, 0};
    POINT m_currentPoint{0, 0};
    bool m_moved = false;
    SStrokeParams m_params;
    CFreeHand m_engine;
};

} // namespace paint
