#include "base/core/Platform.h"

#include "plugins/Paint/options/OptionPickerItems.h"

#include "plugins/Kit/LibraryResources.h"

namespace paint {

bool LoadOptionPickerTip(const OptionPickerItem* items, int count, int index, CString& text)
{
    text = L"";
    if (items == nullptr || index < 0 || index >= count || items[index].tipId == 0)
        return false;
    return kit::LoadLibraryText(items[index].tipId, text);
}

} // namespace paint
