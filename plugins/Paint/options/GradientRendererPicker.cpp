#include "base/core/Platform.h"

#include "plugins/Paint/options/GradientRendererPicker.h"

#include "plugins/Paint/options/OptionPickerItems.h"
#include "plugins/Paint/renderers/LinearClampedGradientRenderer.h"
#include "plugins/Paint/renderers/LinearDiamondGradientRenderer.h"
#include "plugins/Paint/renderers/LinearReflectedGradientRenderer.h"
#include "plugins/Paint/renderers/RadialGradientRenderer.h"
#include "plugins/Paint/surface/Surface.h"

#include <new>

namespace paint {

namespace {

uint32_t OpaqueOf(COLORREF color)
{
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(color)) << 16) |
           (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

// The preview borrows the tool's renderer; what the tool set on it last
// (its points, colours and pixel mode) is put back afterwards, so a
// repaint of the row never changes the next gradient, and an erasing
// gradient does not leave the preview blank.
class CGradientPreviewState
{
public:
    explicit CGradientPreviewState(CGradientRenderer& renderer)
        : m_renderer(renderer), m_start(renderer.GetStartPoint()), m_end(renderer.GetEndPoint()),
          m_startColor(renderer.GetStartColor()), m_endColor(renderer.GetEndColor()),
          m_mode(renderer.GetPixelMode())
    {}
    ~CGradientPreviewState()
    {
        m_renderer.SetStartPoint(m_start);
        m_renderer.SetEndPoint(m_end);
        m_renderer.SetStartColor(m_startColor);
        m_renderer.SetEndColor(m_endColor);
        m_renderer.SetPixelMode(m_mode);
    }
    CGradientPreviewState(const CGradientPreviewState&) = delete;
    CGradientPreviewState& operator=(const CGradientPreviewState&) = delete;

private:
    CGradientRenderer& m_renderer;
    POINT m_start;
    POINT m_end;
    uint32_t m_startColor;
    uint32_t m_endColor;
    int m_mode;
};

template <class Renderer> void AddGradientRenderer(std::vector<std::unique_ptr<CGradientRenderer>>& renderers)
{
    // A renderer that cannot be made is left out; the row just has fewer
    // cells.
    std::unique_ptr<CGradientRenderer> renderer(new (std::nothrow) Renderer());
    if (renderer)
        renderers.push_back(std::move(renderer));
}

} // namespace

CGradientRendererPicker::CGradientRendererPicker()
{
    AddGradientRenderer<CLinearClampedGradientRenderer>(m_renderers);
    AddGradientRenderer<CLinearReflectedGradientRenderer>(m_renderers);
    AddGradientRenderer<CLinearDiamondGradientRenderer>(m_renderers);
    AddGradientRenderer<CRadialGradientRenderer>(m_renderers);
    SetItemCount(static_cast<int>(m_renderers.size()));
    SelectItem(0);
}

CGradientRendererPicker::~CGradientRendererPicker() = default;

CGradientRenderer* CGradientRendererPicker::GetRendererAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_renderers.size()))
        return nullptr;
    return m_renderers[static_cast<size_t>(index)].get();
}

void CGradientRendererPicker::SetValue(int value)
{
    SelectOptionPickerValue(*this, value);
}

bool CGradientRendererPicker::RenderPreview(int index, SIZE size, COLORREF background, CSurface& surface)
{
    CGradientRenderer* renderer = GetRendererAt(index);
    if (renderer == nullptr || size.cx <= 0 || size.cy <= 0 || !surface.Create(size.cx, size.cy))
        return false;
    const uint32_t backgroundColor = OpaqueOf(background);
    surface.FillAll(backgroundColor);

    CGradientPreviewState keep(*renderer);
    const int middle = size.cy / 2;
    renderer->SetStartPoint(index == 0 ? POINT{0, middle} : POINT{size.cx / 2, middle});
    renderer->SetEndPoint(POINT{size.cx - 1, middle});
    renderer->SetStartColor(0xFF000000u);
    renderer->SetEndColor(backgroundColor);
    renderer->SetPixelMode(CGradientRenderer::kPixelModeOver);
    RECT written{};
    return renderer->Render(surface, RECT{0, 0, size.cx, size.cy}, written);
}

void CGradientRendererPicker::DrawItem(HDC dc, int index, const RECT& rect)
{
    RECT content = rect;
    DrawItemBackground(dc, index, content);
    InflateRect(&content, -1, -1);
    const SIZE size{content.right - content.left, content.bottom - content.top};
    const bool chosen = index == GetSelection() || index == GetPressedItem();
    CSurface preview;
    if (!RenderPreview(index, size, GetSysColor(chosen ? COLOR_WINDOW : COLOR_BTNFACE), preview))
        return;
    preview.Draw(dc, content.left, content.top, size.cx, size.cy);
}

} // namespace paint
