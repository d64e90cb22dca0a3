#include "base/core/Platform.h"

#include "plugins/Paint/commands/DuplicateLayerCommand.h"
#include "plugins/Paint/commands/FlipCommand.h"
#include "plugins/Paint/commands/MergeLayerCommand.h"
#include "plugins/Paint/commands/NewDeleteLayerCommand.h"
#include "plugins/Paint/commands/ResizeCommand.h"
#include "plugins/Paint/commands/RotateCommand.h"
#include "plugins/Paint/commands/StretchCommand.h"
#include "plugins/Paint/undo/UndoMgr.h"

#include "support/PaintFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using paint::CCommand;
using test::CPaintFixture;
using test::PaintLayerState;

// One step of an editing session: makes and initialises its command on the
// document as it is at that point.
struct LayerHistoryStep
{
    const char* what;
    std::function<std::unique_ptr<CCommand>(CPaintFixture&)> make;
};

template <typename Command, typename Init>
std::function<std::unique_ptr<CCommand>(CPaintFixture&)> MakeLayerHistoryStep(Init init)
{
    return [init](CPaintFixture& fixture) -> std::unique_ptr<CCommand> {
        auto command = std::make_unique<Command>();
        if (!init(*command, fixture))
            return nullptr;
        return command;
    };
}

std::vector<LayerHistoryStep> LayerHistorySteps()
{
    using namespace paint;
    return {
        {"duplicate layer 1", MakeLayerHistoryStep<CDuplicateLayerCommand>(
                                  [](auto& c, CPaintFixture& f) { return c.InitOperation(&f.paper, 1); })},
        {"merge layer 2 down", MakeLayerHistoryStep<CMergeLayerCommand>(
                                   [](auto& c, CPaintFixture& f) { return c.InitOperation(&f.paper, 2); })},
        {"rotate 90", MakeLayerHistoryStep<CRotateCommand>(
                          [](auto& c, CPaintFixture& f) { return c.InitOperation(&f.paper, 90); })},
        {"grow the canvas", MakeLayerHistoryStep<CResizeCommand>([](auto& c, CPaintFixture& f) {
             return c.Init(&f.paper, SIZE{9, 10}, CMultiLayerImage::kAnchorCenterX, 0xFF336699);
         })},
        {"delete the bottom layer",
         MakeLayerHistoryStep<CNewDeleteLayerCommand>(
             [](auto& c, CPaintFixture& f) { return c.Init(&f.paper, 0, nullptr, false); })},
        {"flip upside down", MakeLayerHistoryStep<CFlipCommand>(
                                 [](auto& c, CPaintFixture& f) { return c.InitOperation(&f.paper, true); })},
        {"stretch", MakeLayerHistoryStep<CStretchCommand>([](auto& c, CPaintFixture& f) {
             return c.InitOperation(&f.paper, SIZE{4, 12});
         })},
        {"insert a layer on top", MakeLayerHistoryStep<CNewDeleteLayerCommand>([](auto& c, CPaintFixture& f) {
             CImageSurface layer;
             const SIZE size = f.document.GetImageSize();
             if (!layer.CreateLayer(size.cx, size.cy))
                 return false;
             test::FillPaintPattern(layer, 7);
             layer.SetName(L"Top");
             layer.SetOpacity(99);
             return c.Init(&f.paper, -1, &layer, true);
         })},
    };
}

bool MakeLayerHistoryDocument(CPaintFixture& fixture)
{
    if (!fixture.Make(SIZE{6, 5}, 3))
        return false;
    return fixture.document.SetLayerOpacity(0, 180) && fixture.document.SetLayerVisible(1, false) &&
           fixture.document.SetLayerOpacity(1, 90) && fixture.document.SetLayerName(2, L"Sky");
}

// Runs every step through the history and answers the document's state
// before the first and after each.
std::vector<std::vector<PaintLayerState>> RecordLayerHistory(CPaintFixture& fixture)
{
    std::vector<std::vector<PaintLayerState>> states{fixture.State()};
    for (const LayerHistoryStep& step : LayerHistorySteps()) {
        SCOPED_TRACE(step.what);
        std::unique_ptr<CCommand> command = step.make(fixture);
        EXPECT_NE(command, nullptr);
        if (!command)
            return states;
        EXPECT_TRUE(fixture.editor.GetUndoMgr().Execute(command));
        EXPECT_EQ(command, nullptr) << "the history takes the command";
        states.push_back(fixture.State());
        EXPECT_TRUE(states.back() != states[states.size() - 2]) << "the step changed nothing";
    }
    return states;
}

TEST(LayerCommandsHistory, UndoAndRedoOfMixedLayerCommandsRestoreEveryStateExactly)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeLayerHistoryDocument(fixture));
    const std::vector<std::vector<PaintLayerState>> states = RecordLayerHistory(fixture);
    ASSERT_EQ(states.size(), LayerHistorySteps().size() + 1);
    paint::CUndoMgr& history = fixture.editor.GetUndoMgr();

    for (size_t k = states.size() - 1; k > 0; --k) {
        SCOPED_TRACE("undo to state " + std::to_string(k - 1));
        ASSERT_TRUE(history.Undo());
        EXPECT_TRUE(fixture.State() == states[k - 1]);
        const SIZE size = fixture.document.GetImageSize();
        EXPECT_EQ(size.cx, states[k - 1].front().width);
        EXPECT_EQ(size.cy, states[k - 1].front().height);
    }
    EXPECT_FALSE(history.Undo());
    for (size_t k = 1; k < states.size(); ++k) {
        SCOPED_TRACE("redo to state " + std::to_string(k));
        ASSERT_TRUE(history.Redo());
        EXPECT_TRUE(fixture.State() == states[k]);
    }
    EXPECT_FALSE(history.Redo());

    // Back and forth in the middle: records read back from both spool files.
    const int moves[] = {-3, +2, -4, +1, -1, +5};
    size_t at = states.size() - 1;
    for (int move : moves) {
        for (int i = 0; i < (move < 0 ? -move : move); ++i) {
            SCOPED_TRACE("at state " + std::to_string(at) + (move < 0 ? ", undo" : ", redo"));
            ASSERT_TRUE(move < 0 ? history.Undo() : history.Redo());
            at = move < 0 ? at - 1 : at + 1;
            EXPECT_TRUE(fixture.State() == states[at]);
        }
    }
}

TEST(LayerCommandsHistory, ANewCommandAfterUndoingBranchesTheHistoryCleanly)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeLayerHistoryDocument(fixture));
    const std::vector<std::vector<PaintLayerState>> states = RecordLayerHistory(fixture);
    ASSERT_EQ(states.size(), LayerHistorySteps().size() + 1);
    paint::CUndoMgr& history = fixture.editor.GetUndoMgr();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(history.Undo());
    const std::vector<PaintLayerState> branchPoint = fixture.State();
    ASSERT_TRUE(branchPoint == states[states.size() - 5]);

    std::unique_ptr<CCommand> rotate = LayerHistorySteps()[2].make(fixture);
    ASSERT_NE(rotate, nullptr);
    ASSERT_TRUE(history.Execute(rotate));
    const std::vector<PaintLayerState> branched = fixture.State();
    EXPECT_FALSE(history.CanRedo());

    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(fixture.State() == branchPoint);
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(fixture.State() == states[states.size() - 6]);
    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(history.Redo());
    EXPECT_TRUE(fixture.State() == branched);
}

} // namespace
