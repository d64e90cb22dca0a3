#pragma once

// libjpeg's own decode of a JPEG in memory, scaled by 1/denom: the reference
// the reader's output is compared with.
#include "base/core/Platform.h"

#include "support/ByteWriter.h"

#include <cstddef>

#include <jpeglib.h>

namespace test {

struct LibjpegDecoded
{
    int width = 0;
    int height = 0;
    int components = 0;
    Bytes pixels;
};

inline LibjpegDecoded DecodeWithLibjpeg(const Bytes& bytes, unsigned denom = 1)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = denom;
    jpeg_start_decompress(&info);
    LibjpegDecoded out;
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.components = info.output_components;
    const size_t stride = static_cast<size_t>(out.width) * out.components;
    out.pixels.resize(stride * out.height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.pixels.data() + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

} // namespace test
