#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

namespace paint {

// The identity of every tool of the paint editor, one row per tool in the
// order the tool box shows them: the internal name (lookups), the display
// name's string, the icon, the cursor and the shortcut letter. The tool
// manager creates the tools in this order, and each tool answers its name,
// icon and shortcut from its row, so the identity is declared once.
enum EToolRow : int
{
    kToolRectangleSelection = 0,
    kToolEllipseSelection,
    kToolLassoSelection,
    kToolWandSelection,
    kToolMoveSelection,
    kToolSelectionMove,
    kToolColorPicker,
    kToolPencil,
    kToolBrush,
    kToolEraser,
    kToolFill,
    kToolCloneStamp,
    kToolImage,
    kToolText,
    kToolLine,
    kToolCurve,
    kToolRectangle,
    kToolRoundRectangle,
    kToolEllipse,
    kToolArc,
    kToolFreeShape,
    kToolRegularPolygon,
    kToolArrow,
    kToolGradient,
    kToolPerspectiveTransform,
    kToolDrag,
    kToolZoom,
    kToolRowCount
};

struct CToolInfo
{
    // Exact, case-sensitive: the manager's lookups compare it.
    const wchar_t* name;
    // String table entry of the name the tool box and tips show.
    UINT displayNameId;
    // 24 x 24 icon of the tool box.
    UINT iconId;
    // The library's cursor over the image; 0 for the system arrow.
    UINT cursorId;
    // Virtual-key code (the upper-case letter).
    int shortcutKey;
    // False keeps the tool out of the accelerators although it has a letter.
    bool hasShortcutKey;
    // Part of the viewers' set of tools.
    bool restricted;
};

// The row, or null outside 0 .. kToolRowCount - 1.
const CToolInfo* GetToolInfo(int row);

// The display name in the plug-in's language; empty (false) when the
// library's strings are not at hand or the row does not exist.
bool LoadToolDisplayName(int row, CString& text);
// The same, loaded once per row and kept for the library's lifetime, so a
// tool's GetDisplayName can answer it; "" when it cannot be loaded (tried
// again on the next call).
const wchar_t* GetToolDisplayName(int row);
// The library's 24 x 24 icon, or null. Shared: never destroyed by callers.
HICON LoadToolIcon(UINT iconId);
// The library's cursor, the system arrow for id 0, null when missing.
// Shared: never destroyed by callers.
HCURSOR LoadToolCursor(UINT cursorId);

} // namespace paint
