#include "base/core/Platform.h"

#include "image/raster/ImageArray.h"

#include "image/raster/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A codec-like subclass that records its destruction, so the tests see that
// the array deletes through the virtual destructor.
class CCountedImage : public CImage
{
public:
    CCountedImage(std::vector<int>& log, int id) : CImage(2, 2, 8), m_log(log), m_id(id) {}
    ~CCountedImage() override { m_log.push_back(m_id); }
    int Id() const { return m_id; }

private:
    std::vector<int>& m_log;
    int m_id;
};

TEST(ImageArray, OwnsItsImagesAndSkipsNullElements)
{
    std::vector<int> deleted;
    {
        CImageArray array;
        EXPECT_TRUE(array.IsEmpty());
        ASSERT_TRUE(array.Add(new CCountedImage(deleted, 1)));
        ASSERT_TRUE(array.Add(nullptr));
        ASSERT_TRUE(array.Add(new CCountedImage(deleted, 3)));
        EXPECT_EQ(array.GetSize(), 3);
        EXPECT_EQ(array[1], nullptr);
        EXPECT_EQ(array.GetAt(0)->GetWidth(), 2);

        int valid = 0;
        for (CImage* image : array)
            if (image)
                ++valid;
        EXPECT_EQ(valid, 2);

        array.Clear();
        EXPECT_EQ(deleted, (std::vector<int>{1, 3}));
        EXPECT_TRUE(array.IsEmpty());
        EXPECT_EQ(array.GetAt(0), nullptr);

        ASSERT_TRUE(array.Add(new CCountedImage(deleted, 4)));
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 3, 4})); // the destructor clears too
}

TEST(ImageArray, RemoveDeletesAndDetachHandsBack)
{
    std::vector<int> deleted;
    CImageArray array;
    for (int id = 0; id < 20; ++id) // past the first growth step
        ASSERT_TRUE(array.Add(new CCountedImage(deleted, id)));

    array.RemoveAt(5);
    EXPECT_EQ(deleted, (std::vector<int>{5}));
    EXPECT_EQ(array.GetSize(), 19);

    CImage* detached = array.DetachAt(0);
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(array.GetSize(), 18);
    EXPECT_EQ(deleted.size(), 1u);
    delete detached;
    EXPECT_EQ(deleted, (std::vector<int>{5, 0}));

    // The order closes over the gaps.
    std::vector<int> order;
    for (CImage* image : array)
        order.push_back(static_cast<CCountedImage*>(image)->Id());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));

    ASSERT_TRUE(array.InsertAt(0, nullptr));
    EXPECT_EQ(array.GetAt(0), nullptr);
    EXPECT_EQ(array.GetSize(), 19);
    array.RemoveAt(0); // a null element is simply dropped
    EXPECT_EQ(array.GetSize(), 18);
    EXPECT_EQ(deleted.size(), 2u);

    // Indices outside the array are ignored.
    for (int index : {-1, 18, 1000}) {
        EXPECT_EQ(array.GetAt(index), nullptr);
        EXPECT_EQ(array.DetachAt(index), nullptr);
        array.RemoveAt(index);
        EXPECT_FALSE(array.InsertAt(index == 18 ? 19 : index, nullptr));
    }
    EXPECT_EQ(array.GetSize(), 18);
    EXPECT_EQ(deleted.size(), 2u);
}

} // namespace
