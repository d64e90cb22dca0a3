#include "base/core/Platform.h"

#include "image/codecs/ImageVQD.h"

#include "base/streams/LinkedMemoryStream.h"
#include "base/streams/Stream.h"
#include "base/streams/StreamCopy.h"
#include "base/streams/SubStream.h"
#include "base/core/Result.h"
#include "image/layered/VqdFrameHeader.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePNG.h"

namespace {

constexpr uint32_t kMemoryBlockSize = 4096;
constexpr uint32_t kWhiteBackground = 0xFFFFFFFFu;

// Decodes the size bytes at the stream's position into image and leaves the
// stream right behind them, however much the decoder itself read. The
// decoder sees only those bytes, so a damaged payload cannot lead it into
// the next one.
int DecodePayload(CImage& image, Stream* stream, uint32_t size, uint32_t flags)
{
    if (size > GetRemainingBytes(stream))
        return kResultUnreadable;
    const uint32_t start = stream->GetPosition();
    CSubStream window;
    if (!window.Init(stream, size))
        return kResultUnreadable;
    const int code = image.Decode(&window, flags);
    if (code != kResultOk)
        return code;
    if (!stream->Seek(static_cast<int64_t>(start) + size, 0, nullptr))
        return kResultUnreadable;
    return kResultOk;
}

bool WriteWhole(Stream* stream, CLinkedMemoryStream& data)
{
    const uint32_t size = data.GetSize();
    if (!data.Seek(0, 0, nullptr))
        return false;
    return CopyStreamBytes(&data, stream, size) == size;
}

} // namespace

int CImageVQD::Decode(Stream* stream, uint32_t flags)
{
    if (!stream)
        return kResultMissingArgument;
    VqdFrameHeader header;
    if (!ReadFrameHeader(stream, &header))
        return kResultUnreadable;
    ApplyFrameHeader(header);
    if (flags & kDecodeHeaderOnly)
        return kResultOk;

    switch (header.payloadKind) {
    case kVqdPayloadRaw:
        if (!ReadRawPayload(stream, header))
            return kResultOutOfMemory;
        break;
    case kVqdPayloadPng: {
        CImagePNG png;
        png.ApplyFrameHeader(header);
        const int code = DecodePayload(png, stream, header.payloadSize, flags);
        if (code != kResultOk)
            return code;
        if (!TakeOver(png, false))
            return kResultFail;
        break;
    }
    case kVqdPayloadJpeg: {
        CImageJPG color;
        color.ApplyFrameHeader(header);
        int code = DecodePayload(color, stream, header.payloadSize, flags);
        if (code != kResultOk)
            return code;
        if (header.alphaFlag != 0) {
            CImageJPG alpha;
            code = DecodePayload(alpha, stream, header.alphaSize, flags);
            if (code != kResultOk)
                return code;
            if (!ApplyAlphaImage(&color, &alpha))
                return kResultFail;
        }
        if (!TakeOver(color, false))
            return kResultFail;
        break;
    }
    default:
        return kResultUnreadable;
    }

    if (header.payloadKind != kVqdPayloadRaw && header.extraSize != 0) {
        const int code = ReadFrameExtraBlock(stream, header.extraSize, this);
        if (code != kResultOk)
            return code;
    }
    ValidateTransparentIndex();
    return kResultOk;
}

int EncodeVQDFrame(CImage* image, Stream* stream, int kind, int quality)
{
    if (!stream || !image || !image->IsValid())
        return kResultFail;
    if (kind == static_cast<int>(kVqdPayloadRaw))
        return image->WriteRawFrame(stream) ? kResultOk : kResultFail;
    if (kind != static_cast<int>(kVqdPayloadPng) && kind != static_cast<int>(kVqdPayloadJpeg))
        return kResultFail;

    VqdFrameHeader header;
    image->FillFrameHeader(header);
    header.headerLength = kVqdFrameHeaderSize;
    header.transparentIndex = -1;
    header.payloadKind = static_cast<uint32_t>(kind);
    header.reserved = 0;
    header.alphaFlag = 0;
    header.alphaSize = 0;
    header.extraSize = image->GetExtraBlockSize();

    CLinkedMemoryStream colorData(0, kMemoryBlockSize);
    CLinkedMemoryStream alphaData(0, kMemoryBlockSize);
    if (kind == static_cast<int>(kVqdPayloadPng)) {
        // Transparency travels inside the PNG.
        CImagePNG png;
        png.Attach(*image);
        const int code = png.Encode(&colorData);
        png.Detach();
        if (code != kResultOk)
            return kResultFail;
    } else if (!image->HasTransparency()) {
        CImageJPG jpeg;
        jpeg.Attach(*image);
        const int code = jpeg.Encode(&colorData, quality, kWhiteBackground);
        jpeg.Detach();
        if (code != kResultOk)
            return kResultFail;
    } else {
        // JPEG has no alpha: the colour goes without it, and the alpha as a
        // second, grey JPEG of the same size.
        CImageJPG color;
        if (!color.Copy(*image, true, true))
            return kResultFail;
        if (color.HasPalette() && !color.IncreaseBitCount(24))
            return kResultFail;
        CImageJPG alpha;
        if (!MakeAlphaImage(&color, &alpha))
            return kResultFail;
        if (color.IsAlpha() && !color.DropAlpha())
            return kResultFail;
        if (color.Encode(&colorData, quality, kWhiteBackground) != kResultOk ||
            alpha.Encode(&alphaData, quality, kWhiteBackground) != kResultOk)
            return kResultFail;
        header.alphaFlag = 1;
        header.alphaSize = alphaData.GetSize();
    }
    header.payloadSize = colorData.GetSize();

    if (!WriteFrameHeader(stream, header) || !WriteWhole(stream, colorData))
        return kResultFail;
    if (header.alphaFlag != 0 && !WriteWhole(stream, alphaData))
        return kResultFail;
    if (header.extraSize != 0 && stream->Write(image->GetExtraBlock(), header.extraSize) != header.extraSize)
        return kResultFail;
    return kResultOk;
}

bool ApplyAlphaImage(CImage* color, CImage* alpha)
{
    if (!color || !alpha || !color->IsValid() || !alpha->IsValid())
        return false;
    const int width = color->GetWidth();
    const int height = color->GetHeight();
    if (alpha->GetWidth() != width || alpha->GetHeight() != height)
        return false;
    if (!alpha->IsGrayPalette(8) && !alpha->ConvertToGray(8))
        return false;
    if (alpha->GetBitCount() != 8)
        return false;
    if (!color->IncreaseBitCount(32) || color->GetBitCount() != 32)
        return false;
    for (int row = 0; row < height; ++row) {
        const BYTE* m = alpha->GetRow(row);
        BYTE* p = color->GetRow(row) + 3;
        for (int x = 0; x < width; ++x, p += 4) {
            // The rounded a x m / 255.
            const uint32_t t = static_cast<uint32_t>(*p) * m[x] + 128;
            *p = static_cast<BYTE>((t + (t >> 8)) >> 8);
        }
    }
    return true;
}

bool MakeAlphaImage(const CImage* source, CImage* result)
{
    if (!source || !result || !source->IsValid())
        return false;
    const int width = source->GetWidth();
    const int height = source->GetHeight();
    CImage alpha;
    if (!alpha.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 8))
        return false;
    const bool palette = source->HasPalette();
    const bool alphaChannel = source->IsAlpha();
    for (int row = 0; row < height; ++row) {
        BYTE* out = alpha.GetRow(row);
        for (int x = 0; x < width; ++x) {
            if (palette) {
                out[x] = source->IsTransparentPixel(x, row) ? 0 : 255;
            } else if (alphaChannel) {
                out[x] = source->GetAlphaByte(x, row);
            } else {
                out[x] = 255;
            }
        }
    }
    alpha.SetGrayPalette();
    return result->TakeOver(alpha, false);
}
