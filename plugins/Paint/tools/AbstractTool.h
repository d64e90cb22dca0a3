#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/canvas/Tool.h"
#include "plugins/Paint/graphics/GraphicsContext.h"

#include <cstdint>

namespace paint {

class CGraphics2D;
class CPaintEditor;
class CPaintPaper;
class CPaintToolFrame;
class CRendererList;
class CSelection;
class CSelectionSurface;
class CSurface;
class CToolConfig;
class CToolMgr;
class CViewContext;

// The defaults every paint tool shares, and its way to the editor: the tool
// reaches the editor, the paper, the selection, the view context and the
// colour box through the frame of the tool manager that owns it. A tool not
// yet handed to a manager (or whose manager has no frame) finds none of
// them: those getters answer null and the operations built on them answer 0
// and change nothing.
//
// Points handed to the pointer operations are in the canvas's own space (not
// divided by the zoom); image pixels are reached through the paper's
// ViewToCanvas.
//
// GetConfig, where a tool has an option object, answers its CToolConfig
// (converted to void*); GetToolConfig reads it back.
//
// A tool names its row of the tool table (ToolInfo.h) once, in its
// constructor; its name, display name, icon, cursor and shortcut are that
// row's. Without a row it answers an empty identity.
//
// Window thread only.
class CAbstractTool : public CTool
{
public:
    CAbstractTool() = default;
    ~CAbstractTool() override = default;
    CAbstractTool(const CAbstractTool&) = delete;
    CAbstractTool& operator=(const CAbstractTool&) = delete;

    // CTool defaults.
    void* GetConfig() override { return nullptr; }
    // The editor's current tool is this one.
    bool IsCurrent() const override;
    bool CanActivate() override { return true; }
    void OnActivate() override {}
    void OnDeactivate() override {}
    bool HasPendingEdit() const override { return false; }
    bool CancelEdit() override { return false; }
    // Captures the mouse for the canvas and remembers the press point.
    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    // Releases the canvas's capture.
    int OnLButtonUp(CCanvas* canvas, POINT point) override;
    int OnRButtonDown(CCanvas*, POINT) override { return 0; }
    int OnRButtonUp(CCanvas*, POINT) override { return 0; }
    int OnLButtonDblClk(CCanvas*, POINT) override { return 0; }
    int OnMouseMove(CCanvas*, POINT) override { return 0; }
    int OnKeyDown(CCanvas*, UINT, UINT) override { return 0; }
    const wchar_t* GetName() const override;
    const wchar_t* GetDisplayName() const override;
    HICON GetIcon() const override;
    // The row's cursor.
    HCURSOR GetCursor(CCanvas*, POINT) override;
    bool HasShortcutKey() const override;
    int GetShortcutKey() const override;
    int OnTimer(CCanvas*, POINT, UINT_PTR) override { return 0; }

    // Stores the manager (null unbinds); true.
    virtual bool SetToolMgr(CToolMgr* manager);
    // Read and write the tool's keys in the plug-in's "Paint" section; the
    // option object calls them when its box is created and destroyed.
    virtual void LoadSettings() {}
    virtual void SaveSettings() {}
    // The option box says the option at index changed; nothing here.
    virtual void Reserved(int index);
    // The colour box's colours (0xAARRGGBB); without a colour box those of
    // a new one: opaque black and opaque white.
    virtual uint32_t GetForeColor() const;
    virtual uint32_t GetBackColor() const;
    // What DrawOnTarget has drawn; true to keep it. Draws nothing here.
    virtual bool Draw(CGraphics2D* graphics);

    CToolMgr* GetToolMgr() const { return m_toolMgr; }
    // The manager's frame; null without manager or frame.
    CPaintToolFrame* GetFrame() const;
    CPaintEditor* GetEditor() const;
    CPaintPaper* GetPaper() const;
    CSelection* GetSelection() const;
    CSelectionSurface* GetSelectionMask() const;
    CViewContext* GetViewContext() const;
    // The paint context's view renderers.
    CRendererList* GetRendererList() const;
    // The tool's option object: GetConfig read back; null when none.
    CToolConfig* GetToolConfig();
    // The view point of the last left-button press.
    POINT GetLastPoint() const { return m_lastPoint; }

    // The work surface's pixel (0xAARRGGBB) under a view point; false when
    // the point is not inside the image (the right and bottom edges are
    // outside) or there is no paper.
    bool PickColorAt(POINT viewPoint, uint32_t& color) const;

    // Status panes through the view context. SetStatusText empties pane 2.
    void SetStatusText(const wchar_t* text);
    void SetStatusText2(const wchar_t* text1, const wchar_t* text2);
    void ClearStatus() { SetStatusText2(L"", L""); }
    // "x,y" of an image point; pane 2 emptied.
    void ShowPointStatus(POINT imagePoint);
    // The image point under a view point and its colour: "x,y" and
    // "r,g,b,a", or "x,y" and an empty pane 2 outside the image.
    void ShowPointColorStatus(POINT viewPoint);
    // "x,y" of each image point, one per pane.
    void ShowTwoPointStatus(POINT first, POINT second);
    // "left, top" and "width * height" of an image rectangle, as given (a
    // rectangle that is not normalised shows a negative size).
    void ShowRectStatus(const RECT& rect);
    // The selection's bounds as ShowRectStatus, or two empty panes when
    // nothing is selected.
    void ShowSelectionStatus();

    // A window timer of the paint view; its ticks come back as OnTimer.
    // False without a view context or when the view refuses.
    bool StartTimer(UINT_PTR id, UINT milliseconds);
    void StopTimer(UINT_PTR id);

    // Draws the tool (Draw) on target inside rect, clipped to the target and,
    // when clipToSelection and something is selected, to the selection's
    // bounds with the selection mask as soft clip. smoothing is a
    // GraphicsSmoothing value. False when rect clips to nothing, the
    // graphics cannot be made or Draw declines.
    bool DrawOnTarget(CSurface* target, const RECT& rect, bool clipToSelection, int smoothing);
    // The back end DrawOnTarget draws through: GDI+ unless a test asks for
    // the software one, whose coverage is exact everywhere.
    void SetGraphicsBackEnd(GraphicsBackEnd backEnd) { m_backEnd = backEnd; }
    GraphicsBackEnd GetGraphicsBackEnd() const { return m_backEnd; }

    // The tool's row of the tool table; -1 without one.
    int GetToolRow() const { return m_toolRow; }

protected:
    void SetToolRow(int row) { m_toolRow = row; }
    // The row's cursor, null without a row.
    HCURSOR GetRowCursor() const;

private:
    CToolMgr* m_toolMgr = nullptr;
    int m_toolRow = -1;
    POINT m_lastPoint{0, 0};
    GraphicsBackEnd m_backEnd = kGraphicsGdiPlus;
};

} // namespace paint
