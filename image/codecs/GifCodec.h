#pragma once

// What the GIF reader and writer share: the format's constants, the workspace
// that holds the LZW tables of both directions, and the two classes that do
// one decode or one encode. Only ImageGIF*.cpp include this.

#include "base/core/Platform.h"

#include "image/codecs/ImageGIF.h"

#include "base/core/ByteOrder.h"
#include "base/streams/Stream.h"
#include "image/raster/ImageArray.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace gif {

inline constexpr BYTE kExtensionIntroducer = 0x21;
inline constexpr BYTE kImageSeparator = 0x2C;
inline constexpr BYTE kTrailer = 0x3B;
inline constexpr BYTE kGraphicControlLabel = 0xF9;
inline constexpr BYTE kCommentLabel = 0xFE;
inline constexpr BYTE kApplicationLabel = 0xFF;

inline constexpr uint32_t kScreenDescriptorSize = 13;
inline constexpr uint32_t kImageDescriptorSize = 9;
inline constexpr uint32_t kApplicationIdSize = 11;
inline constexpr int kMaxTableEntries = 256;

inline constexpr int kMaxCodeBits = 12;
inline constexpr int kTableSize = 1 << kMaxCodeBits;
// Well-formed strings are shorter than this; a hostile table can chain its
// entries into a loop, which this bound breaks.
inline constexpr int kStackLimit = kTableSize - 2;
// The read-ahead takes one byte less than its buffer holds.
inline constexpr uint32_t kReadChunk = 16383;

inline constexpr int kHashSize = 5003;
// The hash index is (pixel << kHashShift) ^ prefix, which stays below
// kHashSize for 8-bit pixels and 12-bit prefixes.
inline constexpr int kHashShift = 4;
inline constexpr int kPacketBytes = 254;
inline constexpr uint32_t kMaxGifSide = 65535;

// A screen this large is accepted from any file. A larger one must come with
// enough data to have been painted: one LZW code stands for at most 4096
// pixels and takes at least 3 bits, so a byte of file paints at most
// kPixelsPerByte pixels. This keeps a few hostile bytes from asking for a
// canvas of gigabytes.
inline constexpr uint64_t kFreeScreenPixels = uint64_t(1) << 24;
inline constexpr uint64_t kPixelsPerByte = 4096 * 8 / 3;

inline constexpr int kInterlaceStart[4] = {0, 4, 2, 1};
inline constexpr int kInterlaceStep[4] = {8, 8, 4, 2};

inline bool SameColor(const RGBQUAD& a, const RGBQUAD& b)
{
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed;
}

// GIF tables are red, green, blue triplets; GIF has no alpha, so the fourth
// byte is 0.
inline void SetTable(CImage& image, const BYTE* table, int count)
{
    if (!table || !image.HasPalette())
        return;
    RGBQUAD palette[kMaxTableEntries];
    const int n = std::min<int>(count, static_cast<int>(image.GetPaletteCount()));
    for (int i = 0; i < n; ++i)
        palette[i] = RGBQUAD{table[3 * i + 2], table[3 * i + 1], table[3 * i], 0};
    image.SetPalette(palette, static_cast<uint32_t>(n));
}

inline int BitCountFor(int entries)
{
    return entries <= 2 ? 1 : entries <= 16 ? 4 : 8;
}

// Whether some pixel of the image holds the index.
inline bool UsesIndex(const CImage& image, int index)
{
    const int width = image.GetWidth();
    for (int row = 0; row < image.GetHeight(); ++row) {
        if (image.GetBitCount() == 8) {
            const BYTE* p = image.GetRow(row);
            if (std::memchr(p, index, static_cast<size_t>(width)))
                return true;
            continue;
        }
        for (int x = 0; x < width; ++x) {
            if (image.GetPixelIndex(x, row) == index)
                return true;
        }
    }
    return false;
}

} // namespace gif

using namespace gif;

struct CImageGIF::Workspace
{
    // Read-ahead of the LZW data of one frame.
    uint32_t readPosition = 0;
    uint32_t readCount = 0;
    BYTE readBuffer[kReadChunk + 1] = {};

    // LZW decoder.
    uint16_t codeSize = 0;
    uint16_t clearCode = 0;
    uint16_t endCode = 0;
    uint16_t firstFree = 0;
    uint16_t topSlot = 0;
    uint16_t nextSlot = 0;
    uint16_t blockLeft = 0;
    uint16_t bitsLeft = 0;
    uint16_t codeWidth = 0;
    BYTE currentByte = 0;
    BYTE block[256] = {};
    const BYTE* blockPointer = nullptr;
    BYTE stack[kTableSize] = {};
    BYTE suffix[kTableSize] = {};
    uint16_t prefix[kTableSize] = {};

    // Row placement.
    bool interlaced = false;
    int row = 0;
    int step = 1;
    int height = 0;
    int pass = 0;

    // LZW encoder.
    uint32_t accumulator = 0;
    int accumulatorBits = 0;
    int32_t hashKeys[kHashSize] = {};
    uint16_t hashCodes[kHashSize] = {};
    int outWidth = 0;
    int maxCode = 0;
    int freeCode = 0;
    bool clearFlag = false;
    int initialWidth = 0;
    int outClearCode = 0;
    int outEndCode = 0;
    int packetCount = 0;
    BYTE packet[256] = {};
};

// One call of DecodeFrames.
class CImageGIF::Reader
{
public:
    Reader(CImageGIF& owner, Workspace& workspace, Stream* stream, uint32_t flags, CImageArray* frames)
        : m_owner(owner), m_ws(workspace), m_stream(stream), m_flags(flags), m_frames(frames)
    {}

    int Run(const BYTE* header);

private:
    enum class Mode
    {
        Undecided,
        Composed,
        TrueColour,
    };

    bool ReadExact(void* buffer, uint32_t count) { return ::ReadExact(m_stream, buffer, count); }
    bool ReadByte(BYTE* value) { return m_stream->ReadByte(value); }
    bool SeekTo(uint32_t position) { return m_stream->Seek(position, 0, nullptr); }
    bool Skip(uint32_t count);
    bool SkipSubBlocks();
    bool SkipImageData();
    int CountFrames();
    bool ScreenFits() const;

    bool ReadExtension();
    bool ReadApplication();
    bool AppendProfile(const BYTE* data, uint32_t size);

    int ReadImage(bool* finished);
    int CreateCanvas(const CImage& frame);
    int Compose(CImage& target, const CImage& frame, int left, int top);
    void ComposeIndices(CImage& target, const CImage& frame, int left, int top);
    int MergePalettes(CImage& target, const CImage& frame, int left, int top, bool* merged);
    int Blend(CImage& target, const CImage& frame, int left, int top);
    static void PaintColors(CImage& target, const CImage& frame, int left, int top);
    void ResetRect(int left, int top, int width, int height);
    int PaintTrueColour(const CImage& frame, int left, int top);
    int KeyTrueColour(const CImage& frame);
    int Deliver(CImage& picture, int index, int disposal);
    void MoveIntoOwner(CImage& picture);
    int NoteDelay(int index);

    int DecodePixels(CImage& frame, bool interlaced);
    bool NextByte(BYTE* value);
    bool NextBlockByte(BYTE* value);
    int NextCode();
    void PutLine(CImage& frame, const BYTE* line, int count);

    CImageGIF& m_owner;
    Workspace& m_ws;
    Stream* m_stream;
    uint32_t m_flags;
    CImageArray* m_frames;

    uint32_t m_start = 0;
    uint32_t m_size = 0;
    bool m_sizeKnown = false;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    BYTE m_background = 0;
    bool m_hasGlobal = false;
    int m_globalCount = 0;
    BYTE m_global[3 * kMaxTableEntries] = {};

    int m_frameCount = 0;
    int m_requested = 0;
    int m_counter = 0;
    int m_appended = 0;
    bool m_delivered = false;
    int m_rememberedDelay = 0;
    Mode m_mode = Mode::Undecided;

    // What the next frame is composed onto, its fill (the index the screen
    // starts with and disposal 2 restores) and that fill as a colour for a
    // canvas that has lost its palette.
    CImage m_canvas;
    int m_fill = 0;
    uint32_t m_fillColor = 0;
    CImage m_trueCanvas;

    // Set by PutLine: the cancel flag was seen, or every row has been written.
    bool m_cancelled = false;
    bool m_full = false;
};

// ---- Writing ------------------------------------------------------------------

// One call of Encode.
class CImageGIF::Writer
{
public:
    Writer(Workspace& workspace, Stream* stream) : m_ws(workspace), m_stream(stream) {}

    bool Write(const CImage& image, const BYTE control[4]);

private:
    bool Put(const void* data, uint32_t size)
    {
        if (m_ok && size != 0 && m_stream->Write(data, size) != size)
            m_ok = false;
        return m_ok;
    }
    void Compress(const CImage& image, int initialWidth);
    void ClearHash();
    void Output(int code);
    void CharOut(BYTE value);
    void FlushPacket();

    Workspace& m_ws;
    Stream* m_stream;
    bool m_ok = true;
};
