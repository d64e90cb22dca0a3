#include "base/core/Platform.h"

#include "plugins/Paint/options/ArcStylePicker.h"

#include "plugins/Paint/PaintOptionResources.h"
#include "plugins/Paint/options/OptionPickerItems.h"

namespace paint {

namespace {

const OptionPickerItem kArcStylePickerItems[] = {
    {IDI_OPTION_ARC_ARC, IDS_OPTION_ARC_ARC},
    {IDI_OPTION_ARC_PIE, IDS_OPTION_ARC_PIE},
};

} // namespace

CArcStylePicker::CArcStylePicker()
{
    SetItemCount(OptionPickerItemCount(kArcStylePickerItems));
    SelectItem(0);
}

int CArcStylePicker::GetValue() const
{
    return GetSelectedItem();
}

void CArcStylePicker::SetValue(int value)
{
    SelectOptionPickerValue(*this, value);
}

bool CArcStylePicker::LoadItemImages()
{
    return AddOptionPickerIcons(*this, kArcStylePickerItems);
}

bool CArcStylePicker::GetItemToolTip(int index, CString& text)
{
    return LoadOptionPickerTip(kArcStylePickerItems, index, text);
}

} // namespace paint
