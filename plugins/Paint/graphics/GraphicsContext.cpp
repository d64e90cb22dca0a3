#include "base/core/Platform.h"

#include "plugins/Paint/graphics/GraphicsContext.h"

#include "plugins/Paint/graphics/Graphics2DGdi.h"
#include "plugins/Paint/graphics/Graphics2DGdiPlus.h"
#include "plugins/Paint/graphics/Graphics2DSoftware.h"

namespace paint {

CGraphicsContext::~CGraphicsContext()
{
    End();
}

CGraphics2D* CGraphicsContext::Begin(CSurface* target, const RECT& targetRect, const CBGRAImage* mask,
                                     const RECT* maskRect)
{
    End();
    if (maskRect != nullptr && (maskRect->right - maskRect->left != targetRect.right - targetRect.left ||
                                maskRect->bottom - maskRect->top != targetRect.bottom - targetRect.top))
        return nullptr;
    m_target = target;
    m_targetRect = targetRect;
    m_mask = mask;
    m_maskRect = maskRect != nullptr ? *maskRect : targetRect;
    m_graphics.reset(CreateGraphics());
    return m_graphics.get();
}

CGraphics2D* CGraphicsContext::CreateGraphics()
{
    std::unique_ptr<CGraphics2DBase> graphics;
    switch (m_backEnd) {
    case kGraphicsSoftware:
        graphics = std::make_unique<CGraphics2DSoftware>();
        break;
    case kGraphicsGdi:
        graphics = std::make_unique<CGraphics2DGdi>();
        break;
    case kGraphicsGdiPlus:
    default:
        graphics = std::make_unique<CGraphics2DGdiPlus>();
        break;
    }
    if (!graphics->AttachContext(this, m_targetRect))
        return nullptr;
    return graphics.release();
}

void CGraphicsContext::End()
{
    m_graphics.reset();
}

} // namespace paint
