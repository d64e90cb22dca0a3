#pragma once

#include "base/core/Platform.h"

#include "window/theme/BackgroundPainter.h"

// The mapping and clipping of CBackgroundPainter done once; the window that
// offers background painting derives from it and supplies its handle and its
// own painting. Window thread only.
class CBackgroundPainterSupport : public CBackgroundPainter
{
public:
    virtual ~CBackgroundPainterSupport() = default;

    RECT MapRectFromWindow(HWND source, const RECT& rect) const override;
    // An empty area paints nothing.
    int PaintBackgroundFor(HDC dc, const RECT& area) override;

    // Moves the DC's origin so the painter's coordinates land on the child's
    // pixels, clips to the area (and to the clip the DC had), paints, and
    // leaves the DC without a clip region and with its origin back.
    virtual BOOL PaintBackgroundInto(HDC dc, const RECT& client, const RECT& area);
    virtual HWND GetPainterWindow() const = 0;
    // Paints the painter's background in its own client coordinates.
    virtual void PaintBackground(HDC dc, const RECT& client) = 0;
};
