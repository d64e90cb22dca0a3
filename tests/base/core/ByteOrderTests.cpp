#include "base/core/Platform.h"

#include "base/core/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Every field is read at an odd offset of a heap block, so a load that
// assumed alignment would read the wrong bytes (or fault on a strict
// target), and the top bytes are 0x80 and up so a load that let a byte
// promote to a signed int would smear the sign into the result.
constexpr uint8_t kBytes[] = {0x00, 0x81, 0x92, 0xA3, 0xB4, 0xC5, 0xD6, 0xE7, 0xF8, 0x09};

TEST(ByteOrderTests, LoadsReadTheirOrderAtAnOddOffset)
{
    std::vector<uint8_t> block(kBytes, kBytes + sizeof kBytes);
    const uint8_t* p = block.data() + 1;
    EXPECT_EQ(Le16(p), 0x9281u);
    EXPECT_EQ(Be16(p), 0x8192u);
    EXPECT_EQ(Le32(p), 0xB4A39281u);
    EXPECT_EQ(Be32(p), 0x8192A3B4u);
    EXPECT_EQ(Le64(p), 0xF8E7D6C5B4A39281ull);
    EXPECT_EQ(Be64(p), 0x8192A3B4C5D6E7F8ull);
}

TEST(ByteOrderTests, StoresWriteOnlyTheirBytesAtAnOddOffset)
{
    struct Case
    {
        const char* name;
        void (*store)(uint8_t*);
        size_t width;
        uint8_t expected[8];
    };
    const Case cases[] = {
        {"PutLe16", [](uint8_t* p) { PutLe16(p, 0xBEEF); }, 2, {0xEF, 0xBE}},
        {"PutBe16", [](uint8_t* p) { PutBe16(p, 0xBEEF); }, 2, {0xBE, 0xEF}},
        {"PutLe32", [](uint8_t* p) { PutLe32(p, 0x8BADF00Du); }, 4, {0x0D, 0xF0, 0xAD, 0x8B}},
        {"PutBe32", [](uint8_t* p) { PutBe32(p, 0x8BADF00Du); }, 4, {0x8B, 0xAD, 0xF0, 0x0D}},
        {"PutLe64",
         [](uint8_t* p) { PutLe64(p, 0x0123456789ABCDEFull); },
         8,
         {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}},
        {"PutBe64",
         [](uint8_t* p) { PutBe64(p, 0x0123456789ABCDEFull); },
         8,
         {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> block(12, 0x5A);
        c.store(block.data() + 3);
        EXPECT_EQ(std::memcmp(block.data() + 3, c.expected, c.width), 0);
        for (size_t i = 0; i < block.size(); ++i) {
            if (i < 3 || i >= 3 + c.width) {
                EXPECT_EQ(block[i], 0x5A) << "byte " << i << " outside the field changed";
            }
        }
    }
}

TEST(ByteOrderTests, SixteenBitStoresKeepTheLowBitsOfAWiderValue)
{
    // Callers pass int fields and computed sizes; only the low 16 bits are
    // the field, and nothing spills into the next byte.
    uint8_t bytes[3] = {0, 0, 0x77};
    PutLe16(bytes, 0x12345678u);
    EXPECT_EQ(Le16(bytes), 0x5678u);
    PutBe16(bytes, static_cast<uint32_t>(-1));
    EXPECT_EQ(Be16(bytes), 0xFFFFu);
    EXPECT_EQ(bytes[2], 0x77);
}

TEST(ByteOrderTests, LoadsAndStoresWorkInConstantExpressions)
{
    constexpr uint32_t value = [] {
        uint8_t bytes[5] = {};
        PutBe32(bytes + 1, 0xCAFEBABEu);
        return Le32(bytes + 1);
    }();
    static_assert(value == 0xBEBAFECAu);
    EXPECT_EQ(value, 0xBEBAFECAu);
}

} // namespace
