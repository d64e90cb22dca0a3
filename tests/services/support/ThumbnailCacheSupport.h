// What the tests over the real manager and its thumbnail disk cache share:
// encoded pictures to feed it, the cache's files as they lie on disk, and a
// started manager whose cache is a test folder.
#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/streams/MemoryStream.h"
#include "base/text/String.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePNG.h"
#include "services/manager/ServiceMgr.h"
#include "support/FakeSettings.h"
#include "support/StreamBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test {

inline std::vector<uint8_t> SolidJpeg(int width, int height, uint32_t color)
{
    CImageJPG image;
    image.Create(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelColor(x, y, color, false);
    CMemoryStream stream;
    EXPECT_EQ(image.Encode(&stream, 95), 0);
    return StreamBytes(stream);
}

// 32 bits, every pixel half transparent.
inline std::vector<uint8_t> TranslucentPng(int width, int height)
{
    CImagePNG image;
    image.Create(width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelColor(x, y, 0x80FF0000u, true);
    CMemoryStream stream;
    EXPECT_EQ(image.Encode(&stream), 0);
    return StreamBytes(stream);
}

// Shares reading only: a writer still holding the file makes it read empty.
inline std::vector<uint8_t> FileBytes(const wchar_t* path)
{
    std::vector<uint8_t> bytes;
    CKernelHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    if (!bytes.empty())
        ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    bytes.resize(read);
    return bytes;
}

inline void SetLastWrite(const wchar_t* path, uint64_t time)
{
    CKernelHandle file(
        CreateFileW(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    FILETIME stamp{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &stamp));
}

// The names of the cache files in the folder (ending in a separator).
inline std::vector<std::wstring> CacheFiles(const CString& folder)
{
    std::vector<std::wstring> names;
    CString pattern(folder);
    pattern += L"thumbnail*.tmp";
    WIN32_FIND_DATAW found;
    CFindHandle find(FindFirstFileW(pattern, &found));
    if (!find)
        return names;
    do
        names.push_back(found.cFileName);
    while (FindNextFileW(find, &found));
    return names;
}

// The real manager as a packaged program runs it, its cache in the folder.
inline std::unique_ptr<CServiceMgr> StartCachedManager(CFakeSettings& settings, const CTempFolder& cache)
{
    settings.strings[L"CachePath"] = cache.Path().GetText();
    CServiceMgrOptions options;
    options.runMode = kServiceRunModePackage;
    options.settings = &settings;
    options.scannerProbe = [] { return false; };
    auto manager = std::make_unique<CServiceMgr>(options);
    manager->Start();
    return manager;
}

} // namespace test
