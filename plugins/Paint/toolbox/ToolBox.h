#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/toolbox/ToolPicker.h"
#include "window/core/Window.h"

#include <functional>

namespace paint {

class CPaintToolFrame;
class CTool;

// The palette of tools at the side of the paint frame: a tool picker inside
// a border. Clicking a cell makes its tool the editor's current tool and has
// the frame rebuild the option strip; the frame also selects tools by
// internal name or index (shortcut keys and tool commands) and re-activates
// the current one through it. The frame places it at its preferred size.
//
// The UI scale step (cell sizes 28, 40, 52) comes through one replaceable
// function, GetUiScaleStep of the window library by default, asked with the
// frame's window; tests hand in their own.
//
// Window thread only. The frame owns the tool box and outlives it.
class CToolBox : public CWindow
{
public:
    // Tool cell sides by UI scale step 0, 1 and 2.
    static constexpr int kCellSizes[3] = {28, 40, 52};

    // Answers the UI scale step for the frame's window.
    using UiScaleStepSource = std::function<int(HWND window)>;

    CToolBox() = default;
    ~CToolBox() override;

    // Stores the frame and creates the tool box as a visible child
    // (clip-children) of the frame's window with an empty rectangle; the
    // frame lays it out. The picker is created with it, for the frame's
    // tools as they are now. False without a frame, when the window exists,
    // or when the picker cannot be created.
    bool Create(CPaintToolFrame* frame);

    // Null before Create or SetFrame.
    CPaintToolFrame* GetFrame() const { return m_frame; }
    // Stores the frame without creating the window.
    void SetFrame(CPaintToolFrame* frame) { m_frame = frame; }
    // Replaces the UI scale step function (an empty one restores the
    // default).
    // Takes effect for cells laid out afterwards: set it before Create.
    void SetUiScaleStepSource(UiScaleStepSource source);
    // The step (0 .. 2) the source answers for the frame's window.
    int GetUiScaleStep() const;

    // The editor's current tool; null when none.
    CTool* GetCurrentTool() const;
    // The side of one tool cell: the picker's while it has cells, else the
    // one for the UI scale step.
    int GetToolCellWidth() const;
    static int GetToolCellWidthFor(int scaleStep);
    bool IsFlatStyle() const;
    // The current tool changed: the frame rebuilds the option strip.
    void OnToolChanged();

    // Forwarded to the picker: the tool selected, or null when no tool has
    // the name (exact, case-sensitive) or the index, or the editor refuses
    // it. Selecting the current tool again re-activates it.
    CTool* SelectToolByName(const wchar_t* name);
    CTool* SelectToolByIndex(int index);
    // The current tool deactivated and activated again, its option box
    // rebuilt; null when there is none or it refuses.
    CTool* ReactivateTool();
    // The frame re-created its tools: the cells are read again.
    void RefreshTools();

    // The picker's content width plus 1 for the border column.
    int GetPreferredWidth();
    // The picker's content height plus 2 while the window exists, else 2.
    int GetPreferredHeight();

    CToolPicker& GetPicker() { return m_picker; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawBackground(HDC dc) const;
    void LayoutPicker();

    CPaintToolFrame* m_frame = nullptr;
    UiScaleStepSource m_scaleSource;
    CToolPicker m_picker;
};

} // namespace paint
