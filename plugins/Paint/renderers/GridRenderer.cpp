#include "base/core/Platform.h"

#include "plugins/Paint/renderers/GridRenderer.h"

#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/renderers/ViewArea.h"

#include <algorithm>
#include <vector>

namespace paint {

namespace {

constexpr uint8_t kGridLevel = 60;

void PaintGridPixel(uint8_t* pixel)
{
    pixel[0] = kGridLevel;
    pixel[1] = kGridLevel;
    pixel[2] = kGridLevel;
}

} // namespace

void CGridRenderer::OnVisibilityChanged()
{
    if (GetList() != nullptr)
        GetList()->InvalidateAll();
}

void CGridRenderer::SetSpacing(int spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    if (IsVisible() && GetList() != nullptr)
        GetList()->InvalidateAll();
}

int CGridRenderer::GetStep(SIZE image) const
{
    if (image.cx <= 0 || image.cy <= 0)
        return 0;
    if (m_spacing <= 1) {
        const int shorter = std::min(image.cx, image.cy);
        const int longer = std::max(image.cx, image.cy);
        return longer / shorter >= 2 ? shorter : 0;
    }
    return m_spacing < image.cx || m_spacing < image.cy ? m_spacing : 0;
}

void CGridRenderer::Render(CSurface& target, const RECT& rect)
{
    CRendererList* list = GetList();
    if (list == nullptr)
        return;
    const SIZE view = list->GetViewSize();
    const SIZE image = list->GetImageSize();
    const int step = GetStep(image);
    if (step <= 0)
        return;
    const ViewArea area = ClipViewArea(target, rect, view);
    const int32_t* imageToViewX = list->GetImageToViewX();
    const int32_t* imageToViewY = list->GetImageToViewY();
    const int32_t* viewToImageX = list->GetViewToImageX();
    const int32_t* viewToImageY = list->GetViewToImageY();
    if (area.empty || imageToViewX == nullptr || imageToViewY == nullptr || viewToImageX == nullptr ||
        viewToImageY == nullptr)
        return;

    // Lines run strictly inside the image: the far edge is the view's edge.
    // Horizontal lines first, across the whole covered width; the vertical
    // ones then skip those rows, so no pixel is drawn twice.
    std::vector<bool> gridRow(static_cast<size_t>(area.view.bottom - area.view.top), false);
    for (int line = std::max(1, viewToImageY[area.view.top] / step) * step; line < image.cy; line += step) {
        const int y = imageToViewY[line];
        if (y >= area.view.bottom)
            break;
        if (y <= 0 || y >= view.cy || y < area.view.top)
            continue;
        gridRow[static_cast<size_t>(y - area.view.top)] = true;
        uint8_t* pixel = BufferPixel(target, rect, area.view.left, y);
        for (int x = area.view.left; x < area.view.right; ++x, pixel += 4)
            PaintGridPixel(pixel);
    }
    for (int line = std::max(1, viewToImageX[area.view.left] / step) * step; line < image.cx; line += step) {
        const int x = imageToViewX[line];
        if (x >= area.view.right)
            break;
        if (x <= 0 || x >= view.cx || x < area.view.left)
            continue;
        for (int y = area.view.top; y < area.view.bottom; ++y) {
            if (!gridRow[static_cast<size_t>(y - area.view.top)])
                PaintGridPixel(BufferPixel(target, rect, x, y));
        }
    }
}

} // namespace paint
