#include "base/core/Platform.h"

#include "base/collections/KeyedHash.h"
#include "base/collections/KeyedStringHashMap.h"
#include "base/collections/StringHashMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Names made of "Ez", "FY" and "G8", which h * 33 + c maps to one value.
std::vector<std::wstring> CollidingNames(int pieces)
{
    std::vector<std::wstring> names{L""};
    for (int i = 0; i < pieces; ++i) {
        std::vector<std::wstring> longer;
        for (const std::wstring& name : names) {
            for (const wchar_t* piece : {L"Ez", L"FY", L"G8"})
                longer.push_back(name + piece);
        }
        names.swap(longer);
    }
    return names;
}

template <typename Map> unsigned int LongestChain(const Map& map)
{
    unsigned int longest = 0;
    for (unsigned int i = 0; i < map.GetBucketCount(); ++i) {
        unsigned int length = 0;
        for (auto* node = map.GetBucket(i); node != nullptr; node = node->next)
            ++length;
        longest = std::max(longest, length);
    }
    return longest;
}

TEST(KeyedHash, NamesBuiltForOneBucketSpreadOverTheTable)
{
    const std::vector<std::wstring> names = CollidingNames(8);
    CStringHashMap<int> plain;
    CKeyedStringHashMap<int> keyed;
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(plain.SetAt(CString(names[i].c_str()), static_cast<int>(i)));
        ASSERT_TRUE(keyed.SetAt(CString(names[i].c_str()), static_cast<int>(i)));
    }
    // The input really is hostile: the plain hash puts it all in one chain.
    EXPECT_EQ(LongestChain(plain), names.size());
    EXPECT_LE(LongestChain(keyed), 16u);
    EXPECT_EQ(keyed.GetCount(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        int value = -1;
        ASSERT_TRUE(keyed.Lookup(CString(names[i].c_str()), value));
        EXPECT_EQ(value, static_cast<int>(i));
    }
}

TEST(KeyedHash, EqualBytesHashAlikeAndLengthCounts)
{
    const char text[] = "settings\0\0\0\0\0\0\0\0";
    EXPECT_EQ(KeyedHash(text, 8), KeyedHash(std::string("settings").data(), 8));
    // Trailing zero bytes are part of the input, at every length up to and
    // past a whole 8-byte word.
    std::vector<uint64_t> hashes;
    for (size_t length = 0; length <= 16; ++length)
        hashes.push_back(KeyedHash(text, length));
    std::sort(hashes.begin(), hashes.end());
    EXPECT_EQ(std::adjacent_find(hashes.begin(), hashes.end()), hashes.end());
    EXPECT_EQ(KeyedHash(nullptr, 0), KeyedHash("", 0));
    EXPECT_EQ(KeyedHash32(text, 5), KeyedHash32(text, 5));
}

} // namespace
