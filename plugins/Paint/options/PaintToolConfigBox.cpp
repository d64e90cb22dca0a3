#include "base/core/Platform.h"

#include "plugins/Paint/options/PaintToolConfigBox.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintOptionBoxResources.h"
#include "plugins/Paint/tools/PaintTool.h"

namespace paint {

namespace {

template <class TPicker> void SetLabelFrom(TPicker& picker, UINT id)
{
    CString label;
    kit::LoadLibraryText(id, label);
    picker.SetLabel(label);
}

// Negative values select the first choice; the pickers leave values past
// their last choice alone.
int AtLeastZero(int value)
{
    return value < 0 ? 0 : value;
}

} // namespace

CPaintToolConfigBox::CPaintToolConfigBox()
{
    m_selectionModePicker.SetValue(1);
}

CPaintToolConfigBox::~CPaintToolConfigBox()
{
    // The pickers go before the base class: their windows must not outlive
    // the items array that points at them.
    if (m_window != nullptr)
        DestroyWindow();
}

bool CPaintToolConfigBox::SetTool(CAbstractTool* tool)
{
    CToolConfigWindow::SetTool(tool);
    m_paintTool = dynamic_cast<CPaintTool*>(tool);
    // The row is filled anew on every call: appending again would list each
    // control twice, and a control cannot make its window twice, so the box
    // could never be shown.
    ClearItems();
    const bool populated = PopulateItems();
    LayoutItems();
    return populated;
}

CPaintTool* CPaintToolConfigBox::GetTool() const
{
    return m_paintTool;
}

bool CPaintToolConfigBox::UsesWideDrawMode() const
{
    return true;
}

bool CPaintToolConfigBox::SupportsMaskPainting() const
{
    return m_paintTool != nullptr && m_paintTool->SupportsMaskPainting();
}

bool CPaintToolConfigBox::SupportsDrawMode() const
{
    return m_paintTool != nullptr && m_paintTool->SupportsDrawMode();
}

bool CPaintToolConfigBox::PopulateItems()
{
    if (SupportsMaskPainting()) {
        SetLabelFrom(m_paintModePicker, IDS_PAINT_LABEL_OPERATION);
        SetLabelFrom(m_selectionModePicker, IDS_PAINT_LABEL_SELECTION_MODE);
        AddItem(&m_paintModePicker);
        AddItem(&m_selectionModePicker);
    }
    return true;
}

void CPaintToolConfigBox::AddDrawModeItem()
{
    if (!SupportsDrawMode())
        return;
    if (UsesWideDrawMode()) {
        SetLabelFrom(m_wideDrawModePicker, IDS_PAINT_LABEL_DRAW_MODE);
        AddItem(&m_wideDrawModePicker);
    } else {
        SetLabelFrom(m_drawModePicker, IDS_PAINT_LABEL_DRAW_MODE);
        AddItem(&m_drawModePicker);
    }
}

CToolConfigItem& CPaintToolConfigBox::GetDrawModeItem()
{
    if (UsesWideDrawMode())
        return m_wideDrawModePicker;
    return m_drawModePicker;
}

bool CPaintToolConfigBox::IsItemShown(CToolConfigItem* item) const
{
    if (item == nullptr)
        return false;
    if (item != static_cast<const CToolConfigItem*>(&m_selectionModePicker))
        return true;
    return SupportsMaskPainting() && !SupportsDrawMode() && GetPaintMode() == 1;
}

void CPaintToolConfigBox::OnItemChanged(CToolConfigItem* item, int index)
{
    CToolConfigWindow::OnItemChanged(item, index);
    if (item != static_cast<CToolConfigItem*>(&m_paintModePicker) || !SupportsMaskPainting() ||
        m_window == nullptr)
        return;
    // The selection mode appears or goes with the paint mode.
    InvalidateRect(m_window, nullptr, TRUE);
    LayoutItems();
}

int CPaintToolConfigBox::GetPaintMode() const
{
    return m_paintModePicker.GetValue();
}

void CPaintToolConfigBox::SetPaintMode(int mode)
{
    m_paintModePicker.SetValue(AtLeastZero(mode));
}

int CPaintToolConfigBox::GetSelectionMode() const
{
    return m_selectionModePicker.GetValue();
}

void CPaintToolConfigBox::SetSelectionMode(int mode)
{
    m_selectionModePicker.SetValue(AtLeastZero(mode));
}

int CPaintToolConfigBox::GetDrawMode() const
{
    if (UsesWideDrawMode())
        return m_wideDrawModePicker.GetValue();
    return m_drawModePicker.GetValue();
}

void CPaintToolConfigBox::SetDrawMode(int mode)
{
    if (UsesWideDrawMode())
        m_wideDrawModePicker.SetValue(AtLeastZero(mode));
    else
        m_drawModePicker.SetValue(AtLeastZero(mode));
}

} // namespace paint
