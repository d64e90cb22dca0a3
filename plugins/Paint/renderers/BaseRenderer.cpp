#include "base/core/Platform.h"

#include "plugins/Paint/renderers/BaseRenderer.h"

#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/renderers/ViewArea.h"

namespace paint {

void CBaseRenderer::SetCheckerboard(bool checkerboard)
{
    if (checkerboard == m_checkerboard)
        return;
    m_checkerboard = checkerboard;
    if (GetList() != nullptr)
        GetList()->InvalidateAll();
}

void CBaseRenderer::Render(CSurface& target, const RECT& rect)
{
    CRendererList* list = GetList();
    if (list == nullptr || m_image == nullptr || !m_image->Is32Bit())
        return;
    const ViewArea area = ClipViewArea(target, rect, list->GetViewSize());
    const int32_t* columns = list->GetViewToImageX();
    const int32_t* rows = list->GetViewToImageY();
    if (area.empty || columns == nullptr || rows == nullptr)
        return;
    // The mapping may describe another image size than the one handed in
    // for a moment (a document swap): nothing outside the image is read.
    const SIZE imageSize = list->GetImageSize();
    if (imageSize.cx > m_image->GetWidth() || imageSize.cy > m_image->GetHeight())
        return;

    for (int y = area.view.top; y < area.view.bottom; ++y) {
        const uint8_t* source = m_image->GetRow(m_image->RowOfLine(rows[y]));
        uint8_t* out = BufferPixel(target, rect, area.view.left, y);
        for (int x = area.view.left; x < area.view.right; ++x, out += 4) {
            const uint8_t* s = source + 4 * columns[x];
            // 255 maps to 256, so an opaque pixel keeps its colour exactly
            // and a clear one shows the background exactly.
            const int t = s[3] + (s[3] >> 7);
            // With the checkerboard off the same rule runs over white; the
            // rule ((255 - a) * 255 + c * a) >> 8 would darken opaque
            // colours and white itself by one level.
            const int background = !m_checkerboard ? 255 : (((x ^ y) & 8) != 0 ? 255 : 191);
            const int backgroundPart = background * (256 - t);
            out[0] = static_cast<uint8_t>((backgroundPart + t * s[0]) >> 8);
            out[1] = static_cast<uint8_t>((backgroundPart + t * s[1]) >> 8);
            out[2] = static_cast<uint8_t>((backgroundPart + t * s[2]) >> 8);
            out[3] = 255;
        }
    }
}

} // namespace paint
