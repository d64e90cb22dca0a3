#include "base/core/Platform.h"

#include "image/codecs/ImageWMF.h"

#include "base/core/ByteOrder.h"
#include "base/streams/Stream.h"
#include "base/core/Result.h"
#include "base/graphics/GdiOwners.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr uint32_t kPlaceableSize = 22;
constexpr uint32_t kMetaHeaderSize = 18;
constexpr int kMaxRenderSide = 4000;
// Larger extents let GDI keep more precision when it converts the records.
constexpr int kExtentScaleLimit = 6554;

// GDI walks records by their own size fields and can loop or read past the
// buffer when they lie, so every record must fit before GDI sees the bytes.
// Answers the byte count up to and including the end record, or 0.
uint32_t CheckEnhancedRecords(const BYTE* bytes, uint32_t count)
{
    uint32_t offset = 0;
    while (offset + 8 <= count) {
        const uint32_t type = Le32(bytes + offset);
        const uint32_t size = Le32(bytes + offset + 4);
        if (offset == 0 && type != EMR_HEADER)
            return 0;
        if (size < 8 || (size & 3) != 0 || size > count - offset)
            return 0;
        offset += size;
        if (type == EMR_EOF)
            return offset;
    }
    return 0;
}

uint32_t CheckWindowsRecords(const BYTE* bytes, uint32_t count)
{
    if (count < kMetaHeaderSize || Le16(bytes + 2) != kMetaHeaderSize / 2)
        return 0;
    uint32_t offset = kMetaHeaderSize;
    while (offset + 6 <= count) {
        const uint64_t size = static_cast<uint64_t>(Le32(bytes + offset)) * 2;
        const uint16_t function = Le16(bytes + offset + 4);
        if (size < 6 || size > count - offset)
            return 0;
        offset += static_cast<uint32_t>(size);
        if (function == 0)
            return offset;
    }
    return 0;
}

struct ScreenMetrics
{
    int logPixelsX = 96;
    int logPixelsY = 96;
    int horzRes = 1;
    int vertRes = 1;
    int horzSize = 1;
    int vertSize = 1;
};

ScreenMetrics GetScreenMetrics(HDC screen)
{
    ScreenMetrics m;
    m.logPixelsX = GetDeviceCaps(screen, LOGPIXELSX);
    m.logPixelsY = GetDeviceCaps(screen, LOGPIXELSY);
    m.horzRes = GetDeviceCaps(screen, HORZRES);
    m.vertRes = GetDeviceCaps(screen, VERTRES);
    m.horzSize = GetDeviceCaps(screen, HORZSIZE);
    m.vertSize = GetDeviceCaps(screen, VERTSIZE);
    return m;
}

using Bytes = std::unique_ptr<BYTE[]>;

// count bytes read from the stream, or null.
Bytes ReadBytes(Stream* stream, uint32_t count)
{
    Bytes bytes(new (std::nothrow) BYTE[count]);
    if (!bytes || stream->Read(bytes.get(), count) != count)
        return nullptr;
    return bytes;
}

// The bytes from start to the end of the stream, or null. A stream whose end
// lies before start has nothing to give.
Bytes ReadRest(Stream* stream, uint32_t start, uint32_t& count)
{
    const uint32_t size = stream->GetSize();
    if (size <= start)
        return nullptr;
    count = size - start;
    return ReadBytes(stream, count);
}

bool SeekTo(Stream* stream, uint32_t position)
{
    return stream->Seek(static_cast<int64_t>(position), 0, nullptr);
}

CEnhMetaFile LoadPlaceableMetafile(Stream* stream, uint32_t start, RECT& rect)
{
    const uint32_t size = stream->GetSize();
    BYTE header[kPlaceableSize];
    if (stream->Read(header, kPlaceableSize) != kPlaceableSize || !CImageWMF::IsPlaceableHeader(header))
        return nullptr;
    BYTE meta[kMetaHeaderSize];
    if (stream->Read(meta, kMetaHeaderSize) != kMetaHeaderSize)
        return nullptr;
    const uint16_t type = Le16(meta);
    if (type != 1 && type != 2)
        return nullptr;
    const uint64_t metaBytes = static_cast<uint64_t>(Le32(meta + 6)) * 2;
    // The metafile follows the placeable header of this file, wherever the
    // file itself begins in the stream.
    const uint64_t available = size > start + kPlaceableSize ? size - start - kPlaceableSize : 0;
    if (metaBytes < kMetaHeaderSize || metaBytes > available)
        return nullptr;
    if (!SeekTo(stream, start + kPlaceableSize))
        return nullptr;
    const uint32_t count = static_cast<uint32_t>(metaBytes);
    const Bytes bytes = ReadBytes(stream, count);
    if (!bytes || CheckWindowsRecords(bytes.get(), count) == 0)
        return {};

    const int16_t left = static_cast<int16_t>(Le16(header + 6));
    const int16_t top = static_cast<int16_t>(Le16(header + 8));
    const int16_t right = static_cast<int16_t>(Le16(header + 10));
    const int16_t bottom = static_cast<int16_t>(Le16(header + 12));
    const int unitsPerInch = Le16(header + 14);

    const CClientDC screen(nullptr);
    const ScreenMetrics m = GetScreenMetrics(screen);
    rect.left = 0;
    rect.top = 0;
    rect.right = (right - left) * m.logPixelsX / unitsPerInch;
    rect.bottom = (bottom - top) * m.logPixelsY / unitsPerInch;

    METAFILEPICT picture{};
    picture.mm = MM_ANISOTROPIC;
    picture.xExt = static_cast<int>(static_cast<float>(rect.right) * m.horzSize * 100.0f / m.horzRes);
    picture.yExt = static_cast<int>(static_cast<float>(rect.bottom) * m.vertSize * 100.0f / m.vertRes);
    while (picture.xExt > 0 && picture.yExt > 0 && picture.xExt < kExtentScaleLimit &&
           picture.yExt < kExtentScaleLimit) {
        picture.xExt *= 10;
        picture.yExt *= 10;
    }
    CEnhMetaFile metafile(SetWinMetaFileBits(count, bytes.get(), screen, &picture));
    if (!metafile) {
        picture.mm = MM_TEXT;
        metafile.Attach(SetWinMetaFileBits(count, bytes.get(), screen, &picture));
    }
    return metafile;
}

CEnhMetaFile LoadEnhancedMetafile(Stream* stream, uint32_t start)
{
    uint32_t count = 0;
    const Bytes bytes = ReadRest(stream, start, count);
    if (!bytes)
        return {};
    const uint32_t used = CheckEnhancedRecords(bytes.get(), count);
    return CEnhMetaFile(used ? SetEnhMetaFileBits(used, bytes.get()) : nullptr);
}

CEnhMetaFile LoadWindowsMetafile(Stream* stream, uint32_t start)
{
    uint32_t count = 0;
    const Bytes bytes = ReadRest(stream, start, count);
    if (!bytes)
        return {};
    const uint32_t used = CheckWindowsRecords(bytes.get(), count);
    if (used == 0)
        return {};
    const CClientDC screen(nullptr);
    METAFILEPICT picture{};
    picture.mm = MM_ANISOTROPIC;
    picture.xExt = 1000;
    picture.yExt = 1000;
    return CEnhMetaFile(SetWinMetaFileBits(used, bytes.get(), screen, &picture));
}

bool GetMetafilePixelRect(HENHMETAFILE metafile, RECT& rect)
{
    ENHMETAHEADER header{};
    if (GetEnhMetaFileHeader(metafile, sizeof header, &header) == 0)
        return false;
    const ScreenMetrics m = GetScreenMetrics(CClientDC(nullptr));
    const float xScale = static_cast<float>(m.horzRes) / (m.horzSize * 100.0f);
    const float yScale = static_cast<float>(m.vertRes) / (m.vertSize * 100.0f);
    rect.left = static_cast<LONG>(header.rclFrame.left * xScale);
    rect.right = static_cast<LONG>(header.rclFrame.right * xScale);
    rect.top = static_cast<LONG>(header.rclFrame.top * yScale);
    rect.bottom = static_cast<LONG>(header.rclFrame.bottom * yScale);
    return true;
}

CEnhMetaFile OpenMetafile(Stream* stream, RECT& rect)
{
    const uint32_t start = stream->GetPosition();
    if (CEnhMetaFile metafile = LoadPlaceableMetafile(stream, start, rect))
        return metafile;
    CEnhMetaFile metafile;
    if (SeekTo(stream, start))
        metafile = LoadEnhancedMetafile(stream, start);
    if (!metafile && SeekTo(stream, start))
        metafile = LoadWindowsMetafile(stream, start);
    if (!metafile || !GetMetafilePixelRect(metafile, rect))
        return {};
    return metafile;
}

} // namespace

bool CImageWMF::IsPlaceableHeader(const BYTE* header)
{
    if (Le32(header) != kPlaceableKey || Le16(header + 14) == 0)
        return false;
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= Le16(header + 2 * i);
    return sum == Le16(header + 20);
}

void CImageWMF::LimitRenderSize(int& width, int& height)
{
    if (width > kMaxRenderSide) {
        height = static_cast<int>(static_cast<int64_t>(height) * kMaxRenderSide / width);
        width = kMaxRenderSide;
    }
    if (height > kMaxRenderSide) {
        width = static_cast<int>(static_cast<int64_t>(width) * kMaxRenderSide / height);
        height = kMaxRenderSide;
    }
}

int CImageWMF::Decode(Stream* stream, uint32_t flags)
{
    if (!stream)
        return kResultMissingArgument;
    RECT rect{};
    const CEnhMetaFile metafile = OpenMetafile(stream, rect);
    if (!metafile)
        return kResultUnreadable;
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // A frame with its sides swapped is as empty as one without area.
    if (width <= 0 || height <= 0)
        return kResultUnreadable;
    LimitRenderSize(width, height);
    SetDeclaredWidth(width);
    SetDeclaredHeight(height);
    if (flags & kDecodeHeaderOnly)
        return kResultOk;
    return Render(metafile, width, height);
}

int CImageWMF::DecodeAtSize(Stream* stream, int width, int height)
{
    if (!stream)
        return kResultMissingArgument;
    if (width <= 0 || height <= 0)
        return kResultUnreadable;
    RECT rect{};
    const CEnhMetaFile metafile = OpenMetafile(stream, rect);
    if (!metafile)
        return kResultUnreadable;
    LimitRenderSize(width, height);
    SetDeclaredWidth(width);
    SetDeclaredHeight(height);
    return Render(metafile, width, height);
}

int CImageWMF::Render(HENHMETAFILE metafile, int width, int height)
{
    CGdiObject<HBITMAP> bitmap;
    CMemoryDC memory;
    {
        const CClientDC screen(nullptr);
        bitmap.Attach(CreateCompatibleBitmap(screen, width, height));
        memory.Attach(CreateCompatibleDC(screen));
    }
    if (!memory || !bitmap)
        return kResultOutOfMemory;
    const int bitsPerPixel = GetDeviceCaps(memory, BITSPIXEL);
    RECT rect{0, 0, width, height};
    {
        // The bitmap is selected out again before GetDIBits reads it.
        const CSelectedObject selectedBitmap(memory, bitmap);
        const COLORREF oldBackground = SetBkColor(memory, GetSysColor(COLOR_WINDOW));
        ExtTextOutW(memory, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
        SetBkColor(memory, oldBackground);

        // Deleted after playback, unlike a palette left selected in a context
        // that is about to go away, which would leak with every decode.
        CGdiObject<HPALETTE> palette;
        const UINT paletteCount = GetEnhMetaFilePaletteEntries(metafile, 0, nullptr);
        if (paletteCount > 0 && paletteCount != GDI_ERROR && paletteCount <= 0xFFFF) {
            const SIZE_T bytes = sizeof(LOGPALETTE) + paletteCount * sizeof(PALETTEENTRY);
            const CGlobalMemory block(GlobalAlloc(GPTR, bytes));
            if (!block)
                return kResultOutOfMemory;
            LOGPALETTE* logPalette = static_cast<LOGPALETTE*>(static_cast<void*>(block.Get()));
            logPalette->palVersion = 0x300;
            logPalette->palNumEntries = static_cast<WORD>(paletteCount);
            GetEnhMetaFilePaletteEntries(metafile, paletteCount, logPalette->palPalEntry);
            palette.Attach(CreatePalette(logPalette));
        }
        BOOL played = FALSE;
        if (palette) {
            const CSelectedPalette selectedPalette(memory, palette, FALSE);
            RealizePalette(memory);
            played = PlayEnhMetaFile(memory, metafile, &rect);
        } else {
            played = PlayEnhMetaFile(memory, metafile, &rect);
        }
        if (!played)
            return kResultUnreadable;
    }

    const uint32_t bits = bitsPerPixel > 24 ? 24 : static_cast<uint32_t>(bitsPerPixel);
    if (!Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), bits))
        return kResultOutOfMemory;
    if (GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), GetBits(), GetDib(), DIB_RGB_COLORS) == 0)
        return kResultFail;
    ValidateTransparentIndex();
    return kResultOk;
}
