#include "base/core/Platform.h"

#include "base/core/ByteOrder.h"
#include "base/streams/LinkedMemoryStream.h"
#include "base/streams/MemoryStream.h"
#include "plugins/Paint/commands/MoveCommand.h"
#include "plugins/Paint/commands/RegionTransformCommand.h"
#include "support/PaintFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace move_command_tests {

using test::CPaintFixture;

constexpr SIZE kImageSize{20, 14};
// The source and an overlapping target three right and two down.
constexpr RECT kFrom{2, 3, 10, 9};
constexpr RECT kTo{5, 5, 13, 11};

// What the move tool leaves in the work surface: the source cleared, then
// the source's old pixels at the target.
void MoveInWork(CPaintFixture& fixture, const RECT& from, const RECT& to)
{
    paint::CSurface& work = fixture.paper.GetWorkSurface();
    const auto pixels = test::ReadPaintPixels(work, from);
    work.Fill(from, 0);
    const int width = from.right - from.left;
    for (int y = from.top; y < from.bottom; ++y)
        for (int x = from.left; x < from.right; ++x)
            work.SetPixelAt(x - from.left + to.left, y - from.top + to.top,
                            pixels[(y - from.top) * width + (x - from.left)]);
}

uint32_t LengthAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    return Le32(bytes.data() + offset);
}

void PutLength(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    PutLe32(bytes.data() + offset, value);
}

TEST(MoveCommand, OverlappingMoveTogglesExactlyThroughTheStream)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 1));
    const auto before = fixture.LayerPixels(0);
    MoveInWork(fixture, kFrom, kTo);
    const auto after = fixture.WorkPixels();

    paint::CMoveCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, kFrom, kTo));
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(command.Execute());
        const auto& expected = run % 2 == 0 ? after : before;
        EXPECT_EQ(expected, fixture.LayerPixels(0));
        EXPECT_EQ(expected, fixture.WorkPixels());
        ASSERT_TRUE(test::PassCommandThroughStream(command));
    }
}

TEST(MoveCommand, OverlappingMoveUndoesAndRedoesThroughTheHistory)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 2));
    const auto before = fixture.LayerPixels(1);
    MoveInWork(fixture, kFrom, kTo);
    const auto after = fixture.WorkPixels();

    std::unique_ptr<paint::CCommand> command;
    {
        auto move = std::make_unique<paint::CMoveCommand>();
        ASSERT_TRUE(move->Init(&fixture.paper, kFrom, kTo, false));
        command = std::move(move);
    }
    paint::CUndoMgr& history = fixture.editor.GetUndoMgr();
    ASSERT_TRUE(history.Execute(command));
    EXPECT_EQ(after, fixture.LayerPixels(1));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(before, fixture.LayerPixels(1));
        EXPECT_EQ(before, fixture.WorkPixels());
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(after, fixture.LayerPixels(1));
        EXPECT_EQ(after, fixture.WorkPixels());
    }
}

TEST(RegionTransformCommand, SnapshotsComeFromTheImagesAtTheRectanglesOrigin)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 1));
    const auto before = fixture.LayerPixels(0);

    // A: a plain colour; B: a pattern whose rectangle runs off the top-left
    // corner, so only its lower right part (from 2,1 on) lands.
    const RECT rectA{4, 4, 12, 10};
    const RECT rectB{-2, -1, 6, 5};
    paint::CSurface imageA, imageB;
    ASSERT_TRUE(imageA.Create(8, 6));
    imageA.FillAll(0x80112233);
    ASSERT_TRUE(imageB.Create(8, 6));
    test::FillPaintPattern(imageB, 5);

    paint::CSurface expected;
    ASSERT_TRUE(expected.CopyFrom(*fixture.Layer(0)));
    expected.Fill(rectA, 0x80112233);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            expected.SetPixelAt(x, y, imageB.GetPixelAt(x + 2, y + 1));
    const auto after = test::ReadPaintPixels(expected);

    paint::CRegionTransformCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, rectA, &imageA, rectB, &imageB));
    const RECT clippedB{0, 0, 6, 5};
    EXPECT_TRUE(EqualRect(&command.GetRectB(), &clippedB));
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(command.Execute());
        EXPECT_EQ(run % 2 == 0 ? after : before, fixture.LayerPixels(0));
        ASSERT_TRUE(test::PassCommandThroughStream(command));
    }
}

TEST(RegionTransformCommand, OneEmptyRectangleIsSkipped)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 1));
    const auto before = fixture.LayerPixels(0);
    paint::CSurface image;
    ASSERT_TRUE(image.Create(4, 4));
    image.FillAll(0xFF00FF00);
    const RECT rectB{1, 1, 5, 5};

    paint::CRegionTransformCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, RECT{0, 0, 0, 0}, nullptr, rectB, &image));
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(0xFF00FF00u, fixture.Layer(0)->GetPixelAt(1, 1));
    const auto after = fixture.LayerPixels(0);
    const std::vector<uint8_t> bytes = test::WrittenCommandBytes(command);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(0u, LengthAt(bytes, 0));
    EXPECT_EQ(bytes.size() - 8, LengthAt(bytes, 4));
    ASSERT_TRUE(test::ReadCommandBytes(command, bytes));
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(before, fixture.LayerPixels(0));
    ASSERT_TRUE(test::PassCommandThroughStream(command));
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(after, fixture.LayerPixels(0));
}

TEST(RegionTransformCommand, FailedInitialisationLeavesTheDocumentUntouched)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 2));
    paint::CSurface small;
    ASSERT_TRUE(small.Create(2, 2));
    paint::CSurface enough;
    ASSERT_TRUE(enough.Create(8, 8));
    const RECT none{0, 0, 0, 0};
    const RECT some{1, 1, 5, 5};
    const RECT outside{40, 40, 50, 50};
    const struct
    {
        const char* name;
        RECT rectA;
        const paint::CSurface* imageA;
        RECT rectB;
        const paint::CSurface* imageB;
    } cases[] = {
        {"both rectangles empty", none, &enough, none, &enough},
        {"both rectangles outside the layer", outside, &enough, outside, &enough},
        {"image missing", some, nullptr, none, nullptr},
        {"image smaller than its rectangle", none, nullptr, some, &small},
    };
    const auto state = fixture.State();
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        paint::CRegionTransformCommand command;
        EXPECT_FALSE(command.Init(&fixture.paper, item.rectA, item.imageA, item.rectB, item.imageB));
        EXPECT_EQ(state, fixture.State());
    }
    paint::CMoveCommand move;
    EXPECT_FALSE(move.Init(&fixture.paper, none, none));
    ASSERT_TRUE(fixture.document.DeleteLayer(1));
    const auto fewer = fixture.State();
    paint::CMoveCommand noActiveLayer;
    EXPECT_FALSE(noActiveLayer.Init(&fixture.paper, kFrom, kTo));
    EXPECT_EQ(fewer, fixture.State());
}

TEST(MoveCommand, HostileStreamsAreRefusedAndTheStateStaysReadable)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 1));
    const auto before = fixture.LayerPixels(0);
    MoveInWork(fixture, kFrom, kTo);
    paint::CMoveCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, kFrom, kTo));
    ASSERT_TRUE(command.Execute());
    const std::vector<uint8_t> good = test::WrittenCommandBytes(command);
    ASSERT_GT(good.size(), 16u);
    const uint32_t lengthA = LengthAt(good, 0);
    ASSERT_LT(size_t(lengthA) + 8, good.size());
    const size_t offsetB = 4 + size_t(lengthA);
    EXPECT_EQ(good.size() - offsetB - 4, LengthAt(good, offsetB));

    auto with = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        PutLength(bytes, offset, value);
        return bytes;
    };
    std::vector<uint8_t> garbageA = good;
    for (size_t i = 4; i < offsetB; ++i)
        garbageA[i] = static_cast<uint8_t>(i * 77 + 3);

    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty stream", {}},
        {"length cut short", std::vector<uint8_t>(good.begin(), good.begin() + 2)},
        {"length A past the end", with(0, 0xFFFFFFF0u)},
        {"length A one past the end", with(0, static_cast<uint32_t>(good.size() - 3))},
        {"length B past the end", with(offsetB, static_cast<uint32_t>(good.size() - offsetB))},
        {"length A too short", with(0, lengthA - 16)},
        {"length A zero for a rectangle", with(0, 0)},
        {"record B missing", std::vector<uint8_t>(good.begin(), good.begin() + offsetB)},
        {"record B cut", std::vector<uint8_t>(good.begin(), good.end() - 5)},
        {"garbage container", garbageA},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_FALSE(test::ReadCommandBytes(command, item.bytes));
    }
    ASSERT_TRUE(test::ReadCommandBytes(command, good));
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(before, fixture.LayerPixels(0));
}

} // namespace move_command_tests
