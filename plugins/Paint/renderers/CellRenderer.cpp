#include "base/core/Platform.h"

#include "plugins/Paint/renderers/CellRenderer.h"

#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/renderers/ViewArea.h"

#include <vector>

namespace paint {

namespace {

// Cells below this view width per image pixel would be more border than
// picture.
constexpr int kMinimumCellZoom = 8;

void InvertColor(uint8_t* pixel)
{
    pixel[0] = static_cast<uint8_t>(255 - pixel[0]);
    pixel[1] = static_cast<uint8_t>(255 - pixel[1]);
    pixel[2] = static_cast<uint8_t>(255 - pixel[2]);
}

} // namespace

void CCellRenderer::OnVisibilityChanged()
{
    if (GetList() != nullptr)
        GetList()->InvalidateAll();
}

void CCellRenderer::Render(CSurface& target, const RECT& rect)
{
    CRendererList* list = GetList();
    if (list == nullptr)
        return;
    const SIZE view = list->GetViewSize();
    const SIZE image = list->GetImageSize();
    if (image.cx <= 0 || image.cy <= 0 || view.cx / image.cx < kMinimumCellZoom)
        return;
    const ViewArea area = ClipViewArea(target, rect, view);
    const int32_t* imageToViewX = list->GetImageToViewX();
    const int32_t* imageToViewY = list->GetImageToViewY();
    if (area.empty || imageToViewX == nullptr || imageToViewY == nullptr)
        return;

    // The rows drawn as row borders, which the columns then skip, so no pixel
    // is inverted twice.
    std::vector<bool> rowBorder(static_cast<size_t>(area.view.bottom - area.view.top), false);
    const int firstEvenX = area.view.left + (area.view.left & 1);
    const int firstEvenY = area.view.top + (area.view.top & 1);

    for (int row = 1; row < image.cy; ++row) {
        const int y = imageToViewY[row];
        if (y <= 0 || y >= view.cy || y < area.view.top || y >= area.view.bottom)
            continue;
        rowBorder[static_cast<size_t>(y - area.view.top)] = true;
        for (int x = firstEvenX; x < area.view.right; x += 2)
            InvertColor(BufferPixel(target, rect, x, y));
    }
    for (int column = 1; column < image.cx; ++column) {
        const int x = imageToViewX[column];
        if (x <= 0 || x >= view.cx || x < area.view.left || x >= area.view.right)
            continue;
        for (int y = firstEvenY; y < area.view.bottom; y += 2) {
            if (!rowBorder[static_cast<size_t>(y - area.view.top)])
                InvertColor(BufferPixel(target, rect, x, y));
        }
    }
}

} // namespace paint
