#include "base/core/Platform.h"

#include "plugins/Paint/options/PolygonStylePicker.h"

#include "plugins/Paint/PaintOptionResources.h"
#include "plugins/Paint/options/OptionPickerItems.h"

namespace paint {

namespace {

const OptionPickerItem kPolygonStylePickerItems[] = {
    {IDI_OPTION_POLYGON_SIMPLE, IDS_OPTION_POLYGON_SIMPLE},
    {IDI_OPTION_POLYGON_STAR, IDS_OPTION_POLYGON_STAR},
};

} // namespace

CPolygonStylePicker::CPolygonStylePicker()
{
    SetItemCount(OptionPickerItemCount(kPolygonStylePickerItems));
    SelectItem(0);
}

int CPolygonStylePicker::GetValue() const
{
    return GetSelectedItem();
}

void CPolygonStylePicker::SetValue(int value)
{
    SelectOptionPickerValue(*this, value);
}

bool CPolygonStylePicker::LoadItemImages()
{
    return AddOptionPickerIcons(*this, kPolygonStylePickerItems);
}

bool CPolygonStylePicker::GetItemToolTip(int index, CString& text)
{
    return LoadOptionPickerTip(kPolygonStylePickerItems, index, text);
}

} // namespace paint
