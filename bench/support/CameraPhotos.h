#pragma once

#include "base/core/Platform.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

// Camera-style JPEG photos for the browse benchmarks, made once and kept
// outside the source tree (in PIXAVON_BENCH_FIXTURES, else
// ~/.cache/pixavon-bench under Wine, else the local application-data folder):
// 2048 x 1536 baseline JPEGs (6000 x 4000 for the viewer's 24-megapixel
// folders) with an EXIF block as cameras write it (make, model, orientation,
// times), eight pictures in turn, each file made distinct by its own EXIF
// times and description. Every run reads all files once
// before timing, so the page cache is warm.
namespace bench {

using Bytes = std::vector<uint8_t>;

constexpr int kPictureCount = 8;
constexpr int kPictureWidth = 2048;
constexpr int kPictureHeight = 1536;

std::wstring FixtureRoot();
void MakeFolders(const std::wstring& path);
bool WriteBytes(const std::wstring& path, const Bytes& bytes);
bool ReadBytes(const std::wstring& path, Bytes& bytes);
// A picture with detail at every scale; seed shifts the ripple and tints.
Bytes EncodePicture(int seed, int width = kPictureWidth, int height = kPictureHeight);
// A camera writes SOI, its EXIF block and the frame, without a JFIF block.
Bytes CameraFile(const Bytes& picture, int index);

// One folder of count photos, made on first use and kept; a marker file
// written last says the folder is complete.
class CPhotoFolder
{
public:
    CPhotoFolder(int count, int width = kPictureWidth, int height = kPictureHeight)
        : m_count(count), m_width(width), m_height(height)
    {
        m_folder = FixtureRoot() + L"\\photos-" + std::to_wstring(width) + L"x" + std::to_wstring(height) +
                   L"-" + std::to_wstring(count) + L"\\";
        const std::wstring marker = m_folder + L"complete.txt";
        if (GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES)
            Make(marker);
        for (int i = 0; i < count; ++i)
            m_paths.push_back(PathOf(i));
        // Warm the page cache: every byte read once.
        Bytes bytes;
        for (const std::wstring& path : m_paths) {
            if (!ReadBytes(path, bytes))
                std::abort();
            m_totalBytes += bytes.size();
        }
    }

    const std::wstring& Folder() const { return m_folder; }
    const std::vector<std::wstring>& Paths() const { return m_paths; }
    uint64_t TotalBytes() const { return m_totalBytes; }

private:
    std::wstring PathOf(int index) const
    {
        wchar_t name[32];
        swprintf(name, 32, L"IMG_%05d.JPG", index + 1);
        return m_folder + name;
    }

    void Make(const std::wstring& marker)
    {
        MakeFolders(m_folder.substr(0, m_folder.size() - 1));
        std::vector<Bytes> pictures;
        // Only the pictures the folder uses: a 24-megapixel one takes seconds.
        for (int seed = 0; seed < std::min(m_count, kPictureCount); ++seed)
            pictures.push_back(EncodePicture(seed, m_width, m_height));
        for (int i = 0; i < m_count; ++i) {
            if (!WriteBytes(PathOf(i), CameraFile(pictures[i % kPictureCount], i)))
                std::abort();
        }
        WriteBytes(marker, Bytes{'o', 'k'});
    }

    int m_count;
    int m_width;
    int m_height;
    std::wstring m_folder;
    std::vector<std::wstring> m_paths;
    uint64_t m_totalBytes = 0;
};

// The folder of count photos, made or read once in the program: every
// benchmark file of it shares the one map, so no folder is read twice.
CPhotoFolder& Photos(int count);
// The same for 24-megapixel (6000 x 4000) photos, as the viewer opens them.
CPhotoFolder& LargePhotos(int count);

} // namespace bench
