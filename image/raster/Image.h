#pragma once

#include "base/core/Platform.h"

#include "image/raster/DecodeFlags.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class CSharedBufferHolder;
class DrawCache;
class Stream;

// The in-memory raster image. The picture lives in one heap block laid out
// exactly as GDI wants a packed DIB: a 40-byte BITMAPINFOHEADER, 2, 16 or 256
// palette entries for 1-, 4- and 8-bit images (none at 24 and 32 bits), then
// the pixel rows, bottom row first, each padded to a multiple of 4 bytes.
// GetDib() can therefore go straight to SetDIBitsToDevice or the clipboard.
//
// Coordinates: the per-pixel calls take (x, row) where row is the storage
// index (row 0 is the bottom of the picture). Crop, Expand, FillRect and
// CenterOnCanvas take top-down picture coordinates, right and bottom
// exclusive. Colours are 32-bit values with blue in bits 0-7, then green,
// red and alpha; 32-bit pixels are not premultiplied.
//
// Ownership: the image owns its DIB and its extra block, both from the C
// run-time heap. Attach lets an image borrow another's blocks for a moment;
// it must Detach before either image is destroyed.
//
// Threads: one owner at a time, no lock. The only member another thread may
// touch is the cancel flag (SetCancelled), which long operations read once
// per row. GetNearestIndex updates a cache, so even queries are writes.
//
// Decoders: Create leaves the pixels uninitialised because a finished decode
// writes every pixel; only the padding at the end of each row is zeroed. A
// decoder creates with keep, so a picture decoded into an image that held
// one before reuses its block (see Create), and a decoder that stops early (a
// truncated file, a cancel, a corrupt row) zeroes the rows it never wrote
// (ZeroRows), so neither the earlier picture nor old heap bytes show there.
//
// Sizes: Create refuses any geometry whose stride, pixel area or whole block
// would not fit in 32 bits, so every 32-bit size field below is exact.
// Offsets into the pixel area are computed in size_t.
class CImage
{
public:
    CImage();
    // Empty, then Create(width, height, bits, keep = true); IsValid() tells
    // whether that worked.
    CImage(uint32_t width, uint32_t height, uint32_t bits);
    // Empty, then Copy(other, copyPixels, copyExtra).
    CImage(const CImage& other, bool copyPixels, bool copyExtra);
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    virtual ~CImage();
    // Codec classes replace this with their reader. Flags: kDecodeHeaderOnly,
    // kDecodeKeepIcc. Answers 0 or a negative result code.
    virtual int Decode(Stream* stream, uint32_t flags);

    // Lifecycle and hand-over.
    void Init();
    // Bits are rounded up to 1, 4, 8, 24 or 32. With keep, an image of the
    // same geometry is reused as it is (extra block included), and any other
    // geometry that fits in the block already held is laid out in that block
    // (the extra block is dropped, as with a new block); pixels then hold
    // whatever was there, and zeroFill clears them. Without zeroFill the
    // padding at the end of every row (the spare bits after the last pixel
    // included) is zeroed. A refused size leaves the image as it was; a failed
    // allocation leaves it empty.
    bool Create(uint32_t width, uint32_t height, uint32_t bits, bool keep = false, bool zeroFill = false);
    bool CreateZeroed(uint32_t width, uint32_t height, uint32_t bits);
    // The bit count Create makes of a requested or stored one.
    static uint32_t NormaliseBitCount(uint32_t bits);
    // Bytes in a row of that many pixels: DIB rows end on a 4-byte boundary.
    static uint64_t StrideFor(uint64_t width, uint32_t bits) { return (width * bits + 31) / 32 * 4; }
    // Zeroes storage rows [first, first + count), clipped to the image: the
    // rows a failed or cancelled decode never wrote.
    void ZeroRows(int first, int count);
    // Bytes of the block, which may exceed GetDibSize() after a reuse.
    size_t GetCapacity() const { return m_capacity; }
    bool Destroy();
    bool IsValid() const { return m_dib != nullptr; }
    bool CopyInfo(const CImage& other);
    bool Copy(const CImage& other, bool copyPixels, bool copyExtra);
    bool TakeOver(CImage& other, bool takeExtra);
    bool TransferTo(CImage& result, CImage& destination, bool takeExtra);
    void Attach(CImage& other);
    bool Detach();
    // Exchanges the blocks (header, palette and pixels) of two images and
    // leaves every other field where it is. A reader that builds its picture
    // in a work image takes the caller's block this way, to reuse it, and
    // hands the result back with TakeOver.
    void SwapBlocks(CImage& other);

    // Geometry and storage.
    int GetWidth() const { return m_header.biWidth; }
    int GetHeight() const { return m_header.biHeight; }
    SIZE GetSize() const { return SIZE{m_header.biWidth, m_header.biHeight}; }
    int GetBitCount() const { return m_header.biBitCount; }
    int GetBytesPerPixel() const { return m_header.biBitCount / 8; }
    uint32_t GetStride() const { return m_stride; }
    uint32_t GetImageSize() const { return m_header.biSizeImage; }
    uint32_t GetDibSize() const;
    BITMAPINFO* GetDib() { return reinterpret_cast<BITMAPINFO*>(m_dib); }
    const BITMAPINFO* GetDib() const { return reinterpret_cast<const BITMAPINFO*>(m_dib); }
    BYTE* GetBits() { return m_bits; }
    const BYTE* GetBits() const { return m_bits; }
    BYTE* GetRow(int row) { return m_bits + RowOffset(row); }
    const BYTE* GetRow(int row) const { return m_bits + RowOffset(row); }
    BYTE* GetPixelAddress(int x, int row) { return m_bits + PixelOffset(x, row); }
    const BYTE* GetPixelAddress(int x, int row) const { return m_bits + PixelOffset(x, row); }
    int GetColorKind() const;
    bool IsAlpha() const { return m_header.biBitCount == 32; }
    bool HasPalette() const { return m_header.biClrUsed != 0; }
    bool Contains(int x, int row) const
    {
        return x >= 0 && x < m_header.biWidth && row >= 0 && row < m_header.biHeight;
    }

    // Resolution, frames and attributes.
    void SetXDpi(int dpi);
    void SetYDpi(int dpi);
    int GetXDpi() const { return m_xDpi; }
    int GetYDpi() const { return m_yDpi; }
    int GetDeclaredWidth() const { return m_declaredWidth; }
    int GetDeclaredHeight() const { return m_declaredHeight; }
    void SetDeclaredWidth(int width) { m_declaredWidth = width; }
    void SetDeclaredHeight(int height) { m_declaredHeight = height; }
    int GetFrameCount() const { return m_frameCount < 1 ? 1 : m_frameCount; }
    int GetFrameIndex() const { return m_frameIndex; }
    // Written by the multi-frame readers (GIF frames, icon entries).
    void SetFrameCount(int count) { m_frameCount = count; }
    void SetFrameIndex(int index) { m_frameIndex = index; }
    uint8_t GetReservedByte() const { return m_reservedByte; }
    void SetReservedByte(uint8_t value) { m_reservedByte = value; }
    uint8_t GetOpacity() const { return m_opacity; }
    void SetOpacity(uint8_t value) { m_opacity = value; }
    int GetInterlaced() const { return m_interlaced; }
    bool SetInterlaced(int interlaced)
    {
        m_interlaced = interlaced;
        return true;
    }
    // May be called from any thread; the running operation sees it before its
    // next row. It stays set until cleared.
    void SetCancelled(bool cancelled) { m_cancelled.store(cancelled, std::memory_order_relaxed); }
    bool IsCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    uint32_t GetImportantColors() const { return m_header.biClrImportant; }
    void SetImportantColors(uint32_t count);

    // Palette.
    RGBQUAD* GetPalette();
    const RGBQUAD* GetPalette() const;
    uint32_t GetPaletteCount() const { return m_header.biClrUsed; }
    uint32_t GetPaletteSize() const { return m_header.biClrUsed * 4; }
    uint32_t GetPaletteEntry(uint8_t index) const;
    bool GetPaletteRGB(uint8_t index, BYTE* red, BYTE* green, BYTE* blue) const;
    void SetPalette(const RGBQUAD* entries, uint32_t count);
    void SetPaletteRGB(const BYTE* triplets, uint32_t count);
    void SetPaletteFromChannels(uint32_t count, const BYTE* red, const BYTE* green, const BYTE* blue);
    void SetPaletteEntry(uint32_t index, BYTE red, BYTE green, BYTE blue, BYTE alpha);
    void SetPaletteColor(uint32_t index, uint32_t color);
    void SetGrayPalette();
    void SetStandardPalette();
    bool IsGrayPalette(int bitCount = 0) const;
    bool IsSamePalette(const CImage& other, bool compareReserved) const;
    bool SwapPaletteEntries(uint8_t a, uint8_t b);
    uint8_t GetNearestIndex(uint32_t color, int excluded = -1);
    uint8_t GetNearestIndexForColor(uint32_t color, bool useTransparency);

    // Pixels. The unchecked forms require a valid image and (x, row) inside.
    uint8_t GetPixelIndex(int x, int row) const;
    uint8_t GetPixelIndexChecked(int x, int row) const;
    void SetPixelIndex(int x, int row, uint8_t index);
    void SetPixelIndexChecked(int x, int row, uint8_t index);
    uint32_t GetPixelColor(int x, int row, bool withAlpha) const;
    uint32_t GetPixelColorChecked(int x, int row, bool withAlpha) const;
    uint32_t GetIndexedPixelColor(int x, int row) const;
    void SetPixelColor(int x, int row, uint32_t color, bool withAlpha);
    void SetPixelColorChecked(int x, int row, uint32_t color, bool withAlpha);
    uint8_t GetAlpha(int x, int row) const;
    uint8_t GetAlphaChecked(int x, int row) const;
    uint8_t GetAlphaByte(int x, int row) const;
    bool IsTransparentPixel(int x, int row) const;

    // Transparency.
    int GetTransparentIndex() const { return m_transparentIndex; }
    // The range is not checked; ValidateTransparentIndex and Create fix it up.
    // The nearest-colour search depends on it, so its cache is dropped.
    void SetTransparentIndex(int index)
    {
        m_transparentIndex = index;
        InvalidateCache();
    }
    bool HasTransparentIndex() const { return m_transparentIndex >= 0; }
    bool HasTransparency() const { return m_transparentIndex >= 0 || m_header.biBitCount == 32; }
    uint32_t GetTransparentColor() const;
    bool ValidateTransparentIndex();

    // Rectangles and fills, in picture coordinates. With a destination the
    // result goes there (with a copy of this image's extra block) and this
    // image stays as it was; without one the result replaces this image.
    bool Crop(int left, int top, int right, int bottom, CImage* destination = nullptr);
    bool Crop(const RECT& rect, CImage* destination = nullptr);
    bool Expand(int left, int top, int right, int bottom, uint32_t color, CImage* destination = nullptr);
    bool CenterOnCanvas(int width, int height, uint32_t color, CImage* destination = nullptr);
    bool FillRect(int left, int top, int right, int bottom, uint32_t color);
    bool FillRect(const RECT& rect, uint32_t color);
    bool Clear(uint8_t value);

    // Raw data in and out.
    bool CreateFromBits(const void* source, uint32_t width, uint32_t height, uint32_t bits,
                        uint32_t sourceStride, bool topDown);
    // Fills this 24-bit image from bit-field pixels of the same size. 16-bit
    // rows (padded to 4 bytes) may lie at the start of this image's own pixel
    // buffer and are expanded in place; 32-bit rows must come from a separate
    // buffer. Any mask is accepted. False when cancelled.
    bool ConvertBitFieldsTo24(const void* source, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                              uint32_t sourceBits);
    // The extra block starts with its own total length, big-endian, in two
    // bytes; SetExtraBlock copies that many bytes, so the block handed in must
    // hold them all.
    BYTE* GetExtraBlock() { return m_extra; }
    const BYTE* GetExtraBlock() const { return m_extra; }
    uint32_t GetExtraBlockSize() const;
    bool SetExtraBlock(const BYTE* block);

    // ---- Raw frames of the layered format (ImageRawFrame.cpp) ----
    // The header record is VqdFrameHeader (image/VqdFrameHeader.h). Fill takes
    // the stored frame count (not the at-least-1 reading) and the pixel size;
    // Apply puts the size into the declared size and the resolution as stored
    // (the pixels-per-metre stay as they are).
    void FillFrameHeader(struct VqdFrameHeader& header) const;
    void ApplyFrameHeader(const struct VqdFrameHeader& header);
    // Header, then the payload (ReadRawPayload).
    bool ReadRawFrame(Stream* stream);
    // The DIB, the alpha plane a header may announce and the extra block of
    // a raw frame whose header was read and applied. Sizes are checked
    // against the stream before anything is allocated. An extra block whose
    // own length is below 2 or above its stored size is dropped.
    bool ReadRawPayload(Stream* stream, const struct VqdFrameHeader& header);
    // Header, DIB (its header refreshed from this image's), extra block.
    // True when every byte was written.
    bool WriteRawFrame(Stream* stream);

    // ---- Rotation, flipping, depth and alpha conversion (ImageTransform.cpp) ----
    // Operations with a destination leave this image unchanged and put the
    // result there with a copy of this image's extra block; the rotations and
    // IncreaseBitCount write straight into the destination's block when it
    // is large enough, so a caller that keeps its destination allocates
    // nothing after the first call. Without one this image takes the result.
    // All answer false on an image without a DIB or when a result image
    // cannot be created, leaving this image as it was.

    // Rotations and flips keep bit count, palette and CopyInfo fields (the
    // resolutions are not exchanged by the 90-degree turns).
    bool FlipVertical();
    bool Mirror();
    bool Rotate180(CImage* destination = nullptr);
    // 90 degrees counter-clockwise: pixel (x, y) goes to (y, W - 1 - x).
    bool RotateLeft(CImage* destination = nullptr);
    // 90 degrees clockwise: pixel (x, y) goes to (H - 1 - y, x).
    bool RotateRight(CImage* destination = nullptr);

    // Depth conversions. bits 4 or 8 widen 1-/4-bit palette images; 24 or 32
    // remove the palette (32 whenever the image has transparency). An image
    // already at or above the asked depth answers true unchanged; a
    // destination is then left untouched (it receives nothing). Other bit
    // counts answer false.
    bool IncreaseBitCount(uint32_t bits, CImage* destination = nullptr);
    // To bits 1, 4 or 8 (24 is also taken; other counts answer false): the
    // palette (colors entries, or 2^bits when colors is 0) or the standard
    // palette when palette is null; dither selects the 7/2/4/1-sixteenths
    // error diffusion (which writes into this image's pixels before they are
    // replaced). A 32-bit source gets its transparent index from its alpha.
    bool DecreaseBitCount(uint32_t bits, bool dither, const RGBQUAD* palette = nullptr, uint32_t colors = 0);
    // bits 1, 4, 8 (octree palette for 4 and 8) or 24 (drops alpha). For 4
    // and 8 bits a colour count of 0 or above 2^bits means 2^bits.
    bool ReduceColors(uint32_t bits, bool dither, uint32_t colors);
    // 32 -> 24 bits; false for other depths.
    bool DropAlpha();
    // True for a 32-bit image, else IncreaseBitCount(32).
    bool EnsureAlpha();
    // IncreaseBitCount(24) for palette images (32 with a transparent index).
    bool EnsureNoPalette();
    // Grey (117 B + 601 G + 306 R) >> 10. Palette and 24-bit images become
    // 8-bit grey-palette images; 32-bit images stay 32-bit unless bits is 8.
    bool ConvertToGray(int bits = 8);

    // Colour operations.
    // channel 0 grey, 1 blue, 2 green, 3 red; counters holds 256 entries.
    bool Histogram(int channel, uint32_t* counters) const;
    // Palette images whose palette is the ramp (i, i, i) invert their
    // indices (the transparent index follows, so the same pixels stay
    // transparent); other palette images invert their entries.
    bool Negative();
    // 24/32 bits: exchanges the first and third byte of every pixel.
    bool SwapRedBlue();

    // Alpha. Those that need an alpha channel call EnsureAlpha first.
    bool ScaleAlpha(uint8_t factor);
    bool SetAlpha(uint8_t value);
    bool ClearAlpha();
    bool SetAlphaFromGrey8(const CImage& grey);
    // plane: width x height bytes, rows in storage order, no padding.
    bool MultiplyAlphaByPlane(const BYTE* plane, int width, int height);
    // color: red, green, blue in the low 24 bits, red highest.
    bool SetColorTransparent(uint32_t color);
    bool PaletteToRGBA();
    // 32 -> 24 bits composited over background; other images: true unchanged.
    bool FlattenAlpha(uint32_t background);
    // Default background is white.
    bool RemoveTransparency(uint32_t background = 0xFFFFFFFFu);
    // source: 32-bit image of this palette image's size.
    bool AlphaToTransparentIndex(const CImage& source);
    // x, y: top-down position of the source's top-left corner; opacity is
    // clamped to 0..255. Checks the cancel flag before each row.
    bool BlendImage(const CImage& source, int x, int y, int opacity = 255);

    // ---- Drawing and device interchange (ImageDraw.cpp, ImageDevice.cpp) ----
    // Draw flags.
    enum : uint32_t
    {
        kDrawChecker = 1,      // transparent areas over a checkerboard instead of a plain colour
        kDrawSmallChecker = 2, // 4-pixel squares instead of 8
        kDrawTintChecker = 4,  // checkerboard tinted with the background colour
        kDrawColorManaged = 8, // the device's ICM is on for the duration of the call
    };
    // Draw modes; any other value smooths automatically.
    enum : int
    {
        kDrawAuto = 0,
        kDrawNearest = 1,
        kDrawHalftone = 3,
    };
    // Draws into dc at (x, y) in device coordinates; a negative width or
    // height means the image's. source is a top-down image rectangle (null:
    // the whole image); background is blue in the low byte, then green, red
    // (null: transparent images go over the device's current content). Only
    // the part inside the clip box is computed. cache (optional) lends the
    // scratch memory and keeps it for the next draw. The image never changes.
    bool Draw(HDC dc, int x, int y, int width, int height, const RECT* source = nullptr,
              const uint32_t* background = nullptr, uint32_t flags = 0, int mode = kDrawAuto,
              DrawCache* cache = nullptr) const;
    bool DrawInRect(HDC dc, const RECT& destination, const RECT* source = nullptr,
                    const uint32_t* background = nullptr, uint32_t flags = 0, int mode = kDrawAuto,
                    DrawCache* cache = nullptr) const;
    // Replace this image; false leaves it empty.
    bool CreateFromBitmap(HDC dc, HBITMAP bitmap, bool keep32);
    bool CreateFromIcon(HICON icon);
    // 32-bit image of the text drawn by DrawRotatedText; background and
    // textColor carry alpha in the top byte.
    bool CreateFromText(const wchar_t* text, UINT format, uint32_t background, uint32_t textColor, HFONT font,
                        int angle);
    // New objects owned by the caller, null on failure. Without keepAlpha a
    // transparent image is flattened over background (null: white).
    HBITMAP CreateDibSection(bool keepAlpha, const uint32_t* background = nullptr) const;
    HGLOBAL CreateGlobalDib(bool keepAlpha, const uint32_t* background = nullptr) const;

    // ---- Resampling (ImageResample.cpp) ----
    // Sizes are in pixels; a result that would not fit in memory answers
    // false and leaves this image as it was. With a destination the result
    // goes there and this image is unchanged. The cancel flag is polled
    // before each result row; a cancelled call answers false. A destination
    // that already has the result's size and depth is written in place (its
    // pixels are undefined after a failed call); scratch, when given, lends
    // the working rows and tables and keeps them for the next call.
    //
    // Resample modes: 0 automatic (box, area or bilinear by the scale), 1
    // nearest neighbour, 2 bicubic B-spline, 4 box averaging for reductions
    // to a third or less, 5 bicubic except for 32-bit images and 24-bit
    // reductions (which are automatic); any other value is automatic.
    static constexpr uint32_t kResampleKeepBitCount = 1; // Resample flags
    static constexpr uint32_t kResamplePointSample = 2;  // ResampleInterpolated flags

    // Fits (width, height) with keepAspect (one side may then be 0); unless
    // allowEnlarging, a box no smaller than the image leaves it as it is.
    bool Resize(int width, int height, int mode, bool keepAspect, bool allowEnlarging,
                CImage* destination = nullptr, CSharedBufferHolder* scratch = nullptr);
    // 24- and 32-bit sources keep their depth; palette sources give 24 bits
    // (32 with a transparent index) unless kResampleKeepBitCount is set.
    bool Resample(int width, int height, int mode, uint32_t flags = 0, CImage* destination = nullptr,
                  CSharedBufferHolder* scratch = nullptr);
    // Samples every result pixel through GetPixelColorInterpolated (or the
    // area form when shrinking); the result keeps depth and palette.
    bool ResampleInterpolated(int width, int height, int interpolation, int overflow, uint32_t flags = 0,
                              CImage* destination = nullptr);
    // x and y are storage coordinates with pixel centres at integers.
    // Interpolation 1 nearest, 3-17 the 4x4 kernels, anything else bilinear.
    // Overflow (what outside positions read): 2 transparent entry, 3
    // background with alpha 0, 4 wrap, 5 clamp, 6 mirror, other values the
    // background; a null background is white with alpha 0.
    uint32_t GetPixelColorInterpolated(float x, float y, int interpolation, int overflow,
                                       const uint32_t* background = nullptr) const;
    uint32_t GetAreaColorInterpolated(float x, float y, float footprintWidth, float footprintHeight,
                                      int interpolation, int overflow,
                                      const uint32_t* background = nullptr) const;
    uint32_t GetPixelColorWithOverflow(int x, int y, int overflow,
                                       const uint32_t* background = nullptr) const;

private:
    size_t RowOffset(int row) const { return static_cast<size_t>(row) * m_stride; }
    size_t PixelOffset(int x, int row) const
    {
        return RowOffset(row) + static_cast<size_t>(x) * (m_header.biBitCount / 8);
    }
    void CopyFields(const CImage& other);
    void ClearFields();
    void InvalidateCache() { m_cacheValid = 0; }
    bool ClampRect(int& left, int& top, int& right, int& bottom) const;
    void ZeroRowPadding();
    bool Finish(CImage& result, CImage* destination);
    // RotateLeft (counter-clockwise) and RotateRight share everything but the turn.
    bool RotateQuarterTurn(bool counterClockwise, CImage* destination);
    // ImageTransform.cpp: an empty result with this image's fields (CopyInfo
    // plus the header's pixels-per-metre), created zero-filled.
    bool CreateResult(CImage& result, uint32_t width, uint32_t height, uint32_t bits) const;
    // The image an operation with a destination writes into: the destination
    // itself, its block reused when large enough, unless it is null or this
    // image (which the operation still reads); then local. Fields as
    // CreateResult; without zeroFill the pixels are uninitialised. Null when
    // the image cannot be created. A destination written this way is changed
    // even when the operation then fails.
    CImage* CreateResultIn(CImage& local, CImage* destination, uint32_t width, uint32_t height, uint32_t bits,
                           bool zeroFill) const;
    // Finish for a result from CreateResultIn.
    bool FinishResult(CImage& result, CImage* destination);

    BITMAPINFOHEADER m_header;
    int32_t m_declaredWidth;
    int32_t m_declaredHeight;
    int32_t m_frameIndex;
    int32_t m_frameCount;
    int32_t m_xDpi;
    int32_t m_yDpi;
    int32_t m_transparentIndex;
    uint8_t m_reservedByte;
    uint8_t m_opacity;
    uint32_t m_stride;
    int32_t m_interlaced;
    uint8_t m_cacheValid;
    uint8_t m_cacheIndex;
    uint32_t m_cacheColor;
    int32_t m_cacheExcluded;
    std::atomic<bool> m_cancelled;
    BYTE* m_dib;
    size_t m_capacity;
    BYTE* m_bits;
    BYTE* m_extra;
};

// Grey value of the first blue-green-red pixel minus that of the second (each
// points at three bytes: blue, green, red). Usable as a qsort comparator for
// palette entries sorted by brightness.
int CompareLuma(const void* first, const void* second);
