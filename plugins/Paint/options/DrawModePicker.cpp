#include "base/core/Platform.h"

#include "plugins/Paint/options/DrawModePicker.h"

#include "plugins/Paint/PaintOptionResources.h"
#include "plugins/Paint/options/OptionPickerItems.h"

namespace paint {

namespace {

const OptionPickerItem kDrawModePickerItems[] = {
    {IDI_OPTION_DRAW_REPLACE, IDS_OPTION_DRAW_REPLACE},
    {IDI_OPTION_DRAW_BLEND, IDS_OPTION_DRAW_BLEND},
    {IDI_OPTION_DRAW_ERASE, IDS_OPTION_DRAW_ERASE},
};

} // namespace

CDrawModePicker::CDrawModePicker()
{
    SetItemCount(OptionPickerItemCount(kDrawModePickerItems));
    SelectItem(0);
}

int CDrawModePicker::GetValue() const
{
    return GetSelectedItem();
}

void CDrawModePicker::SetValue(int value)
{
    SelectOptionPickerValue(*this, value);
}

bool CDrawModePicker::LoadItemImages()
{
    return AddOptionPickerIcons(*this, kDrawModePickerItems);
}

bool CDrawModePicker::GetItemToolTip(int index, CString& text)
{
    return LoadOptionPickerTip(kDrawModePickerItems, index, text);
}

} // namespace paint
