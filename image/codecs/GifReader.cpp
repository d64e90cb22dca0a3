#include "base/core/Platform.h"

#include "image/codecs/GifCodec.h"

#include "base/core/Result.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

// Decoding: one Reader per call of DecodeFrames.

int CImageGIF::Reader::Run(const BYTE* header)
{
    m_screenWidth = Le16(header + 6);
    m_screenHeight = Le16(header + 8);
    const BYTE packed = header[10];
    m_background = header[11];
    m_start = m_stream->GetPosition() - kScreenDescriptorSize;
    m_size = m_stream->GetSize();
    m_sizeKnown = m_size >= m_start + kScreenDescriptorSize;

    if (m_flags & kDecodeKeepIcc)
        m_owner.m_profile.reset();
    // The count is taken from the packed byte even without a table: frames
    // without a local table then still get a bit count.
    m_globalCount = 2 << (packed & 7);
    if (packed & 0x80) {
        if (!ReadExact(m_global, 3u * m_globalCount))
            return kResultUnreadable;
        m_hasGlobal = true;
    }

    m_frameCount = CountFrames();
    if (m_frameCount < 0)
        return kResultUnreadable;
    m_owner.SetFrameCount(m_frameCount);
    if (m_frameCount == 0)
        return kResultUnreadable;
    if (!m_frames) {
        m_requested = m_owner.GetFrameIndex();
        if (m_requested < 0 || m_requested >= m_frameCount)
            return kResultMissingArgument;
    }
    m_rememberedDelay = m_owner.m_delay;
    // A control extension read by an earlier call belonged to no frame of
    // this file.
    m_owner.m_graphicControlRead = false;

    // Bytes that begin no block put the reader out of step (a skipped frame
    // leaves its data behind); it then waits for a zero byte, the usual end
    // of a block chain, and carries on from there.
    bool inSync = true;
    bool finished = false;
    while (!finished) {
        BYTE byte;
        if (!ReadByte(&byte))
            break;
        if (!inSync) {
            inSync = byte == 0;
            continue;
        }
        switch (byte) {
        case kExtensionIntroducer:
            finished = !ReadExtension();
            break;
        case kImageSeparator: {
            const int result = ReadImage(&finished);
            if (result != kResultOk)
                return result;
            break;
        }
        case kTrailer:
            finished = true;
            break;
        default:
            inSync = byte == 0;
            break;
        }
    }

    // A file that ends, breaks or skips before the frame asked for has
    // nothing to show for it: that is a failure, not an empty success.
    if (m_frames) {
        if (m_appended == 0)
            return kResultUnreadable;
        const CImage* last = m_frames->GetAt(m_frames->GetSize() - 1);
        CImage copy;
        if (!last || !copy.Copy(*last, true, false))
            return kResultOutOfMemory;
        MoveIntoOwner(copy);
    } else if (!m_delivered) {
        return kResultUnreadable;
    }
    if (!m_owner.HasPalette())
        m_owner.SetTransparentIndex(-1);
    return kResultOk;
}

bool CImageGIF::Reader::Skip(uint32_t count)
{
    if (count == 0)
        return true;
    // A seek past the end succeeds on some streams; the size tells.
    if (m_sizeKnown) {
        const uint32_t position = m_stream->GetPosition();
        if (position > m_size || count > m_size - position)
            return false;
    }
    return m_stream->Seek(count, 1, nullptr);
}

bool CImageGIF::Reader::SkipSubBlocks()
{
    for (;;) {
        BYTE size;
        if (!ReadByte(&size))
            return false;
        if (size == 0)
            return true;
        if (!Skip(size))
            return false;
    }
}

bool CImageGIF::Reader::SkipImageData()
{
    BYTE codeSize;
    return ReadByte(&codeSize) && SkipSubBlocks();
}

// The image descriptors up to the trailer or the end of what can be read,
// with the stream set back; -1 when it cannot be set back.
int CImageGIF::Reader::CountFrames()
{
    const uint32_t start = m_stream->GetPosition();
    int count = 0;
    bool inSync = true;
    for (;;) {
        BYTE byte;
        if (!ReadByte(&byte))
            break;
        if (!inSync) {
            inSync = byte == 0;
            continue;
        }
        if (byte == kExtensionIntroducer) {
            BYTE label;
            if (!ReadByte(&label) || !SkipSubBlocks())
                break;
        } else if (byte == kImageSeparator) {
            BYTE descriptor[kImageDescriptorSize];
            if (!ReadExact(descriptor, kImageDescriptorSize))
                break;
            ++count;
            const BYTE packed = descriptor[8];
            if ((packed & 0x80) && !Skip(3u * (2u << (packed & 7))))
                break;
            if (!SkipImageData())
                break;
        } else if (byte == kTrailer) {
            break;
        } else {
            inSync = byte == 0;
        }
    }
    return SeekTo(start) ? count : -1;
}

bool CImageGIF::Reader::ScreenFits() const
{
    const uint64_t area = static_cast<uint64_t>(m_screenWidth) * static_cast<uint64_t>(m_screenHeight);
    if (area <= kFreeScreenPixels || !m_sizeKnown)
        return true;
    return area / kPixelsPerByte <= m_size - m_start;
}

bool CImageGIF::Reader::ReadExtension()
{
    BYTE label;
    if (!ReadByte(&label))
        return false;
    switch (label) {
    case kGraphicControlLabel: {
        BYTE size;
        if (!ReadByte(&size))
            return false;
        if (m_stream->Read(m_owner.m_graphicControl, 4) != size)
            return false;
        m_owner.m_graphicControlRead = true;
        m_owner.m_delay = Le16(m_owner.m_graphicControl + 1);
        m_owner.m_disposal = (m_owner.m_graphicControl[0] >> 2) & 7;
        break;
    }
    case kCommentLabel: {
        BYTE size;
        if (!ReadByte(&size))
            return false;
        const uint32_t got = size == 0 ? 0 : m_stream->Read(m_owner.m_comment, size);
        m_owner.m_comment[std::min<uint32_t>(got, size)] = 0;
        if (got != size)
            return false;
        // An empty first block is already the terminator.
        if (size == 0)
            return true;
        break;
    }
    case kApplicationLabel:
        return ReadApplication();
    default:
        break;
    }
    return SkipSubBlocks();
}

bool CImageGIF::Reader::ReadApplication()
{
    BYTE size;
    BYTE id[kApplicationIdSize];
    BYTE length;
    BYTE data[255];
    if (!ReadByte(&size) || size != kApplicationIdSize || !ReadExact(id, kApplicationIdSize) ||
        !ReadByte(&length) || !ReadExact(data, length)) {
        return false;
    }
    if (length == 0)
        return true;
    // Only the first 8 bytes name the application; the authentication code
    // after them ("2.0", "1.0") varies between writers.
    if (std::memcmp(id, "NETSCAPE", 8) == 0) {
        if (length > 2)
            m_owner.m_loopCount = data[1] + 256 * data[2];
    } else if (std::memcmp(id, "ICCRGBG1", 8) == 0 && (m_flags & kDecodeKeepIcc)) {
        return AppendProfile(data, length);
    }
    return SkipSubBlocks();
}

// The profile is every data block of the extension, in order.
bool CImageGIF::Reader::AppendProfile(const BYTE* data, uint32_t size)
{
    if (!m_owner.m_profile) {
        m_owner.m_profile.reset(new (std::nothrow) CMemoryStream(nullptr, 4096));
        if (m_owner.m_profile && !m_owner.m_profile->GetBuffer())
            m_owner.m_profile.reset();
    }
    BYTE block[255];
    for (;;) {
        // Without memory for the profile the picture is still read.
        if (m_owner.m_profile && m_owner.m_profile->Write(data, size) != size) {
            m_owner.m_profile.reset();
            return SkipSubBlocks();
        }
        BYTE next;
        if (!ReadByte(&next))
            return false;
        if (next == 0)
            return true;
        if (!ReadExact(block, next))
            return false;
        data = block;
        size = next;
    }
}

int CImageGIF::Reader::ReadImage(bool* finished)
{
    if (m_owner.IsCancelled())
        return kResultCancelled;
    BYTE descriptor[kImageDescriptorSize];
    if (!ReadExact(descriptor, kImageDescriptorSize)) {
        *finished = true;
        return kResultOk;
    }
    const int left = Le16(descriptor);
    const int top = Le16(descriptor + 2);
    const int width = Le16(descriptor + 4);
    const int height = Le16(descriptor + 6);
    const BYTE packed = descriptor[8];
    const bool hasControl = m_owner.m_graphicControlRead;
    m_owner.m_graphicControlRead = false;

    // Nothing of a frame outside the screen is read; the main loop steps over
    // its bytes. An empty frame has nothing to paint either.
    if (width == 0 || height == 0 || left + width > m_screenWidth || top + height > m_screenHeight)
        return kResultOk;

    BYTE local[3 * kMaxTableEntries];
    const BYTE* table = nullptr;
    int entries = m_globalCount;
    if (packed & 0x80) {
        entries = 2 << (packed & 7);
        if (!ReadExact(local, 3u * entries))
            return kResultUnreadable;
        table = local;
    } else if (m_hasGlobal) {
        table = m_global;
    }
    const BYTE* control = m_owner.m_graphicControl;
    const int transparent = hasControl && (control[0] & 1) ? control[3] : -1;
    // Taken from the last control extension even when this frame has none.
    const int disposal = (control[0] >> 2) & 7;

    // The read-ahead below runs past the frame's data, so their end is found
    // first, and the frame is refused before any pixel memory is taken when
    // they are cut short.
    const uint32_t dataStart = m_stream->GetPosition();
    if (!SkipImageData())
        return kResultUnreadable;
    const uint32_t dataEnd = m_stream->GetPosition();
    if (!SeekTo(dataStart))
        return kResultUnreadable;

    if (m_mode == Mode::Undecided) {
        if (!ScreenFits())
            return kResultUnreadable;
        const bool tiles =
            !m_hasGlobal && m_frameCount > 1 && width != m_screenWidth && height != m_screenHeight;
        m_mode = tiles ? Mode::TrueColour : Mode::Composed;
        // The tiles make one picture, which is complete after the last one.
        if (tiles && !m_frames)
            m_requested = m_frameCount - 1;
    }

    CImage frame;
    if (!frame.Create(width, height, BitCountFor(entries), false, true))
        return kResultOutOfMemory;
    SetTable(frame, table, entries);
    // An index beyond a 1- or 4-bit palette matches no stored pixel.
    frame.SetTransparentIndex(transparent < static_cast<int>(frame.GetPaletteCount()) ? transparent : -1);
    int result = DecodePixels(frame, (packed & 0x40) != 0);
    if (result != kResultOk)
        return result;
    if (!SeekTo(dataEnd))
        return kResultUnreadable;

    const int index = m_counter;
    const bool wanted = m_frames || m_counter == m_requested;
    if (m_mode == Mode::TrueColour) {
        result = PaintTrueColour(frame, left, top);
        if (result == kResultOk && wanted && frame.HasTransparentIndex())
            result = KeyTrueColour(frame);
        if (result == kResultOk && wanted)
            result = Deliver(m_trueCanvas, index, disposal);
    } else {
        if (!m_canvas.IsValid())
            result = CreateCanvas(frame);
        // Disposal 2 and 3 leave the canvas as it was before the frame (2 then
        // clears the frame's rectangle), so the frame goes onto a copy, which
        // only a delivered frame needs.
        const bool keepCanvas = disposal == 2 || disposal == 3;
        if (result == kResultOk && (wanted || !keepCanvas)) {
            CImage copy;
            CImage* target = &m_canvas;
            if (keepCanvas) {
                if (!copy.Copy(m_canvas, true, false))
                    return kResultOutOfMemory;
                target = &copy;
            }
            result = Compose(*target, frame, left, top);
            if (result == kResultOk && wanted)
                result = Deliver(*target, index, disposal);
        }
        if (result == kResultOk && disposal == 2)
            ResetRect(left, top, width, height);
    }
    if (result != kResultOk)
        return result;
    if (!wanted)
        ++m_counter;
    result = NoteDelay(index);
    if (!m_frames && m_delivered)
        *finished = true;
    return result;
}

int CImageGIF::Reader::CreateCanvas(const CImage& frame)
{
    const int transparent = frame.GetTransparentIndex();
    const int count = static_cast<int>(frame.GetPaletteCount());
    // The background index is taken as the stored pixels would hold it.
    m_fill = (transparent >= 0 ? transparent : m_background) & (count - 1);
    // One picture is composed in the block the owner holds, which
    // MoveIntoOwner gives back: a viewer that keeps its image then allocates
    // nothing. The whole canvas is cleared to the fill below.
    if (!m_frames)
        m_canvas.SwapBlocks(m_owner);
    if (!m_canvas.Create(m_screenWidth, m_screenHeight, frame.GetBitCount(), true, false))
        return kResultOutOfMemory;
    m_canvas.SetPalette(frame.GetPalette(), static_cast<uint32_t>(count));
    m_canvas.SetTransparentIndex(transparent);
    m_canvas.Clear(static_cast<uint8_t>(m_fill));
    m_fillColor = (m_canvas.GetPaletteEntry(static_cast<uint8_t>(m_fill)) & 0x00FFFFFFu) |
                  (m_fill == transparent ? 0u : 0xFF000000u);
    return kResultOk;
}

int CImageGIF::Reader::Compose(CImage& target, const CImage& frame, int left, int top)
{
    if (target.HasPalette()) {
        // Index by index is only right while the canvas's transparent index
        // keeps its meaning: a frame that paints that index as an opaque
        // colour needs it moved to another entry.
        const int canvasTransparent = target.GetTransparentIndex();
        if (target.IsSamePalette(frame, false) &&
            (canvasTransparent < 0 || canvasTransparent == frame.GetTransparentIndex() ||
             !UsesIndex(frame, canvasTransparent))) {
            ComposeIndices(target, frame, left, top);
            return kResultOk;
        }
        bool merged = false;
        const int result = MergePalettes(target, frame, left, top, &merged);
        if (result != kResultOk || merged)
            return result;
    }
    return Blend(target, frame, left, top);
}

void CImageGIF::Reader::ComposeIndices(CImage& target, const CImage& frame, int left, int top)
{
    const int transparent = frame.GetTransparentIndex();
    const int width = frame.GetWidth();
    const int height = frame.GetHeight();
    const int targetHeight = target.GetHeight();
    for (int y = 0; y < height; ++y) {
        const int sourceRow = height - 1 - y;
        const int targetRow = targetHeight - 1 - (top + y);
        if (frame.GetBitCount() == 8 && target.GetBitCount() == 8) {
            const BYTE* in = frame.GetRow(sourceRow);
            BYTE* out = target.GetPixelAddress(left, targetRow);
            for (int x = 0; x < width; ++x) {
                if (in[x] != transparent)
                    out[x] = in[x];
            }
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const uint8_t value = frame.GetPixelIndex(x, sourceRow);
            if (value != transparent)
                target.SetPixelIndex(left + x, targetRow, value);
        }
    }
}

// One palette for the canvas and the frame: the canvas's entries in use stay
// where they are, and each frame colour gets an entry of the same colour or a
// free one. merged stays false when there is no room.
int CImageGIF::Reader::MergePalettes(CImage& target, const CImage& frame, int left, int top, bool* merged)
{
    const int bits = target.GetBitCount() == 1 && frame.GetBitCount() == 1 ? 4 : 8;
    const int width = target.GetWidth();
    const int height = target.GetHeight();
    const int canvasTransparent = target.GetTransparentIndex();

    RGBQUAD palette[kMaxTableEntries] = {};
    std::memcpy(palette, target.GetPalette(), target.GetPaletteSize());
    const int count = 1 << bits;
    bool taken[kMaxTableEntries] = {};
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            taken[target.GetPixelIndex(x, row)] = true;
    }
    // The transparent entry and the fill stay reserved: later frames and
    // disposal 2 write them as indices.
    if (canvasTransparent >= 0)
        taken[canvasTransparent] = true;
    taken[m_fill] = true;

    uint8_t map[kMaxTableEntries] = {};
    const int frameTransparent = frame.GetTransparentIndex();
    const RGBQUAD* colors = frame.GetPalette();
    const int frameCount = static_cast<int>(frame.GetPaletteCount());
    for (int c = 0; c < frameCount; ++c) {
        if (c == frameTransparent)
            continue;
        int slot = -1;
        // The transparent entry is never matched, or an opaque pixel of its
        // colour would become transparent.
        for (int k = 0; k < count && slot < 0; ++k) {
            if (k != canvasTransparent && SameColor(palette[k], colors[c]))
                slot = k;
        }
        for (int k = 0; k < count && slot < 0; ++k) {
            if (!taken[k]) {
                slot = k;
                palette[k] = RGBQUAD{colors[c].rgbBlue, colors[c].rgbGreen, colors[c].rgbRed, 0};
            }
        }
        if (slot < 0)
            return kResultOk;
        // A matched entry that no canvas pixel used must not be handed out
        // again to another colour.
        taken[slot] = true;
        map[c] = static_cast<uint8_t>(slot);
    }

    CImage result;
    if (!result.Create(width, height, bits, false, false))
        return kResultOutOfMemory;
    result.SetPalette(palette, static_cast<uint32_t>(count));
    result.SetTransparentIndex(canvasTransparent);
    for (int row = 0; row < height; ++row) {
        if (target.GetBitCount() == 8) {
            std::memcpy(result.GetRow(row), target.GetRow(row), static_cast<size_t>(width));
            continue;
        }
        for (int x = 0; x < width; ++x)
            result.SetPixelIndex(x, row, target.GetPixelIndex(x, row));
    }
    const int frameWidth = frame.GetWidth();
    const int frameHeight = frame.GetHeight();
    for (int y = 0; y < frameHeight; ++y) {
        const int sourceRow = frameHeight - 1 - y;
        const int targetRow = height - 1 - (top + y);
        for (int x = 0; x < frameWidth; ++x) {
            const uint8_t value = frame.GetPixelIndex(x, sourceRow);
            if (value != frameTransparent)
                result.SetPixelIndex(left + x, targetRow, map[value]);
        }
    }
    target.TakeOver(result, false);
    *merged = true;
    return kResultOk;
}

// The canvas loses its palette. GIF pixels are either opaque or transparent,
// so blending a frame at full opacity comes down to its opaque pixels
// replacing the canvas's.
int CImageGIF::Reader::Blend(CImage& target, const CImage& frame, int left, int top)
{
    const bool alpha =
        target.HasTransparentIndex() || frame.HasTransparentIndex() || target.GetBitCount() == 32;
    if (!target.IncreaseBitCount(alpha ? 32 : 24))
        return kResultOutOfMemory;
    PaintColors(target, frame, left, top);
    return kResultOk;
}

void CImageGIF::Reader::ResetRect(int left, int top, int width, int height)
{
    if (!m_canvas.HasPalette()) {
        m_canvas.FillRect(left, top, left + width, top + height, m_fillColor);
        return;
    }
    const int canvasHeight = m_canvas.GetHeight();
    for (int y = top; y < top + height; ++y) {
        const int row = canvasHeight - 1 - y;
        if (m_canvas.GetBitCount() == 8) {
            std::memset(m_canvas.GetPixelAddress(left, row), m_fill, static_cast<size_t>(width));
            continue;
        }
        for (int x = left; x < left + width; ++x)
            m_canvas.SetPixelIndex(x, row, static_cast<uint8_t>(m_fill));
    }
}

// The frame's opaque pixels as colours onto a 24- or 32-bit target (with
// alpha 255); transparent pixels leave what is there.
void CImageGIF::Reader::PaintColors(CImage& target, const CImage& frame, int left, int top)
{
    const int transparent = frame.GetTransparentIndex();
    const RGBQUAD* palette = frame.GetPalette();
    const int bytes = target.GetBytesPerPixel();
    const int width = frame.GetWidth();
    const int height = frame.GetHeight();
    for (int y = 0; y < height; ++y) {
        const int sourceRow = height - 1 - y;
        BYTE* out = target.GetPixelAddress(left, target.GetHeight() - 1 - (top + y));
        for (int x = 0; x < width; ++x, out += bytes) {
            const uint8_t value = frame.GetPixelIndex(x, sourceRow);
            if (value == transparent)
                continue;
            out[0] = palette[value].rgbBlue;
            out[1] = palette[value].rgbGreen;
            out[2] = palette[value].rgbRed;
            if (bytes == 4)
                out[3] = 255;
        }
    }
}

// Tiles are painted as they come, onto a canvas that starts black and is
// never cleared. Transparent pixels keep what earlier tiles painted there.
int CImageGIF::Reader::PaintTrueColour(const CImage& frame, int left, int top)
{
    if (!m_trueCanvas.IsValid() && !m_trueCanvas.Create(m_screenWidth, m_screenHeight, 24, false, true))
        return kResultOutOfMemory;
    PaintColors(m_trueCanvas, frame, left, top);
    return kResultOk;
}

// The frame's transparent colour becomes see-through wherever the canvas
// shows it.
int CImageGIF::Reader::KeyTrueColour(const CImage& frame)
{
    if (!m_trueCanvas.EnsureAlpha())
        return kResultOutOfMemory;
    const RGBQUAD key = frame.GetPalette()[frame.GetTransparentIndex()];
    for (int row = 0; row < m_screenHeight; ++row) {
        BYTE* p = m_trueCanvas.GetRow(row);
        for (int x = 0; x < m_screenWidth; ++x, p += 4) {
            if (p[0] == key.rgbBlue && p[1] == key.rgbGreen && p[2] == key.rgbRed)
                p[3] = 0;
        }
    }
    return kResultOk;
}

int CImageGIF::Reader::Deliver(CImage& picture, int index, int disposal)
{
    if (!m_frames) {
        MoveIntoOwner(picture);
        m_delivered = true;
        return kResultOk;
    }
    std::unique_ptr<CImageGIF> element(new (std::nothrow) CImageGIF());
    if (!element || !element->Copy(picture, true, false))
        return kResultOutOfMemory;
    if (m_owner.GetExtraBlock() && !element->SetExtraBlock(m_owner.GetExtraBlock()))
        return kResultOutOfMemory;
    element->SetFrameCount(m_frameCount);
    element->SetFrameIndex(index);
    element->SetDeclaredWidth(m_screenWidth);
    element->SetDeclaredHeight(m_screenHeight);
    element->SetCancelled(false);
    element->m_delay = m_owner.m_delay;
    element->m_disposal = disposal;
    if (!m_frames->Add(element.get()))
        return kResultOutOfMemory;
    element.release();
    ++m_appended;
    ++m_counter;
    return kResultOk;
}

// The picture's pixels, palette and transparent index; the frame fields, the
// screen size and the cancel flag stay the owner's.
void CImageGIF::Reader::MoveIntoOwner(CImage& picture)
{
    const int frameIndex = m_owner.GetFrameIndex();
    const bool cancelled = m_owner.IsCancelled();
    m_owner.TakeOver(picture, false);
    m_owner.SetFrameCount(m_frameCount);
    m_owner.SetFrameIndex(frameIndex);
    m_owner.SetDeclaredWidth(m_screenWidth);
    m_owner.SetDeclaredHeight(m_screenHeight);
    m_owner.SetCancelled(cancelled);
}

// The list holds a delay only where it changes: entry i is frame i's delay,
// and frames after the last entry keep its value.
int CImageGIF::Reader::NoteDelay(int index)
{
    const int delay = m_owner.m_delay;
    if (delay == m_rememberedDelay)
        return kResultOk;
    try {
        std::vector<int32_t>& delays = m_owner.m_delays;
        if (static_cast<int>(delays.size()) < index)
            delays.resize(static_cast<size_t>(index), m_rememberedDelay);
        delays.push_back(delay);
    } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
    }
    m_rememberedDelay = delay;
    return kResultOk;
}

// ---- LZW decoding -----------------------------------------------------------

int CImageGIF::Reader::DecodePixels(CImage& frame, bool interlaced)
{
    Workspace& w = m_ws;
    w.readPosition = kReadChunk;
    w.readCount = 0;
    BYTE size;
    if (!NextByte(&size) || size < 2 || size > 9)
        return kResultUnreadable;
    w.codeSize = size;
    w.clearCode = static_cast<uint16_t>(1 << size);
    w.endCode = static_cast<uint16_t>(w.clearCode + 1);
    w.firstFree = static_cast<uint16_t>(w.clearCode + 2);
    w.nextSlot = w.firstFree;
    w.codeWidth = static_cast<uint16_t>(size + 1);
    w.topSlot = static_cast<uint16_t>(1 << w.codeWidth);
    w.blockLeft = 0;
    w.bitsLeft = 0;
    w.interlaced = interlaced;
    w.row = 0;
    w.pass = 0;
    w.step = interlaced ? kInterlaceStep[0] : 1;
    w.height = frame.GetHeight();
    m_cancelled = false;
    m_full = false;

    const int width = frame.GetWidth();
    BYTE* line = static_cast<BYTE*>(std::malloc(static_cast<size_t>(width) + 1));
    if (!line)
        return kResultUnreadable;
    int filled = 0;
    auto emit = [&](BYTE value) {
        line[filled++] = value;
        if (filled == width) {
            PutLine(frame, line, width);
            filled = 0;
        }
    };

    // previous is -1 at the start and after a clear code: the next code must
    // be a single pixel, as there is no string yet to extend.
    int previous = -1;
    int first = 0;
    bool corrupt = false;
    // Decoding stops once every row is written: whatever codes follow could
    // only make rows that are dropped.
    for (int code = NextCode(); code != w.endCode && !m_cancelled && !m_full; code = NextCode()) {
        if (code == w.clearCode) {
            w.codeWidth = static_cast<uint16_t>(w.codeSize + 1);
            w.nextSlot = w.firstFree;
            w.topSlot = static_cast<uint16_t>(1 << w.codeWidth);
            previous = -1;
            continue;
        }
        // Only the slot about to be filled may be named before it exists (the
        // previous string plus its own first pixel); a code beyond it, or any
        // table code before the first pixel, is not LZW data.
        if (code > w.nextSlot || (code == w.nextSlot && previous < 0)) {
            corrupt = true;
            break;
        }
        if (previous < 0) {
            previous = first = code;
            emit(static_cast<BYTE>(code));
            continue;
        }
        int current = code;
        int sp = 0;
        if (current == w.nextSlot) {
            current = previous;
            w.stack[sp++] = static_cast<BYTE>(first);
        }
        // Every entry's prefix is an older code, so this ends; the bound is a
        // second line of defence for the stack.
        while (current >= w.firstFree && sp < kStackLimit) {
            w.stack[sp++] = w.suffix[current];
            current = w.prefix[current];
        }
        w.stack[sp++] = static_cast<BYTE>(current);
        // A full table stays as it is until the next clear code.
        if (w.nextSlot < w.topSlot) {
            first = static_cast<BYTE>(current);
            w.suffix[w.nextSlot] = static_cast<BYTE>(first);
            w.prefix[w.nextSlot] = static_cast<uint16_t>(previous);
            ++w.nextSlot;
            previous = code;
        }
        if (w.nextSlot >= w.topSlot && w.codeWidth < kMaxCodeBits) {
            w.topSlot = static_cast<uint16_t>(w.topSlot << 1);
            ++w.codeWidth;
        }
        while (sp > 0)
            emit(w.stack[--sp]);
    }
    if (corrupt) {
        std::free(line);
        return kResultUnreadable;
    }
    if (filled > 0 && !m_cancelled && !m_full)
        PutLine(frame, line, filled);
    std::free(line);
    return m_cancelled ? kResultCancelled : kResultOk;
}

bool CImageGIF::Reader::NextByte(BYTE* value)
{
    Workspace& w = m_ws;
    if (w.readPosition >= kReadChunk) {
        w.readCount = m_stream->Read(w.readBuffer, kReadChunk);
        w.readPosition = 0;
    }
    if (w.readPosition >= w.readCount)
        return false;
    *value = w.readBuffer[w.readPosition++];
    return true;
}

bool CImageGIF::Reader::NextBlockByte(BYTE* value)
{
    Workspace& w = m_ws;
    if (w.blockLeft == 0) {
        BYTE size;
        if (!NextByte(&size) || size == 0)
            return false;
        for (int i = 0; i < size; ++i) {
            if (!NextByte(&w.block[i]))
                return false;
        }
        w.blockPointer = w.block;
        w.blockLeft = size;
    }
    *value = *w.blockPointer++;
    --w.blockLeft;
    return true;
}

// The end code stands in for the end of the data, however it ends.
int CImageGIF::Reader::NextCode()
{
    Workspace& w = m_ws;
    if (w.bitsLeft == 0) {
        if (!NextBlockByte(&w.currentByte))
            return w.endCode;
        w.bitsLeft = 8;
    }
    int code = w.currentByte >> (8 - w.bitsLeft);
    while (w.codeWidth > w.bitsLeft) {
        if (!NextBlockByte(&w.currentByte))
            return w.endCode;
        code |= w.currentByte << w.bitsLeft;
        w.bitsLeft = static_cast<uint16_t>(w.bitsLeft + 8);
    }
    w.bitsLeft = static_cast<uint16_t>(w.bitsLeft - w.codeWidth);
    return code & ((1 << w.codeWidth) - 1);
}

// count indices, one per byte, become the next row from the top (in the
// interlaced order when the frame is interlaced). Rows past the last are
// dropped.
void CImageGIF::Reader::PutLine(CImage& frame, const BYTE* line, int count)
{
    if (m_owner.IsCancelled()) {
        m_cancelled = true;
        return;
    }
    Workspace& w = m_ws;
    const int y = w.row;
    w.row += w.step;
    if (w.interlaced) {
        while (w.row >= w.height && w.pass < 3) {
            ++w.pass;
            w.row = kInterlaceStart[w.pass];
            w.step = kInterlaceStep[w.pass];
        }
    }
    // Interlaced rows are past the end only after the last pass.
    if (w.row >= w.height)
        m_full = true;
    if (y >= w.height)
        return;

    BYTE* out = frame.GetRow(w.height - 1 - y);
    switch (frame.GetBitCount()) {
    case 8:
        std::memcpy(out, line, static_cast<size_t>(count));
        break;
    case 4:
        for (int x = 0; x < count; x += 2) {
            const int low = x + 1 < count ? (line[x + 1] & 0x0F) : 0;
            out[x >> 1] = static_cast<BYTE>(((line[x] & 0x0F) << 4) | low);
        }
        break;
    default:
        for (int x = 0; x < count; x += 8) {
            BYTE byte = 0;
            for (int bit = 0; bit < 8 && x + bit < count; ++bit)
                byte = static_cast<BYTE>(byte | ((line[x + bit] & 1) << (7 - bit)));
            out[x >> 3] = byte;
        }
        break;
    }
}
