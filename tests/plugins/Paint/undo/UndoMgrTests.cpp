#include "base/core/Platform.h"

#include "plugins/Paint/undo/UndoMgr.h"

#include "base/files/Path.h"
#include "base/streams/Stream.h"
#include "plugins/Paint/commands/Command.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/undo/UndoDataManager.h"
#include "support/TempFolder.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace paint_undo_mgr_tests {

// What the fake commands work on: one value, and a log of the commands
// deleted.
struct FakeBoard
{
    int value = 0;
    int deleted = 0;
};

enum class FailAt
{
    Nothing,
    ReadData,
    Execute,
    WriteData
};

// A command that exchanges its value with the board's, like the real
// commands exchange pixels. Its state is the value plus a payload of
// payloadSize bytes: WriteData writes both and frees them, ReadData takes
// them back only when the stream holds exactly that many bytes, and Execute
// refuses to run without them, so a history that loses a command's state
// shows at once. fail makes the chosen call fail from the moment it is set.
class CFakeUndoCommand : public paint::CCommand
{
public:
    CFakeUndoCommand(FakeBoard& board, int value, size_t payloadSize, bool keepsStateInMemory = false)
        : m_board(board), m_value(value), m_payload(test::Pattern(payloadSize, static_cast<uint8_t>(value))),
          m_payloadSize(payloadSize), m_inMemory(keepsStateInMemory)
    {}
    ~CFakeUndoCommand() override { ++m_board.deleted; }

    FailAt fail = FailAt::Nothing;
    int writes = 0;

    bool Execute() override
    {
        if (fail == FailAt::Execute || !m_held)
            return false;
        std::swap(m_value, m_board.value);
        return true;
    }
    bool WriteData(Stream* stream) override
    {
        ++writes;
        if (fail == FailAt::WriteData)
            return false;
        if (m_inMemory)
            return true;
        if (!m_held || !WriteAll(stream, &m_value, sizeof(m_value)) ||
            !WriteAll(stream, m_payload.data(), static_cast<uint32_t>(m_payload.size())))
            return false;
        m_held = false;
        m_value = -1;
        m_payload.clear();
        return true;
    }
    bool ReadData(Stream* stream) override
    {
        if (fail == FailAt::ReadData)
            return false;
        if (m_inMemory)
            return true;
        if (stream->GetSize() != sizeof(m_value) + m_payloadSize)
            return false;
        std::vector<uint8_t> payload(m_payloadSize);
        int value = 0;
        if (!ReadExact(stream, &value, sizeof(value)) ||
            !ReadExact(stream, payload.data(), static_cast<uint32_t>(payload.size())))
            return false;
        m_value = value;
        m_payload = std::move(payload);
        m_held = true;
        return true;
    }

    size_t RecordSize() const { return m_inMemory ? 0 : sizeof(m_value) + m_payloadSize; }

private:
    FakeBoard& m_board;
    int m_value;
    std::vector<uint8_t> m_payload;
    size_t m_payloadSize;
    bool m_inMemory;
    bool m_held = true;
};

// A history attached to a document, with its spool in a folder of the
// test's own.
class PaintUndoMgrTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(history.Attach(&document, std::make_unique<paint::CUndoDataManager>(folder.Path())));
    }

    // Executes a new command that sets the board to value; the command as
    // the history holds it.
    CFakeUndoCommand* Run(int value, size_t payloadSize, bool keepsStateInMemory = false)
    {
        std::unique_ptr<paint::CCommand> command =
            std::make_unique<CFakeUndoCommand>(board, value, payloadSize, keepsStateInMemory);
        auto* fake = static_cast<CFakeUndoCommand*>(command.get());
        EXPECT_TRUE(history.Execute(command));
        EXPECT_EQ(command, nullptr);
        return fake;
    }

    paint::CUndoDataManager& Data() { return *history.GetDataManager(); }

    test::CTempFolder folder;
    FakeBoard board;
    paint::CPaintDocument document;
    paint::CUndoMgr history;
};

// Everything a refused step must leave as it was.
struct HistoryState
{
    int value;
    int counter;
    int undoCount;
    int redoCount;
    size_t undoList;
    size_t redoList;
    size_t undoFile;
    size_t redoFile;
    uint64_t undoSize;
    uint64_t redoSize;

    bool operator==(const HistoryState&) const = default;
};

void PrintTo(const HistoryState& s, std::ostream* out)
{
    *out << "value " << s.value << ", counter " << s.counter << ", stacks " << s.undoCount << "/"
         << s.redoCount << ", lists " << s.undoList << "/" << s.redoList << ", file extents " << s.undoFile
         << "/" << s.redoFile << ", sizes " << s.undoSize << "/" << s.redoSize;
}

HistoryState Capture(const FakeBoard& board, const paint::CPaintDocument& document,
                     const paint::CUndoMgr& history)
{
    const paint::CUndoDataManager& data = *history.GetDataManager();
    return {board.value,
            document.GetChangeCounter(),
            history.GetUndoStack().GetCount(),
            history.GetRedoStack().GetCount(),
            data.GetUndoList().size(),
            data.GetRedoList().size(),
            data.GetUndoFileExtents().size(),
            data.GetRedoFileExtents().size(),
            data.GetUndoFileSize(),
            data.GetRedoFileSize()};
}

TEST_F(PaintUndoMgrTest, UndoAndRedoWalkTheDocumentAndItsCounterThroughTheSteps)
{
    Run(1, 100);
    Run(2, 300);
    EXPECT_EQ(board.value, 2);
    EXPECT_EQ(document.GetChangeCounter(), 2);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());

    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(board.value, 1);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(board.value, 0);
    EXPECT_EQ(document.GetChangeCounter(), 0);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());

    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(board.value, 2);
    EXPECT_EQ(document.GetChangeCounter(), 2);
    EXPECT_FALSE(history.Redo());
    ASSERT_TRUE(history.Undo()) << "a redone command's state came back from the undo spool";
    EXPECT_EQ(board.value, 1);
}

TEST_F(PaintUndoMgrTest, TheSpoolFilesGrowAsTheStepsLayThemOut)
{
    CFakeUndoCommand* first = Run(1, 100);
    CFakeUndoCommand* second = Run(2, 300);
    const uint32_t a = static_cast<uint32_t>(first->RecordSize());
    const uint32_t b = static_cast<uint32_t>(second->RecordSize());
    EXPECT_EQ(Data().GetUndoFileSize(), a + b);
    ASSERT_EQ(Data().GetUndoList().size(), 2u);
    EXPECT_EQ(Data().GetUndoList()[1].start, a);
    EXPECT_EQ(Data().GetUndoList()[1].end, a + b);

    // Undo writes the state after reverting to the redo file; undo, redo,
    // undo of the same step writes it only once.
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(Data().GetRedoFileSize(), b);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(Data().GetUndoList().size(), 2u);
    EXPECT_TRUE(Data().GetRedoList().empty());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(Data().GetRedoFileSize(), b);
    EXPECT_EQ(Data().GetRedoFileExtents().size(), 1u);
    EXPECT_EQ(Data().GetUndoFileSize(), a + b) << "undo records stay until something new is recorded";

    // A new command after two undos cuts the undo file back to the records
    // still on the stack and empties the redo file.
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(Data().GetRedoFileSize(), b + a);
    ASSERT_TRUE(history.Redo());
    const int deletedBefore = board.deleted;
    CFakeUndoCommand* third = Run(3, 50);
    const uint32_t c = static_cast<uint32_t>(third->RecordSize());
    EXPECT_EQ(board.deleted, deletedBefore + 1) << "the redo command is deleted";
    EXPECT_EQ(history.GetRedoStack().GetCount(), 0);
    EXPECT_EQ(Data().GetRedoFileSize(), 0u);
    EXPECT_TRUE(Data().GetRedoFileExtents().empty());
    EXPECT_EQ(Data().GetUndoFileSize(), a + c);
    EXPECT_EQ(Data().GetUndoFileExtents().size(), 2u);
    EXPECT_EQ(board.value, 3);
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(board.value, 0);
}

TEST_F(PaintUndoMgrTest, ACommandWhoseStateStaysInMemoryGetsAnEmptyRecord)
{
    Run(1, 100);
    Run(2, 0, true);
    const auto& top = Data().GetUndoList().back();
    EXPECT_EQ(top.start, top.end);
    EXPECT_EQ(top.start, 104u);
    EXPECT_FALSE(top.IsInMemory());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(board.value, 1);
    EXPECT_EQ(Data().GetRedoList().back().start, Data().GetRedoList().back().end);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(board.value, 2);
}

TEST_F(PaintUndoMgrTest, NothingToUndoOrRedoChangesNothing)
{
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(document.GetChangeCounter(), 0);
    Run(1, 10);
    ASSERT_TRUE(history.Undo());
    const HistoryState before = Capture(board, document, history);
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(Capture(board, document, history), before);
    ASSERT_TRUE(history.Redo());
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(document.GetChangeCounter(), 1);
}

TEST_F(PaintUndoMgrTest, ResetDeletesTheCommandsAndTheSpoolFiles)
{
    Run(1, 100);
    Run(2, 100);
    ASSERT_TRUE(history.Undo());
    const CString undoPath = Data().GetUndoPath();
    const CString redoPath = Data().GetRedoPath();
    ASSERT_TRUE(FileExists(undoPath));
    ASSERT_TRUE(FileExists(redoPath));
    ASSERT_TRUE(history.Reset());
    EXPECT_EQ(board.deleted, 2);
    EXPECT_FALSE(FileExists(undoPath));
    EXPECT_FALSE(FileExists(redoPath));
    EXPECT_TRUE(test::ListFolder(folder.Path()).empty());
    EXPECT_EQ(history.GetDataManager(), nullptr);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());

    // Without a spool nothing is recorded, and the caller keeps the command
    // unexecuted.
    std::unique_ptr<paint::CCommand> command = std::make_unique<CFakeUndoCommand>(board, 5, 10);
    EXPECT_FALSE(history.Execute(command));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(board.value, 1);
}

TEST_F(PaintUndoMgrTest, AttachingAgainDropsTheEarlierHistory)
{
    Run(1, 10);
    paint::CPaintDocument other;
    EXPECT_FALSE(history.Attach(nullptr));
    EXPECT_EQ(history.GetUndoStack().GetCount(), 1);
    ASSERT_TRUE(history.Attach(&other, std::make_unique<paint::CUndoDataManager>(folder.Path())));
    EXPECT_EQ(board.deleted, 1);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.GetDocument(), &other);
}

TEST_F(PaintUndoMgrTest, NullCommandsAreRefused)
{
    std::unique_ptr<paint::CCommand> none;
    EXPECT_FALSE(history.Execute(none));
    EXPECT_FALSE(history.Add(none));
    EXPECT_EQ(document.GetChangeCounter(), 0);
}

TEST_F(PaintUndoMgrTest, AddRecordsACommandTheCallerAlreadyApplied)
{
    std::unique_ptr<paint::CCommand> command = std::make_unique<CFakeUndoCommand>(board, 4, 20);
    ASSERT_TRUE(command->Execute());
    ASSERT_TRUE(history.Add(command));
    EXPECT_EQ(command, nullptr);
    EXPECT_EQ(board.value, 4);
    EXPECT_EQ(document.GetChangeCounter(), 1);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(board.value, 0);
}

TEST_F(PaintUndoMgrTest, ACommandThatFailsItsFirstRunStaysWithTheCaller)
{
    auto fake = std::make_unique<CFakeUndoCommand>(board, 4, 20);
    fake->fail = FailAt::Execute;
    std::unique_ptr<paint::CCommand> command = std::move(fake);
    EXPECT_FALSE(history.Execute(command));
    EXPECT_NE(command, nullptr);
    EXPECT_EQ(document.GetChangeCounter(), 0);
    EXPECT_TRUE(history.GetUndoStack().IsEmpty());
    EXPECT_TRUE(Data().GetUndoList().empty());
}

TEST_F(PaintUndoMgrTest, ACommandWhoseStateCannotBeWrittenIsNotRecordedAndIsTakenBack)
{
    Run(1, 10);
    auto fake = std::make_unique<CFakeUndoCommand>(board, 4, 20);
    fake->fail = FailAt::WriteData;
    std::unique_ptr<paint::CCommand> command = std::move(fake);
    EXPECT_FALSE(history.Execute(command));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(board.value, 1) << "the document is as before the failed Execute";
    EXPECT_EQ(document.GetChangeCounter(), 1);
    EXPECT_EQ(history.GetUndoStack().GetCount(), 1);
    EXPECT_EQ(Data().GetUndoList().size(), 1u);
}

// A command failing at each call during an undo or a redo.
struct RefusedStepCase
{
    const char* what;
    bool redo;
    FailAt failAt;
};

const RefusedStepCase kRefusedStepCases[] = {
    {"undo, ReadData fails", false, FailAt::ReadData},   {"undo, Execute fails", false, FailAt::Execute},
    {"undo, WriteData fails", false, FailAt::WriteData}, {"redo, ReadData fails", true, FailAt::ReadData},
    {"redo, Execute fails", true, FailAt::Execute},
};

TEST_F(PaintUndoMgrTest, AStepWhoseCommandFailsIsRefusedAndLeavesEverythingInStep)
{
    for (const RefusedStepCase& c : kRefusedStepCases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(history.Attach(&document, std::make_unique<paint::CUndoDataManager>(folder.Path())));
        board.value = 0;
        Run(1, 100);
        CFakeUndoCommand* top = Run(2, 200);
        ASSERT_TRUE(history.Undo());
        if (!c.redo) {
            ASSERT_TRUE(history.Redo());
        }
        const HistoryState before = Capture(board, document, history);

        top->fail = c.failAt;
        EXPECT_FALSE(c.redo ? history.Redo() : history.Undo());
        EXPECT_EQ(Capture(board, document, history), before);
        EXPECT_EQ((c.redo ? history.GetRedoStack() : history.GetUndoStack()).GetTop(), top);

        // Once the command works again, so does the step, from the records
        // that were left in place.
        top->fail = FailAt::Nothing;
        ASSERT_TRUE(c.redo ? history.Redo() : history.Undo());
        EXPECT_EQ(board.value, c.redo ? 2 : 1);
        ASSERT_TRUE(c.redo ? history.Undo() : history.Redo());
        EXPECT_EQ(board.value, c.redo ? 1 : 2);
        history.Reset();
    }
}

TEST(PaintUndoMgrSpool, ASpoolThatCannotBeMadeKeepsTheHistoryInMemory)
{
    test::CTempFolder folder;
    FakeBoard board;
    paint::CPaintDocument document;
    paint::CUndoMgr history;
    ASSERT_TRUE(history.Attach(&document, std::make_unique<paint::CUndoDataManager>(folder / L"missing\\")));
    for (int value = 1; value <= 3; ++value) {
        std::unique_ptr<paint::CCommand> command = std::make_unique<CFakeUndoCommand>(board, value, 5000);
        ASSERT_TRUE(history.Execute(command));
    }
    for (const auto& extent : history.GetDataManager()->GetUndoList())
        EXPECT_TRUE(extent.IsInMemory());
    // Each step needs the command's state back; the fakes refuse to run
    // without it.
    for (int expected : {2, 1, 0}) {
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(board.value, expected);
    }
    for (int expected : {1, 2}) {
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(board.value, expected);
    }
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(board.value, 1);
    EXPECT_EQ(document.GetChangeCounter(), 1);
}

TEST_F(PaintUndoMgrTest, ARecordPastTheOffsetLimitStaysInMemoryAndUndoes)
{
    Data().SetFileLimit(250);
    Run(1, 100);
    Run(2, 200);
    EXPECT_FALSE(Data().GetUndoList()[0].IsInMemory());
    EXPECT_TRUE(Data().GetUndoList()[1].IsInMemory());
    EXPECT_EQ(Data().GetUndoFileSize(), 104u);
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(board.value, 0);
    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(board.value, 2);
}

TEST_F(PaintUndoMgrTest, ACommandRecordedBelowTheSavedCountLeavesTheDocumentModified)
{
    Run(1, 10);
    document.OnSaveDocument(L"C:\\picture.png");
    EXPECT_FALSE(document.IsModified());
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(document.IsModified());
    Run(2, 10);
    EXPECT_EQ(document.GetChangeCounter(), 1);
    EXPECT_TRUE(document.IsModified()) << "the saved content can no longer be reached";
}

} // namespace paint_undo_mgr_tests
