#include "base/core/Platform.h"

#include "image/codecs/ImageWebP.h"

#include "base/core/ByteOrder.h"
#include "base/core/HandleOwner.h"
#include "base/streams/MemoryStream.h"
#include "base/streams/Stream.h"
#include "base/core/Result.h"

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstring>

namespace {

// The feature query needs only the headers; the data are fed to it in pieces
// of this size until it has them all.
constexpr uint32_t kProbePiece = 1024;
constexpr uint32_t kRiffHeaderSize = 12;

// The bytes worth reading: the rest of the stream, but no more than the RIFF
// header says the file holds. libwebp ignores anything past the RIFF size, so
// this changes no result; it only keeps a stream that carries more after the
// file (or claims more than it has) from sizing the buffer.
uint32_t LimitToRiff(const uint8_t* data, uint32_t have, uint32_t total)
{
    if (have < kRiffHeaderSize || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WEBP", 4) != 0)
        return total;
    const uint64_t fileSize = static_cast<uint64_t>(Le32(data + 4)) + 8;
    return fileSize < total ? static_cast<uint32_t>(fileSize) : total;
}

// No single WebP picture holds more pixels than this; a canvas may be wider
// or taller (frames sit side by side), but not larger. Without the bound a
// file of a few hundred bytes could declare a canvas of 2^32 pixels, for
// which libwebp's animation decoder allocates two canvases of its own and
// clears one before the first frame.
constexpr uint64_t kMaxCanvasPixels = static_cast<uint64_t>(WEBP_MAX_DIMENSION) * WEBP_MAX_DIMENSION;

// CImage::Create takes a 32-bit image of that many pixels: its whole block
// (header and rows) fits in 32 bits.
static_assert(kMaxCanvasPixels * 4 + sizeof(BITMAPINFOHEADER) <= UINT32_MAX);

// Checked before libwebp is asked to decode anything.
bool FitsCanvas(uint32_t width, uint32_t height)
{
    return width != 0 && height != 0 && static_cast<uint64_t>(width) * height <= kMaxCanvasPixels;
}

// Reads the rest of the stream from its position into data (whose size
// becomes the byte count). Answers 0, -20 or -25.
int ReadAll(Stream* stream, CMemoryStream& data)
{
    const uint32_t size = stream->GetSize();
    const uint32_t position = stream->GetPosition();
    uint32_t total = size > position ? size - position : 0;
    if (total == 0)
        return kResultUnreadable;
    const uint32_t head = std::min(kRiffHeaderSize, total);
    auto* bytes = static_cast<uint8_t*>(data.Reserve(head));
    if (!bytes)
        return kResultOutOfMemory;
    if (stream->Read(bytes, head) != head)
        return kResultUnreadable;
    // Data that cannot start a WebP file get no buffer of the claimed size.
    WebPBitstreamFeatures features;
    const VP8StatusCode status = WebPGetFeatures(bytes, head, &features);
    if (status != VP8_STATUS_OK && status != VP8_STATUS_NOT_ENOUGH_DATA)
        return kResultUnreadable;
    total = LimitToRiff(bytes, head, total);
    if (total > head) {
        bytes = static_cast<uint8_t*>(data.Reserve(total));
        if (!bytes)
            return kResultOutOfMemory;
        if (stream->Read(bytes + head, total - head) != total - head)
            return kResultUnreadable;
    }
    data.SetSize(total);
    return kResultOk;
}

void CopyCanvas(const uint8_t* canvas, CImage& target)
{
    const int height = target.GetHeight();
    const size_t rowBytes = static_cast<size_t>(target.GetWidth()) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(target.GetRow(height - 1 - y), canvas + rowBytes * static_cast<size_t>(y), rowBytes);
}

int WriteToStream(const uint8_t* data, size_t size, const WebPPicture* picture)
{
    if (size == 0)
        return 1;
    if (size > UINT32_MAX)
        return 0;
    auto* stream = static_cast<Stream*>(picture->custom_ptr);
    try {
        return stream->Write(data, static_cast<uint32_t>(size)) == size ? 1 : 0;
    } catch (...) {
        // Nothing may unwind through libwebp's frames.
        return 0;
    }
}

// A lossless bitstream is decoded whole before libwebp scales it; past this
// many pixels a reduced decode refuses it.
constexpr uint64_t kMaxReducedLosslessPixels = uint64_t(16) << 20;

// width x height fitted inside the box, keeping its proportions, never
// enlarged and never below one pixel a side.
void FitInBox(uint32_t width, uint32_t height, uint32_t boxWidth, uint32_t boxHeight, uint32_t& fittedWidth,
              uint32_t& fittedHeight)
{
    if (width <= boxWidth && height <= boxHeight) {
        fittedWidth = width;
        fittedHeight = height;
        return;
    }
    if (uint64_t(width) * boxHeight >= uint64_t(height) * boxWidth) {
        fittedWidth = boxWidth;
        fittedHeight = static_cast<uint32_t>(uint64_t(height) * boxWidth / width);
    } else {
        fittedHeight = boxHeight;
        fittedWidth = static_cast<uint32_t>(uint64_t(width) * boxHeight / height);
    }
    fittedWidth = std::max<uint32_t>(fittedWidth, 1);
    fittedHeight = std::max<uint32_t>(fittedHeight, 1);
}

// Decodes one bitstream (a still file or an animation frame's payload) at
// width x height into BGRA pixels that libwebp owns in output. Answers 0, -10
// or -25.
int DecodeScaled(const uint8_t* bytes, size_t size, uint32_t width, uint32_t height, bool alpha,
                 WebPDecoderConfig& config)
{
    if (WebPGetFeatures(bytes, size, &config.input) != VP8_STATUS_OK)
        return kResultUnreadable;
    if (config.input.format == 2 &&
        uint64_t(uint32_t(config.input.width)) * uint32_t(config.input.height) > kMaxReducedLosslessPixels)
        return kResultTooLarge;
    config.options.use_scaling = 1;
    config.options.scaled_width = static_cast<int>(width);
    config.options.scaled_height = static_cast<int>(height);
    config.output.colorspace = alpha ? MODE_BGRA : MODE_BGR;
    return WebPDecode(bytes, size, &config) == VP8_STATUS_OK ? kResultOk : kResultUnreadable;
}

// A demultiplexer, deleted with its owner.
using CWebPDemuxer = CHandleOwner<NullHandleTraits<WebPDemuxer*, &WebPDemuxDelete>>;

// The pixels libwebp decodes into a configuration's output buffer, freed
// when the decode's scope ends, whatever it answered.
class CDecodedOutput
{
public:
    explicit CDecodedOutput(WebPDecBuffer& buffer) : m_buffer(buffer) {}
    ~CDecodedOutput() { WebPFreeDecBuffer(&m_buffer); }
    CDecodedOutput(const CDecodedOutput&) = delete;
    CDecodedOutput& operator=(const CDecodedOutput&) = delete;

private:
    WebPDecBuffer& m_buffer;
};

int CheckCancel(int, const WebPPicture* picture)
{
    return static_cast<const CImage*>(picture->user_data)->IsCancelled() ? 0 : 1;
}

} // namespace

// ---- CImageWebP ----

CImageWebP::~CImageWebP() = default;

int CImageWebP::Decode(Stream* stream, uint32_t flags)
{
    if (!stream)
        return kResultMissingArgument;
    const uint32_t size = stream->GetSize();
    const uint32_t position = stream->GetPosition();
    uint32_t total = size > position ? size - position : 0;
    if (total == 0)
        return kResultUnreadable;

    // The first piece shows whether this is WebP at all before a buffer of
    // the whole size is asked for.
    CMemoryStream data;
    uint32_t have = std::min(kProbePiece, total);
    auto* bytes = static_cast<uint8_t*>(data.Reserve(have));
    if (!bytes)
        return kResultOutOfMemory;
    if (stream->Read(bytes, have) != have)
        return kResultUnreadable;
    total = LimitToRiff(bytes, have, total);

    WebPBitstreamFeatures features;
    VP8StatusCode status = WebPGetFeatures(bytes, std::min(have, total), &features);
    if (status != VP8_STATUS_OK && status != VP8_STATUS_NOT_ENOUGH_DATA)
        return kResultUnreadable;
    if (total > have) {
        bytes = static_cast<uint8_t*>(data.Reserve(total));
        if (!bytes)
            return kResultOutOfMemory;
    }
    while (status == VP8_STATUS_NOT_ENOUGH_DATA) {
        if (have >= total)
            return kResultUnreadable;
        const uint32_t piece = std::min(kProbePiece, total - have);
        if (stream->Read(bytes + have, piece) != piece)
            return kResultUnreadable;
        have += piece;
        status = WebPGetFeatures(bytes, have, &features);
        if (status != VP8_STATUS_OK && status != VP8_STATUS_NOT_ENOUGH_DATA)
            return kResultUnreadable;
    }

    SetDeclaredWidth(features.width);
    SetDeclaredHeight(features.height);
    if (flags & kDecodeHeaderOnly)
        return kResultOk;

    if (total > have && stream->Read(bytes + have, total - have) != total - have)
        return kResultUnreadable;
    if (IsCancelled())
        return kResultCancelled;

    if (features.has_animation) {
        CImageWebPAnimator animator;
        if (!animator.OpenMemory(bytes, total))
            return kResultUnreadable;
        const WebPAnimationInfo& info = animator.GetInfo();
        // Made here rather than by GetNextFrame, which refuses an image of
        // another size: this object may hold an earlier decode.
        if (!Create(info.canvasWidth, info.canvasHeight, 32, true))
            return kResultOutOfMemory;
        SetTransparentIndex(-1);
        // The frame covers the whole canvas, so only a failure leaves rows
        // of an earlier picture to clear.
        const int result = animator.GetNextFrame(this, nullptr);
        if (result != kResultOk) {
            ZeroRows(0, GetHeight());
            return result;
        }
        SetFrameCount(static_cast<int>(info.frameCount));
        SetFrameIndex(0);
        return kResultOk;
    }

    const bool alpha = features.has_alpha != 0;
    const uint32_t width = static_cast<uint32_t>(features.width);
    const uint32_t height = static_cast<uint32_t>(features.height);
    // An earlier picture's block is decoded over; libwebp does not tell how
    // far a failing decode got, so a failure clears every row.
    if (!Create(width, height, alpha ? 32 : 24, true))
        return kResultOutOfMemory;
    SetTransparentIndex(-1);
    // The top row of the picture is the last stored row; a negative stride
    // walks down through the bottom-up block.
    uint8_t* top = GetRow(static_cast<int>(height) - 1);
    const int stride = -static_cast<int>(GetStride());
    const uint8_t* decoded = alpha ? WebPDecodeBGRAInto(bytes, total, top, GetImageSize(), stride)
                                   : WebPDecodeBGRInto(bytes, total, top, GetImageSize(), stride);
    if (!decoded) {
        ZeroRows(0, static_cast<int>(height));
        return kResultUnreadable;
    }
    SetFrameCount(1);
    SetFrameIndex(0);
    return kResultOk;
}

int CImageWebP::DecodeReduced(Stream* stream, int boxWidth, int boxHeight)
{
    if (!stream || boxWidth < 1 || boxHeight < 1)
        return kResultMissingArgument;
    CMemoryStream data;
    const int read = ReadAll(stream, data);
    if (read != kResultOk)
        return read;
    const auto* bytes = static_cast<const uint8_t*>(data.GetBuffer());
    const uint32_t total = data.GetSize();
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes, total, &features) != VP8_STATUS_OK)
        return kResultUnreadable;
    SetDeclaredWidth(features.width);
    SetDeclaredHeight(features.height);
    if (IsCancelled())
        return kResultCancelled;

    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return kResultFail;
    uint32_t width = 0;
    uint32_t height = 0;
    FitInBox(static_cast<uint32_t>(features.width), static_cast<uint32_t>(features.height),
             static_cast<uint32_t>(boxWidth), static_cast<uint32_t>(boxHeight), width, height);

    const CDecodedOutput output(config.output);
    if (!features.has_animation) {
        const bool alpha = features.has_alpha != 0;
        const int result = DecodeScaled(bytes, total, width, height, alpha, config);
        if (result != kResultOk)
            return result;
        if (!Create(width, height, alpha ? 32 : 24, true))
            return kResultOutOfMemory;
        SetTransparentIndex(-1);
        const int bytesPerPixel = alpha ? 4 : 3;
        const WebPRGBABuffer& rgba = config.output.u.RGBA;
        for (uint32_t y = 0; y < height; ++y)
            std::memcpy(GetRow(static_cast<int>(height - 1 - y)), rgba.rgba + size_t(rgba.stride) * y,
                        size_t(width) * bytesPerPixel);
        SetFrameCount(1);
        SetFrameIndex(0);
        return kResultOk;
    }

    // The first frame lands on the reduced canvas where its place on the full
    // canvas falls; the rest of the canvas is transparent, as libwebp leaves
    // it before the first frame.
    WebPData whole = {bytes, total};
    const CWebPDemuxer demux(WebPDemux(&whole));
    if (!demux)
        return kResultUnreadable;
    const uint32_t canvasWidth = WebPDemuxGetI(demux, WEBP_FF_CANVAS_WIDTH);
    const uint32_t canvasHeight = WebPDemuxGetI(demux, WEBP_FF_CANVAS_HEIGHT);
    const uint32_t frames = WebPDemuxGetI(demux, WEBP_FF_FRAME_COUNT);
    WebPIterator frame;
    if (canvasWidth == 0 || canvasHeight == 0 || !WebPDemuxGetFrame(demux, 1, &frame))
        return kResultUnreadable;
    FitInBox(canvasWidth, canvasHeight, static_cast<uint32_t>(boxWidth), static_cast<uint32_t>(boxHeight),
             width, height);
    // The demultiplexer keeps every frame inside the canvas.
    const uint32_t left = static_cast<uint32_t>(uint64_t(uint32_t(frame.x_offset)) * width / canvasWidth);
    const uint32_t top = static_cast<uint32_t>(uint64_t(uint32_t(frame.y_offset)) * height / canvasHeight);
    const uint32_t frameWidth = std::min(
        width - left, std::max<uint32_t>(1, uint32_t(uint64_t(uint32_t(frame.width)) * width / canvasWidth)));
    const uint32_t frameHeight =
        std::min(height - top,
                 std::max<uint32_t>(1, uint32_t(uint64_t(uint32_t(frame.height)) * height / canvasHeight)));
    const int result =
        DecodeScaled(frame.fragment.bytes, frame.fragment.size, frameWidth, frameHeight, true, config);
    WebPDemuxReleaseIterator(&frame);
    if (result != kResultOk)
        return result;
    if (!Create(width, height, 32, false, true))
        return kResultOutOfMemory;
    SetTransparentIndex(-1);
    const WebPRGBABuffer& rgba = config.output.u.RGBA;
    for (uint32_t y = 0; y < frameHeight; ++y)
        std::memcpy(GetRow(static_cast<int>(height - 1 - top - y)) + size_t(left) * 4,
                    rgba.rgba + size_t(rgba.stride) * y, size_t(frameWidth) * 4);
    SetFrameCount(static_cast<int>(frames));
    SetFrameIndex(0);
    return kResultOk;
}

int CImageWebP::Encode(Stream* stream, float quality) const
{
    if (!stream || !IsValid())
        return kResultFail;
    // libwebp refuses qualities outside the range but lets NaN through.
    if (!(quality >= 0.0f && quality <= 100.0f))
        return kResultFail;
    if (GetWidth() > WEBP_MAX_DIMENSION || GetHeight() > WEBP_MAX_DIMENSION)
        return kResultFail;

    const CImage* source = this;
    CImage widened;
    if (GetBitCount() <= 8) {
        if (!widened.Copy(*this, true, false) || !widened.IncreaseBitCount(HasTransparentIndex() ? 32 : 24))
            return kResultFail;
        source = &widened;
    }
    const int bits = source->GetBitCount();
    if (bits != 24 && bits != 32)
        return kResultFail;

    WebPConfig config;
    if (!WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, quality))
        return kResultFail;
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        return kResultFail;
    picture.width = source->GetWidth();
    picture.height = source->GetHeight();
    if (!WebPPictureAlloc(&picture))
        return kResultFail;

    const uint8_t* top = source->GetRow(source->GetHeight() - 1);
    const int stride = -static_cast<int>(source->GetStride());
    const int imported = bits == 32 ? WebPPictureImportBGRA(&picture, top, stride)
                                    : WebPPictureImportBGR(&picture, top, stride);
    int result = kResultFail;
    if (imported) {
        picture.writer = WriteToStream;
        picture.custom_ptr = stream;
        picture.progress_hook = CheckCancel;
        picture.user_data = const_cast<CImageWebP*>(this);
        if (WebPEncode(&config, &picture))
            result = stream->Flush() ? kResultOk : kResultFail;
        else if (picture.error_code == VP8_ENC_ERROR_USER_ABORT)
            result = kResultCancelled;
    }
    WebPPictureFree(&picture);
    return result;
}

// ---- CImageWebPAnimator ----

CImageWebPAnimator::~CImageWebPAnimator()
{
    CloseDecoder();
}

void CImageWebPAnimator::CloseDecoder()
{
    if (m_decoder)
        WebPAnimDecoderDelete(m_decoder);
    m_decoder = nullptr;
    m_info = {};
}

bool CImageWebPAnimator::Open(Stream* stream)
{
    CloseDecoder();
    if (!stream)
        return false;
    if (ReadAll(stream, m_data) != kResultOk) {
        m_data.Close();
        return false;
    }
    if (OpenOver(static_cast<const uint8_t*>(m_data.GetBuffer()), m_data.GetSize()))
        return true;
    m_data.Close();
    return false;
}

bool CImageWebPAnimator::OpenMemory(const uint8_t* bytes, uint32_t size)
{
    CloseDecoder();
    // The copy an earlier Open made is no longer read from.
    m_data.Close();
    return OpenOver(bytes, size);
}

bool CImageWebPAnimator::OpenOver(const uint8_t* bytes, uint32_t size)
{
    if (!bytes || size == 0)
        return false;
    WebPData data = {bytes, size};

    // The demultiplexer checks the container (chunk sizes, frames inside the
    // canvas) without allocating pixels; the canvas and the frame count are
    // judged before the animation decoder sizes its canvases.
    uint32_t canvasWidth = 0;
    uint32_t canvasHeight = 0;
    uint32_t frames = 0;
    {
        const CWebPDemuxer demux(WebPDemux(&data));
        if (!demux)
            return false;
        canvasWidth = WebPDemuxGetI(demux, WEBP_FF_CANVAS_WIDTH);
        canvasHeight = WebPDemuxGetI(demux, WEBP_FF_CANVAS_HEIGHT);
        frames = WebPDemuxGetI(demux, WEBP_FF_FRAME_COUNT);
    }
    if (!FitsCanvas(canvasWidth, canvasHeight) || frames == 0)
        return false;

    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return false;
    options.color_mode = MODE_BGRA;
    m_decoder = WebPAnimDecoderNew(&data, &options);
    if (!m_decoder)
        return false;
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(m_decoder, &info)) {
        CloseDecoder();
        return false;
    }
    m_info.canvasWidth = info.canvas_width;
    m_info.canvasHeight = info.canvas_height;
    m_info.loopCount = info.loop_count;
    m_info.backgroundColor = info.bgcolor;
    m_info.frameCount = info.frame_count;
    return true;
}

int CImageWebPAnimator::GetNextFrame(CImageWebP* target, int* timestamp)
{
    if (!m_decoder || !target)
        return kResultMissingArgument;
    const int width = static_cast<int>(m_info.canvasWidth);
    const int height = static_cast<int>(m_info.canvasHeight);
    if (target->IsValid()) {
        if (target->GetWidth() != width || target->GetHeight() != height || target->GetBitCount() != 32)
            return kResultUnreadable;
    } else if (!target->Create(m_info.canvasWidth, m_info.canvasHeight, 32, false, true)) {
        return kResultOutOfMemory;
    }
    uint8_t* canvas = nullptr;
    int time = 0;
    if (!WebPAnimDecoderGetNext(m_decoder, &canvas, &time) || !canvas)
        return kResultUnreadable;
    CopyCanvas(canvas, *target);
    if (timestamp)
        *timestamp = time;
    return kResultOk;
}

bool CImageWebPAnimator::Reset()
{
    if (!m_decoder)
        return false;
    WebPAnimDecoderReset(m_decoder);
    return true;
}
