#include "base/core/Platform.h"

#include "base/streams/LinkedMemoryStream.h"
#include "base/streams/MemoryStream.h"
#include "image/data/ImageDataHelper.h"
#include "plugins/Paint/commands/RegionCommand.h"
#include "support/PaintFixtures.h"
#include "support/PaintRecorders.h"

#include <gtest/gtest.h>

#include <vector>

namespace region_command_tests {

using test::CPaintFixture;

constexpr SIZE kImageSize{24, 16};
constexpr RECT kPainted{3, 2, 15, 11};

// What a tool would do: new pixels in the work surface inside rect, the
// layer itself untouched.
void PaintWork(CPaintFixture& fixture, const RECT& rect)
{
    paint::CSurface& work = fixture.paper.GetWorkSurface();
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            work.SetPixelAt(x, y, test::PaintPatternPixel(9, x, y));
}

TEST(RegionCommand, EachRunExchangesThePixelsAndSurvivesTheStreamBetweenRuns)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 2));
    const auto lowerBefore = fixture.LayerPixels(0);
    const auto before = fixture.LayerPixels(1);
    PaintWork(fixture, kPainted);
    const auto after = fixture.WorkPixels();
    ASSERT_NE(before, after);
    test::CRecordingPaintDocumentObserver observer;
    fixture.document.AddObserver(&observer);

    paint::CRegionCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, kPainted));
    EXPECT_EQ(1, command.GetLayerIndex());
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(command.Execute());
        const auto& expected = run % 2 == 0 ? after : before;
        EXPECT_EQ(expected, fixture.LayerPixels(1));
        EXPECT_EQ(expected, fixture.WorkPixels());
        EXPECT_EQ(lowerBefore, fixture.LayerPixels(0));
        ASSERT_TRUE(test::PassCommandThroughStream(command));
    }
    EXPECT_EQ(std::vector<std::wstring>(6, L"LayerChanged 1"), observer.calls);
    fixture.document.RemoveObserver(&observer);
}

TEST(RegionCommand, RectangleIsClippedToTheLayer)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 1));
    const auto before = fixture.LayerPixels(0);
    PaintWork(fixture, RECT{18, 10, 24, 16});
    const auto after = fixture.WorkPixels();

    paint::CRegionCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, RECT{18, 10, 40, 30}));
    const RECT clipped{18, 10, 24, 16};
    EXPECT_TRUE(EqualRect(&command.GetRect(), &clipped));
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(after, fixture.LayerPixels(0));
    ASSERT_TRUE(test::PassCommandThroughStream(command));
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(before, fixture.LayerPixels(0));
}

TEST(RegionCommand, FirstRunWithoutFlagLeavesTheWorkSurfaceAndUndoRefreshesIt)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 1));
    const auto before = fixture.LayerPixels(0);
    PaintWork(fixture, kPainted);
    const auto after = fixture.WorkPixels();

    paint::CRegionCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, kPainted, false));
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(after, fixture.LayerPixels(0));
    EXPECT_TRUE(fixture.paper.recomposed.empty());
    EXPECT_EQ(0, fixture.paper.updateCount);

    ASSERT_TRUE(test::PassCommandThroughStream(command));
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(before, fixture.LayerPixels(0));
    EXPECT_EQ(before, fixture.WorkPixels());
    ASSERT_EQ(1u, fixture.paper.recomposed.size());
    EXPECT_TRUE(EqualRect(&fixture.paper.recomposed[0], &kPainted));
    EXPECT_EQ(1, fixture.paper.updateCount);
}

TEST(RegionCommand, RecordRegionGoesThroughTheHistory)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 2));
    const auto before = fixture.LayerPixels(1);
    PaintWork(fixture, kPainted);
    const auto after = fixture.WorkPixels();

    ASSERT_TRUE(fixture.paper.RecordRegion(kPainted));
    paint::CUndoMgr& history = fixture.editor.GetUndoMgr();
    EXPECT_EQ(after, fixture.LayerPixels(1));
    EXPECT_EQ(1, history.GetUndoStack().GetCount());
    EXPECT_EQ(1, fixture.document.GetChangeCounter());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(before, fixture.LayerPixels(1));
        EXPECT_EQ(before, fixture.WorkPixels());
        EXPECT_EQ(0, fixture.document.GetChangeCounter());
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(after, fixture.LayerPixels(1));
        EXPECT_EQ(after, fixture.WorkPixels());
    }
}

TEST(RegionCommand, RecordRegionRefusesAnEmptyRectangleAndRecordsNothing)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 1));
    const auto state = fixture.State();
    EXPECT_FALSE(fixture.paper.RecordRegion(RECT{5, 5, 5, 9}));
    EXPECT_EQ(0, fixture.editor.GetUndoMgr().GetUndoStack().GetCount());
    EXPECT_EQ(state, fixture.State());
}

struct RegionInitCase
{
    const char* name;
    RECT rect;
    // Deletes the active layer first, so the editor has none.
    bool dropActiveLayer;
};

const RegionInitCase kRegionInitCases[] = {
    {"empty rectangle", {4, 4, 4, 10}, false},
    {"inverted rectangle", {10, 10, 4, 4}, false},
    {"rectangle outside the layer", {30, 20, 40, 30}, false},
    {"no active layer", {2, 2, 8, 8}, true},
};

TEST(RegionCommand, FailedInitialisationLeavesTheDocumentUntouched)
{
    for (const auto& item : kRegionInitCases) {
        SCOPED_TRACE(item.name);
        CPaintFixture fixture;
        ASSERT_TRUE(fixture.Make(kImageSize, 2));
        if (item.dropActiveLayer) {
            ASSERT_TRUE(fixture.document.DeleteLayer(1));
        }
        const auto state = fixture.State();
        paint::CRegionCommand command;
        EXPECT_FALSE(command.Init(&fixture.paper, item.rect));
        EXPECT_EQ(state, fixture.State());
    }
    paint::CRegionCommand unbound;
    EXPECT_FALSE(unbound.Init(nullptr, kPainted));
}

TEST(RegionCommand, WorkSurfaceOfAnotherLayerIsNotTaken)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 3));
    // Layer 1 deleted: the active index 1 now names the former top layer,
    // while the work surface still holds the deleted layer's pixels.
    fixture.editor.SetActiveLayer(1);
    ASSERT_TRUE(fixture.document.DeleteLayer(1));
    ASSERT_NE(nullptr, fixture.editor.GetActiveLayer());
    const auto state = fixture.State();
    paint::CRegionCommand command;
    EXPECT_FALSE(command.Init(&fixture.paper, kPainted));
    EXPECT_EQ(state, fixture.State());
}

TEST(RegionCommand, HostileStreamsAreRefusedAndTheStateStaysReadable)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 1));
    const auto before = fixture.LayerPixels(0);
    PaintWork(fixture, kPainted);
    paint::CRegionCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, kPainted));
    ASSERT_TRUE(command.Execute());
    const std::vector<uint8_t> good = test::WrittenCommandBytes(command);
    ASSERT_GT(good.size(), 64u);

    // A valid container of a picture of another size.
    paint::CSurface other;
    ASSERT_TRUE(other.Create(3, 3));
    CLinkedMemoryStream otherStream(4096, 4096);
    ASSERT_TRUE(CImageDataHelper(&otherStream).EncodeImage(&other));
    std::vector<uint8_t> otherSize(otherStream.GetSize());
    otherStream.Seek(0, 0, nullptr);
    ASSERT_TRUE(ReadExact(&otherStream, otherSize.data(), static_cast<uint32_t>(otherSize.size())));

    std::vector<uint8_t> garbage(good.size());
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 131 + 7);
    std::vector<uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0xFF;
    flipped[flipped.size() - 3] ^= 0xFF;

    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty stream", {}},
        {"truncated by half", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"last byte missing", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"garbage", garbage},
        {"damaged trailer", flipped},
        {"picture of another size", otherSize},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_FALSE(test::ReadCommandBytes(command, item.bytes));
    }
    ASSERT_TRUE(test::ReadCommandBytes(command, good));
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(before, fixture.LayerPixels(0));
}

TEST(RegionCommand, ExecuteWithoutItsPixelsFailsAndChangesNothing)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 1));
    PaintWork(fixture, kPainted);
    paint::CRegionCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, kPainted));
    ASSERT_TRUE(command.Execute());
    CLinkedMemoryStream stream(4096, 4096);
    ASSERT_TRUE(command.WriteData(&stream));
    const auto state = fixture.State();
    EXPECT_FALSE(command.Execute());
    EXPECT_EQ(state, fixture.State());
    // Written once, the pixels are gone: a second write must not record
    // an empty state.
    CLinkedMemoryStream again(4096, 4096);
    EXPECT_FALSE(command.WriteData(&again));
}

} // namespace region_command_tests
