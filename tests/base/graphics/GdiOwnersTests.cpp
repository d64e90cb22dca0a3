#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

HBITMAP NewBitmap()
{
    const CClientDC screen(nullptr);
    return ::CreateCompatibleBitmap(screen, 4, 4);
}

TEST(GdiObjectTest, DeletesTheObjectExactlyOnce)
{
    HBRUSH raw = nullptr;
    {
        const CGdiObject<HBRUSH> brush(::CreateSolidBrush(RGB(1, 2, 3)));
        raw = brush;
        ASSERT_TRUE(brush);
        EXPECT_EQ(::GetObjectType(raw), static_cast<DWORD>(OBJ_BRUSH));
    }
    EXPECT_EQ(::GetObjectType(raw), 0u);

    // Moves carry the one ownership: the moved-from owner deletes nothing.
    CGdiObject<HPEN> first(::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    HPEN pen = first;
    {
        const CGdiObject<HPEN> second(std::move(first));
        EXPECT_FALSE(first); // NOLINT(bugprone-use-after-move)
    }
    EXPECT_EQ(::GetObjectType(pen), 0u);
}

TEST(GdiObjectTest, DetachHandsTheObjectOut)
{
    HBITMAP detached = nullptr;
    {
        CGdiObject<HBITMAP> bitmap(NewBitmap());
        ASSERT_TRUE(bitmap);
        detached = bitmap.Detach();
        EXPECT_FALSE(bitmap);
    }
    EXPECT_EQ(::GetObjectType(detached), static_cast<DWORD>(OBJ_BITMAP));
    const CGdiObject<HBITMAP> adopted(detached);
}

TEST(GdiObjectTest, MetafilesAndMemoryContextsAreDeleted)
{
    HDC recorder = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(recorder, nullptr);
    HENHMETAFILE raw = nullptr;
    {
        const CEnhMetaFile metafile(::CloseEnhMetaFile(recorder));
        raw = metafile;
        ASSERT_TRUE(metafile);
        EXPECT_NE(::GetEnhMetaFileBits(raw, 0, nullptr), 0u);
    }
    EXPECT_EQ(::GetEnhMetaFileBits(raw, 0, nullptr), 0u);

    HDC dc = nullptr;
    {
        const CMemoryDC memory(::CreateCompatibleDC(nullptr));
        dc = memory;
        ASSERT_TRUE(memory);
        EXPECT_EQ(::GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    }
    EXPECT_EQ(::GetObjectType(dc), 0u);
}

TEST(ClientDCTest, HoldsTheWindowsContextUntilDetached)
{
    CClientDC screen(nullptr);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen.GetWindow(), nullptr);
    EXPECT_NE(::GetDeviceCaps(screen, LOGPIXELSX), 0);

    CClientDC moved(std::move(screen));
    EXPECT_FALSE(screen); // NOLINT(bugprone-use-after-move)
    HDC detached = moved.Detach();
    EXPECT_FALSE(moved);
    // Ownership went out with Detach: releasing it is the caller's job now,
    // and it succeeds exactly once.
    EXPECT_EQ(::ReleaseDC(nullptr, detached), 1);
}

// Selects a bitmap, then leaves at the exit point named: the scope must put
// the context's own bitmap back on each one.
enum class Exit
{
    Early,
    Middle,
    End,
    Restored
};

bool DrawAndLeave(HDC dc, HBITMAP bitmap, Exit exit)
{
    CSelectedObject selected(dc, bitmap);
    if (!selected.IsSelected())
        return false;
    if (exit == Exit::Early)
        return true;
    ::PatBlt(dc, 0, 0, 4, 4, WHITENESS);
    if (exit == Exit::Middle)
        return true;
    if (exit == Exit::Restored) {
        selected.Restore();
        // Restoring twice would select the old object again; the scope end
        // must do nothing more.
        return ::GetCurrentObject(dc, OBJ_BITMAP) != bitmap;
    }
    ::PatBlt(dc, 0, 0, 4, 4, BLACKNESS);
    return true;
}

TEST(SelectedObjectTest, PutsThePreviousObjectBackOnEveryExit)
{
    const CMemoryDC dc(::CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    const HGDIOBJ original = ::GetCurrentObject(dc, OBJ_BITMAP);
    const CGdiObject<HBITMAP> bitmap(NewBitmap());
    ASSERT_TRUE(bitmap);
    for (Exit exit : {Exit::Early, Exit::Middle, Exit::End, Exit::Restored}) {
        SCOPED_TRACE(static_cast<int>(exit));
        EXPECT_TRUE(DrawAndLeave(dc, bitmap, exit));
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), original);
    }
}

TEST(SelectedObjectTest, DetachLeavesTheObjectSelected)
{
    const CMemoryDC dc(::CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    const HGDIOBJ original = ::GetCurrentObject(dc, OBJ_BITMAP);
    const CGdiObject<HBITMAP> bitmap(NewBitmap());
    HGDIOBJ previous = nullptr;
    {
        CSelectedObject selected(dc, bitmap);
        previous = selected.Detach();
    }
    EXPECT_EQ(previous, original);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), bitmap.Get());
    ::SelectObject(dc, previous);
}

TEST(SelectedObjectTest, AFailedSelectionRestoresNothing)
{
    const CMemoryDC dc(::CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    const HGDIOBJ original = ::GetCurrentObject(dc, OBJ_BITMAP);
    {
        const CSelectedObject selected(dc, nullptr);
        EXPECT_FALSE(selected.IsSelected());
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), original);
}

TEST(SelectedPaletteTest, PutsThePreviousPaletteBack)
{
    const CMemoryDC dc(::CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    const HGDIOBJ original = ::GetCurrentObject(dc, OBJ_PAL);
    struct
    {
        LOGPALETTE header;
        PALETTEENTRY more[1];
    } block = {};
    block.header.palVersion = 0x300;
    block.header.palNumEntries = 2;
    block.header.palPalEntry[0] = {255, 0, 0, 0};
    block.more[0] = {0, 0, 255, 0};
    const CGdiObject<HPALETTE> palette(::CreatePalette(&block.header));
    ASSERT_TRUE(palette);
    {
        const CSelectedPalette selected(dc, palette, FALSE);
        ASSERT_TRUE(selected.IsSelected());
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PAL), palette.Get());
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PAL), original);
}

} // namespace
