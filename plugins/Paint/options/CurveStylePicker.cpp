#include "base/core/Platform.h"

#include "plugins/Paint/options/CurveStylePicker.h"

#include "plugins/Paint/PaintOptionResources.h"
#include "plugins/Paint/options/OptionPickerItems.h"

namespace paint {

namespace {

const OptionPickerItem kCurveStylePickerItems[] = {
    {IDI_OPTION_CURVE_CARDINAL, IDS_OPTION_CURVE_CARDINAL},
    {IDI_OPTION_CURVE_BEZIER, IDS_OPTION_CURVE_BEZIER},
};

} // namespace

CCurveStylePicker::CCurveStylePicker()
{
    SetItemCount(OptionPickerItemCount(kCurveStylePickerItems));
    SelectItem(0);
}

int CCurveStylePicker::GetValue() const
{
    return GetSelectedItem();
}

void CCurveStylePicker::SetValue(int value)
{
    SelectOptionPickerValue(*this, value);
}

bool CCurveStylePicker::LoadItemImages()
{
    return AddOptionPickerIcons(*this, kCurveStylePickerItems);
}

bool CCurveStylePicker::GetItemToolTip(int index, CString& text)
{
    return LoadOptionPickerTip(kCurveStylePickerItems, index, text);
}

} // namespace paint
