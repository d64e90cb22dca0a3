#include "base/core/Platform.h"

#include "image/codecs/GifCodec.h"

#include "base/core/Result.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

// Encoding: one Writer per call of Encode.

bool CImageGIF::Writer::Write(const CImage& image, const BYTE control[4])
{
    const int bits = image.GetBitCount();
    const uint32_t width = static_cast<uint32_t>(image.GetWidth());
    const uint32_t height = static_cast<uint32_t>(image.GetHeight());

    BYTE header[kScreenDescriptorSize] = {'G', 'I', 'F', '8', '9', 'a'};
    PutLe16(header + 6, width);
    PutLe16(header + 8, height);
    header[10] = bits == 1 ? 0x80 : bits == 4 ? 0xE3 : 0xE7;
    Put(header, kScreenDescriptorSize);

    BYTE table[3 * kMaxTableEntries];
    const RGBQUAD* palette = image.GetPalette();
    const uint32_t entries = image.GetPaletteCount();
    for (uint32_t i = 0; i < entries; ++i) {
        table[3 * i] = palette[i].rgbRed;
        table[3 * i + 1] = palette[i].rgbGreen;
        table[3 * i + 2] = palette[i].rgbBlue;
    }
    Put(table, 3 * entries);

    const BYTE extension[8] = {kExtensionIntroducer, kGraphicControlLabel, 4,          control[0],
                               control[1],           control[2],           control[3], 0};
    Put(extension, sizeof(extension));

    BYTE descriptor[11] = {kImageSeparator};
    PutLe16(descriptor + 5, width);
    PutLe16(descriptor + 7, height);
    // GIF has no 1-bit code size: 2 is the smallest.
    descriptor[10] = static_cast<BYTE>(bits == 1 ? 2 : bits);
    Put(descriptor, sizeof(descriptor));

    Compress(image, descriptor[10] + 1);
    const BYTE end[2] = {0, kTrailer};
    Put(end, sizeof(end));
    // The last bytes may still sit in a buffer; a file whose flush fails is
    // not written.
    if (m_ok && !m_stream->Flush())
        m_ok = false;
    return m_ok;
}

void CImageGIF::Writer::ClearHash()
{
    std::fill(m_ws.hashKeys, m_ws.hashKeys + kHashSize, -1);
}

void CImageGIF::Writer::Compress(const CImage& image, int initialWidth)
{
    Workspace& w = m_ws;
    w.initialWidth = initialWidth;
    w.outWidth = initialWidth;
    w.maxCode = (1 << initialWidth) - 1;
    w.outClearCode = 1 << (initialWidth - 1);
    w.outEndCode = w.outClearCode + 1;
    w.freeCode = w.outClearCode + 2;
    w.clearFlag = false;
    w.accumulator = 0;
    w.accumulatorBits = 0;
    w.packetCount = 0;
    ClearHash();
    Output(w.outClearCode);

    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const bool bytes = image.GetBitCount() == 8;
    int prefix = -1;
    for (int y = 0; y < height && m_ok; ++y) {
        const int row = height - 1 - y;
        const BYTE* pixels = image.GetRow(row);
        for (int x = 0; x < width; ++x) {
            const int pixel = bytes ? pixels[x] : image.GetPixelIndex(x, row);
            if (prefix < 0) {
                prefix = pixel;
                continue;
            }
            const int32_t key = (pixel << kMaxCodeBits) + prefix;
            int i = (pixel << kHashShift) ^ prefix;
            bool found = w.hashKeys[i] == key;
            if (!found && w.hashKeys[i] >= 0) {
                // Secondary probing, downwards by a step that depends on the
                // first slot, until the key or a free slot turns up.
                const int step = i == 0 ? 1 : kHashSize - i;
                do {
                    i -= step;
                    if (i < 0)
                        i += kHashSize;
                    found = w.hashKeys[i] == key;
                } while (!found && w.hashKeys[i] > 0);
            }
            if (found) {
                prefix = w.hashCodes[i];
                continue;
            }
            Output(prefix);
            prefix = pixel;
            if (w.freeCode < kTableSize) {
                w.hashCodes[i] = static_cast<uint16_t>(w.freeCode++);
                w.hashKeys[i] = key;
            } else {
                ClearHash();
                w.freeCode = w.outClearCode + 2;
                w.clearFlag = true;
                Output(w.outClearCode);
            }
        }
    }
    Output(prefix);
    Output(w.outEndCode);
}

void CImageGIF::Writer::Output(int code)
{
    Workspace& w = m_ws;
    w.accumulator &= (1u << w.accumulatorBits) - 1;
    w.accumulator |= static_cast<uint32_t>(code) << w.accumulatorBits;
    w.accumulatorBits += w.outWidth;
    while (w.accumulatorBits >= 8) {
        CharOut(static_cast<BYTE>(w.accumulator));
        w.accumulator >>= 8;
        w.accumulatorBits -= 8;
    }
    // The decoder widens its codes when its table reaches the next power of
    // two; the writer follows one code later, as the decoder's table lags one
    // code behind.
    if (w.freeCode > w.maxCode || w.clearFlag) {
        if (w.clearFlag) {
            w.outWidth = w.initialWidth;
            w.maxCode = (1 << w.outWidth) - 1;
            w.clearFlag = false;
        } else {
            ++w.outWidth;
            w.maxCode = w.outWidth == kMaxCodeBits ? kTableSize : (1 << w.outWidth) - 1;
        }
    }
    if (code == w.outEndCode) {
        while (w.accumulatorBits > 0) {
            CharOut(static_cast<BYTE>(w.accumulator));
            w.accumulator >>= 8;
            w.accumulatorBits -= 8;
        }
        FlushPacket();
    }
}

void CImageGIF::Writer::CharOut(BYTE value)
{
    m_ws.packet[m_ws.packetCount++] = value;
    if (m_ws.packetCount >= kPacketBytes)
        FlushPacket();
}

void CImageGIF::Writer::FlushPacket()
{
    if (m_ws.packetCount == 0)
        return;
    const BYTE count = static_cast<BYTE>(m_ws.packetCount);
    Put(&count, 1);
    Put(m_ws.packet, count);
    m_ws.packetCount = 0;
}
