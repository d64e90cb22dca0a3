#pragma once

#include "base/core/Platform.h"

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

// Camera-style JPEG photos for the browse benchmarks, made once and kept
// outside the source tree (in PIXAVON_BENCH_FIXTURES, else
// ~/.cache/pixavon-bench under Wine, else the local application-data folder):
// 2048 x 1536 baseline JPEGs with an EXIF block as cameras write it (make,
// model, orientation, times), eight pictures in turn, each file made distinct
// by its own EXIF times and description. Every run reads all files once
// before timing, so the page cache is warm.
namespace bench {

using Bytes = std::vector<uint8_t>;

constexpr int kPictureCount = 8;

std::wstring FixtureRoot();
void MakeFolders(const std::wstring& path);
bool WriteBytes(const std::wstring& path, const Bytes& bytes);
bool ReadBytes(const std::wstring& path, Bytes& bytes);
// A picture with detail at every scale; seed shifts the ripple and tints.
Bytes EncodePicture(int seed);
// A camera writes SOI, its EXIF block and the frame, without a JFIF block.
Bytes CameraFile(const Bytes& picture, int index);

// One folder of count photos, made on first use and kept; a marker file
// written last says the folder is complete.
class CPhotoFolder
{
public:
    explicit CPhotoFolder(int count) : m_count(count)
    {
        m_folder = FixtureRoot() + L"\\photos-2048x1536-" + std::to_wstring(count) + L"\\";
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
        for (int seed = 0; seed < kPictureCount; ++seed)
            pictures.push_back(EncodePicture(seed));
        for (int i = 0; i < m_count; ++i) {
            if (!WriteBytes(PathOf(i), CameraFile(pictures[i % kPictureCount], i)))
                std::abort();
        }
        WriteBytes(marker, Bytes{'o', 'k'});
    }

    int m_count;
    std::wstring m_folder;
    std::vector<std::wstring> m_paths;
    uint64_t m_totalBytes = 0;
};

// The folder of count photos, made or read once in the program: every
// benchmark file of it shares the one map, so no folder is read twice.
CPhotoFolder& Photos(int count);

} // namespace bench
