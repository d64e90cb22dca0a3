#include "base/core/Platform.h"

#include "plugins/Paint/options/ShapeToolConfigBox.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintFillResources.h"
#include "plugins/Paint/PaintShapesResources.h"
#include "plugins/Paint/shapes/ShapeTool.h"

#include <cwchar>

namespace paint {

CString CShapeToolConfigBox::LoadLabel(UINT id)
{
    CString label;
    kit::LoadLibraryText(id, label);
    return label;
}

int CShapeToolConfigBox::ReadEditValue(const CEditConfigItem& item, int emptyValue, int minimum,
                                       int belowValue, int maximum)
{
    CString text;
    item.GetText(text);
    if (text.IsEmpty())
        return emptyValue;
    // wcstol saturates a huge number instead of wrapping it.
    const long value = std::wcstol(static_cast<const wchar_t*>(text), nullptr, 10);
    if (value < minimum)
        return belowValue;
    if (value > maximum)
        return maximum;
    return static_cast<int>(value);
}

void CShapeToolConfigBox::WriteEditValue(CEditConfigItem& item, int value)
{
    CString text;
    text.Format(L"%d", value);
    item.SetText(text);
}

CShapeTool* CShapeToolConfigBox::GetShapeTool() const
{
    return dynamic_cast<CShapeTool*>(GetTool());
}

bool CShapeToolConfigBox::PopulateShapeItems()
{
    CString label;
    kit::LoadLibraryText(IDS_PAINT_LABEL_LINE_WIDTH, label);
    m_lineSizePicker.SetLabel(label);
    kit::LoadLibraryText(IDS_PAINT_LABEL_FILL_MODE, label);
    m_fillModePicker.SetLabel(label);
    kit::LoadLibraryText(IDS_PAINT_LABEL_SMOOTHING, label);
    m_smoothingModePicker.SetLabel(label);

    AddDrawModeItem();
    const CShapeTool* tool = GetShapeTool();
    if (tool != nullptr && tool->CanFill())
        AddItem(&m_fillModePicker);
    AddItem(&m_lineSizePicker);
    AddItem(&m_smoothingModePicker);
    return true;
}

bool CShapeToolConfigBox::PopulateItems()
{
    PopulateShapeItems();
    return CPaintToolConfigBox::PopulateItems();
}

} // namespace paint
