#include "base/core/Platform.h"

#include "plugins/Paint/renderers/MarchingAntsRenderer.h"

#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/renderers/ViewArea.h"

namespace paint {

void CMarchingAntsRenderer::Render(CSurface& target, const RECT& covered, const RECT& area,
                                   const CSurface& mask)
{
    const SIZE view = m_list.GetViewSize();
    const int32_t* columns = m_list.GetViewToImageX();
    const int32_t* rows = m_list.GetViewToImageY();
    if (columns == nullptr || rows == nullptr || !mask.Is32Bit() || !target.Is32Bit())
        return;
    const int maskWidth = mask.GetWidth();
    const int maskHeight = mask.GetHeight();
    // The mask's alpha on one image row; rows and columns outside the mask
    // are clear.
    const auto maskRow = [&](int viewY) -> const uint8_t* {
        if (viewY < 0 || viewY >= view.cy)
            return nullptr;
        const int imageY = rows[viewY];
        return imageY < maskHeight ? mask.GetRow(mask.RowOfLine(imageY)) : nullptr;
    };
    const auto valueAt = [&](const uint8_t* row, int viewX) -> int {
        if (row == nullptr || viewX < 0 || viewX >= view.cx)
            return 0;
        const int imageX = columns[viewX];
        return imageX < maskWidth ? row[4 * imageX + 3] : 0;
    };

    for (int y = area.top; y < area.bottom; ++y) {
        const uint8_t* above = maskRow(y - 1);
        const uint8_t* here = maskRow(y);
        const uint8_t* below = maskRow(y + 1);
        if (here == nullptr)
            continue;
        uint8_t* out = BufferPixel(target, covered, area.left, y);
        for (int x = area.left; x < area.right; ++x, out += 4) {
            if (valueAt(here, x) == 0)
                continue;
            if (valueAt(here, x - 1) != 0 && valueAt(here, x + 1) != 0 && valueAt(above, x) != 0 &&
                valueAt(below, x) != 0)
                continue;
            const uint8_t level = IsWhite(m_phase, x, y) ? 255 : 0;
            out[0] = level;
            out[1] = level;
            out[2] = level;
            out[3] = 255;
        }
    }
}

} // namespace paint
