#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

#include <gdiplus.h>

// Owners for the GDI+ objects the paint editor makes through the flat
// functions, each freed by the one call that frees its kind:
//   CGdiPlusGraphics  GdipCreateFromHDC, GdipGetImageGraphicsContext
//   CGdiPlusPath      GdipCreatePath
//   CGdiPlusPen       GdipCreatePen1
//   CGdiPlusBrush     GdipCreateSolidFill, GdipCloneBrush
//   CGdiPlusImage     GdipCreateBitmapFromScan0 and other images
// Out() hands the creating call the address to fill. GDI+ must still be
// running when an owner lets go (see CGdiPlusSession).
namespace paint {

using CGdiPlusGraphics =
    CHandleOwner<NullHandleTraits<Gdiplus::GpGraphics*, &Gdiplus::DllExports::GdipDeleteGraphics>>;
using CGdiPlusPath = CHandleOwner<NullHandleTraits<Gdiplus::GpPath*, &Gdiplus::DllExports::GdipDeletePath>>;
using CGdiPlusPen = CHandleOwner<NullHandleTraits<Gdiplus::GpPen*, &Gdiplus::DllExports::GdipDeletePen>>;
using CGdiPlusBrush =
    CHandleOwner<NullHandleTraits<Gdiplus::GpBrush*, &Gdiplus::DllExports::GdipDeleteBrush>>;
using CGdiPlusImage =
    CHandleOwner<NullHandleTraits<Gdiplus::GpImage*, &Gdiplus::DllExports::GdipDisposeImage>>;

} // namespace paint
