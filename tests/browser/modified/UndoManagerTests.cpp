#include "base/core/Platform.h"

#include "base/files/Path.h"
#include "browser/modified/UndoManager.h"
#include "browser/modified/UndoTempFile.h"
#include "support/MemoryData.h"
#include "support/TempFolder.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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

// --- the file seam ---

// An undo file in memory that fails the way a disk does, after the test
// streams: writes stop once writeBudget bytes have gone, either failing
// (failWrites) or going short without an error, and reads end once
// readBudget bytes have been read. It may claim to start at any position:
// the bytes before start are not there, so a state put below start or read
// from a position cut to 32 bits is caught.
class CFailingUndoFile : public IUndoFile
{
public:
    explicit CFailingUndoFile(uint64_t start = 0) : m_start(start) {}

    uint64_t writeBudget = UINT64_MAX;
    bool failWrites = true;
    uint64_t readBudget = UINT64_MAX;
    bool failOpen = false;
    int writes = 0;
    int truncates = 0;

    bool Open() override
    {
        if (failOpen)
            return false;
        m_open = true;
        return true;
    }
    bool IsOpen() const override { return m_open; }
    uint64_t GetLength() override { return m_start + m_bytes.size(); }
    bool Seek(uint64_t position) override
    {
        if (!m_open || position < m_start || position > GetLength())
            return false;
        m_position = position;
        return true;
    }
    bool Write(const void* buffer, uint32_t count, uint32_t* done) override
    {
        ++writes;
        *done = 0;
        if (!m_open)
            return false;
        const uint32_t allowed = static_cast<uint32_t>(std::min<uint64_t>(count, writeBudget));
        if (allowed < count && failWrites)
            count = 0;
        const uint32_t n = allowed < count ? allowed : count;
        writeBudget -= n;
        const size_t at = static_cast<size_t>(m_position - m_start);
        if (m_bytes.size() < at + n)
            m_bytes.resize(at + n);
        if (n > 0)
            memcpy(m_bytes.data() + at, buffer, n);
        m_position += n;
        *done = n;
        return count != 0 || !failWrites;
    }
    bool Read(void* buffer, uint32_t count, uint32_t* done) override
    {
        *done = 0;
        if (!m_open)
            return false;
        const uint64_t left = GetLength() - m_position;
        const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>({count, left, readBudget}));
        readBudget -= n;
        if (n > 0)
            memcpy(buffer, m_bytes.data() + (m_position - m_start), n);
        m_position += n;
        *done = n;
        return true;
    }
    bool Truncate(uint64_t position) override
    {
        ++truncates;
        if (!m_open || position < m_start || position > GetLength())
            return false;
        m_bytes.resize(static_cast<size_t>(position - m_start));
        return true;
    }
    const CString& GetPath() const override { return m_path; }
    void Close() override { m_open = false; }

private:
    uint64_t m_start;
    uint64_t m_position = 0;
    std::vector<uint8_t> m_bytes;
    bool m_open = false;
    CString m_path;
};

// Bytes that span several of the manager's 64 KiB copy blocks, so a failure
// can come in the middle of a state.
std::string LargeState(char seed)
{
    const std::vector<uint8_t> bytes = test::Pattern(200000, static_cast<uint8_t>(seed));
    return std::string(bytes.begin(), bytes.end());
}

uint64_t FileLength(const CString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return UINT64_MAX;
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

struct WriteFailure
{
    const char* road;
    uint64_t budget;
    bool fails;
};

// A disk that fills up: a write refused outright, refused in the middle of a
// state, or one that goes short without saying so, whether nothing or a few
// blocks went.
const WriteFailure kWriteFailures[] = {
    {"refused at once", 0, true},
    {"refused after a block", 65536, true},
    {"refused mid block", 70000, true},
    {"short with nothing written", 0, false},
    {"short after a block and a bit", 65536 + 100, false},
};

TEST(UndoManagerFile, AFailedWriteFailsTheEditAndCutsTheFileBackToWhereTheStateBegan)
{
    for (const WriteFailure& failure : kWriteFailures) {
        SCOPED_TRACE(failure.road);
        auto owned = std::make_unique<CFailingUndoFile>();
        CFailingUndoFile* file = owned.get();
        CUndoManager history(std::move(owned));
        CEditedImage image(history, LargeState('a'));
        image.Edit(LargeState('b'));
        const uint64_t end = history.GetFileEnd();
        ASSERT_EQ(end, 200000u);
        ASSERT_TRUE(history.MarkSaved());

        file->writeBudget = failure.budget;
        file->failWrites = failure.fails;
        EXPECT_FALSE(history.AddState(MakeMemoryData(image.Image()).Get()));
        EXPECT_EQ(history.GetUndoCount(), 1);
        EXPECT_EQ(history.GetFileEnd(), end);
        EXPECT_EQ(file->GetLength(), end);
        EXPECT_FALSE(history.IsDirty());
        EXPECT_EQ(UndoState(history), LargeState('a'));

        // Once the disk has room again the next state goes where the failed
        // one would have, and the history reads back whole.
        file->writeBudget = UINT64_MAX;
        image.Edit(LargeState('c'));
        EXPECT_EQ(file->GetLength(), 400000u);
        image.Undo();
        image.Undo();
        EXPECT_EQ(image.Image(), LargeState('a'));
        image.Redo();
        EXPECT_EQ(image.Image(), LargeState('b'));
    }
}

TEST(UndoManagerFile, AFailedWriteOfTheImageLeftFailsTheUndoAndChangesNothing)
{
    for (const WriteFailure& failure : kWriteFailures) {
        SCOPED_TRACE(failure.road);
        auto owned = std::make_unique<CFailingUndoFile>();
        CFailingUndoFile* file = owned.get();
        CUndoManager history(std::move(owned));
        CEditedImage image(history, LargeState('a'));
        image.Edit(LargeState('b'));
        image.Edit(LargeState('c'));
        const uint64_t end = history.GetFileEnd();

        file->writeBudget = failure.budget;
        file->failWrites = failure.fails;
        EXPECT_FALSE(history.Undo(MakeMemoryData(image.Image()).Get()));
        EXPECT_EQ(history.GetUndoCount(), 2);
        EXPECT_EQ(history.GetRedoCount(), 0);
        EXPECT_EQ(history.GetFileEnd(), end);
        EXPECT_EQ(file->GetLength(), end);
        EXPECT_EQ(UndoState(history), LargeState('b'));
        EXPECT_FALSE(history.UndoAll(MakeMemoryData(image.Image()).Get()));
        EXPECT_EQ(history.GetUndoCount(), 2);
        EXPECT_EQ(file->GetLength(), end);

        file->writeBudget = UINT64_MAX;
        image.Undo();
        EXPECT_EQ(image.Image(), LargeState('b'));
        image.Redo();
        EXPECT_EQ(image.Image(), LargeState('c'));
    }
}

TEST(UndoManagerFile, AStateReadOnlyInPartFailsAndLeavesTheTargetAlone)
{
    for (const uint64_t budget : {uint64_t(0), uint64_t(1), uint64_t(65536), uint64_t(199999)}) {
        SCOPED_TRACE(budget);
        auto owned = std::make_unique<CFailingUndoFile>();
        CFailingUndoFile* file = owned.get();
        CUndoManager history(std::move(owned));
        CEditedImage image(history, LargeState('a'));
        image.Edit("b");
        file->readBudget = budget;
        auto out = MakeMemoryData("kept");
        EXPECT_FALSE(history.ReadUndoState(out.Get()));
        EXPECT_FALSE(history.ReadOriginalState(out.Get()));
        EXPECT_EQ(ReadMemoryData(out.Get()), "kept");
        file->readBudget = UINT64_MAX;
        EXPECT_EQ(UndoState(history), LargeState('a'));
    }
}

// A state is read from the file once to check it and once more into the
// target: a file that fails in between leaves the target empty, never a mix
// of its old bytes and the state's.
TEST(UndoManagerFile, AFileThatFailsWhileAStateIsWrittenOutLeavesTheTargetEmpty)
{
    auto owned = std::make_unique<CFailingUndoFile>();
    CFailingUndoFile* file = owned.get();
    CUndoManager history(std::move(owned));
    CEditedImage image(history, LargeState('a'));
    image.Edit("b");
    file->readBudget = 200000 + 70000;
    auto out = MakeMemoryData("kept");
    EXPECT_FALSE(history.ReadUndoState(out.Get()));
    EXPECT_EQ(ReadMemoryData(out.Get()), "");
    file->readBudget = UINT64_MAX;
    EXPECT_EQ(UndoState(history), LargeState('a'));
}

TEST(UndoManagerFile, StatesPastFourGibibytesReadBackFromTheirOwnPlace)
{
    // A file that already holds 5 GiB: every state lies where a 32-bit
    // position would name another place (or one before the file's start).
    const uint64_t start = (uint64_t(5) << 30) + 7;
    auto owned = std::make_unique<CFailingUndoFile>(start);
    CFailingUndoFile* file = owned.get();
    CUndoManager history(std::move(owned));
    CEditedImage image(history, LargeState('a'));
    image.Edit("b");
    image.Edit("c");
    EXPECT_EQ(history.GetFileEnd(), start + 200000 + 1);
    EXPECT_EQ(OriginalState(history), LargeState('a'));
    image.Undo();
    EXPECT_EQ(image.Image(), "b");
    image.Undo();
    EXPECT_EQ(image.Image(), LargeState('a'));
    image.Redo();
    image.Redo();
    EXPECT_EQ(image.Image(), "c");
    // A new edit after an undo cuts the file back, never below its start.
    image.Undo();
    image.Undo();
    image.Edit("d");
    EXPECT_EQ(file->GetLength(), start + 200000);
    image.Undo();
    EXPECT_EQ(image.Image(), LargeState('a'));
}

TEST(UndoManagerFile, AFileThatCannotBeMadeFailsEveryEditAndChangesNothing)
{
    auto owned = std::make_unique<CFailingUndoFile>();
    owned->failOpen = true;
    CUndoManager history(std::move(owned));
    auto data = MakeMemoryData("picture");
    EXPECT_FALSE(history.AddState(data.Get()));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.IsDirty());
    EXPECT_FALSE(history.ReadUndoState(data.Get()));
    EXPECT_FALSE(history.Undo(data.Get()));
    EXPECT_EQ(ReadMemoryData(data.Get()), "picture");
}

TEST(UndoManagerFile, ATemporaryFolderThatRefusesFilesFailsTheEdit)
{
    test::CTempFolder folder;
    const CString missing = folder / L"not here";
    CUndoManager history(std::make_unique<CUndoTempFile>(missing));
    EXPECT_FALSE(history.AddState(MakeMemoryData("picture").Get()));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.GetTemporaryPath().IsEmpty());
    EXPECT_FALSE(PathExists(missing));
}

TEST(UndoManagerFile, AHistoryWithoutAFileKeepsItsStatesInMemoryOnly)
{
    CUndoManager history(nullptr);
    EXPECT_TRUE(history.IsKeptInMemory());
    EXPECT_FALSE(history.SetKeepInMemory(false));
    CEditedImage image(history, "a");
    image.Edit("b");
    image.Undo();
    EXPECT_EQ(image.Image(), "a");
    EXPECT_TRUE(history.GetTemporaryPath().IsEmpty());
}

// --- real temporary files ---

TEST(UndoManagerFile, TheImageARedoReturnedToIsNotWrittenAgainByTheNextUndo)
{
    CUndoManager history;
    CEditedImage image(history, "first");
    image.Edit("second");
    image.Edit("third!");
    const CString path = history.GetTemporaryPath();
    EXPECT_EQ(FileLength(path), 11u);
    // The image left by the first undo is new to the history: it is written.
    image.Undo();
    EXPECT_EQ(FileLength(path), 17u);
    // Every state from here on is in the file already.
    image.Undo();
    image.Redo();
    image.Redo();
    image.Undo();
    image.Undo();
    EXPECT_EQ(image.Image(), "first");
    EXPECT_FALSE(history.UndoAll(MakeMemoryData(image.Image()).Get()));
    image.Redo();
    image.Redo();
    EXPECT_EQ(image.Image(), "third!");
    ASSERT_TRUE(history.UndoAll(MakeMemoryData(image.Image()).Get()));
    EXPECT_EQ(FileLength(path), 17u);
    EXPECT_EQ(history.GetFileEnd(), 17u);
    for (const char* expected : {"second", "third!"}) {
        image.Redo();
        EXPECT_EQ(image.Image(), expected);
    }
}

struct CutCase
{
    const char* name;
    // Moves after the edits "a" -> "bb" -> "ccc": u undo, r redo.
    const char* moves;
    // The file's length after the next edit (state "x...").
    uint64_t length;
};

// The states dropped with the redo steps lie at the file's end and go with
// the new edit; states before them stay.
const CutCase kCutCases[] = {
    {"an edit after one undo", "u", 1 + 2},
    {"an edit after two undos", "uu", 1},
    {"an edit after undoing and redoing to the top", "ur", 1 + 2 + 3},
    {"an edit after undo, undo, redo", "uur", 1 + 2},
    {"an edit with nothing undone", "", 1 + 2 + 3},
};

TEST(UndoManagerFile, ANewEditCutsTheDroppedRedoStatesOffTheFile)
{
    for (const CutCase& cut : kCutCases) {
        SCOPED_TRACE(cut.name);
        CUndoManager history;
        CEditedImage image(history, "a");
        image.Edit("bb");
        image.Edit("ccc");
        for (const char* move = cut.moves; *move != '\0'; ++move)
            *move == 'u' ? image.Undo() : image.Redo();
        const std::string before = image.Image();
        image.Edit("xxxx");
        EXPECT_EQ(FileLength(history.GetTemporaryPath()), cut.length);
        EXPECT_EQ(history.GetFileEnd(), cut.length);
        EXPECT_FALSE(history.CanRedo());
        image.Undo();
        EXPECT_EQ(image.Image(), before);
        image.Redo();
        EXPECT_EQ(image.Image(), "xxxx");
    }
}

TEST(UndoManagerFile, AFailedEditAfterUndoingGivesUpTheRedoStepsAndTheSavedPointWithThem)
{
    auto owned = std::make_unique<CFailingUndoFile>();
    CFailingUndoFile* file = owned.get();
    CUndoManager history(std::move(owned));
    CEditedImage image(history, "a");
    image.Edit("b");
    image.Edit("c");
    ASSERT_TRUE(history.MarkSaved());
    image.Undo();
    file->writeBudget = 0;
    EXPECT_FALSE(history.AddState(MakeMemoryData(image.Image()).Get()));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.GetUndoCount(), 1);
    EXPECT_EQ(history.GetSavedPoint(), -1);
    EXPECT_TRUE(history.IsDirty());
    EXPECT_EQ(file->GetLength(), 1u);
    EXPECT_EQ(UndoState(history), "a");
}

TEST(UndoManagerFile, TheTemporaryFileGoesWhenItsHandleIsClosedWithoutTheDelete)
{
    CUndoTempFile file;
    ASSERT_TRUE(file.Open());
    const CString path = file.GetPath();
    ASSERT_TRUE(PathExists(path));
    // As when the process ends without running destructors: only the
    // handle goes, and the system deletes the file with it.
    ASSERT_TRUE(file.GetFile().Close());
    EXPECT_FALSE(PathExists(path));
}

TEST(UndoManagerFile, AnUnsharedTemporaryFileCannotBeOpenedByAnyoneElse)
{
    CUndoManager history;
    ASSERT_TRUE(history.AddState(MakeMemoryData("deciphered").Get()));
    HANDLE other = ::CreateFileW(history.GetTemporaryPath(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(other, INVALID_HANDLE_VALUE);
    if (other != INVALID_HANDLE_VALUE)
        ::CloseHandle(other);
}

} // namespace
