#include "base/core/Platform.h"

#include "plugins/Paint/commands/DuplicateLayerCommand.h"
#include "plugins/Paint/commands/MergeLayerCommand.h"
#include "plugins/Paint/commands/NewDeleteLayerCommand.h"

#include "base/core/ByteOrder.h"
#include "base/streams/MemoryStream.h"
#include "support/PaintFixtures.h"
#include "support/PaintRecorders.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using paint::CDuplicateLayerCommand;
using paint::CImageSurface;
using paint::CMergeLayerCommand;
using paint::CNewDeleteLayerCommand;
using test::CPaintFixture;
using test::PaintLayerState;

constexpr SIZE kMembershipSize{7, 5};

// Three layers that differ in every property a command must keep: the top
// one hidden and half transparent, the middle one renamed and faint.
bool MakeMembershipDocument(CPaintFixture& fixture)
{
    if (!fixture.Make(kMembershipSize, 3))
        return false;
    return fixture.document.SetLayerName(1, L"Clouds") && fixture.document.SetLayerOpacity(1, 40) &&
           fixture.document.SetLayerName(2, L"Sky") && fixture.document.SetLayerOpacity(2, 77) &&
           fixture.document.SetLayerVisible(2, false);
}

// A layer of the document's size with pixels of its own and every property
// set away from the defaults.
std::unique_ptr<CImageSurface> MakeMembershipLayer(SIZE size, const std::wstring& name)
{
    auto layer = std::make_unique<CImageSurface>();
    if (!layer->CreateLayer(size.cx, size.cy))
        return nullptr;
    test::FillPaintPattern(*layer, 9);
    layer->SetName(name);
    layer->SetVisible(false);
    layer->SetOpacity(123);
    return layer;
}

// The document's layers with one taken out or one put in.
std::vector<PaintLayerState> WithoutLayer(std::vector<PaintLayerState> layers, int index)
{
    layers.erase(layers.begin() + index);
    return layers;
}

std::vector<PaintLayerState> WithLayer(std::vector<PaintLayerState> layers, int index, PaintLayerState layer)
{
    layers.insert(layers.begin() + index, std::move(layer));
    return layers;
}

// The first Execute has run. Every further run first sends the command's
// state through a stream, as the history does, and must give the other
// state, pixel for pixel and property for property.
void ExpectMembershipToggles(paint::CCommand& command, CPaintFixture& fixture,
                             const std::vector<PaintLayerState>& before,
                             const std::vector<PaintLayerState>& after)
{
    ASSERT_TRUE(fixture.State() == after);
    for (int run = 1; run <= 4; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(test::PassCommandThroughStream(command));
        ASSERT_TRUE(command.Execute());
        EXPECT_TRUE(fixture.State() == (run % 2 == 1 ? before : after));
    }
}

// The bytes WriteData gives.
std::vector<uint8_t> WrittenMembershipBytes(paint::CCommand& command)
{
    CMemoryStream stream;
    if (!command.WriteData(&stream))
        return {};
    return test::StreamBytes(stream);
}

bool ReadMembershipBytes(paint::CCommand& command, std::vector<uint8_t> bytes)
{
    if (bytes.empty())
        bytes.push_back(0);
    CMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream.SetSize(static_cast<uint32_t>(bytes.size()));
    return command.ReadData(&stream);
}

// --- Deleting and inserting ---------------------------------------------

TEST(LayerMembershipCommands, DeletingEachLayerAndUndoingPutsItBackWithAllItsProperties)
{
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE("index " + std::to_string(index));
        CPaintFixture fixture;
        ASSERT_TRUE(MakeMembershipDocument(fixture));
        const std::vector<PaintLayerState> before = fixture.State();

        CNewDeleteLayerCommand command;
        ASSERT_TRUE(command.Init(&fixture.paper, index, nullptr, false));
        EXPECT_TRUE(fixture.State() == before) << "Init changed the document";
        ASSERT_TRUE(command.Execute());
        EXPECT_TRUE(command.IsHeld());
        ExpectMembershipToggles(command, fixture, before, WithoutLayer(before, index));
    }
}

TEST(LayerMembershipCommands, DeletingTheTopLayerTellsObserversOfTheDeleteAndItsUndoOfTheInsert)
{
    test::CRecordingPaintDocumentObserver observer;
    CPaintFixture fixture;
    ASSERT_TRUE(MakeMembershipDocument(fixture));
    ASSERT_TRUE(fixture.document.AddObserver(&observer));

    CNewDeleteLayerCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, 2, nullptr, false));
    ASSERT_TRUE(command.Execute());
    ASSERT_TRUE(test::PassCommandThroughStream(command));
    ASSERT_TRUE(command.Execute());

    EXPECT_EQ(observer.calls, (std::vector<std::wstring>{L"LayerDeleted 2", L"LayerInserted 2"}));
    const CImageSurface* top = fixture.Layer(2);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetName(), L"Sky");
    EXPECT_FALSE(top->IsVisible());
    EXPECT_EQ(top->GetOpacity(), 77);
    fixture.document.RemoveObserver(&observer);
}

TEST(LayerMembershipCommands, InsertingPutsTheLayerWhereAskedOrOnTop)
{
    struct Case
    {
        int requested;
        int expected;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {-1, 3}, {4, 3}, {99, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("requested " + std::to_string(c.requested));
        CPaintFixture fixture;
        ASSERT_TRUE(MakeMembershipDocument(fixture));
        const std::vector<PaintLayerState> before = fixture.State();
        std::unique_ptr<CImageSurface> layer = MakeMembershipLayer(kMembershipSize, L"New");
        ASSERT_NE(layer, nullptr);
        const PaintLayerState inserted = test::ReadPaintLayerState(*layer);

        CNewDeleteLayerCommand command;
        ASSERT_TRUE(command.Init(&fixture.paper, c.requested, layer.get(), true));
        EXPECT_EQ(command.GetIndex(), c.expected);
        // The command keeps its own copy.
        layer.reset();
        ASSERT_TRUE(command.Execute());
        EXPECT_FALSE(command.IsHeld());
        EXPECT_EQ(command.GetHeldLayer(), nullptr);
        ExpectMembershipToggles(command, fixture, before, WithLayer(before, c.expected, inserted));
    }
}

TEST(LayerMembershipCommands, RefusedInitialisationsLeaveTheDocumentAlone)
{
    test::CRecordingPaintDocumentObserver observer;
    CPaintFixture fixture;
    ASSERT_TRUE(MakeMembershipDocument(fixture));
    ASSERT_TRUE(fixture.document.AddObserver(&observer));
    const std::vector<PaintLayerState> before = fixture.State();

    std::unique_ptr<CImageSurface> wrongSize =
        MakeMembershipLayer(SIZE{kMembershipSize.cx + 1, kMembershipSize.cy}, L"W");
    CImageSurface empty;
    struct Case
    {
        const char* what;
        std::function<bool(CNewDeleteLayerCommand&)> init;
    };
    const Case cases[] = {
        {"delete below the stack",
         [&](CNewDeleteLayerCommand& c) { return c.Init(&fixture.paper, -1, nullptr, false); }},
        {"delete past the top",
         [&](CNewDeleteLayerCommand& c) { return c.Init(&fixture.paper, 3, nullptr, false); }},
        {"delete without a paper",
         [&](CNewDeleteLayerCommand& c) { return c.Init(nullptr, 0, nullptr, false); }},
        {"insert without a layer",
         [&](CNewDeleteLayerCommand& c) { return c.Init(&fixture.paper, 0, nullptr, true); }},
        {"insert a layer without pixels",
         [&](CNewDeleteLayerCommand& c) { return c.Init(&fixture.paper, 0, &empty, true); }},
        {"insert a layer of another size",
         [&](CNewDeleteLayerCommand& c) { return c.Init(&fixture.paper, 0, wrongSize.get(), true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNewDeleteLayerCommand command;
        EXPECT_FALSE(c.init(command));
    }
    EXPECT_TRUE(fixture.State() == before);
    EXPECT_TRUE(observer.calls.empty());
    fixture.document.RemoveObserver(&observer);
}

TEST(LayerMembershipCommands, InsertOrDeleteWritesNothingWhileTheLayerIsInTheDocument)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeMembershipDocument(fixture));
    std::unique_ptr<CImageSurface> layer = MakeMembershipLayer(kMembershipSize, L"New");
    CNewDeleteLayerCommand insert;
    ASSERT_TRUE(insert.Init(&fixture.paper, -1, layer.get(), true));
    ASSERT_TRUE(insert.Execute());
    EXPECT_TRUE(WrittenMembershipBytes(insert).empty());

    // Held again (undone): the layer is written, then freed.
    ASSERT_TRUE(insert.Execute());
    EXPECT_FALSE(WrittenMembershipBytes(insert).empty());
    EXPECT_EQ(insert.GetHeldLayer(), nullptr);
}

TEST(LayerMembershipCommands, AHeldLayerWrittenOutAndNotReadBackIsNotInserted)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeMembershipDocument(fixture));
    CNewDeleteLayerCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, 1, nullptr, false));
    ASSERT_TRUE(command.Execute());
    const std::vector<PaintLayerState> deleted = fixture.State();
    ASSERT_FALSE(WrittenMembershipBytes(command).empty());

    EXPECT_FALSE(command.Execute());
    EXPECT_TRUE(fixture.State() == deleted);
    // A second write has nothing left to write.
    CMemoryStream stream;
    EXPECT_FALSE(command.WriteData(&stream));
}

// --- Duplicating ---------------------------------------------------------

TEST(LayerMembershipCommands, DuplicatingPutsAFullCopyRightAboveTheLayer)
{
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE("index " + std::to_string(index));
        CPaintFixture fixture;
        ASSERT_TRUE(MakeMembershipDocument(fixture));
        const std::vector<PaintLayerState> before = fixture.State();

        CDuplicateLayerCommand command;
        ASSERT_TRUE(command.InitOperation(&fixture.paper, index));
        EXPECT_TRUE(fixture.State() == before);
        ASSERT_TRUE(command.Execute());
        ExpectMembershipToggles(command, fixture, before, WithLayer(before, index + 1, before[index]));
    }
}

TEST(LayerMembershipCommands, DuplicatingALayerThatIsNotThereIsRefused)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeMembershipDocument(fixture));
    for (int index : {-1, 3}) {
        CDuplicateLayerCommand command;
        EXPECT_FALSE(command.InitOperation(&fixture.paper, index)) << index;
    }
    CDuplicateLayerCommand unbound;
    EXPECT_FALSE(unbound.InitOperation(nullptr, 0));
}

// --- Merging -------------------------------------------------------------

// The lower layer's state once the upper one is put over it at its opacity.
PaintLayerState MergedMembershipState(const CImageSurface& lower, const CImageSurface& upper)
{
    CImageSurface merged;
    EXPECT_TRUE(merged.CopyLayer(lower));
    EXPECT_TRUE(merged.BlendRect(merged.GetBounds(), upper, upper.GetBounds(), upper.GetOpacity()));
    return test::ReadPaintLayerState(merged);
}

TEST(LayerMembershipCommands, MergingAHiddenLayerStillBlendsItInAtItsOpacity)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kMembershipSize, 2));
    ASSERT_TRUE(fixture.document.SetLayerVisible(1, false));
    ASSERT_TRUE(fixture.document.SetLayerOpacity(1, 128));
    ASSERT_TRUE(fixture.document.SetLayerName(0, L"Ground"));
    ASSERT_TRUE(fixture.document.SetLayerOpacity(0, 200));
    const std::vector<PaintLayerState> before = fixture.State();
    const PaintLayerState merged = MergedMembershipState(*fixture.Layer(0), *fixture.Layer(1));
    ASSERT_NE(merged.pixels, before[0].pixels) << "the blend must show";
    // The merged layer keeps the lower layer's name, visibility and opacity.
    EXPECT_EQ(merged.name, L"Ground");
    EXPECT_EQ(merged.opacity, 200);

    // At its own opacity, not at full strength.
    ASSERT_TRUE(fixture.document.SetLayerOpacity(1, 255));
    EXPECT_NE(merged.pixels, MergedMembershipState(*fixture.Layer(0), *fixture.Layer(1)).pixels);
    ASSERT_TRUE(fixture.document.SetLayerOpacity(1, 128));

    CMergeLayerCommand command;
    ASSERT_TRUE(command.InitOperation(&fixture.paper, 1));
    EXPECT_TRUE(fixture.State() == before);
    ASSERT_TRUE(command.Execute());
    ExpectMembershipToggles(command, fixture, before, std::vector<PaintLayerState>{merged});
}

TEST(LayerMembershipCommands, MergingTheMiddleLayerLeavesTheOthersAlone)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeMembershipDocument(fixture));
    const std::vector<PaintLayerState> before = fixture.State();
    std::vector<PaintLayerState> after = before;
    after[0] = MergedMembershipState(*fixture.Layer(0), *fixture.Layer(1));
    after.erase(after.begin() + 1);

    CMergeLayerCommand command;
    ASSERT_TRUE(command.InitOperation(&fixture.paper, 1));
    ASSERT_TRUE(command.Execute());
    ExpectMembershipToggles(command, fixture, before, after);
}

TEST(LayerMembershipCommands, MergingTellsObserversOfTheChangedLowerLayerThenTheDelete)
{
    test::CRecordingPaintDocumentObserver observer;
    CPaintFixture fixture;
    ASSERT_TRUE(MakeMembershipDocument(fixture));
    ASSERT_TRUE(fixture.document.AddObserver(&observer));
    CMergeLayerCommand command;
    ASSERT_TRUE(command.InitOperation(&fixture.paper, 2));
    EXPECT_TRUE(observer.calls.empty());
    ASSERT_TRUE(command.Execute());
    ASSERT_TRUE(test::PassCommandThroughStream(command));
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(observer.calls, (std::vector<std::wstring>{L"LayerChanged 1", L"LayerDeleted 2",
                                                         L"LayerChanged 1", L"LayerInserted 2"}));
    fixture.document.RemoveObserver(&observer);
}

TEST(LayerMembershipCommands, MergingIntoTheActiveLayerRefreshesTheWorkSurface)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeMembershipDocument(fixture));
    ASSERT_TRUE(fixture.editor.SetActiveLayer(1));
    ASSERT_EQ(fixture.WorkPixels(), fixture.LayerPixels(1));

    CMergeLayerCommand command;
    ASSERT_TRUE(command.InitOperation(&fixture.paper, 2));
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(fixture.WorkPixels(), fixture.LayerPixels(1)) << "after the merge";
    ASSERT_TRUE(test::PassCommandThroughStream(command));
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(fixture.WorkPixels(), fixture.LayerPixels(1)) << "after its undo";
}

TEST(LayerMembershipCommands, MergingNeedsALayerBelow)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeMembershipDocument(fixture));
    const std::vector<PaintLayerState> before = fixture.State();
    for (int index : {-1, 0, 3}) {
        CMergeLayerCommand command;
        EXPECT_FALSE(command.InitOperation(&fixture.paper, index)) << index;
    }
    CMergeLayerCommand unbound;
    EXPECT_FALSE(unbound.InitOperation(nullptr, 1));
    EXPECT_TRUE(fixture.State() == before);
}

TEST(LayerMembershipCommands, MergeWritesTheMergedLayerAndWhileHeldTheUpperOneEachBehindItsLength)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeMembershipDocument(fixture));
    CMergeLayerCommand command;
    ASSERT_TRUE(command.InitOperation(&fixture.paper, 2));
    ASSERT_TRUE(command.Execute());

    const std::vector<uint8_t> held = WrittenMembershipBytes(command);
    ASSERT_GE(held.size(), 8u);
    const uint32_t first = Le32(held.data());
    ASSERT_LE(uint64_t(first) + 8, held.size());
    const uint32_t second = Le32(held.data() + 4 + first);
    EXPECT_EQ(uint64_t(first) + 8 + second, held.size());
    EXPECT_EQ(command.GetMergedLayer(), nullptr);
    EXPECT_EQ(command.GetHeldLayer(), nullptr);

    // Undone, only the merged layer is written.
    ASSERT_TRUE(ReadMembershipBytes(command, held));
    ASSERT_TRUE(command.Execute());
    const std::vector<uint8_t> undone = WrittenMembershipBytes(command);
    ASSERT_GE(undone.size(), 4u);
    EXPECT_EQ(uint64_t(Le32(undone.data())) + 4, undone.size());
}

// --- Hostile records -------------------------------------------------------

// Damaged copies of a good record: each must be refused, and the good one
// must still read afterwards (a refused read leaves the command as it was).
std::vector<std::pair<std::string, std::vector<uint8_t>>>
DamagedMembershipRecords(const std::vector<uint8_t>& good)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged;
    damaged.push_back({"empty", {}});
    damaged.push_back({"one byte", {good.front()}});
    damaged.push_back({"half", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)});
    damaged.push_back({"last byte missing", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    std::vector<uint8_t> zeros(good.size(), 0);
    damaged.push_back({"zeros", zeros});
    std::vector<uint8_t> garbage(good.size());
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 131 + 7);
    damaged.push_back({"garbage", garbage});
    return damaged;
}

TEST(LayerMembershipCommands, DamagedDeleteRecordsAreRefusedAndTheGoodOneStillReads)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeMembershipDocument(fixture));
    const std::vector<PaintLayerState> before = fixture.State();
    CNewDeleteLayerCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, 2, nullptr, false));
    ASSERT_TRUE(command.Execute());
    const std::vector<uint8_t> good = WrittenMembershipBytes(command);
    ASSERT_FALSE(good.empty());

    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged = DamagedMembershipRecords(good);
    // The container runs to the record's end: a byte after it breaks it.
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    damaged.push_back({"a byte too many", longer});
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(ReadMembershipBytes(command, bytes));
        EXPECT_FALSE(command.Execute());
    }
    EXPECT_FALSE(command.ReadData(nullptr));
    ASSERT_TRUE(ReadMembershipBytes(command, good));
    ASSERT_TRUE(command.Execute());
    EXPECT_TRUE(fixture.State() == before);
}

TEST(LayerMembershipCommands, ARecordOfALayerOfAnotherSizeIsRefused)
{
    CPaintFixture other;
    ASSERT_TRUE(other.Make(SIZE{3, 3}, 2));
    CNewDeleteLayerCommand small;
    ASSERT_TRUE(small.Init(&other.paper, 1, nullptr, false));
    ASSERT_TRUE(small.Execute());
    const std::vector<uint8_t> smallRecord = WrittenMembershipBytes(small);
    ASSERT_FALSE(smallRecord.empty());

    CPaintFixture fixture;
    ASSERT_TRUE(MakeMembershipDocument(fixture));
    CNewDeleteLayerCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, 2, nullptr, false));
    ASSERT_TRUE(command.Execute());
    ASSERT_FALSE(WrittenMembershipBytes(command).empty());
    EXPECT_FALSE(ReadMembershipBytes(command, smallRecord));
    EXPECT_FALSE(command.Execute());
}

TEST(LayerMembershipCommands, DamagedMergeRecordsAreRefusedAndTheGoodOneStillReads)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeMembershipDocument(fixture));
    const std::vector<PaintLayerState> before = fixture.State();
    CMergeLayerCommand command;
    ASSERT_TRUE(command.InitOperation(&fixture.paper, 2));
    ASSERT_TRUE(command.Execute());
    const std::vector<uint8_t> good = WrittenMembershipBytes(command);
    ASSERT_GE(good.size(), 8u);
    const uint32_t first = Le32(good.data());

    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged = DamagedMembershipRecords(good);
    // Lengths that point past the end, short of the container, or at nothing.
    auto withLength = [&](size_t at, uint32_t length) {
        std::vector<uint8_t> bytes = good;
        PutLe32(bytes.data() + at, length);
        return bytes;
    };
    damaged.push_back({"first length past the end", withLength(0, static_cast<uint32_t>(good.size()))});
    damaged.push_back({"first length huge", withLength(0, 0xFFFFFFF0u)});
    damaged.push_back({"first length short", withLength(0, first - 1)});
    damaged.push_back({"first length zero", withLength(0, 0)});
    damaged.push_back(
        {"second length past the end", withLength(4 + first, static_cast<uint32_t>(good.size()))});
    damaged.push_back({"second length huge", withLength(4 + first, 0xFFFFFFFFu)});
    damaged.push_back({"second length zero", withLength(4 + first, 0)});
    damaged.push_back({"second part missing", std::vector<uint8_t>(good.begin(), good.begin() + 4 + first)});

    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(ReadMembershipBytes(command, bytes));
        EXPECT_FALSE(command.Execute());
    }
    ASSERT_TRUE(ReadMembershipBytes(command, good));
    ASSERT_TRUE(command.Execute());
    EXPECT_TRUE(fixture.State() == before);
}

} // namespace
