#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include <cstdint>

class Stream;

// Vector metafile reader: a placeable Windows metafile, an enhanced metafile
// or a plain Windows metafile is played by GDI into a bitmap of the screen's
// format (at most 24 bits) at the picture's own size in screen pixels, each
// side limited to 4000. Areas the picture leaves unpainted show the system
// window colour. Read only.
//
// Threads: one object serves one decode on one thread.
class CImageWMF : public CImage
{
public:
    CImageWMF() = default;
    ~CImageWMF() override = default;

    // The stream's current position is the start of the file. Flag bit 0 sets
    // only the declared size. Answers 0; -17 without a stream; -25 for an
    // unreadable or empty picture or one GDI cannot play; -20 when a GDI
    // object or the image cannot be made; -1 when the rendered bits cannot be
    // fetched.
    int Decode(Stream* stream, uint32_t flags) override;

    // Renders at a requested size instead of the picture's own (each side
    // still limited to 4000). Same answers as Decode; a zero or negative side
    // is -25.
    int DecodeAtSize(Stream* stream, int width, int height);

    // Shrinks the larger side to 4000 keeping the proportions.
    static void LimitRenderSize(int& width, int& height);
    // True when the 22 bytes carry the placeable key, a matching checksum and
    // non-zero units per inch.
    static bool IsPlaceableHeader(const BYTE* header);

private:
    int Render(HENHMETAFILE metafile, int width, int height);
};
