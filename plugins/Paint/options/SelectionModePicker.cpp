#include "base/core/Platform.h"

#include "plugins/Paint/options/SelectionModePicker.h"

#include "plugins/Paint/PaintOptionResources.h"
#include "plugins/Paint/options/OptionPickerItems.h"

namespace paint {

namespace {

const OptionPickerItem kSelectionModePickerItems[] = {
    {IDI_OPTION_SELECTION_REPLACE, IDS_OPTION_SELECTION_REPLACE},
    {IDI_OPTION_SELECTION_ADD, IDS_OPTION_SELECTION_ADD},
    {IDI_OPTION_SELECTION_SUBTRACT, IDS_OPTION_SELECTION_SUBTRACT},
};

} // namespace

CSelectionModePicker::CSelectionModePicker()
{
    SetItemCount(OptionPickerItemCount(kSelectionModePickerItems));
    SelectItem(1);
}

int CSelectionModePicker::GetValue() const
{
    return GetSelection();
}

void CSelectionModePicker::SetValue(int value)
{
    SelectOptionPickerValue(*this, value);
}

bool CSelectionModePicker::LoadItemImages()
{
    return AddOptionPickerIcons(*this, kSelectionModePickerItems);
}

bool CSelectionModePicker::GetItemToolTip(int index, CString& text)
{
    return LoadOptionPickerTip(kSelectionModePickerItems, index, text);
}

} // namespace paint
