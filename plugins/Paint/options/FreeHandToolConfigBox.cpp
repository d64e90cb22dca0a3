#include "base/core/Platform.h"

#include "plugins/Paint/options/FreeHandToolConfigBox.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintFreeHandResources.h"
#include "plugins/Paint/freehand/FreeHandTool.h"

#include <cwchar>

namespace paint {

namespace {

CString LoadLabel(UINT id)
{
    CString label;
    kit::LoadLibraryText(id, label);
    return label;
}

} // namespace

bool CFreeHandToolConfigBox::SetToolAndBrushes(CAbstractTool* tool, CBrushMgr* brushes)
{
    const bool set = SetTool(tool);
    m_brushPicker.SetBrushes(brushes, 0);
    return set;
}

CFreeHandTool* CFreeHandToolConfigBox::GetFreeHandTool() const
{
    return dynamic_cast<CFreeHandTool*>(GetTool());
}

bool CFreeHandToolConfigBox::PopulateItems()
{
    AddDrawModeItem();
    m_brushPicker.SetLabel(LoadLabel(IDS_PAINT_LABEL_BRUSH));
    m_pressureSlider.SetLabel(LoadLabel(IDS_PAINT_LABEL_PRESSURE));
    // The field keeps its range and spin when configured anew: only the
    // label and the sizes are (re)set.
    m_spacingItem.Configure(LoadLabel(IDS_PAINT_LABEL_SPACING), 0, true, kMinSpacing, kMaxSpacing);
    AddItem(&m_brushPicker);
    AddItem(&m_pressureSlider);
    AddItem(&m_spacingItem);
    return CPaintToolConfigBox::PopulateItems();
}

int CFreeHandToolConfigBox::GetBrush() const
{
    return m_brushPicker.GetBrush();
}

void CFreeHandToolConfigBox::SetBrush(int index)
{
    m_brushPicker.SetBrush(index);
}

int CFreeHandToolConfigBox::GetSpacing() const
{
    CString text;
    m_spacingItem.GetText(text);
    if (text.IsEmpty())
        return kMinSpacing;
    // The C run time's conversion: leading blanks skipped, a number read as
    // far as it goes, anything else 0; out-of-range text saturates.
    const long value = std::wcstol(static_cast<const wchar_t*>(text), nullptr, 10);
    if (value < kMinSpacing)
        return kMinSpacing;
    if (value > kMaxSpacing)
        return kMaxSpacing;
    return static_cast<int>(value);
}

void CFreeHandToolConfigBox::SetSpacing(int spacing)
{
    CString text;
    text.Format(L"%d", spacing);
    m_spacingItem.SetText(text);
}

float CFreeHandToolConfigBox::GetPressure() const
{
    return m_pressureSlider.GetValue();
}

void CFreeHandToolConfigBox::SetPressure(float pressure)
{
    m_pressureSlider.SetValue(pressure);
}

} // namespace paint
