#include "base/core/Platform.h"

#include "image/codecs/ImagePNG.h"

#include "base/streams/MemoryStream.h"
#include "base/streams/Stream.h"
#include "base/core/Result.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

// libpng reports errors by long jump. Each direction has one glue function
// (ReadPng, WritePng) that holds the setjmp; everything it calls, the stream
// callbacks included, is plain C-style code whose locals have no destructors,
// and all state that must survive a jump lives in a struct owned by the
// caller, which frees it after the glue has returned.

namespace {

// Wider or taller than this is refused by libpng before anything is sized.
constexpr png_uint_32 kMaxDimension = 1000000;
// Cap on what one chunk that libpng parses (the iCCP profile above all) may
// make it allocate; a lying length field then fails instead of allocating.
constexpr png_alloc_size_t kMaxChunkBytes = 8u * 1024 * 1024;
constexpr png_uint_32 kMaxCachedChunks = 256;
// Deflate cannot expand data by more than 1032:1 (a 258-byte match coded in
// two one-bit codes). A header that declares more pixel data than the rest of
// the file could inflate to is refused before the image is allocated.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint64_t kInflateSlack = 4096;

// How rows travel from libpng into the image.
enum class RowMode
{
    // Straight into the image row: the decoded layout already is the DIB's.
    Direct,
    // Grey and alpha pairs: grey to the 8-bit row, alpha to the plane.
    GreyAlpha,
    // 16-bit grey with a tRNS grey: compared at full depth before the low
    // byte is dropped (see SplitRow).
    Grey16Key,
    // 16-bit RGB with a tRNS colour: compared at full depth, into the plane.
    Rgb16Key,
};

struct ReadState
{
    png_structp png;
    png_infop info;
    Stream* stream;
    CImage* image;
    uint32_t flags;
    // What a long jump reports.
    int failure;

    png_uint_32 width;
    png_uint_32 height;
    int bitDepth;
    int colorType;
    RowMode mode;
    int passes;
    // png_read_row calls that returned in the current pass.
    uint32_t rowsThisPass;
    // The row and pass of the latest png_read_row call.
    uint32_t currentRow;
    int currentPass;
    bool rowsDone;
    // The image has this file's geometry (see PrepareImage).
    bool imageCreated;
    bool interlaced;
    // 2-bit files: rows (counted from the top) already widened to 4 bits.
    uint32_t widenedRows;

    BYTE* rowBuffer;
    // width x height bytes, rows in storage order.
    BYTE* plane;
    bool paletteAlpha;
    bool colorKey;
    // red, green, blue in the low 24 bits, red highest.
    uint32_t keyColor;
    // Full-depth key for the 16-bit modes: grey in [0]; blue, green, red.
    png_uint_16 key16[3];
    BYTE keyIndex;

    BYTE* icc;
    uint32_t iccSize;
};

struct WriteState
{
    png_structp png;
    png_infop info;
    Stream* stream;
    const CImage* image;
    const std::atomic<bool>* cancel;
    bool ownCancelFlag;
    int failure;

    int colorType;
    int bitDepth;
    bool grey;
    // Palette index of the transparent colour, -1 for none.
    int transparent;
    int plteCount;
    png_color plte[256];
    // Palette files without grey: the transparent colour has to be index 0,
    // so rows go through byteMap (indices 0 and the transparent one
    // exchanged) into rowBuffer; the image itself is never touched.
    bool remap;
    BYTE byteMap[256];
    BYTE* rowBuffer;
};

void PNGCBAPI OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Warnings (benign errors included) are not worth reporting: the file still
// decodes.
void PNGCBAPI OnWarning(png_structp, png_const_charp) {}

void PNGCBAPI OnRead(png_structp png, png_bytep data, size_t length)
{
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (length > UINT32_MAX || state->stream->Read(data, static_cast<uint32_t>(length)) != length)
        png_error(png, "Read Error");
}

void PNGCBAPI OnWrite(png_structp png, png_bytep data, size_t length)
{
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    if (length > UINT32_MAX || state->stream->Write(data, static_cast<uint32_t>(length)) != length)
        png_error(png, "Write Error");
}

void PNGCBAPI OnFlush(png_structp png)
{
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    if (!state->stream->Flush())
        png_error(png, "Flush Error");
}

void ApplyResolution(ReadState* s)
{
    png_uint_32 x = 0;
    png_uint_32 y = 0;
    int unit = PNG_RESOLUTION_UNKNOWN;
    int xDpi = 0;
    int yDpi = 0;
    // Unit 0 only gives the pixel aspect ratio, which is no resolution.
    if (png_get_pHYs(s->png, s->info, &x, &y, &unit) != 0 && unit == PNG_RESOLUTION_METER) {
        xDpi = static_cast<int>((static_cast<uint64_t>(x) * 254 + 5000) / 10000);
        yDpi = static_cast<int>((static_cast<uint64_t>(y) * 254 + 5000) / 10000);
    }
    s->image->SetXDpi(xDpi);
    s->image->SetYDpi(yDpi);
}

void ApplyPalette(ReadState* s)
{
    CImage* image = s->image;
    png_colorp palette = nullptr;
    int count = 0;
    if (png_get_PLTE(s->png, s->info, &palette, &count) != 0 && palette && count > 0) {
        image->SetPaletteRGB(reinterpret_cast<const BYTE*>(palette), static_cast<uint32_t>(count));
        image->SetImportantColors(static_cast<uint32_t>(count));
    } else if (s->bitDepth == 2) {
        for (uint32_t i = 0; i < 4; ++i) {
            const BYTE v = static_cast<BYTE>(i * 85);
            image->SetPaletteEntry(i, v, v, v, 0);
        }
    } else if (image->HasPalette()) {
        image->SetGrayPalette();
    }
}

// May switch the row mode: 16-bit keys are compared at full depth.
void ApplyTransparency(ReadState* s)
{
    CImage* image = s->image;
    png_bytep alpha = nullptr;
    int count = 0;
    png_color_16p color = nullptr;
    if (png_get_tRNS(s->png, s->info, &alpha, &count, &color) == 0)
        return;

    if (s->colorType == PNG_COLOR_TYPE_PALETTE) {
        if (!alpha || count <= 0)
            return;
        // One entry describes palette index 0 alone: fully transparent fits a
        // transparent index, fully opaque changes nothing, anything between
        // needs real alpha.
        if (count == 1 && alpha[0] == 0) {
            image->SetTransparentIndex(0);
            return;
        }
        if (count == 1 && alpha[0] == 255)
            return;
        RGBQUAD* palette = image->GetPalette();
        const uint32_t entries = image->GetPaletteCount();
        for (uint32_t i = 0; i < entries; ++i)
            palette[i].rgbReserved = i < static_cast<uint32_t>(count) ? alpha[i] : 255;
        s->paletteAlpha = true;
        return;
    }
    if (!color)
        return;

    if (s->colorType == PNG_COLOR_TYPE_GRAY) {
        // libpng only warns about a grey beyond the bit depth; such a value
        // matches no pixel and must not become an index past the palette.
        if (s->bitDepth < 16 && color->gray >= (1u << s->bitDepth))
            return;
        const BYTE index = static_cast<BYTE>(s->bitDepth == 16 ? color->gray >> 8 : color->gray);
        image->SetTransparentIndex(index);
        if (s->bitDepth == 16) {
            s->key16[0] = color->gray;
            s->keyIndex = index;
            s->mode = RowMode::Grey16Key;
        }
        return;
    }

    if (s->colorType == PNG_COLOR_TYPE_RGB) {
        if (s->bitDepth == 16) {
            s->key16[0] = color->blue;
            s->key16[1] = color->green;
            s->key16[2] = color->red;
            s->mode = RowMode::Rgb16Key;
            return;
        }
        if (color->red > 255 || color->green > 255 || color->blue > 255)
            return;
        s->colorKey = true;
        s->keyColor = (static_cast<uint32_t>(color->red) << 16) | (static_cast<uint32_t>(color->green) << 8) |
                      color->blue;
    }
}

int PrepareImage(ReadState* s)
{
    CImage* image = s->image;
    uint32_t bits = 0;
    switch (s->colorType) {
    case PNG_COLOR_TYPE_GRAY:
        bits = s->bitDepth == 16 ? 8 : static_cast<uint32_t>(s->bitDepth);
        break;
    case PNG_COLOR_TYPE_PALETTE:
        bits = static_cast<uint32_t>(s->bitDepth);
        break;
    case PNG_COLOR_TYPE_RGB:
        bits = 24;
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        bits = 8;
        s->mode = RowMode::GreyAlpha;
        break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        bits = 32;
        break;
    default:
        return kResultUnreadable;
    }

    // Pixel data the header promises against what the rest of the file could
    // inflate to. Unknown sizes (a stream that reports none) skip the test.
    const uint64_t pixelBytes = static_cast<uint64_t>(s->width) * s->height *
                                png_get_channels(s->png, s->info) * static_cast<uint32_t>(s->bitDepth) / 8;
    const uint32_t size = s->stream->GetSize();
    const uint32_t position = s->stream->GetPosition();
    if (size > position && pixelBytes / kMaxInflateRatio > size - position + kInflateSlack)
        return kResultUnreadable;

    // An earlier picture's block is decoded over. Interlaced passes write
    // only their own pixels, so those files start from zero, or a file cut
    // short would show the earlier picture between the pixels that arrived;
    // other files have their unreached rows cleared after the read.
    image->SetTransparentIndex(-1);
    if (!image->Create(s->width, s->height, bits, true, s->interlaced))
        return kResultOutOfMemory;
    s->imageCreated = true;
    ApplyPalette(s);
    ApplyTransparency(s);

    if (s->colorType & PNG_COLOR_MASK_COLOR)
        png_set_bgr(s->png);
    if (s->bitDepth == 16 && s->mode != RowMode::Grey16Key && s->mode != RowMode::Rgb16Key)
        png_set_strip_16(s->png);
    s->passes = png_set_interlace_handling(s->png);
    png_read_update_info(s->png, s->info);
    image->SetInterlaced(s->passes > 1 ? 1 : 0);

    if (s->mode != RowMode::Direct) {
        s->rowBuffer = static_cast<BYTE*>(std::malloc(png_get_rowbytes(s->png, s->info) + 8));
        if (!s->rowBuffer)
            return kResultOutOfMemory;
    }
    if (s->mode == RowMode::GreyAlpha || s->mode == RowMode::Rgb16Key) {
        const size_t planeSize = static_cast<size_t>(s->width) * s->height;
        s->plane = static_cast<BYTE*>(std::malloc(planeSize));
        if (!s->plane)
            return kResultOutOfMemory;
        // Pixels that are not the key stay opaque.
        std::memset(s->plane, s->mode == RowMode::Rgb16Key ? 255 : 0, planeSize);
    }
    return kResultOk;
}

// Moves the pixels of this pass from the row buffer into the image. libpng
// puts an interlaced pass's pixels at their final columns and leaves the
// others alone, so only those columns are taken; the buffer needs no refill
// from the image.
void SplitRow(ReadState* s, BYTE* row, uint32_t storageRow, int pass)
{
    const uint32_t width = s->width;
    const uint32_t start = pass < 0 ? 0 : PNG_PASS_START_COL(pass);
    const uint32_t step = pass < 0 ? 1 : PNG_PASS_COL_OFFSET(pass);
    const BYTE* in = s->rowBuffer;
    BYTE* plane = s->plane ? s->plane + static_cast<size_t>(storageRow) * width : nullptr;

    switch (s->mode) {
    case RowMode::GreyAlpha:
        for (uint32_t x = start; x < width; x += step) {
            row[x] = in[2 * x];
            plane[x] = in[2 * x + 1];
        }
        break;
    case RowMode::Grey16Key: {
        // The 8-bit image marks index keyIndex transparent. A sample with the
        // same high byte that is not the key itself moves one grey level
        // away, so it stays visible.
        const BYTE key = s->keyIndex;
        const BYTE neighbour = key == 255 ? 254 : static_cast<BYTE>(key + 1);
        for (uint32_t x = start; x < width; x += step) {
            const BYTE high = in[2 * x];
            const png_uint_16 sample = static_cast<png_uint_16>((high << 8) | in[2 * x + 1]);
            row[x] = high == key && sample != s->key16[0] ? neighbour : high;
        }
        break;
    }
    case RowMode::Rgb16Key:
        for (uint32_t x = start; x < width; x += step) {
            const BYTE* p = in + 6 * static_cast<size_t>(x);
            const png_uint_16 b = static_cast<png_uint_16>((p[0] << 8) | p[1]);
            const png_uint_16 g = static_cast<png_uint_16>((p[2] << 8) | p[3]);
            const png_uint_16 r = static_cast<png_uint_16>((p[4] << 8) | p[5]);
            BYTE* out = row + 3 * static_cast<size_t>(x);
            out[0] = p[0];
            out[1] = p[2];
            out[2] = p[4];
            plane[x] = b == s->key16[0] && g == s->key16[1] && r == s->key16[2] ? 0 : 255;
        }
        break;
    case RowMode::Direct:
        break;
    }
}

// 2 bits per pixel to 4, in place, from the last pixel back so that no
// source byte is overwritten before it is read.
void WidenRow(BYTE* row, uint32_t width)
{
    for (uint32_t n = width; n-- > 0;) {
        const BYTE value = static_cast<BYTE>((row[n >> 2] >> (6 - 2 * (n & 3))) & 3);
        BYTE& target = row[n >> 1];
        if (n & 1)
            target = static_cast<BYTE>((target & 0xF0) | value);
        else if (n + 1 == width)
            target = static_cast<BYTE>(value << 4);
        else
            target = static_cast<BYTE>((target & 0x0F) | (value << 4));
    }
}

int ReadRows(ReadState* s)
{
    CImage* image = s->image;
    const uint32_t height = s->height;
    const bool interlaced = s->passes > 1;
    for (int pass = 0; pass < s->passes; ++pass) {
        s->rowsThisPass = 0;
        const bool lastPass = pass == s->passes - 1;
        for (uint32_t r = 0; r < height; ++r) {
            if (image->IsCancelled())
                return kResultCancelled;
            const uint32_t storageRow = height - 1 - r;
            BYTE* row = image->GetRow(static_cast<int>(storageRow));
            s->currentRow = r;
            s->currentPass = pass;
            if (s->mode == RowMode::Direct) {
                // libpng writes only the pixels of this pass and skips rows
                // outside it, so the image row itself serves as the buffer.
                png_read_row(s->png, row, nullptr);
            } else if (interlaced && !PNG_ROW_IN_INTERLACE_PASS(r, pass)) {
                png_read_row(s->png, nullptr, nullptr);
            } else {
                png_read_row(s->png, s->rowBuffer, nullptr);
                SplitRow(s, row, storageRow, interlaced ? pass : -1);
            }
            ++s->rowsThisPass;
            if (lastPass && s->bitDepth == 2) {
                WidenRow(row, s->width);
                s->widenedRows = r + 1;
            }
        }
    }
    return kResultOk;
}

void CopyIccProfile(ReadState* s)
{
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 length = 0;
    if (png_get_iCCP(s->png, s->info, &name, &compression, &profile, &length) == 0 || !profile || length == 0)
        return;
    s->icc = static_cast<BYTE*>(std::malloc(length));
    if (!s->icc)
        return;
    std::memcpy(s->icc, profile, length);
    s->iccSize = length;
}

// The read glue: holds the jump target and turns a jump into s->failure.
int ReadPng(ReadState* s)
{
    if (setjmp(png_jmpbuf(s->png)))
        return s->failure;

    png_read_info(s->png, s->info);
    int interlace = 0;
    png_get_IHDR(s->png, s->info, &s->width, &s->height, &s->bitDepth, &s->colorType, &interlace, nullptr,
                 nullptr);
    s->interlaced = interlace != PNG_INTERLACE_NONE;
    s->image->SetDeclaredWidth(static_cast<int>(s->width));
    s->image->SetDeclaredHeight(static_cast<int>(s->height));
    ApplyResolution(s);
    if (s->flags & kDecodeHeaderOnly)
        return kResultOk;

    int result = PrepareImage(s);
    if (result != kResultOk)
        return result;
    result = ReadRows(s);
    if (result != kResultOk)
        return result;
    s->rowsDone = true;
    png_read_end(s->png, s->info);
    return kResultOk;
}

// For a failure after rows were read. libpng closes the image data (the rest
// of the deflate stream, the last IDAT's CRC) inside the call that reads the
// last row, after handing the row over; when that closing failed, every row
// is there and the picture is complete.
bool FinishDeliveredRows(ReadState* s)
{
    if (s->passes == 0 || s->currentPass != s->passes - 1 || s->currentRow + 1 != s->height)
        return false;
    const bool delivered = s->passes > 1 ? png_get_current_pass_number(s->png) >= 7
                                         : png_get_current_row_number(s->png) >= s->height;
    if (!delivered)
        return false;
    BYTE* row = s->image->GetRow(0);
    if (s->mode != RowMode::Direct &&
        (s->passes == 1 || PNG_ROW_IN_INTERLACE_PASS(s->currentRow, s->currentPass)))
        SplitRow(s, row, 0, s->passes > 1 ? s->currentPass : -1);
    if (s->bitDepth == 2) {
        WidenRow(row, s->width);
        s->widenedRows = s->height;
    }
    s->rowsDone = true;
    return true;
}

// True for the palette SetGrayPalette gives this depth (0/255, steps of 17,
// or the identity ramp): exactly what a grey PNG of that depth reads back as.
bool IsGreyRamp(const CImage& image)
{
    const RGBQUAD* palette = image.GetPalette();
    const uint32_t count = image.GetPaletteCount();
    if (!palette || count < 2)
        return false;
    const uint32_t step = 255 / (count - 1);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t v = i * step;
        if (palette[i].rgbRed != v || palette[i].rgbGreen != v || palette[i].rgbBlue != v)
            return false;
    }
    return true;
}

// Highest palette index any pixel holds after mapping.
uint32_t HighestIndexUsed(const CImage& image, const BYTE* indexMap)
{
    uint32_t highest = 0;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            highest = std::max<uint32_t>(highest, indexMap[image.GetPixelIndex(x, row)]);
    }
    return highest;
}

bool IsCancelled(const WriteState* s)
{
    if (s->ownCancelFlag)
        return s->image->IsCancelled();
    return s->cancel && s->cancel->load(std::memory_order_relaxed);
}

// The write glue: holds the jump target and turns a jump into s->failure.
int WritePng(WriteState* s)
{
    if (setjmp(png_jmpbuf(s->png)))
        return s->failure;

    const CImage* image = s->image;
    const uint32_t width = static_cast<uint32_t>(image->GetWidth());
    const uint32_t height = static_cast<uint32_t>(image->GetHeight());
    png_set_IHDR(s->png, s->info, width, height, s->bitDepth, s->colorType,
                 image->GetInterlaced() == 1 ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);

    png_color_16 background = {0, 255, 255, 255, 0};
    if (s->transparent >= 0) {
        const RGBQUAD entry = image->GetPalette()[s->transparent];
        background.red = entry.rgbRed;
        background.green = entry.rgbGreen;
        background.blue = entry.rgbBlue;

        png_byte alpha = 0;
        png_color_16 color = {0, entry.rgbRed, entry.rgbGreen, entry.rgbBlue,
                              static_cast<png_uint_16>(s->transparent)};
        png_set_tRNS(s->png, s->info, &alpha, 1, &color);
    }
    png_set_bKGD(s->png, s->info, &background);

    const int xDpi = image->GetXDpi() < 1 ? 96 : image->GetXDpi();
    const int yDpi = image->GetYDpi() < 1 ? 96 : image->GetYDpi();
    png_set_pHYs(s->png, s->info, static_cast<png_uint_32>((static_cast<uint64_t>(xDpi) * 10000 + 127) / 254),
                 static_cast<png_uint_32>((static_cast<uint64_t>(yDpi) * 10000 + 127) / 254),
                 PNG_RESOLUTION_METER);
    if (s->plteCount > 0)
        png_set_PLTE(s->png, s->info, s->plte, s->plteCount);

    png_write_info(s->png, s->info);
    if (s->colorType & PNG_COLOR_MASK_COLOR)
        png_set_bgr(s->png);
    const int passes = png_set_interlace_handling(s->png);
    const uint32_t stride = image->GetStride();
    for (int pass = 0; pass < passes; ++pass) {
        for (uint32_t r = 0; r < height; ++r) {
            if (IsCancelled(s))
                return kResultCancelled;
            const BYTE* row = image->GetRow(static_cast<int>(height - 1 - r));
            if (s->remap) {
                for (uint32_t i = 0; i < stride; ++i)
                    s->rowBuffer[i] = s->byteMap[row[i]];
                row = s->rowBuffer;
            }
            png_write_row(s->png, row);
        }
    }
    png_write_end(s->png, s->info);
    // libpng calls the flush callback after IEND only when built to, so the
    // final flush, which can still fail, is made here.
    if (!s->stream->Flush())
        return kResultFail;
    return kResultOk;
}

} // namespace

CImagePNG::~CImagePNG()
{
    ReleaseIccProfile();
}

int CImagePNG::Decode(Stream* stream, uint32_t flags)
{
    if (!stream)
        return kResultMissingArgument;
    if (flags & kDecodeKeepIcc)
        ReleaseIccProfile();

    ReadState s = {};
    s.stream = stream;
    s.image = this;
    s.flags = flags;
    s.failure = kResultUnreadable;
    s.mode = RowMode::Direct;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, OnError, OnWarning);
    if (!s.png)
        return kResultUnreadable;
    s.info = png_create_info_struct(s.png);
    if (!s.info) {
        png_destroy_read_struct(&s.png, nullptr, nullptr);
        return kResultUnreadable;
    }
    png_set_read_fn(s.png, &s, OnRead);
    png_set_user_limits(s.png, kMaxDimension, kMaxDimension);
    png_set_chunk_malloc_max(s.png, kMaxChunkBytes);
    png_set_chunk_cache_max(s.png, kMaxCachedChunks);
    // Only the chunks the image uses are parsed; the rest (text, time,
    // gamma, suggested palettes, ...) are skipped unread, so no length field
    // in them can make libpng allocate.
    static const png_byte kUsedChunks[] = "pHYs\0iCCP";
    png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_AS_DEFAULT, kUsedChunks,
                                (flags & kDecodeKeepIcc) ? 2 : 1);

    int result = ReadPng(&s);
    // A file that breaks off after rows of the current pass still shows
    // those rows; the rest read as zero.
    if (result != kResultOk && result != kResultCancelled && s.rowsThisPass > 0) {
        if (!s.rowsDone)
            FinishDeliveredRows(&s);
        result = kResultOk;
    }
    // Rows come top first into bottom-up storage; a row whose read failed
    // was never handed over.
    if (s.imageCreated && !s.rowsDone && !s.interlaced)
        ZeroRows(0, static_cast<int>(s.height - s.rowsThisPass));
    if (s.rowsDone && (flags & kDecodeKeepIcc))
        CopyIccProfile(&s);
    png_destroy_read_struct(&s.png, &s.info, nullptr);
    std::free(s.rowBuffer);

    if (result == kResultOk && !(flags & kDecodeHeaderOnly)) {
        if (s.rowsDone) {
            bool converted = true;
            if (s.plane)
                converted =
                    MultiplyAlphaByPlane(s.plane, static_cast<int>(s.width), static_cast<int>(s.height));
            else if (s.paletteAlpha)
                converted = PaletteToRGBA();
            else if (s.colorKey)
                converted = SetColorTransparent(s.keyColor);
            if (!converted)
                result = kResultOutOfMemory;
            if (s.icc) {
                std::unique_ptr<CMemoryStream> profile(new (std::nothrow) CMemoryStream(nullptr, 4096));
                if (profile && profile->Write(s.icc, s.iccSize) == s.iccSize && profile->Seek(0, 0, nullptr))
                    m_iccProfile = std::move(profile);
            }
        } else if (s.bitDepth == 2) {
            // Rows an interlaced 2-bit file never reached in its last pass
            // still hold 2-bit pixels.
            for (uint32_t r = s.widenedRows; r < s.height; ++r)
                WidenRow(GetRow(static_cast<int>(s.height - 1 - r)), s.width);
        }
        ValidateTransparentIndex();
    }
    std::free(s.plane);
    std::free(s.icc);
    return result;
}

int CImagePNG::Encode(Stream* stream) const
{
    return WriteImpl(stream, nullptr, true);
}

int CImagePNG::Write(Stream* stream, const std::atomic<bool>* cancel) const
{
    return WriteImpl(stream, cancel, false);
}

int CImagePNG::WriteImpl(Stream* stream, const std::atomic<bool>* cancel, bool ownCancelFlag) const
{
    if (!stream || !IsValid())
        return kResultMissingArgument;

    WriteState s = {};
    s.stream = stream;
    s.image = this;
    s.cancel = cancel;
    s.ownCancelFlag = ownCancelFlag;
    s.failure = kResultFail;
    s.transparent = -1;

    const int bits = GetBitCount();
    const uint32_t paletteCount = GetPaletteCount();
    const bool palette = bits <= 8 && paletteCount > 0;
    s.grey = palette && IsGreyRamp(*this);
    if (palette) {
        s.colorType = s.grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE;
        s.bitDepth = bits;
        const int transparent = GetTransparentIndex();
        if (transparent >= 0 && static_cast<uint32_t>(transparent) < paletteCount)
            s.transparent = transparent;
    } else {
        s.colorType = bits == 32 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
        s.bitDepth = 8;
    }

    if (palette && !s.grey) {
        // One tRNS value can only make index 0 transparent.
        BYTE indexMap[256];
        for (int i = 0; i < 256; ++i)
            indexMap[i] = static_cast<BYTE>(i);
        if (s.transparent > 0) {
            indexMap[0] = static_cast<BYTE>(s.transparent);
            indexMap[s.transparent] = 0;
            const int mask = (1 << bits) - 1;
            for (int v = 0; v < 256; ++v) {
                int mapped = 0;
                for (int shift = 8 - bits; shift >= 0; shift -= bits)
                    mapped |= (indexMap[(v >> shift) & mask] & mask) << shift;
                s.byteMap[v] = static_cast<BYTE>(mapped);
            }
            s.remap = true;
            s.rowBuffer = static_cast<BYTE*>(std::malloc(GetStride()));
            if (!s.rowBuffer)
                return kResultOutOfMemory;
        }
        // The important colours bound the PLTE, but never below an index a
        // pixel uses: a transparent index placed past them (and swapped with
        // 0) would otherwise point outside the palette.
        uint32_t count = paletteCount;
        const uint32_t important = GetImportantColors();
        if (important > 0 && important < paletteCount)
            count = std::max(important, HighestIndexUsed(*this, indexMap) + 1);
        const RGBQUAD* entries = GetPalette();
        for (uint32_t i = 0; i < count; ++i) {
            const RGBQUAD& entry = entries[indexMap[i]];
            s.plte[i] = png_color{entry.rgbRed, entry.rgbGreen, entry.rgbBlue};
        }
        s.plteCount = static_cast<int>(count);
    }

    int result = kResultFail;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s, OnError, OnWarning);
    if (s.png)
        s.info = png_create_info_struct(s.png);
    if (s.info) {
        png_set_write_fn(s.png, &s, OnWrite, OnFlush);
        result = WritePng(&s);
    }
    png_destroy_write_struct(&s.png, &s.info);
    std::free(s.rowBuffer);
    return result;
}
