#include "base/core/Platform.h"

#include "image/codecs/ImageJPG.h"

#include "image/codecs/JpegDcPreview.h"

#include "base/streams/MemoryStream.h"
#include "base/streams/Stream.h"
#include "base/core/Result.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

// The library reports fatal errors by calling error_exit, which must not
// return. Ours long-jumps back into RunDecode or RunEncode, the only frames
// that hold a jump target. Everything those two reach while the library may
// still jump (DecodeBody, EncodeBody, the bridge callbacks) keeps only plain
// locals: a long jump skips destructors, and no C++ exception may unwind
// through the library's C frames.

namespace {

// Working memory the library may use for one decode: room for the
// coefficients of a multi-scan picture of several hundred megapixels.
constexpr uint64_t kMaxLibraryMemory = uint64_t(1) << 30;

constexpr uint32_t kBridgeBufferSize = 8192;
constexpr int kDefaultQuality = 90;
constexpr int kDefaultDpi = 96;

struct JpegErrorManager
{
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// Connects the library to a Stream in either direction; one lives on the
// caller's stack for the length of one read or write.
struct JpegStreamBridge
{
    jpeg_source_mgr source;
    jpeg_destination_mgr destination;
    Stream* stream;
    // The image being read, for its cancel flag.
    const CImage* image;
    bool startOfFile;
    JOCTET buffer[kBridgeBufferSize];
};

// Everything one read needs, kept in a single plain record so the jump
// target's frame holds nothing but pointers to it.
struct JpegDecodeJob
{
    jpeg_decompress_struct info;
    JpegErrorManager error;
    jpeg_progress_mgr progress;
    JpegStreamBridge bridge;
    // Set once the image has this decode's geometry: rows from
    // info.output_scanline on are then the ones a failure must clear.
    bool imageCreated;
    // The library's working memory for this decode.
    uint64_t memoryLimit;
    // Whether a progressive file reduced to 1/8 may be left to the DC
    // reader, and whether DecodeBody did so: it then stops after the header.
    bool dcPreviewAllowed;
    bool dcPreviewWanted;
};

// What the jump carries back to RunDecode.
constexpr int kJumpError = 1;
constexpr int kJumpCancelled = 2;

struct JpegEncodeJob
{
    jpeg_compress_struct info;
    JpegErrorManager error;
    JpegStreamBridge bridge;
};

[[noreturn]] void ErrorExit(j_common_ptr info)
{
    JpegErrorManager* error = reinterpret_cast<JpegErrorManager*>(info->err);
    std::longjmp(error->jump, kJumpError);
}

// A GUI program has no console for the library's warnings ("Premature end of
// JPEG file" on every truncated download), so they go nowhere.
void DiscardMessage(j_common_ptr) {}

void InstallErrorManager(JpegErrorManager* error)
{
    jpeg_std_error(&error->pub);
    error->pub.error_exit = ErrorExit;
    error->pub.output_message = DiscardMessage;
}

JpegStreamBridge* BridgeOf(j_common_ptr info)
{
    return static_cast<JpegStreamBridge*>(info->client_data);
}

// A progressive or multi-scan file is read whole inside
// jpeg_start_decompress, before the first row comes out; the library reports
// progress there once per row of blocks, which is where a cancel is seen.
void CheckCancelled(j_common_ptr info)
{
    if (BridgeOf(info)->image->IsCancelled()) {
        JpegErrorManager* error = reinterpret_cast<JpegErrorManager*>(info->err);
        std::longjmp(error->jump, kJumpCancelled);
    }
}

void InitSource(j_decompress_ptr info)
{
    BridgeOf(reinterpret_cast<j_common_ptr>(info))->startOfFile = true;
}

boolean FillInputBuffer(j_decompress_ptr info)
{
    JpegStreamBridge* bridge = BridgeOf(reinterpret_cast<j_common_ptr>(info));
    uint32_t count = bridge->stream->Read(bridge->buffer, kBridgeBufferSize);
    if (count == 0) {
        if (bridge->startOfFile)
            ERREXIT(info, JERR_INPUT_EMPTY);
        // A file cut short still shows what arrived: the library treats the
        // invented end-of-image marker as the end of the data, fills the
        // missing blocks and only warns.
        WARNMS(info, JWRN_JPEG_EOF);
        bridge->buffer[0] = 0xFF;
        bridge->buffer[1] = JPEG_EOI;
        count = 2;
    }
    bridge->source.next_input_byte = bridge->buffer;
    bridge->source.bytes_in_buffer = count;
    bridge->startOfFile = false;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    // Past the end every refill yields two bytes, so this ends too.
    while (count > static_cast<long>(source->bytes_in_buffer)) {
        count -= static_cast<long>(source->bytes_in_buffer);
        source->fill_input_buffer(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

void InitDestination(j_compress_ptr info)
{
    JpegStreamBridge* bridge = BridgeOf(reinterpret_cast<j_common_ptr>(info));
    bridge->destination.next_output_byte = bridge->buffer;
    bridge->destination.free_in_buffer = kBridgeBufferSize;
}

boolean EmptyOutputBuffer(j_compress_ptr info)
{
    JpegStreamBridge* bridge = BridgeOf(reinterpret_cast<j_common_ptr>(info));
    if (bridge->stream->Write(bridge->buffer, kBridgeBufferSize) != kBridgeBufferSize)
        ERREXIT(info, JERR_FILE_WRITE);
    bridge->destination.next_output_byte = bridge->buffer;
    bridge->destination.free_in_buffer = kBridgeBufferSize;
    return TRUE;
}

void TermDestination(j_compress_ptr info)
{
    JpegStreamBridge* bridge = BridgeOf(reinterpret_cast<j_common_ptr>(info));
    const uint32_t pending = kBridgeBufferSize - static_cast<uint32_t>(bridge->destination.free_in_buffer);
    // A short write loses the end of the file, which would then be reported
    // as written.
    if (pending != 0 && bridge->stream->Write(bridge->buffer, pending) != pending)
        ERREXIT(info, JERR_FILE_WRITE);
    if (!bridge->stream->Flush())
        ERREXIT(info, JERR_FILE_WRITE);
}

// Unit 1 is dots per inch and unit 2 dots per centimetre. Unit 0 only gives
// the pixel aspect ratio (files without a JFIF header read as 1:1), which is
// no resolution at all.
void ApplyDensity(CImage* image, const jpeg_decompress_struct* info)
{
    int xDpi = kDefaultDpi;
    int yDpi = kDefaultDpi;
    if (info->density_unit == 1) {
        xDpi = info->X_density;
        yDpi = info->Y_density;
    } else if (info->density_unit == 2) {
        xDpi = (info->X_density * 254 + 50) / 100;
        yDpi = (info->Y_density * 254 + 50) / 100;
    }
    image->SetXDpi(xDpi);
    image->SetYDpi(yDpi);
}

// DCT scaling for a target box: 1/8, 1/4 or 1/2 while the reduced image still
// covers the box on the axis that needs less reduction.
void ChooseScale(jpeg_decompress_struct* info, int targetWidth, int targetHeight)
{
    const uint64_t width = info->image_width;
    const uint64_t height = info->image_height;
    const bool widthDecides =
        width * static_cast<uint64_t>(targetHeight) <= height * static_cast<uint64_t>(targetWidth);
    const uint64_t target = static_cast<uint64_t>(widthDecides ? targetWidth : targetHeight);
    const uint64_t size = widthDecides ? width : height;
    if (info->scale_num < 1)
        info->scale_num = 1;
    if (8 * target <= size)
        info->scale_denom = info->scale_num * 8;
    else if (4 * target <= size)
        info->scale_denom = info->scale_num * 4;
    else if (2 * target <= size)
        info->scale_denom = info->scale_num * 2;
    else
        info->scale_denom = info->scale_num;
}

// The library's CMYK output is Adobe's inverted form (255 is no ink), so a
// channel is its ink value times black over 255.
void CmykRowToBgr(const JSAMPLE* cmyk, BYTE* bgr, JDIMENSION width)
{
    for (JDIMENSION x = 0; x < width; ++x) {
        const unsigned k = cmyk[3];
        bgr[0] = static_cast<BYTE>(cmyk[2] * k / 255);
        bgr[1] = static_cast<BYTE>(cmyk[1] * k / 255);
        bgr[2] = static_cast<BYTE>(cmyk[0] * k / 255);
        cmyk += 4;
        bgr += 3;
    }
}

int DecodeBody(JpegDecodeJob* job, CImage* image, uint32_t flags, int targetWidth, int targetHeight)
{
    jpeg_decompress_struct* info = &job->info;
    JpegStreamBridge* bridge = &job->bridge;
    bridge->source.init_source = InitSource;
    bridge->source.fill_input_buffer = FillInputBuffer;
    bridge->source.skip_input_data = SkipInputData;
    bridge->source.resync_to_restart = jpeg_resync_to_restart;
    bridge->source.term_source = TermSource;
    bridge->source.next_input_byte = nullptr;
    bridge->source.bytes_in_buffer = 0;
    info->src = &bridge->source;

    jpeg_read_header(info, TRUE);
    image->SetDeclaredWidth(static_cast<int>(info->image_width));
    image->SetDeclaredHeight(static_cast<int>(info->image_height));
    ApplyDensity(image, info);
    if (flags & kDecodeHeaderOnly)
        return kResultOk;

    if (targetWidth > 0 && targetHeight > 0)
        ChooseScale(info, targetWidth, targetHeight);

    // Colour comes out in the image's own blue-green-red order, straight
    // into its rows; only CMYK needs a row of its own to convert from.
    bool cmyk = false;
    uint32_t components = 0;
    switch (info->num_components) {
    case 1:
        info->out_color_space = JCS_GRAYSCALE;
        components = 1;
        break;
    case 3:
        info->out_color_space = JCS_EXT_BGR;
        components = 3;
        break;
    case 4:
        // CMYK and YCCK files; the library turns YCCK into CMYK.
        info->out_color_space = JCS_CMYK;
        components = 4;
        cmyk = true;
        break;
    default:
        // Two-component and other unknown layouts have no colour meaning.
        return kResultUnreadable;
    }
    jpeg_calc_output_dimensions(info);
    if (static_cast<uint32_t>(info->output_components) != components)
        return kResultUnreadable;

    // At 1/8 a pixel is its block's DC coefficient alone, yet the library
    // keeps every coefficient of a progressive picture first. The DC reader
    // takes the DC scans and steps over the rest, in a fraction of the time
    // and of the memory; Read runs it once the library is done with the
    // header, and comes back here if it declines.
    if (job->dcPreviewAllowed && info->progressive_mode && !info->arith_code && !cmyk &&
        info->scale_denom == 8 * info->scale_num) {
        job->dcPreviewWanted = true;
        return kResultOk;
    }

    // A multi-scan file keeps the coefficients of the whole image: two bytes
    // per sample of every component, whatever the file's own size. A tiny
    // file claiming a huge grey picture would otherwise have the library
    // allocate gigabytes and spend minutes decoding nothing. Such a file is
    // not broken, only too large to read here.
    if (jpeg_has_multiple_scans(info)) {
        uint64_t coefficientBytes = 0;
        for (int i = 0; i < info->num_components; ++i) {
            const jpeg_component_info& c = info->comp_info[i];
            coefficientBytes += uint64_t(c.width_in_blocks) * c.height_in_blocks * DCTSIZE2 * sizeof(JCOEF);
        }
        if (coefficientBytes > job->memoryLimit)
            return kResultOutOfMemory;
    }

    // The image is created before the library starts: a multi-scan file makes
    // jpeg_start_decompress allocate and fill coefficient buffers for the
    // whole image, so a header's claimed size must pass Create's limits
    // first. An earlier picture's block is decoded over without clearing it;
    // RunDecode clears the rows a failure or a cancel never reached.
    const JDIMENSION width = info->output_width;
    const JDIMENSION height = info->output_height;
    // An earlier picture's transparent index would make grey pixels of that
    // value transparent.
    image->SetTransparentIndex(-1);
    if (!image->Create(width, height, components == 1 ? 8 : 24, true))
        return kResultOutOfMemory;
    job->imageCreated = true;
    if (components == 1)
        image->SetGrayPalette();

    jpeg_start_decompress(info);
    if (info->output_width != width || info->output_height != height)
        return kResultUnreadable;

    JSAMPARRAY cmykRow = nullptr;
    if (cmyk)
        cmykRow = info->mem->alloc_sarray(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE, width * 4, 1);

    // Rows arrive top first; the image stores the bottom row first.
    while (info->output_scanline < height) {
        if (image->IsCancelled())
            return kResultCancelled;
        // Decodes run on the loader's pool threads; yielding now and then
        // keeps a big file from starving the other loaders.
        if (info->output_scanline % 10 == 0)
            Sleep(0);
        BYTE* row = image->GetRow(static_cast<int>(height - 1 - info->output_scanline));
        JSAMPROW target = cmyk ? cmykRow[0] : row;
        if (jpeg_read_scanlines(info, &target, 1) != 1)
            return kResultUnreadable;
        if (cmyk)
            CmykRowToBgr(cmykRow[0], row, width);
    }
    jpeg_finish_decompress(info);
    image->ValidateTransparentIndex();
    return kResultOk;
}

// The jump target of a read. Its locals are plain, and after the jump it
// only touches the job, which lives in the caller's frame.
int RunDecode(JpegDecodeJob* job, CImage* image, uint32_t flags, int targetWidth, int targetHeight)
{
    InstallErrorManager(&job->error);
    job->info.err = &job->error.pub;
    job->info.client_data = &job->bridge;
    job->bridge.image = image;
    job->progress.progress_monitor = CheckCancelled;
    int result;
    switch (setjmp(job->error.jump)) {
    case 0:
        jpeg_create_decompress(&job->info);
        // Beyond this the library fails instead of allocating (it has no
        // backing store to spill to).
        job->info.mem->max_memory_to_use = static_cast<long>(job->memoryLimit);
        job->info.progress = &job->progress;
        result = DecodeBody(job, image, flags, targetWidth, targetHeight);
        break;
    case kJumpCancelled:
        result = kResultCancelled;
        break;
    default: {
        // The library's own cap: the coefficients fit under it, but not
        // together with its other buffers.
        const int code = job->error.pub.msg_code;
        result = code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE ? kResultOutOfMemory
                                                                             : kResultUnreadable;
        break;
    }
    }
    // Rows arrive top first into bottom-up storage: the rows not reached are
    // the lowest stored ones. A row the library jumped out of is among them.
    if (result != kResultOk && job->imageCreated) {
        const int height = image->GetHeight();
        image->ZeroRows(0, height - static_cast<int>(job->info.output_scanline));
    }
    jpeg_destroy_decompress(&job->info);
    return result;
}

bool IsGrey8(const CImage& image)
{
    return image.GetBitCount() == 8 && image.IsGrayPalette(8);
}

// Every entry has equal red, green and blue: such an image converts to the
// grey ramp without loss.
bool HasOnlyGreyEntries(const CImage& image)
{
    const RGBQUAD* palette = image.GetPalette();
    if (!palette)
        return false;
    for (uint32_t i = 0; i < image.GetPaletteCount(); ++i) {
        if (palette[i].rgbRed != palette[i].rgbGreen || palette[i].rgbGreen != palette[i].rgbBlue)
            return false;
    }
    return true;
}

JDIMENSION DensityOf(int dpi)
{
    if (dpi < 1)
        return kDefaultDpi;
    return dpi > 0xFFFF ? 0xFFFF : static_cast<JDIMENSION>(dpi);
}

int NormaliseQuality(int quality)
{
    if (quality == 0)
        return kDefaultQuality;
    return static_cast<unsigned>(quality) > 100 ? 100 : quality;
}

void EncodeBody(JpegEncodeJob* job, const CImage* image, int quality)
{
    jpeg_compress_struct* info = &job->info;
    JpegStreamBridge* bridge = &job->bridge;
    bridge->destination.init_destination = InitDestination;
    bridge->destination.empty_output_buffer = EmptyOutputBuffer;
    bridge->destination.term_destination = TermDestination;
    bridge->destination.next_output_byte = nullptr;
    bridge->destination.free_in_buffer = 0;
    info->dest = &bridge->destination;

    const bool grey = IsGrey8(*image);
    info->image_width = static_cast<JDIMENSION>(image->GetWidth());
    info->image_height = static_cast<JDIMENSION>(image->GetHeight());
    info->input_components = grey ? 1 : 3;
    // The library reads blue-green-red rows as they are stored, so rows go
    // in without a copy.
    info->in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, NormaliseQuality(quality), TRUE);
    info->density_unit = 1;
    info->X_density = static_cast<UINT16>(DensityOf(image->GetXDpi()));
    info->Y_density = static_cast<UINT16>(DensityOf(image->GetYDpi()));

    jpeg_start_compress(info, TRUE);
    const JDIMENSION height = info->image_height;
    while (info->next_scanline < height) {
        // The library only reads the rows it is given.
        JSAMPROW row = const_cast<BYTE*>(image->GetRow(static_cast<int>(height - 1 - info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
}

// The jump target of a write; see RunDecode.
int RunEncode(JpegEncodeJob* job, const CImage* image, int quality)
{
    InstallErrorManager(&job->error);
    job->info.err = &job->error.pub;
    job->info.client_data = &job->bridge;
    if (setjmp(job->error.jump)) {
        jpeg_destroy_compress(&job->info);
        return kResultFail;
    }
    jpeg_create_compress(&job->info);
    EncodeBody(job, image, quality);
    jpeg_destroy_compress(&job->info);
    return kResultOk;
}

int CompressImage(const CImage& image, Stream* stream, int quality)
{
    if (!stream || !image.IsValid() || image.HasTransparency())
        return kResultFail;
    if (image.HasPalette() && !IsGrey8(image))
        return kResultFail;
    // Zeroed so that a failure inside jpeg_create_compress leaves nothing
    // for jpeg_destroy_compress to free by mistake.
    JpegEncodeJob job = {};
    job.bridge.stream = stream;
    return RunEncode(&job, &image, quality);
}

} // namespace

int CImageJPG::Decode(Stream* stream, uint32_t flags)
{
    return Read(stream, flags, 0, 0);
}

namespace {

int ReadWithLibrary(Stream* stream, CImage* image, uint32_t flags, int targetWidth, int targetHeight,
                    uint64_t memoryLimit, bool dcPreviewAllowed, bool* dcPreviewWanted)
{
    // Zeroed so that a failure inside jpeg_create_decompress leaves nothing
    // for jpeg_destroy_decompress to free by mistake.
    JpegDecodeJob job = {};
    job.bridge.stream = stream;
    job.memoryLimit = memoryLimit;
    job.dcPreviewAllowed = dcPreviewAllowed;
    const int result = RunDecode(&job, image, flags, targetWidth, targetHeight);
    *dcPreviewWanted = job.dcPreviewWanted;
    return result;
}

} // namespace

int CImageJPG::Read(Stream* stream, uint32_t flags, int targetWidth, int targetHeight)
{
    if (!stream)
        return kResultMissingArgument;
    const uint64_t memoryLimit =
        m_memoryLimit != 0 && m_memoryLimit < kMaxLibraryMemory ? m_memoryLimit : kMaxLibraryMemory;
    const uint32_t start = stream->GetPosition();
    bool dcPreviewWanted = false;
    const int result =
        ReadWithLibrary(stream, this, flags, targetWidth, targetHeight, memoryLimit, true, &dcPreviewWanted);
    if (result != kResultOk || !dcPreviewWanted)
        return result;
    // The library has read the header (declared size, density); the DC
    // reader starts over from the first byte. Whatever it declines or finds
    // broken goes to the library after all, which has the last word on a
    // damaged file and shows what a cut one holds. A picture too large for
    // the DC reader's memory is larger still for the library's, and a
    // stream that never ends would keep the library reading, so those
    // answers stand.
    if (stream->Seek(start, 0, nullptr)) {
        const int preview = DecodeJpegDcPreview(stream, this, memoryLimit);
        if (preview != kResultNotSupported && preview != kResultUnreadable)
            return preview;
    }
    if (!stream->Seek(start, 0, nullptr))
        return kResultUnreadable;
    return ReadWithLibrary(stream, this, flags, targetWidth, targetHeight, memoryLimit, false,
                           &dcPreviewWanted);
}

int CImageJPG::Encode(Stream* stream, int quality, uint32_t background) const
{
    if (!stream || !IsValid())
        return kResultMissingArgument;
    if (!HasTransparency() && (!HasPalette() || IsGrey8(*this)))
        return CompressImage(*this, stream, quality);

    CImage copy(*this, true, true);
    if (!copy.IsValid())
        return kResultFail;
    if (copy.HasTransparency() && !copy.RemoveTransparency(background))
        return kResultFail;
    // Grey palettes stay one component; a colour palette keeps its colours.
    if (copy.HasPalette() && !IsGrey8(copy)) {
        const bool converted = HasOnlyGreyEntries(copy) ? copy.ConvertToGray(8) : copy.IncreaseBitCount(24);
        if (!converted)
            return kResultFail;
    }
    return CompressImage(copy, stream, quality);
}

int CImageJPG::Compress(Stream* stream, int quality) const
{
    return CompressImage(*this, stream, quality);
}

bool IsJpegData(const void* bytes, size_t length)
{
    if (!bytes || length == 0)
        return false;
    // The header is all that is read, and it sits at the start.
    const uint32_t size = length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length);
    CMemoryStream stream(const_cast<void*>(bytes), size);
    CImageJPG image;
    return image.Read(&stream, kDecodeHeaderOnly, 0, 0) >= 0;
}
