#include "base/core/Platform.h"

#include "plugins/Paint/options/PickingModePicker.h"

#include "plugins/Paint/PaintOptionResources.h"
#include "plugins/Paint/options/OptionPickerItems.h"

namespace paint {

namespace {

const OptionPickerItem kPickingModePickerItems[] = {
    {IDI_OPTION_PICKING_REPEAT, IDS_OPTION_PICKING_REPEAT},
    {IDI_OPTION_PICKING_ALTERNATE, IDS_OPTION_PICKING_ALTERNATE},
};

} // namespace

CPickingModePicker::CPickingModePicker()
{
    SetItemCount(OptionPickerItemCount(kPickingModePickerItems));
    SelectItem(0);
}

int CPickingModePicker::GetValue() const
{
    return GetSelectedItem();
}

void CPickingModePicker::SetValue(int value)
{
    SelectOptionPickerValue(*this, value);
}

bool CPickingModePicker::LoadItemImages()
{
    return AddOptionPickerIcons(*this, kPickingModePickerItems);
}

bool CPickingModePicker::GetItemToolTip(int index, CString& text)
{
    return LoadOptionPickerTip(kPickingModePickerItems, index, text);
}

} // namespace paint
