#include "base/core/Platform.h"

#include "image/raster/ScratchDib.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A buffer that counts its release, to see which buffers a DIB lets go of.
class CCountedBuffer : public CSharedBuffer
{
public:
    CCountedBuffer(uint32_t size, int* released)
        : CSharedBuffer(new uint8_t[size](), size), m_released(released)
    {}

protected:
    ~CCountedBuffer() override { ++*m_released; }

private:
    int* m_released;
};

TEST(ScratchDibTest, CreateWritesA24BitHeader)
{
    struct Case
    {
        uint32_t width;
        uint32_t height;
        uint32_t stride;
    } cases[] = {{1, 1, 4}, {3, 2, 12}, {100, 50, 300}, {101, 7, 304}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CScratchDib dib;
        ASSERT_TRUE(dib.Create(c.width, c.height));
        const BITMAPINFOHEADER* header = dib.GetHeader();
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->biSize, 40u);
        EXPECT_EQ(header->biWidth, static_cast<LONG>(c.width));
        EXPECT_EQ(header->biHeight, static_cast<LONG>(c.height)); // bottom-up
        EXPECT_EQ(header->biPlanes, 1);
        EXPECT_EQ(header->biBitCount, 24);
        EXPECT_EQ(header->biCompression, static_cast<DWORD>(BI_RGB));
        EXPECT_EQ(header->biSizeImage, c.stride * c.height);
        EXPECT_EQ(header->biClrUsed, 0u);
        EXPECT_EQ(dib.GetStride(), c.stride);
        EXPECT_EQ(dib.GetBits(), reinterpret_cast<uint8_t*>(dib.GetHeader()) + 40);
        std::memset(dib.GetBits(), 0x5A, c.stride * c.height); // every row is in the buffer
    }
}

TEST(ScratchDibTest, CreateRefusesZeroAndOversizedDimensions)
{
    CScratchDib dib;
    ASSERT_TRUE(dib.Create(8, 8));
    BITMAPINFOHEADER* kept = dib.GetHeader();
    struct Case
    {
        uint32_t width;
        uint32_t height;
    } cases[] = {
        {0, 10},          {10, 0}, {0x80000000u, 1}, // no longer a positive LONG
        {0x60000000u, 1},                            // the stride alone passes 32 bits
        {65536, 65536},                              // stride x height passes 32 bits
        {1431655752u, 1},                            // 40 + stride passes 32 bits by a little
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_FALSE(dib.Create(c.width, c.height));
        EXPECT_EQ(dib.GetHeader(), kept); // the old DIB is kept
        EXPECT_EQ(dib.GetWidth(), 8);
    }
}

TEST(ScratchDibTest, EnsureSizeReusesALargeEnoughDib)
{
    CScratchDib dib;
    ASSERT_TRUE(dib.EnsureSize(200, 80, false));
    BITMAPINFOHEADER* header = dib.GetHeader();

    EXPECT_TRUE(dib.EnsureSize(100, 50, false));
    EXPECT_EQ(dib.GetHeader(), header);
    EXPECT_EQ(dib.GetWidth(), 200);

    EXPECT_TRUE(dib.EnsureSize(100, 50, true));
    EXPECT_EQ(dib.GetWidth(), 100);
    EXPECT_EQ(dib.GetHeight(), 50);
    EXPECT_EQ(dib.GetStride(), 300u);

    EXPECT_TRUE(dib.EnsureSize(100, 51, false)); // one row too few: grows
    EXPECT_EQ(dib.GetHeight(), 51);

    EXPECT_TRUE(dib.EnsureSize(0, 0, true)); // zero counts as one
    EXPECT_EQ(dib.GetWidth(), 1);
    EXPECT_EQ(dib.GetHeight(), 1);
}

TEST(ScratchDibTest, BufferTravelsThroughASlot)
{
    CSharedBuffer* slot = nullptr;
    uint8_t* bits = nullptr;
    {
        CScratchDib dib(&slot); // an empty slot gives an empty DIB
        EXPECT_FALSE(dib.IsValid());
        ASSERT_TRUE(dib.EnsureSize(64, 32, false));
        bits = dib.GetBits();
        EXPECT_TRUE(dib.GiveTo(&slot));
        EXPECT_FALSE(dib.IsValid());
        EXPECT_EQ(dib.GetBits(), nullptr);
        EXPECT_EQ(dib.GetStride(), 0u);
    }
    ASSERT_NE(slot, nullptr); // the destructor left the slot's buffer alone

    CScratchDib dib(&slot);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(dib.GetBits(), bits);
    EXPECT_EQ(dib.GetWidth(), 64);
    EXPECT_EQ(dib.GetStride(), 192u);
    EXPECT_TRUE(dib.EnsureSize(10, 10, false));
    EXPECT_EQ(dib.GetBits(), bits); // reused, not reallocated

    // Giving to a slot that holds a buffer releases that buffer first.
    int released = 0;
    CSharedBuffer* slot2 = new CCountedBuffer(40, &released);
    EXPECT_TRUE(dib.GiveTo(&slot2));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(slot2->GetData() + 40, bits);

    EXPECT_TRUE(dib.TakeFrom(&slot2));
    EXPECT_EQ(dib.GetBits(), bits);
    EXPECT_TRUE(dib.TakeFrom(nullptr)); // releases; leaves the DIB empty
    EXPECT_FALSE(dib.IsValid());
    EXPECT_TRUE(dib.GiveTo(nullptr));

    // Without a slot the buffer is simply released, and so is the buffer
    // left in a DIB when it goes.
    for (bool giveToNothing : {true, false}) {
        SCOPED_TRACE(giveToNothing);
        released = 0;
        {
            CSharedBuffer* counted = new CCountedBuffer(40 + 4, &released);
            auto* header = reinterpret_cast<BITMAPINFOHEADER*>(counted->GetData());
            header->biSize = 40;
            header->biWidth = 1;
            header->biHeight = 1;
            header->biBitCount = 24;
            CScratchDib owner(&counted);
            ASSERT_TRUE(owner.IsValid());
            if (giveToNothing) {
                EXPECT_TRUE(owner.GiveTo(nullptr));
                EXPECT_EQ(released, 1);
            }
        }
        EXPECT_EQ(released, 1);
    }
}

TEST(ScratchDibTest, SlotBuffersThatAreNoDibAreDropped)
{
    // Whatever a slot holds, the DIB never trusts a header whose rows would
    // not fit in the buffer.
    struct Case
    {
        const char* name;
        uint32_t size;
        LONG width;
        LONG height;
        WORD bits;
    } cases[] = {
        {"shorter than a header", 20, 0, 0, 0},
        {"rows beyond the buffer", 40 + 12, 4, 2, 24},
        {"negative height", 40 + 12, 4, -1, 24},
        {"not 24 bits", 40 + 16, 4, 1, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSharedBuffer* slot = CSharedBuffer::Create(c.size);
        ASSERT_NE(slot, nullptr);
        std::memset(slot->GetData(), 0, c.size);
        if (c.size >= 40) {
            auto* header = reinterpret_cast<BITMAPINFOHEADER*>(slot->GetData());
            header->biSize = 40;
            header->biWidth = c.width;
            header->biHeight = c.height;
            header->biPlanes = 1;
            header->biBitCount = c.bits;
        }
        CScratchDib dib(&slot);
        EXPECT_EQ(slot, nullptr);
        EXPECT_FALSE(dib.IsValid());
        EXPECT_EQ(dib.GetHeader(), nullptr);
        ASSERT_TRUE(dib.EnsureSize(4, 2, false));
        EXPECT_EQ(dib.GetStride(), 12u);
    }
}

TEST(ScratchDibTest, ShowsThroughGdi)
{
    CScratchDib dib;
    ASSERT_TRUE(dib.Create(3, 2));
    std::memset(dib.GetBits(), 0, dib.GetStride() * 2);
    uint8_t* top = dib.GetBits() + dib.GetStride(); // bottom-up: row 1 is the top
    top[0] = 0x30;                                  // blue
    top[1] = 0x20;                                  // green
    top[2] = 0x10;                                  // red

    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    BITMAPINFO info = {};
    info.bmiHeader = *dib.GetHeader();
    void* target = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &target, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 3, 2, 0, 0, 0, 2, dib.GetBits(), dib.GetInfo(), DIB_RGB_COLORS), 2);
    GdiFlush();
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace
