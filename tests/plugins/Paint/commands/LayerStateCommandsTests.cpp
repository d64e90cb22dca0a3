#include "base/core/Platform.h"

#include "base/streams/LinkedMemoryStream.h"
#include "plugins/Paint/commands/LayerPropertiesCommand.h"
#include "plugins/Paint/commands/LayerVisibilityCommand.h"
#include "plugins/Paint/commands/SwapLayerCommand.h"
#include "support/PaintFixtures.h"
#include "support/PaintRecorders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace layer_state_command_tests {

using test::CPaintFixture;
using test::PaintLayerState;

constexpr SIZE kImageSize{10, 8};

// Runs the command several times with the history's stream round trip in
// between; it must alternate between the two states and write nothing.
void ExpectToggles(CPaintFixture& fixture, paint::CCommand& command,
                   const std::vector<PaintLayerState>& before, const std::vector<PaintLayerState>& after)
{
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(command.Execute());
        EXPECT_EQ(run % 2 == 0 ? after : before, fixture.State());
        CLinkedMemoryStream stream(4096, 4096);
        ASSERT_TRUE(command.WriteData(&stream));
        EXPECT_EQ(0u, stream.GetSize());
        ASSERT_TRUE(command.ReadData(&stream));
    }
}

TEST(LayerPropertiesCommand, ExchangesNameAndOpacityAndTellsTheObservers)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 3));
    const auto before = fixture.State();
    auto after = before;
    after[1].name = L"Sky";
    after[1].opacity = 128;
    test::CRecordingPaintDocumentObserver observer;
    fixture.document.AddObserver(&observer);

    paint::CLayerPropertiesCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, 1, L"Sky", 128));
    ExpectToggles(fixture, command, before, after);
    ASSERT_GE(observer.calls.size(), 4u);
    EXPECT_EQ(L"LayerNameChanged 1 Sky", observer.calls[0]);
    EXPECT_EQ(L"LayerOpacityChanged 1 128", observer.calls[1]);
    EXPECT_EQ(L"LayerNameChanged 1 Layer 1", observer.calls[2]);
    EXPECT_EQ(L"LayerOpacityChanged 1 255", observer.calls[3]);
    fixture.document.RemoveObserver(&observer);
}

TEST(LayerVisibilityCommand, ExchangesTheFlag)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 3));
    const auto before = fixture.State();
    auto after = before;
    after[2].visible = false;
    test::CRecordingPaintDocumentObserver observer;
    fixture.document.AddObserver(&observer);

    paint::CLayerVisibilityCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, 2, false));
    ExpectToggles(fixture, command, before, after);
    ASSERT_GE(observer.calls.size(), 2u);
    EXPECT_EQ(L"LayerVisibilityChanged 2 0", observer.calls[0]);
    EXPECT_EQ(L"LayerVisibilityChanged 2 1", observer.calls[1]);
    fixture.document.RemoveObserver(&observer);
}

TEST(SwapLayerCommand, ExchangesTheLayersPlaces)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 3));
    const auto before = fixture.State();
    auto after = before;
    std::swap(after[0], after[2]);

    paint::CSwapLayerCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, 0, 2));
    ExpectToggles(fixture, command, before, after);
}

TEST(LayerStateCommands, UndoAndRedoThroughTheHistory)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 3));
    const auto before = fixture.State();
    auto after = before;
    after[0].visible = false;

    std::unique_ptr<paint::CCommand> command;
    {
        auto visibility = std::make_unique<paint::CLayerVisibilityCommand>();
        ASSERT_TRUE(visibility->Init(&fixture.paper, 0, false));
        command = std::move(visibility);
    }
    paint::CUndoMgr& history = fixture.editor.GetUndoMgr();
    ASSERT_TRUE(history.Execute(command));
    EXPECT_EQ(after, fixture.State());
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(before, fixture.State());
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(after, fixture.State());
    }
}

TEST(LayerStateCommands, BadIndexesFailInitialisationAndLeaveTheDocumentUntouched)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 3));
    const auto state = fixture.State();
    paint::CPaintPaper* paper = &fixture.paper;
    const struct
    {
        const char* name;
        std::function<bool()> init;
    } cases[] = {
        {"properties below the stack",
         [&] { return paint::CLayerPropertiesCommand().Init(paper, -1, L"X", 1); }},
        {"properties past the top", [&] { return paint::CLayerPropertiesCommand().Init(paper, 3, L"X", 1); }},
        {"properties without a paper",
         [&] { return paint::CLayerPropertiesCommand().Init(nullptr, 0, L"X", 1); }},
        {"visibility below the stack",
         [&] { return paint::CLayerVisibilityCommand().Init(paper, -1, false); }},
        {"visibility past the top", [&] { return paint::CLayerVisibilityCommand().Init(paper, 3, false); }},
        {"swap with the first index missing", [&] { return paint::CSwapLayerCommand().Init(paper, -1, 1); }},
        {"swap with the second index missing", [&] { return paint::CSwapLayerCommand().Init(paper, 0, 3); }},
        {"swap without a paper", [&] { return paint::CSwapLayerCommand().Init(nullptr, 0, 1); }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_FALSE(item.init());
        EXPECT_EQ(state, fixture.State());
    }
}

TEST(LayerStateCommands, LayerGoneSinceInitialisationFailsTheRun)
{
    CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(kImageSize, 2));
    paint::CLayerPropertiesCommand properties;
    ASSERT_TRUE(properties.Init(&fixture.paper, 1, L"Gone", 9));
    paint::CLayerVisibilityCommand visibility;
    ASSERT_TRUE(visibility.Init(&fixture.paper, 1, false));
    paint::CSwapLayerCommand swap;
    ASSERT_TRUE(swap.Init(&fixture.paper, 0, 1));
    ASSERT_TRUE(fixture.document.DeleteLayer(1));
    const auto state = fixture.State();
    EXPECT_FALSE(properties.Execute());
    EXPECT_FALSE(visibility.Execute());
    EXPECT_FALSE(swap.Execute());
    EXPECT_EQ(state, fixture.State());
}

} // namespace layer_state_command_tests
