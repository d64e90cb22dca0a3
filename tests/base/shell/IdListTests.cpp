#include "base/core/Platform.h"

#include "base/shell/IdList.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using test::Bytes;

struct IdListDeleter
{
    void operator()(ITEMIDLIST* list) const { FreeIdList(list); }
};
using IdListPtr = std::unique_ptr<ITEMIDLIST, IdListDeleter>;

// One item of size bytes in all: the 16-bit count, then filler bytes that
// start at seed, so every item of a test is told apart by its bytes.
Bytes Item(size_t size, BYTE seed)
{
    Bytes item(size);
    item[0] = static_cast<BYTE>(size & 0xFF);
    item[1] = static_cast<BYTE>(size >> 8);
    for (size_t i = 2; i < size; ++i)
        item[i] = static_cast<BYTE>(seed + i);
    return item;
}

// The bytes of a list of these items and its terminator.
Bytes ListBytes(std::initializer_list<Bytes> items)
{
    Bytes bytes;
    for (const Bytes& item : items)
        bytes.insert(bytes.end(), item.begin(), item.end());
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// The bytes in a block of the list allocator, as the shell hands them out.
IdListPtr MakeList(const Bytes& bytes)
{
    IdListPtr list(AllocIdList(bytes.size()));
    if (list)
        std::memcpy(list.get(), bytes.data(), bytes.size());
    return list;
}

Bytes Contents(LPCITEMIDLIST list)
{
    const BYTE* at = reinterpret_cast<const BYTE*>(list);
    return Bytes(at, at + GetIdListSize(list));
}

size_t Offset(LPCITEMIDLIST list, LPCITEMIDLIST item)
{
    return static_cast<size_t>(reinterpret_cast<const BYTE*>(item) - reinterpret_cast<const BYTE*>(list));
}

// Odd sizes put the second and third items at odd addresses.
const Bytes kA = Item(5, 0x10);
const Bytes kB = Item(3, 0x20);
const Bytes kC = Item(8, 0x30);

class IdListTest : public testing::Test
{
protected:
    IdListPtr empty = MakeList(ListBytes({}));
    IdListPtr one = MakeList(ListBytes({kA}));
    IdListPtr two = MakeList(ListBytes({kA, kB}));
    IdListPtr three = MakeList(ListBytes({kA, kB, kC}));
};

TEST_F(IdListTest, AllocatedBlocksAreZeroFilled)
{
    IdListPtr list(AllocIdList(300));
    ASSERT_TRUE(list);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(list.get());
    EXPECT_EQ(Bytes(bytes, bytes + 300), Bytes(300, 0));
    // A zero-filled block is an empty list already.
    EXPECT_EQ(GetIdListSize(list.get()), 2u);

    EXPECT_EQ(AllocIdList(SIZE_MAX), nullptr);
    FreeIdList(nullptr);
}

TEST_F(IdListTest, SizesCountsAndItems)
{
    struct Case
    {
        LPCITEMIDLIST list;
        size_t size;
        int count;
        std::vector<size_t> offsets; // of items 0 .. count, the last being the terminator
    };
    const Case cases[] = {
        {nullptr, 0, 0, {}},
        {empty.get(), 2, 0, {0}},
        {one.get(), 7, 1, {0, 5}},
        {three.get(), 18, 3, {0, 5, 8, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(GetIdListSize(c.list), c.size);
        EXPECT_EQ(GetIdListCount(c.list), c.count);
        for (size_t n = 0; n < c.offsets.size(); ++n) {
            LPCITEMIDLIST item = GetIdListItem(c.list, static_cast<int>(n));
            ASSERT_NE(item, nullptr) << n;
            EXPECT_EQ(Offset(c.list, item), c.offsets[n]) << n;
        }
        EXPECT_EQ(GetIdListItem(c.list, c.count + 1), nullptr);
        EXPECT_EQ(GetIdListItem(c.list, -1), nullptr);
    }
    // The terminator of an empty list is the list itself.
    EXPECT_EQ(GetIdListItem(empty.get(), 0), empty.get());
    EXPECT_EQ(GetIdListItem(empty.get(), 1), nullptr);
}

TEST_F(IdListTest, NextItemStopsBeforeTheTerminator)
{
    LPITEMIDLIST list = three.get();
    LPITEMIDLIST second = GetNextIdListItem(list);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Offset(list, second), 5u);
    LPITEMIDLIST third = GetNextIdListItem(second);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Offset(list, third), 8u);
    EXPECT_EQ(GetNextIdListItem(third), nullptr) << "the next one is the terminator";
    EXPECT_EQ(GetNextIdListItem(GetIdListItem(list, 3)), nullptr) << "the terminator itself";
    EXPECT_EQ(GetNextIdListItem(empty.get()), nullptr);
    EXPECT_EQ(GetNextIdListItem(static_cast<LPCITEMIDLIST>(nullptr)), nullptr);
}

TEST_F(IdListTest, CloneCopiesWholeListsAndItemPrefixes)
{
    IdListPtr whole(CloneIdList(three.get()));
    ASSERT_TRUE(whole);
    EXPECT_NE(whole.get(), three.get());
    EXPECT_EQ(Contents(whole.get()), ListBytes({kA, kB, kC}));

    IdListPtr emptyCopy(CloneIdList(empty.get(), kWholeIdList));
    ASSERT_TRUE(emptyCopy);
    EXPECT_EQ(Contents(emptyCopy.get()), ListBytes({}));

    // The offset of item k copies the first k items.
    const Bytes prefixes[] = {ListBytes({}), ListBytes({kA}), ListBytes({kA, kB}), ListBytes({kA, kB, kC})};
    for (int k = 0; k <= 3; ++k) {
        IdListPtr prefix(CloneIdList(three.get(), Offset(three.get(), GetIdListItem(three.get(), k))));
        ASSERT_TRUE(prefix) << k;
        EXPECT_EQ(Contents(prefix.get()), prefixes[k]) << k;
    }
}

TEST_F(IdListTest, CloneRefusesCountsOffTheItemBoundaries)
{
    // Inside the first item, inside the last one, on the terminator and past
    // the list: a copy would hold an item whose count runs past its end.
    for (size_t count : {size_t{1}, size_t{4}, size_t{9}, size_t{17}, size_t{18}, size_t{1000}})
        EXPECT_EQ(CloneIdList(three.get(), count), nullptr) << count;
    EXPECT_EQ(CloneIdList(empty.get(), 2), nullptr);
    EXPECT_EQ(CloneIdList(nullptr), nullptr);
    EXPECT_EQ(CloneIdList(nullptr, 0), nullptr);
}

TEST_F(IdListTest, CombineConcatenatesItems)
{
    struct Case
    {
        LPCITEMIDLIST first;
        LPCITEMIDLIST second;
        Bytes expected;
    };
    const Case cases[] = {
        {two.get(), one.get(), ListBytes({kA, kB, kA})},
        {one.get(), three.get(), ListBytes({kA, kA, kB, kC})},
        {nullptr, two.get(), ListBytes({kA, kB})},
        {two.get(), empty.get(), ListBytes({kA, kB})},
        {empty.get(), empty.get(), ListBytes({})},
        {nullptr, empty.get(), ListBytes({})},
    };
    for (const Case& c : cases) {
        IdListPtr combined(CombineIdLists(c.first, c.second));
        ASSERT_TRUE(combined);
        EXPECT_NE(combined.get(), c.second);
        EXPECT_EQ(Contents(combined.get()), c.expected);
    }
    // The second list supplies the terminator and must be there.
    EXPECT_EQ(CombineIdLists(two.get(), nullptr), nullptr);
    EXPECT_EQ(CombineIdLists(nullptr, nullptr), nullptr);
    // The inputs are left alone.
    EXPECT_EQ(Contents(two.get()), ListBytes({kA, kB}));
}

TEST_F(IdListTest, ParentLastAndTail)
{
    struct Case
    {
        LPCITEMIDLIST list;
        bool hasParent;
        Bytes parent;
        bool hasLast;
        Bytes last;
        bool hasTail;
        Bytes tail;
    };
    const Case cases[] = {
        {nullptr, false, {}, false, {}, false, {}},
        {empty.get(), false, {}, false, {}, false, {}},
        // A one-item list has the desktop as its parent, but no tail.
        {one.get(), true, ListBytes({}), true, ListBytes({kA}), false, {}},
        {two.get(), true, ListBytes({kA}), true, ListBytes({kB}), true, ListBytes({kB})},
        {three.get(), true, ListBytes({kA, kB}), true, ListBytes({kC}), true, ListBytes({kB, kC})},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        IdListPtr parent(CloneIdListParent(c.list));
        IdListPtr last(CloneIdListLast(c.list));
        IdListPtr tail(CloneIdListTail(c.list));
        ASSERT_EQ(parent != nullptr, c.hasParent);
        ASSERT_EQ(last != nullptr, c.hasLast);
        ASSERT_EQ(tail != nullptr, c.hasTail);
        if (parent) {
            EXPECT_EQ(Contents(parent.get()), c.parent);
        }
        if (last) {
            EXPECT_EQ(Contents(last.get()), c.last);
        }
        if (tail) {
            EXPECT_EQ(Contents(tail.get()), c.tail);
        }
    }
}

TEST_F(IdListTest, RemoveLastCutsInPlace)
{
    LPITEMIDLIST list = two.get();
    ASSERT_TRUE(RemoveLastIdListItem(list));
    EXPECT_EQ(GetIdListCount(list), 1);
    EXPECT_EQ(Contents(list), ListBytes({kA}));
    ASSERT_TRUE(RemoveLastIdListItem(list));
    EXPECT_EQ(Contents(list), ListBytes({}));
    EXPECT_FALSE(RemoveLastIdListItem(list));
    EXPECT_FALSE(RemoveLastIdListItem(nullptr));
}

TEST_F(IdListTest, LargeItemCountsAddUpWithoutWrapping)
{
    // Two items of the largest count: the sum no longer fits 16 bits.
    IdListPtr big = MakeList(ListBytes({Item(0xFFFF, 1), Item(0xFFFF, 2)}));
    ASSERT_TRUE(big);
    EXPECT_EQ(GetIdListSize(big.get()), 2u * 0xFFFF + 2);
    EXPECT_EQ(GetIdListCount(big.get()), 2);

    IdListPtr twice(CombineIdLists(big.get(), big.get()));
    ASSERT_TRUE(twice);
    EXPECT_EQ(GetIdListSize(twice.get()), 4u * 0xFFFF + 2);
    EXPECT_EQ(GetIdListCount(twice.get()), 4);
    EXPECT_EQ(Offset(twice.get(), GetIdListItem(twice.get(), 3)), 3u * 0xFFFF);

    IdListPtr last(CloneIdListLast(twice.get()));
    ASSERT_TRUE(last);
    EXPECT_EQ(Contents(last.get()), ListBytes({Item(0xFFFF, 2)}));
}

TEST_F(IdListTest, ACountTooSmallForItselfEndsTheList)
{
    // An item whose count is 1 cannot hold its own two count bytes; every
    // walk stops there instead of reading on from the middle of a count.
    Bytes bytes = ListBytes({kA});
    bytes.insert(bytes.end() - 2, {0x01, 0x00, 0x77, 0x66});
    IdListPtr list = MakeList(bytes);
    ASSERT_TRUE(list);
    EXPECT_EQ(GetIdListCount(list.get()), 1);
    EXPECT_EQ(GetIdListSize(list.get()), 7u);
    EXPECT_EQ(GetNextIdListItem(list.get()), nullptr);
    EXPECT_EQ(GetIdListItem(list.get(), 2), nullptr);
    EXPECT_EQ(CloneIdList(list.get(), 6), nullptr);

    // Copies carry a proper terminator in its place.
    IdListPtr copy(CloneIdList(list.get()));
    ASSERT_TRUE(copy);
    const BYTE* at = reinterpret_cast<const BYTE*>(copy.get());
    EXPECT_EQ(Bytes(at, at + 7), ListBytes({kA}));
    IdListPtr parent(CloneIdListParent(list.get()));
    ASSERT_TRUE(parent);
    EXPECT_EQ(Contents(parent.get()), ListBytes({}));
}

} // namespace
