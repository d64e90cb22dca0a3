#include "base/core/Platform.h"

#include "base/files/Path.h"
#include "browser/modified/UndoManager.h"
#include "support/MemoryData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using test::MakeMemoryData;
using test::ReadMemoryData;

namespace {

std::string UndoState(CUndoManager& history)
{
    auto out = MakeMemoryData("stale bytes that must be cut off");
    return history.ReadUndoState(out.Get()) ? ReadMemoryData(out.Get()) : "<none>";
}

std::string RedoState(CUndoManager& history)
{
    auto out = MakeMemoryData("");
    return history.ReadRedoState(out.Get()) ? ReadMemoryData(out.Get()) : "<none>";
}

std::string OriginalState(CUndoManager& history)
{
    auto out = MakeMemoryData("");
    return history.ReadOriginalState(out.Get()) ? ReadMemoryData(out.Get()) : "<none>";
}

// The image window's three moves: an edit records the image before it, undo
// shows the last undo state, redo shows the last redo state.
class CEditedImage
{
public:
    explicit CEditedImage(CUndoManager& history, std::string image)
        : m_history(history), m_image(std::move(image))
    {}

    void Edit(const std::string& after)
    {
        ASSERT_TRUE(m_history.AddState(MakeMemoryData(m_image).Get()));
        m_image = after;
    }
    void Undo()
    {
        const std::string before = UndoState(m_history);
        ASSERT_TRUE(m_history.Undo(MakeMemoryData(m_image).Get()));
        m_image = before;
    }
    void Redo()
    {
        const std::string after = RedoState(m_history);
        ASSERT_TRUE(m_history.Redo());
        m_image = after;
    }
    const std::string& Image() const { return m_image; }

private:
    CUndoManager& m_history;
    std::string m_image;
};

class UndoManagerTest : public ::testing::TestWithParam<bool>
{};

TEST_P(UndoManagerTest, EditsUndoAndRedoGiveTheImagesBack)
{
    CUndoManager history;
    ASSERT_TRUE(history.SetKeepInMemory(GetParam()));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.IsDirty());
    CEditedImage image(history, "original");
    image.Edit("rotated");
    image.Edit("rotated and flipped");
    EXPECT_EQ(OriginalState(history), "original");
    image.Undo();
    EXPECT_EQ(image.Image(), "rotated");
    image.Undo();
    EXPECT_EQ(image.Image(), "original");
    EXPECT_FALSE(history.CanUndo());
    image.Redo();
    EXPECT_EQ(image.Image(), "rotated");
    image.Redo();
    EXPECT_EQ(image.Image(), "rotated and flipped");
    EXPECT_FALSE(history.CanRedo());
    image.Undo();
    EXPECT_EQ(image.Image(), "rotated");
    // A new edit discards what could be redone.
    image.Edit("inverted");
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.GetUndoCount(), 2);
    image.Undo();
    EXPECT_EQ(image.Image(), "rotated");
}

TEST_P(UndoManagerTest, UndoAllGoesBackToTheFirstStateAndRedoesStepByStep)
{
    CUndoManager history;
    history.SetKeepInMemory(GetParam());
    CEditedImage image(history, "a");
    image.Edit("b");
    image.Edit("c");
    image.Edit("d");
    const std::string first = OriginalState(history);
    ASSERT_TRUE(history.UndoAll(MakeMemoryData(image.Image()).Get()));
    EXPECT_EQ(first, "a");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.GetRedoCount(), 3);
    for (const char* expected : {"b", "c", "d"}) {
        image.Redo();
        EXPECT_EQ(image.Image(), expected);
    }
}

TEST_P(UndoManagerTest, TheSavedPointFollowsTheUndoCount)
{
    CUndoManager history;
    history.SetKeepInMemory(GetParam());
    CEditedImage image(history, "a");
    image.Edit("b");
    EXPECT_TRUE(history.IsDirty());
    EXPECT_TRUE(history.MarkSaved());
    EXPECT_FALSE(history.IsDirty());
    image.Edit("c");
    EXPECT_TRUE(history.IsDirty());
    image.Undo();
    EXPECT_FALSE(history.IsDirty());
    image.Undo();
    EXPECT_TRUE(history.IsDirty());
    // The saved state can no longer come back.
    image.Edit("x");
    EXPECT_EQ(history.GetSavedPoint(), -1);
    EXPECT_TRUE(history.IsDirty());
}

TEST_P(UndoManagerTest, EmptyListsAndNullDataAnswerFalse)
{
    CUndoManager history;
    history.SetKeepInMemory(GetParam());
    auto data = MakeMemoryData("x");
    EXPECT_FALSE(history.Undo(data.Get()));
    EXPECT_FALSE(history.UndoAll(data.Get()));
    EXPECT_FALSE(history.Redo());
    EXPECT_FALSE(history.ReadUndoState(data.Get()));
    EXPECT_FALSE(history.ReadRedoState(data.Get()));
    EXPECT_FALSE(history.ReadOriginalState(data.Get()));
    EXPECT_FALSE(history.AddState(nullptr));
    EXPECT_EQ(history.GetUndoCount(), 0);
    ASSERT_TRUE(history.AddState(data.Get()));
    EXPECT_FALSE(history.Undo(nullptr));
    EXPECT_EQ(history.GetUndoCount(), 1);
    EXPECT_FALSE(history.ReadUndoState(nullptr));
    // An empty image is a state like any other.
    ASSERT_TRUE(history.AddState(MakeMemoryData("").Get()));
    EXPECT_EQ(UndoState(history), "");
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, UndoManagerTest, ::testing::Values(false, true));

TEST(UndoManager, AFileHistoryDeletesItsTemporaryFile)
{
    CString path;
    {
        CUndoManager history;
        EXPECT_TRUE(history.GetTemporaryPath().IsEmpty());
        ASSERT_TRUE(history.AddState(MakeMemoryData("state").Get()));
        path = history.GetTemporaryPath();
        ASSERT_FALSE(path.IsEmpty());
        EXPECT_TRUE(PathExists(path));
        EXPECT_FALSE(history.SetKeepInMemory(true));
        EXPECT_FALSE(history.IsKeptInMemory());
    }
    EXPECT_FALSE(PathExists(path));
}

TEST(UndoManager, AMemoryHistoryNeverWritesAFile)
{
    CUndoManager history;
    ASSERT_TRUE(history.SetKeepInMemory(true));
    CEditedImage image(history, "deciphered picture");
    image.Edit("edited");
    image.Undo();
    image.Redo();
    ASSERT_TRUE(history.UndoAll(MakeMemoryData(image.Image()).Get()));
    EXPECT_TRUE(history.GetTemporaryPath().IsEmpty());
}

} // namespace
