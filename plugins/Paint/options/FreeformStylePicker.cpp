#include "base/core/Platform.h"

#include "plugins/Paint/options/FreeformStylePicker.h"

#include "plugins/Paint/PaintOptionResources.h"
#include "plugins/Paint/options/OptionPickerItems.h"

namespace paint {

namespace {

const OptionPickerItem kFreeformStylePickerItems[] = {
    {IDI_OPTION_FREEFORM_FREE_LINE, IDS_OPTION_FREEFORM_FREE_LINE},
    {IDI_OPTION_FREEFORM_POLYGON, IDS_OPTION_FREEFORM_POLYGON},
    {IDI_OPTION_FREEFORM_LINES, IDS_OPTION_FREEFORM_LINES},
};

} // namespace

CFreeformStylePicker::CFreeformStylePicker()
{
    SetItemCount(OptionPickerItemCount(kFreeformStylePickerItems));
    SelectItem(0);
}

int CFreeformStylePicker::GetValue() const
{
    return GetSelectedItem();
}

void CFreeformStylePicker::SetValue(int value)
{
    SelectOptionPickerValue(*this, value);
}

bool CFreeformStylePicker::LoadItemImages()
{
    return AddOptionPickerIcons(*this, kFreeformStylePickerItems);
}

bool CFreeformStylePicker::GetItemToolTip(int index, CString& text)
{
    return LoadOptionPickerTip(kFreeformStylePickerItems, index, text);
}

} // namespace paint
