#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/PaintItemPicker.h"

namespace paint {

class CTool;
class CToolBox;
class CToolMgr;

// The cells of the tool box: one skinned cell per tool of the frame's tool
// manager, in the manager's order, each showing the tool's icon and its
// display name as tip. The selected cell is the editor's current tool.
//
// Selecting a cell asks the editor to make its tool current before the
// selection moves, so a tool the editor refuses (CanActivate) never shows as
// selected. Selecting the current tool's cell again re-activates the tool.
//
// Window thread only. The tool box owns the picker and outlives it.
class CToolPicker : public CPaintItemPicker
{
public:
    // Cells fill rows of one item below this many tools, else of two.
    static constexpr int kTwoColumnToolCount = 10;

    // Four pixels left, right and bottom, six on top, two between cells.
    static constexpr RECT kMargins{4, 6, 4, 4};
    static constexpr SIZE kSpacing{2, 2};
    // The tools' icons are drawn at this size, centred in the cell.
    static constexpr int kIconSize = 24;

    CToolPicker();
    ~CToolPicker() override = default;

    // Stores the tool box and creates the picker as a visible child of it
    // with an empty rectangle. False without a tool box window, or when the
    // window exists already.
    bool Create(CToolBox* toolBox);
    CToolBox* GetToolBox() const { return m_toolBox; }

    // The frame's tool manager; null without tool box, frame or manager.
    CToolMgr* GetToolMgr() const;
    // 0 without a manager.
    int GetToolCount() const;
    // Null outside 0 .. count - 1.
    CTool* GetTool(int index) const;
    // The tool of the selected cell; null when none is selected.
    CTool* GetCurrentTool() const;
    // The manager's index of the tool; -1 when it is none of them.
    int IndexOfTool(const CTool* tool) const;

    // The cell of the tool with exactly this internal name (searched from
    // the last tool) is selected: its tool, or null when no tool has the name
    // or the editor refuses it.
    CTool* SelectToolByName(const wchar_t* name);
    // Null for an index outside the tools, or when the editor refuses it.
    CTool* SelectToolByIndex(int index);

    // Reads the tool manager again: the item count, the cell size for the
    // tool box's UI scale step, one or two columns, the tips, and the
    // selected cell from the editor's current tool (nothing is activated).
    // Called at creation; the frame calls it again when it re-creates its
    // tools.
    void RefreshTools();
    // The selected cell follows the editor's current tool without
    // activating anything (a tool made current elsewhere).
    void SyncSelection();

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(HDC dc, int index, const RECT& rect) override;
    bool GetItemToolTip(int index, CString& text) override;
    bool OnSelectionChanging(int oldIndex, int newIndex) override;
    void OnSelectionChanged(int index) override;

private:
    CToolBox* m_toolBox = nullptr;
};

} // namespace paint
