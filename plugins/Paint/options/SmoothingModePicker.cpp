#include "base/core/Platform.h"

#include "plugins/Paint/options/SmoothingModePicker.h"

#include "plugins/Paint/PaintOptionResources.h"
#include "plugins/Paint/options/OptionPickerItems.h"

namespace paint {

namespace {

const OptionPickerItem kSmoothingModePickerItems[] = {
    {IDI_OPTION_SMOOTHING_ON, IDS_OPTION_SMOOTHING_ON},
    {IDI_OPTION_SMOOTHING_OFF, IDS_OPTION_SMOOTHING_OFF},
};

} // namespace

CSmoothingModePicker::CSmoothingModePicker()
{
    SetItemCount(OptionPickerItemCount(kSmoothingModePickerItems));
    SelectItem(0);
}

int CSmoothingModePicker::GetValue() const
{
    return GetSelectedItem();
}

void CSmoothingModePicker::SetValue(int value)
{
    SelectOptionPickerValue(*this, value);
}

bool CSmoothingModePicker::LoadItemImages()
{
    return AddOptionPickerIcons(*this, kSmoothingModePickerItems);
}

bool CSmoothingModePicker::GetItemToolTip(int index, CString& text)
{
    return LoadOptionPickerTip(kSmoothingModePickerItems, index, text);
}

} // namespace paint
