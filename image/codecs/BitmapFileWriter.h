#pragma once

#include "base/core/Platform.h"

#include <cstddef>
#include <cstdint>

class Stream;

// Writes bitmap files from GDI and clipboard sources that are not CImage
// objects: a bitmap handle, a clipboard memory block, or a packed DIB in
// memory. The DIB is written as it is (header, colour table or masks, rows);
// only the 14-byte file header is added. Header fields left 0 (image size,
// colours used) are worked out for the file header's sizes.
//
// The writer borrows the attached stream and never closes or deletes it.
// One thread at a time.
class CBitmapFileWriter
{
public:
    CBitmapFileWriter() = default;
    CBitmapFileWriter(const CBitmapFileWriter&) = delete;
    CBitmapFileWriter& operator=(const CBitmapFileWriter&) = delete;

    // False for no stream.
    bool Attach(Stream* stream);
    // Forgets the stream; every write fails until the next Attach.
    bool Detach();

    // The bitmap's rows at its own depth, read with GetDIBits through dc. The
    // bitmap must not be selected into a device context.
    bool WriteBitmap(HDC dc, HBITMAP bitmap);
    // A packed DIB in global memory, as CF_DIB gives it.
    bool WriteGlobal(HGLOBAL global);
    // A packed DIB of size bytes: header, colour table or masks, rows.
    bool WritePackedDib(const void* dib, size_t size);
    // A header followed by its colour table or masks, and the rows elsewhere.
    bool WriteDib(const void* header, const void* pixels, int pixelBytes);

private:
    Stream* m_stream = nullptr;
};
