#include "base/core/Platform.h"

#include "plugins/Paint/options/WideDrawModePicker.h"

#include "plugins/Paint/PaintOptionResources.h"
#include "plugins/Paint/options/OptionPickerItems.h"

namespace paint {

namespace {

const OptionPickerItem kWideDrawModePickerItems[] = {
    {IDI_OPTION_DRAW_REPLACE, IDS_OPTION_DRAW_REPLACE},
    {IDI_OPTION_DRAW_BLEND, IDS_OPTION_DRAW_BLEND},
    {IDI_OPTION_DRAW_ERASE, IDS_OPTION_DRAW_ERASE},
};

} // namespace

CWideDrawModePicker::CWideDrawModePicker()
{
    SetItemCount(OptionPickerItemCount(kWideDrawModePickerItems));
    SelectItem(0);
}

int CWideDrawModePicker::GetValue() const
{
    return GetSelection();
}

void CWideDrawModePicker::SetValue(int value)
{
    SelectOptionPickerValue(*this, value);
}

bool CWideDrawModePicker::LoadItemImages()
{
    return AddOptionPickerIcons(*this, kWideDrawModePickerItems);
}

bool CWideDrawModePicker::GetItemToolTip(int index, CString& text)
{
    return LoadOptionPickerTip(kWideDrawModePickerItems, index, text);
}

} // namespace paint
