#pragma once

// Loading fixtures for the codec tests. Reference images come from the
// dependency sources (PngSuite, libjpeg-turbo's test images); the project's
// own fixtures live in tests/data/<format>/.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace test {

inline std::string ReferenceImage(const std::string& relative)
{
    return std::string(PIXAVON_REFERENCE_IMAGES) + "/" + relative;
}

inline std::string TestData(const std::string& relative)
{
    return std::string(PIXAVON_TEST_DATA) + "/" + relative;
}

// The whole file, or an empty vector when it cannot be read.
inline std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return bytes;
}

} // namespace test
