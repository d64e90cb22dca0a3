#include "base/core/Platform.h"

#include "plugins/Paint/options/PaintModePicker.h"

#include "plugins/Paint/PaintOptionResources.h"
#include "plugins/Paint/options/OptionPickerItems.h"

namespace paint {

namespace {

const OptionPickerItem kPaintModePickerItems[] = {
    {IDI_OPTION_PAINT_DRAW, IDS_OPTION_PAINT_DRAW},
    {IDI_OPTION_PAINT_SELECT, IDS_OPTION_PAINT_SELECT},
};

} // namespace

CPaintModePicker::CPaintModePicker()
{
    SetItemCount(OptionPickerItemCount(kPaintModePickerItems));
    SelectItem(0);
}

int CPaintModePicker::GetValue() const
{
    return GetSelectedItem();
}

void CPaintModePicker::SetValue(int value)
{
    SelectOptionPickerValue(*this, value);
}

bool CPaintModePicker::LoadItemImages()
{
    return AddOptionPickerIcons(*this, kPaintModePickerItems);
}

bool CPaintModePicker::GetItemToolTip(int index, CString& text)
{
    return LoadOptionPickerTip(kPaintModePickerItems, index, text);
}

} // namespace paint
