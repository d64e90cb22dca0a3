#include "base/core/Platform.h"

#include "plugins/Paint/layers/LayerName.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintResources.h"

namespace paint {

bool MakeLayerName(int index, std::wstring& name)
{
    name.clear();
    CString text;
    if (!kit::LoadLibraryText(index == 0 ? IDS_PAINT_BACKGROUND_NAME : IDS_PAINT_LAYER_NAME, text))
        return false;
    name = static_cast<const wchar_t*>(text);
    if (index != 0)
        name += L" " + std::to_wstring(index);
    return true;
}

} // namespace paint
