// Proves that each cross-built third-party library links statically and runs
// under the test host. The codecs built on them are tested on their own.
#include "base/core/Platform.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>
#include <webp/encode.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <minizip/iowin32.h> // after unzip.h: it relies on zlib's OF macro
#include <unrar/dll.hpp>

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 8;

std::vector<unsigned char> MakeRgb()
{
    std::vector<unsigned char> rgb(kWidth * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            unsigned char* p = &rgb[(y * kWidth + x) * 3];
            p[0] = static_cast<unsigned char>(x * 16);
            p[1] = static_cast<unsigned char>(y * 32);
            p[2] = 128;
        }
    return rgb;
}

struct JpegError
{
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info)
{
    longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// The long jump stays inside this function; nothing with a destructor lives
// across the setjmp.
bool JpegEncode(const unsigned char* rgb, unsigned char** out, unsigned long* outSize)
{
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(rgb) + cinfo.next_scanline * kWidth * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

bool JpegDecode(const unsigned char* data, unsigned long size, unsigned char* rgb, int* width, int* height)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width != kWidth || cinfo.image_height != kHeight) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb + cinfo.output_scanline * kWidth * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    *width = static_cast<int>(cinfo.output_width);
    *height = static_cast<int>(cinfo.output_height);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

int MaxDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int worst = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

std::wstring TempPath(const wchar_t* name)
{
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + name;
}

} // namespace

TEST(Dependencies, JpegRoundTripInMemory)
{
    std::vector<unsigned char> rgb = MakeRgb();
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    ASSERT_TRUE(JpegEncode(rgb.data(), &encoded, &encodedSize));
    ASSERT_GT(encodedSize, 2u);
    EXPECT_EQ(encoded[0], 0xFF);
    EXPECT_EQ(encoded[1], 0xD8);

    std::vector<unsigned char> back(rgb.size());
    int width = 0, height = 0;
    ASSERT_TRUE(JpegDecode(encoded, encodedSize, back.data(), &width, &height));
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    EXPECT_LE(MaxDifference(rgb, back), 24);

    // A truncated stream takes the error exit and comes back as a failure.
    unsigned char junk[4] = {0xFF, 0xD8, 0xFF, 0x00};
    EXPECT_FALSE(JpegDecode(junk, sizeof junk, back.data(), &width, &height));
    free(encoded);
}

TEST(Dependencies, PngRoundTripInMemory)
{
    std::vector<unsigned char> rgb = MakeRgb();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr));
    std::vector<unsigned char> encoded(size);
    ASSERT_TRUE(png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr));
    EXPECT_EQ(std::memcmp(encoded.data(), "\x89PNG", 4), 0);

    png_image read;
    std::memset(&read, 0, sizeof read);
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&read, encoded.data(), size));
    read.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> back(PNG_IMAGE_SIZE(read));
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(back, rgb);

    png_image bad;
    std::memset(&bad, 0, sizeof bad);
    bad.version = PNG_IMAGE_VERSION;
    EXPECT_FALSE(png_image_begin_read_from_memory(&bad, encoded.data(), 20));
    png_image_free(&bad);
}

TEST(Dependencies, WebpLosslessRoundTrip)
{
    std::vector<unsigned char> rgb = MakeRgb();
    uint8_t* encoded = nullptr;
    size_t size = WebPEncodeLosslessRGB(rgb.data(), kWidth, kHeight, kWidth * 3, &encoded);
    ASSERT_GT(size, 0u);
    int width = 0, height = 0;
    uint8_t* back = WebPDecodeRGB(encoded, size, &width, &height);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    EXPECT_EQ(std::memcmp(back, rgb.data(), rgb.size()), 0);
    EXPECT_EQ(WebPDecodeRGB(encoded, 12, &width, &height), nullptr);
    WebPFree(back);
    WebPFree(encoded);
}

TEST(Dependencies, ZipWrittenAndListedThroughMinizip)
{
    // A Chinese file name proves the Unicode file functions are wired in.
    std::wstring path = TempPath(L"pixavon-deps-\u56fe\u7247.zip");
    zlib_filefunc64_def io;
    fill_win32_filefunc64W(&io);
    zipFile zf = zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
    ASSERT_NE(zf, nullptr);
    const char* names[] = {"a.txt", "dir/b.jpg"};
    for (const char* name : names) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(zf, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zf, name, static_cast<unsigned>(std::strlen(name))), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);

    unzFile uf = unzOpen2_64(path.c_str(), &io);
    ASSERT_NE(uf, nullptr);
    std::vector<std::string> listed;
    for (int rc = unzGoToFirstFile(uf); rc == UNZ_OK; rc = unzGoToNextFile(uf)) {
        char name[256];
        unz_file_info64 info;
        ASSERT_EQ(unzGetCurrentFileInfo64(uf, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
        listed.emplace_back(name);
    }
    ASSERT_EQ(unzLocateFile(uf, "dir/b.jpg", 1), UNZ_OK);
    ASSERT_EQ(unzOpenCurrentFile(uf), UNZ_OK);
    char content[32] = {};
    EXPECT_EQ(unzReadCurrentFile(uf, content, sizeof content), 9);
    EXPECT_STREQ(content, "dir/b.jpg");
    unzCloseCurrentFile(uf);
    unzClose(uf);
    DeleteFileW(path.c_str());
    EXPECT_EQ(listed, (std::vector<std::string>{"a.txt", "dir/b.jpg"}));
}

TEST(Dependencies, UnrarReportsVersionAndRefusesMissingArchive)
{
    EXPECT_GE(RARGetDllVersion(), 8);
    std::wstring path = TempPath(L"pixavon-no-such-archive.rar");
    RAROpenArchiveDataEx data{};
    data.ArcNameW = const_cast<wchar_t*>(path.c_str());
    data.OpenMode = RAR_OM_LIST;
    HANDLE archive = RAROpenArchiveEx(&data);
    EXPECT_EQ(archive, nullptr);
    EXPECT_EQ(data.OpenResult, static_cast<unsigned>(ERAR_EOPEN));
}
