#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/graphics/Graphics2D.h"

#include <memory>

class CBGRAImage;

namespace paint {

class CSurface;

// Which back end draws the black-on-white shapes. The product draws through
// GDI+; the software back end computes exact coverage on its own (Wine's
// GDI+ gives no partial coverage), plain GDI draws without anti-aliasing.
enum GraphicsBackEnd : int
{
    kGraphicsGdiPlus = 0,
    kGraphicsSoftware = 1,
    kGraphicsGdi = 2,
};

// One drawing's binding to its target: the surface drawn on, the rectangle of
// it that drawings may change, and optionally a soft mask (its alpha) over a
// rectangle of the same size. The graphics object it makes draws only there.
//
// The context does not own the target or the mask; both must outlive the
// drawing (End, or the context's end). It owns the graphics object Begin
// answers. Window thread only.
class CGraphicsContext
{
public:
    CGraphicsContext() = default;
    virtual ~CGraphicsContext();
    CGraphicsContext(const CGraphicsContext&) = delete;
    CGraphicsContext& operator=(const CGraphicsContext&) = delete;

    // Stores the binding and makes the graphics object; null when a mask
    // rectangle differs in size from the target rectangle or the object
    // cannot be made. Without a mask rectangle the mask is read over the
    // target rectangle itself.
    CGraphics2D* Begin(CSurface* target, const RECT& targetRect, const CBGRAImage* mask = nullptr,
                       const RECT* maskRect = nullptr);
    // A new graphics object of the chosen back end, attached to this
    // context and its target rectangle; null when attaching fails.
    virtual CGraphics2D* CreateGraphics();
    // Deletes the graphics object.
    void End();

    // The back end later Begin calls make (GDI+ unless asked otherwise).
    void SetBackEnd(GraphicsBackEnd backEnd) { m_backEnd = backEnd; }
    GraphicsBackEnd GetBackEnd() const { return m_backEnd; }

    CSurface* GetTarget() const { return m_target; }
    const RECT& GetTargetRect() const { return m_targetRect; }
    const CBGRAImage* GetMask() const { return m_mask; }
    const RECT& GetMaskRect() const { return m_maskRect; }
    CGraphics2D* GetGraphics() const { return m_graphics.get(); }

private:
    CSurface* m_target = nullptr;
    RECT m_targetRect{};
    const CBGRAImage* m_mask = nullptr;
    RECT m_maskRect{};
    std::unique_ptr<CGraphics2D> m_graphics;
    GraphicsBackEnd m_backEnd = kGraphicsGdiPlus;
};

} // namespace paint
