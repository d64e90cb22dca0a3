#include "base/core/Platform.h"

#include "plugins/Paint/tools/ToolInfo.h"

#include "plugins/Kit/Application.h"
#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintToolResources.h"

namespace paint {

namespace {

// Cursor 0 is the system arrow.
// The clone stamp has a letter but no accelerator: S already selects the
// rectangle selection. Its internal name is its own, so that looking up
// "Brush Tool" finds the brush.
const CToolInfo kToolInfos[kToolRowCount] = {
    {L"Rectangle Selection Tool", IDS_TOOL_NAME_RECTANGLE_SELECTION, IDI_TOOL_RECTANGLE_SELECTION,
     IDC_TOOL_CROSSHAIR, 'S', true, true},
    {L"Ellipse Selection Tool", IDS_TOOL_NAME_ELLIPSE_SELECTION, IDI_TOOL_ELLIPSE_SELECTION,
     IDC_TOOL_CROSSHAIR, 'N', true, true},
    {L"Lasso Tool", IDS_TOOL_NAME_LASSO_SELECTION, IDI_TOOL_LASSO_SELECTION, IDC_TOOL_CROSSHAIR, 'Q', true,
     true},
    {L"Magic Wand Tool", IDS_TOOL_NAME_WAND_SELECTION, IDI_TOOL_WAND_SELECTION, IDC_TOOL_MAGIC_WAND, 'X',
     true, true},
    {L"Move Selection Tool", IDS_TOOL_NAME_MOVE_SELECTION, IDI_TOOL_MOVE_SELECTION, IDC_TOOL_MOVE_SELECTION,
     'V', true, true},
    {L"Move Tool", IDS_TOOL_NAME_SELECTION_MOVE, IDI_TOOL_SELECTION_MOVE, IDC_TOOL_MOVE, 'M', true, true},
    {L"Color Picker Tool", IDS_TOOL_NAME_COLOR_PICKER, IDI_TOOL_COLOR_PICKER, IDC_TOOL_COLOR_PICKER, 'C',
     true, true},
    {L"Pencil Tool", IDS_TOOL_NAME_PENCIL, IDI_TOOL_PENCIL, IDC_TOOL_PENCIL, 'P', true, false},
    {L"Brush Tool", IDS_TOOL_NAME_BRUSH, IDI_TOOL_BRUSH, IDC_TOOL_CROSSHAIR, 'B', true, false},
    {L"Eraser Tool", IDS_TOOL_NAME_ERASER, IDI_TOOL_ERASER, IDC_TOOL_ERASER, 'E', true, false},
    {L"Fill Tool", IDS_TOOL_NAME_FILL, IDI_TOOL_FILL, IDC_TOOL_FILL, 'F', true, false},
    {L"Clone Stamp Tool", IDS_TOOL_NAME_CLONE_STAMP, IDI_TOOL_CLONE_STAMP, IDC_TOOL_CROSSHAIR, 'S', false,
     false},
    {L"Image Tool", IDS_TOOL_NAME_IMAGE, IDI_TOOL_IMAGE, IDC_TOOL_CROSSHAIR, 'I', true, false},
    {L"TextTool", IDS_TOOL_NAME_TEXT, IDI_TOOL_TEXT, IDC_TOOL_CROSSHAIR, 'T', true, false},
    {L"Line Tool", IDS_TOOL_NAME_LINE, IDI_TOOL_LINE, IDC_TOOL_CROSSHAIR, 'L', true, false},
    {L"Curve Tool", IDS_TOOL_NAME_CURVE, IDI_TOOL_CURVE, IDC_TOOL_CROSSHAIR, 'W', true, false},
    {L"Rectangle Tool", IDS_TOOL_NAME_RECTANGLE, IDI_TOOL_RECTANGLE, IDC_TOOL_CROSSHAIR, 'R', true, false},
    {L"Round Rectangle Tool", IDS_TOOL_NAME_ROUND_RECTANGLE, IDI_TOOL_ROUND_RECTANGLE, IDC_TOOL_CROSSHAIR,
     'U', true, false},
    {L"Ellipse Tool", IDS_TOOL_NAME_ELLIPSE, IDI_TOOL_ELLIPSE, IDC_TOOL_CROSSHAIR, 'O', true, false},
    {L"Arc Tool", IDS_TOOL_NAME_ARC, IDI_TOOL_ARC, IDC_TOOL_CROSSHAIR, 'K', true, false},
    {L"Free Shape Tool", IDS_TOOL_NAME_FREE_SHAPE, IDI_TOOL_FREE_SHAPE, IDC_TOOL_CROSSHAIR, 'H', true, false},
    {L"Regular Polygon Tool", IDS_TOOL_NAME_REGULAR_POLYGON, IDI_TOOL_REGULAR_POLYGON, IDC_TOOL_CROSSHAIR,
     'Y', true, false},
    {L"Arrow Tool", IDS_TOOL_NAME_ARROW, IDI_TOOL_ARROW, IDC_TOOL_CROSSHAIR, 'A', true, false},
    {L"Gradient Tool", IDS_TOOL_NAME_GRADIENT, IDI_TOOL_GRADIENT, IDC_TOOL_GRADIENT, 'G', true, false},
    {L"Perspective Tool", IDS_TOOL_NAME_PERSPECTIVE, IDI_TOOL_PERSPECTIVE, 0, 'J', true, false},
    {L"Drag Tool", IDS_TOOL_NAME_DRAG, IDI_TOOL_DRAG, IDC_TOOL_OPEN_HAND, 'D', true, true},
    {L"Zoom Tool", IDS_TOOL_NAME_ZOOM, IDI_TOOL_ZOOM, IDC_TOOL_ZOOM, 'Z', true, true},
};

constexpr int kToolIconSize = 24;

} // namespace

const CToolInfo* GetToolInfo(int row)
{
    if (row < 0 || row >= kToolRowCount)
        return nullptr;
    return &kToolInfos[row];
}

bool LoadToolDisplayName(int row, CString& text)
{
    const CToolInfo* info = GetToolInfo(row);
    if (info == nullptr) {
        text = L"";
        return false;
    }
    return kit::LoadLibraryText(info->displayNameId, text);
}

const wchar_t* GetToolDisplayName(int row)
{
    static CString names[kToolRowCount];
    if (GetToolInfo(row) == nullptr)
        return L"";
    CString& name = names[row];
    if (name.IsEmpty())
        LoadToolDisplayName(row, name);
    return name.GetText();
}

HICON LoadToolIcon(UINT iconId)
{
    return kit::LoadLibraryIcon(iconId, kToolIconSize);
}

HCURSOR LoadToolCursor(UINT cursorId)
{
    if (cursorId == 0)
        return LoadCursorW(nullptr, IDC_ARROW);
    // Like the icons, cursors come from the library itself, never from a
    // language pack.
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr || application->GetInstance() == nullptr)
        return nullptr;
    return static_cast<HCURSOR>(LoadImageW(application->GetInstance(), MAKEINTRESOURCEW(cursorId),
                                           IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

} // namespace paint
