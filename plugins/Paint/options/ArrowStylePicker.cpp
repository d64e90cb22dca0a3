#include "base/core/Platform.h"

#include "plugins/Paint/options/ArrowStylePicker.h"

#include "image/raster/Image.h"
#include "plugins/Paint/PaintOptionResources.h"
#include "window/drawing/Metrics.h"

namespace paint {

namespace {

const UINT kArrowStyleIcons[CArrowStylePicker::kStyleCount] = {
    IDI_OPTION_ARROW_NONE, IDI_OPTION_ARROW_OPEN, IDI_OPTION_ARROW_CLOSED, IDI_OPTION_ARROW_SOLID};

} // namespace

CArrowStylePicker::CArrowStylePicker(bool mirror) : m_mirror(mirror)
{
    const int cell = GetSmallIconCaptionHeight();
    SetItemSize(SIZE{cell + cell / 2, cell});
    SetMargins(RECT{2, 2, 2, 2});
    SetItemCount(kStyleCount);
    SelectItem(0);
}

int CArrowStylePicker::GetValue() const
{
    const int selected = GetSelectedItem();
    return selected < 0 ? -1 : selected;
}

void CArrowStylePicker::SetValue(int value)
{
    // Every negative value means "no head chosen"; one spelling of it keeps
    // the option's stored value at -1.
    SelectItem(value < 0 ? -1 : value);
}

bool CArrowStylePicker::LoadItemImages()
{
    bool all = true;
    for (const UINT icon : kArrowStyleIcons)
        all = AddItemImage(icon) && all;
    if (m_mirror) {
        for (int i = 0; i < GetItemImageCount(); ++i) {
            if (CImage* image = GetItemImage(i))
                image->Mirror();
        }
    }
    return all;
}

} // namespace paint
