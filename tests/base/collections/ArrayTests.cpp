#include "base/collections/Array.h"

#include "base/text/String.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Texts(const CArray<CString>& array)
{
    std::vector<std::wstring> texts;
    for (const CString& text : array)
        texts.emplace_back(text.GetText());
    return texts;
}

CArray<CString> Make(std::initializer_list<const wchar_t*> items)
{
    CArray<CString> array;
    for (const wchar_t* item : items)
        EXPECT_TRUE(array.Add(CString(item)));
    return array;
}

using Strings = std::vector<std::wstring>;

TEST(ArrayTest, RemoveAtMovesLaterElementsDown)
{
    struct Case
    {
        int index;
        bool removed;
        Strings left;
    } cases[] = {
        {-1, false, {L"a", L"b", L"c"}}, {3, false, {L"a", L"b", L"c"}}, {100, false, {L"a", L"b", L"c"}},
        {0, true, {L"b", L"c"}},         {1, true, {L"a", L"c"}},        {2, true, {L"a", L"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CArray<CString> array = Make({L"a", L"b", L"c"});
        EXPECT_EQ(array.RemoveAt(c.index), c.removed);
        EXPECT_EQ(Texts(array), c.left);
        EXPECT_EQ(array.GetSize(), static_cast<int>(c.left.size()));
    }
}

TEST(ArrayTest, GetAtAndCopies)
{
    CArray<CString> array = Make({L"x", L"\u56FE"});
    ASSERT_NE(array.GetAt(1), nullptr);
    EXPECT_EQ(*array.GetAt(1), L"\u56FE");
    EXPECT_EQ(array.GetAt(-1), nullptr);
    EXPECT_EQ(array.GetAt(2), nullptr);

    CArray<CString> copy(array);
    array.RemoveAll();
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(Texts(copy), (Strings{L"x", L"\u56FE"}));
    CArray<CString>& alias = copy;
    copy = alias;
    EXPECT_EQ(copy.GetSize(), 2);
}

// Counts the elements moved or copied when the array's storage is rebuilt.
struct CCountedItem
{
    static inline int s_moves = 0;
    int value = 0;
    explicit CCountedItem(int v) : value(v) {}
    CCountedItem(const CCountedItem& other) : value(other.value) { ++s_moves; }
    CCountedItem(CCountedItem&& other) noexcept : value(other.value) { ++s_moves; }
    CCountedItem& operator=(const CCountedItem&) = default;
    CCountedItem& operator=(CCountedItem&&) noexcept = default;
};

TEST(ArrayTest, ReservingOneMoreBeforeEachAddMovesEachElementAFewTimes)
{
    // The way CProperties and other lists add: room first, so the Add cannot
    // fail. Room for exactly one more moved the whole array on every Add.
    constexpr int kCount = 4000;
    CArray<CCountedItem> array;
    CCountedItem::s_moves = 0;
    for (int i = 0; i < kCount; ++i) {
        ASSERT_TRUE(array.Reserve(array.GetSize() + 1));
        ASSERT_TRUE(array.Add(CCountedItem(i)));
    }
    // One move into place per Add, plus a geometric series of rebuilds.
    EXPECT_LE(CCountedItem::s_moves, 5 * kCount);
    ASSERT_EQ(array.GetSize(), kCount);
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(array[i].value, i);
    EXPECT_TRUE(array.Reserve(kCount));
    EXPECT_FALSE(array.Reserve(-1));
}

} // namespace
