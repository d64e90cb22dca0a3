#include "base/core/Platform.h"

#include "plugins/Paint/tools/ToolMgr.h"

#include "plugins/Paint/colorpicker/ColorPickerTool.h"
#include "plugins/Paint/fill/FillTool.h"
#include "plugins/Paint/fill/GradientTool.h"
#include "plugins/Paint/fill/WandSelectionTool.h"
#include "plugins/Paint/freehand/BrushTool.h"
#include "plugins/Paint/freehand/CloneStampTool.h"
#include "plugins/Paint/freehand/EraserTool.h"
#include "plugins/Paint/freehand/PencilTool.h"
#include "plugins/Paint/navigation/DragTool.h"
#include "plugins/Paint/navigation/ZoomTool.h"
#include "plugins/Paint/selectiontools/EllipseSelectionTool.h"
#include "plugins/Paint/selectiontools/LassoSelectionTool.h"
#include "plugins/Paint/selectiontools/RectangleSelectionTool.h"
#include "plugins/Paint/shapes/ArcTool.h"
#include "plugins/Paint/shapes/ArrowTool.h"
#include "plugins/Paint/shapes/CurveTool.h"
#include "plugins/Paint/shapes/EllipseTool.h"
#include "plugins/Paint/shapes/FreeShapeTool.h"
#include "plugins/Paint/shapes/LineTool.h"
#include "plugins/Paint/shapes/RectangleTool.h"
#include "plugins/Paint/shapes/RegularPolygonTool.h"
#include "plugins/Paint/shapes/RoundRectangleTool.h"
#include "plugins/Paint/text/TextTool.h"
#include "plugins/Paint/tools/AbstractTool.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/transform/ImageTool.h"
#include "plugins/Paint/transform/MoveSelectionTool.h"
#include "plugins/Paint/transform/PerspectiveTransformTool.h"
#include "plugins/Paint/transform/SelectionMoveTool.h"

#include <cwchar>

namespace paint {

namespace {

// The tool of one row of the table; null outside it.
std::unique_ptr<CAbstractTool> CreateTool(int row)
{
    switch (row) {
    case kToolRectangleSelection:
        return std::make_unique<CRectangleSelectionTool>();
    case kToolEllipseSelection:
        return std::make_unique<CEllipseSelectionTool>();
    case kToolLassoSelection:
        return std::make_unique<CLassoSelectionTool>();
    case kToolWandSelection:
        return std::make_unique<CWandSelectionTool>();
    case kToolMoveSelection:
        return std::make_unique<CMoveSelectionTool>();
    case kToolSelectionMove:
        return std::make_unique<CSelectionMoveTool>();
    case kToolColorPicker:
        return std::make_unique<CColorPickerTool>();
    case kToolPencil:
        return std::make_unique<CPencilTool>();
    case kToolBrush:
        return std::make_unique<CBrushTool>();
    case kToolEraser:
        return std::make_unique<CEraserTool>();
    case kToolFill:
        return std::make_unique<CFillTool>();
    case kToolCloneStamp:
        return std::make_unique<CCloneStampTool>();
    case kToolImage:
        return std::make_unique<CImageTool>();
    case kToolText:
        return std::make_unique<CTextTool>();
    case kToolLine:
        return std::make_unique<CLineTool>();
    case kToolCurve:
        return std::make_unique<CCurveTool>();
    case kToolRectangle:
        return std::make_unique<CRectangleTool>();
    case kToolRoundRectangle:
        return std::make_unique<CRoundRectangleTool>();
    case kToolEllipse:
        return std::make_unique<CEllipseTool>();
    case kToolArc:
        return std::make_unique<CArcTool>();
    case kToolFreeShape:
        return std::make_unique<CFreeShapeTool>();
    case kToolRegularPolygon:
        return std::make_unique<CRegularPolygonTool>();
    case kToolArrow:
        return std::make_unique<CArrowTool>();
    case kToolGradient:
        return std::make_unique<CGradientTool>();
    case kToolPerspectiveTransform:
        return std::make_unique<CPerspectiveTransformTool>();
    case kToolDrag:
        return std::make_unique<CDragTool>();
    case kToolZoom:
        return std::make_unique<CZoomTool>();
    default:
        return nullptr;
    }
}

} // namespace

CToolMgr::CToolMgr() = default;

CToolMgr::~CToolMgr()
{
    DeleteTools();
}

void CToolMgr::DeleteTools()
{
    // Last to first: a later tool may still refer to an earlier one.
    while (!m_tools.empty())
        m_tools.pop_back();
}

bool CToolMgr::CreateTools(CPaintToolFrame* frame, bool restricted)
{
    DeleteTools();
    m_frame = frame;
    for (int row = 0; row < kToolRowCount; ++row) {
        if (restricted && !GetToolInfo(row)->restricted)
            continue;
        Add(CreateTool(row));
    }
    return true;
}

bool CToolMgr::Add(std::unique_ptr<CAbstractTool> tool)
{
    if (tool == nullptr)
        return false;
    tool->SetToolMgr(this);
    m_tools.push_back(std::move(tool));
    return true;
}

CAbstractTool* CToolMgr::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_tools[static_cast<size_t>(index)].get();
}

int CToolMgr::IndexOfName(const wchar_t* name) const
{
    if (name == nullptr)
        return -1;
    for (int i = GetCount() - 1; i >= 0; --i) {
        const wchar_t* toolName = m_tools[static_cast<size_t>(i)]->GetName();
        if (toolName != nullptr && std::wcscmp(toolName, name) == 0)
            return i;
    }
    return -1;
}

CAbstractTool* CToolMgr::FindByName(const wchar_t* name) const
{
    return GetAt(IndexOfName(name));
}

int CToolMgr::BuildAccelerators(ACCEL* entries, int capacity, UINT baseCommand) const
{
    if (entries == nullptr || capacity <= 0)
        return 0;
    int written = 0;
    for (int i = 0; i < GetCount() && written < capacity; ++i) {
        const CAbstractTool* tool = m_tools[static_cast<size_t>(i)].get();
        if (!tool->HasShortcutKey())
            continue;
        ACCEL& entry = entries[written++];
        entry.fVirt = FVIRTKEY | FNOINVERT;
        entry.key = static_cast<WORD>(tool->GetShortcutKey());
        entry.cmd = static_cast<WORD>(baseCommand + static_cast<UINT>(i));
    }
    return written;
}

int CToolMgr::GetShortcutCount() const
{
    int count = 0;
    for (const auto& tool : m_tools)
        if (tool->HasShortcutKey())
            ++count;
    return count;
}

} // namespace paint
