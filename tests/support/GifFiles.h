#pragma once

// Animated GIF files built byte by byte, with known colours, delays and loop
// counts, for the players' tests.
#include "base/core/Platform.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace test {

// The global table: index 0 black, 1 red, 2 green, 3 blue.
constexpr uint8_t kGifPalette[] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};

inline void PutGifLe16(std::vector<uint8_t>& out, int value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// LZW data of literal codes at code size 2 with a clear before the table
// would widen the codes, so every code is 3 bits.
inline std::vector<uint8_t> LiteralGifLzw(const std::vector<uint8_t>& pixels)
{
    std::vector<int> codes = {4};
    int run = 0;
    for (uint8_t p : pixels) {
        if (run == 2) {
            codes.push_back(4);
            run = 0;
        }
        codes.push_back(p);
        ++run;
    }
    codes.push_back(5);
    std::vector<uint8_t> packed;
    uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= static_cast<uint32_t>(code) << count;
        count += 3;
        while (count >= 8) {
            packed.push_back(static_cast<uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        packed.push_back(static_cast<uint8_t>(bits));
    std::vector<uint8_t> out = {2};
    for (size_t at = 0; at < packed.size(); at += 255) {
        const size_t size = std::min<size_t>(255, packed.size() - at);
        out.push_back(static_cast<uint8_t>(size));
        out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
                   packed.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    out.push_back(0);
    return out;
}

// A GIF of solid full-screen frames, one colour index and one delay (in
// hundredths of a second) each; loops < 0 writes no NETSCAPE block (the
// animation then plays for ever).
inline std::vector<uint8_t> MakeGif(int width, int height, const std::vector<std::pair<uint8_t, int>>& frames,
                                    int loops = -1)
{
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    PutGifLe16(out, width);
    PutGifLe16(out, height);
    out.push_back(0x81); // global table of 4 entries
    out.push_back(0);
    out.push_back(0);
    out.insert(out.end(), std::begin(kGifPalette), std::end(kGifPalette));
    if (loops >= 0) {
        const std::vector<uint8_t> netscape = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C',
                                               'A',  'P',  'E', '2', '.', '0', 3,   1};
        out.insert(out.end(), netscape.begin(), netscape.end());
        PutGifLe16(out, loops);
        out.push_back(0);
    }
    for (const auto& frame : frames) {
        out.insert(out.end(), {0x21, 0xF9, 4, 0});
        PutGifLe16(out, frame.second);
        out.insert(out.end(), {0, 0});
        out.push_back(0x2C);
        PutGifLe16(out, 0);
        PutGifLe16(out, 0);
        PutGifLe16(out, width);
        PutGifLe16(out, height);
        out.push_back(0);
        const std::vector<uint8_t> lzw =
            LiteralGifLzw(std::vector<uint8_t>(static_cast<size_t>(width) * height, frame.first));
        out.insert(out.end(), lzw.begin(), lzw.end());
    }
    out.push_back(0x3B);
    return out;
}

} // namespace test
