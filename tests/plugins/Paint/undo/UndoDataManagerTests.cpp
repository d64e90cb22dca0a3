#include "base/core/Platform.h"

#include "plugins/Paint/undo/UndoDataManager.h"

#include "base/core/HandleOwner.h"
#include "base/files/Path.h"
#include "base/streams/LinkedMemoryStream.h"
#include "base/streams/StreamCopy.h"
#include "support/TempFolder.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace paint_undo_data_tests {

using Extents = std::vector<std::pair<uint32_t, uint32_t>>;

// A record of size bytes whose pattern starts at seed, as a command's
// WriteData would leave it in the history's stream.
std::unique_ptr<CStream> MakeRecord(size_t size, uint8_t seed)
{
    auto stream = std::make_unique<CLinkedMemoryStream>(4096, 4096);
    const std::vector<uint8_t> bytes = test::Pattern(size, seed);
    EXPECT_TRUE(WriteAll(stream.get(), bytes.data(), static_cast<uint32_t>(bytes.size())));
    return stream;
}

Extents Offsets(const std::vector<paint::CUndoDataManager::Extent>& list)
{
    Extents offsets;
    for (const auto& extent : list)
        offsets.emplace_back(extent.start, extent.end);
    return offsets;
}

// The record ReadUndo or ReadRedo gives back; ok false when it failed.
struct ReadBack
{
    bool ok = false;
    std::vector<uint8_t> bytes;
};

ReadBack ReadSide(const paint::CUndoDataManager& manager, bool undoSide)
{
    CLinkedMemoryStream stream(4096, 4096);
    ReadBack result;
    result.ok = undoSide ? manager.ReadUndo(&stream) : manager.ReadRedo(&stream);
    if (result.ok) {
        EXPECT_TRUE(ReadWholeStream(&stream, result.bytes));
    }
    return result;
}

bool CanOpenElsewhere(const CString& path)
{
    CKernelHandle file(::CreateFileW(path, GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, 0, nullptr));
    return static_cast<bool>(file);
}

TEST(PaintUndoDataManager, SpoolFilesAreTemporaryUnsharedAndGoWithTheManager)
{
    test::CTempFolder folder;
    CString undoPath;
    CString redoPath;
    {
        paint::CUndoDataManager manager(folder.Path());
        undoPath = manager.GetUndoPath();
        redoPath = manager.GetRedoPath();
        ASSERT_FALSE(undoPath.IsEmpty());
        ASSERT_FALSE(redoPath.IsEmpty());
        EXPECT_NE(std::wstring(undoPath), std::wstring(redoPath));
        EXPECT_EQ(test::ListFolder(folder.Path()).size(), 2u);
        for (const CString* path : {&undoPath, &redoPath}) {
            EXPECT_EQ(std::wstring(*path).rfind(std::wstring(folder.Path()), 0), 0u) << std::wstring(*path);
            EXPECT_TRUE(FileExists(*path));
            EXPECT_FALSE(CanOpenElsewhere(*path)) << "the spool is not shared with anybody";
        }
        EXPECT_EQ(manager.GetUndoFileSize(), 0u);
        EXPECT_EQ(manager.GetRedoFileSize(), 0u);
    }
    EXPECT_FALSE(FileExists(undoPath));
    EXPECT_FALSE(FileExists(redoPath));
    EXPECT_TRUE(test::ListFolder(folder.Path()).empty());
}

TEST(PaintUndoDataManager, TheSystemDeletesASpoolFileWhenItsHandleCloses)
{
    // Nothing deletes the file by name here: only the delete-on-close flag
    // can have removed it, as it does when the process dies.
    test::CTempFolder folder;
    paint::CUndoDataManager manager(folder.Path());
    ASSERT_TRUE(manager.PushUndo(MakeRecord(300, 1)));
    ASSERT_TRUE(manager.GetUndoFile().Close());
    ASSERT_TRUE(manager.GetRedoFile().Close());
    EXPECT_FALSE(FileExists(manager.GetUndoPath()));
    EXPECT_FALSE(FileExists(manager.GetRedoPath()));
}

TEST(PaintUndoDataManager, ByDefaultTheSpoolIsInTheUsersTemporaryFolder)
{
    CString temp;
    ASSERT_TRUE(GetTempFolder(temp));
    paint::CUndoDataManager manager;
    ASSERT_FALSE(manager.GetUndoPath().IsEmpty());
    EXPECT_EQ(std::wstring(manager.GetUndoPath()).rfind(std::wstring(temp), 0), 0u);
    EXPECT_EQ(std::wstring(manager.GetUndoPath()).substr(manager.GetUndoPath().GetLength() - 4), L".tmp");
}

// One step of the history as the manager sees it, with the lists, the
// files' extents and sizes it must leave.
enum class Step
{
    Push,
    UndoToRedo,
    RedoToUndo
};

struct LayoutCase
{
    const char* what;
    Step step;
    size_t size;
    Extents undoList;
    Extents redoList;
    Extents undoFile;
    Extents redoFile;
    uint64_t undoSize;
    uint64_t redoSize;
};

const LayoutCase kLayoutCases[] = {
    {"record A", Step::Push, 10, {{0, 10}}, {}, {{0, 10}}, {}, 10, 0},
    {"record B", Step::Push, 20, {{0, 10}, {10, 30}}, {}, {{0, 10}, {10, 30}}, {}, 30, 0},
    {"record C", Step::Push, 30, {{0, 10}, {10, 30}, {30, 60}}, {}, {{0, 10}, {10, 30}, {30, 60}}, {}, 60, 0},
    {"undo C",
     Step::UndoToRedo,
     5,
     {{0, 10}, {10, 30}},
     {{0, 5}},
     {{0, 10}, {10, 30}, {30, 60}},
     {{0, 5}},
     60,
     5},
    {"undo B",
     Step::UndoToRedo,
     7,
     {{0, 10}},
     {{0, 5}, {5, 12}},
     {{0, 10}, {10, 30}, {30, 60}},
     {{0, 5}, {5, 12}},
     60,
     12},
    {"redo B",
     Step::RedoToUndo,
     0,
     {{0, 10}, {10, 30}},
     {{0, 5}},
     {{0, 10}, {10, 30}, {30, 60}},
     {{0, 5}, {5, 12}},
     60,
     12},
    {"undo B again reuses its redo record",
     Step::UndoToRedo,
     7,
     {{0, 10}},
     {{0, 5}, {5, 12}},
     {{0, 10}, {10, 30}, {30, 60}},
     {{0, 5}, {5, 12}},
     60,
     12},
    {"record D after two undos", Step::Push, 4, {{0, 10}, {10, 14}}, {}, {{0, 10}, {10, 14}}, {}, 14, 0},
    {"undo D", Step::UndoToRedo, 3, {{0, 10}}, {{0, 3}}, {{0, 10}, {10, 14}}, {{0, 3}}, 14, 3},
    {"undo A", Step::UndoToRedo, 2, {}, {{0, 3}, {3, 5}}, {{0, 10}, {10, 14}}, {{0, 3}, {3, 5}}, 14, 5},
    {"record E with nothing left to undo", Step::Push, 6, {{0, 6}}, {}, {{0, 6}}, {}, 6, 0},
};

TEST(PaintUndoDataManager, RecordsLieInTheFilesAsTheStepsLeaveThem)
{
    test::CTempFolder folder;
    paint::CUndoDataManager manager(folder.Path());
    uint8_t seed = 0;
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.what);
        ++seed;
        switch (c.step) {
        case Step::Push:
            ASSERT_TRUE(manager.PushUndo(MakeRecord(c.size, seed)));
            break;
        case Step::UndoToRedo:
            ASSERT_TRUE(manager.MoveUndoToRedo(MakeRecord(c.size, seed)));
            break;
        case Step::RedoToUndo:
            ASSERT_TRUE(manager.MoveRedoToUndo());
            break;
        }
        EXPECT_EQ(Offsets(manager.GetUndoList()), c.undoList);
        EXPECT_EQ(Offsets(manager.GetRedoList()), c.redoList);
        EXPECT_EQ(Offsets(manager.GetUndoFileExtents()), c.undoFile);
        EXPECT_EQ(Offsets(manager.GetRedoFileExtents()), c.redoFile);
        EXPECT_EQ(manager.GetUndoFileSize(), c.undoSize);
        EXPECT_EQ(manager.GetRedoFileSize(), c.redoSize);
        EXPECT_EQ(manager.HasUndoData(), !c.undoList.empty());
        EXPECT_EQ(manager.HasRedoData(), !c.redoList.empty());
        for (const auto& extent : manager.GetUndoFileExtents())
            EXPECT_FALSE(extent.IsInMemory());
    }
}

TEST(PaintUndoDataManager, EachSideReadsBackTheBytesOfItsLastRecord)
{
    test::CTempFolder folder;
    paint::CUndoDataManager manager(folder.Path());
    ASSERT_TRUE(manager.PushUndo(MakeRecord(5000, 1)));
    ASSERT_TRUE(manager.PushUndo(MakeRecord(70000, 2)));
    EXPECT_EQ(ReadSide(manager, true).bytes, test::Pattern(70000, 2));
    EXPECT_FALSE(ReadSide(manager, false).ok) << "no redo record yet";

    ASSERT_TRUE(manager.MoveUndoToRedo(MakeRecord(9000, 3)));
    EXPECT_EQ(ReadSide(manager, true).bytes, test::Pattern(5000, 1));
    EXPECT_EQ(ReadSide(manager, false).bytes, test::Pattern(9000, 3));

    // The step comes back with its undo record as it was written.
    ASSERT_TRUE(manager.MoveRedoToUndo());
    EXPECT_EQ(ReadSide(manager, true).bytes, test::Pattern(70000, 2));
    // Undone once more, the earlier redo record serves: the new stream is
    // not written.
    ASSERT_TRUE(manager.MoveUndoToRedo(MakeRecord(9000, 77)));
    EXPECT_EQ(ReadSide(manager, false).bytes, test::Pattern(9000, 3));
}

TEST(PaintUndoDataManager, AnEmptyRecordTakesNoRoomButStillHasItsPlace)
{
    // Commands whose state stays in memory (layer properties, visibility,
    // swap) write nothing.
    test::CTempFolder folder;
    paint::CUndoDataManager manager(folder.Path());
    ASSERT_TRUE(manager.PushUndo(MakeRecord(40, 1)));
    ASSERT_TRUE(manager.PushUndo(MakeRecord(0, 0)));
    EXPECT_EQ(Offsets(manager.GetUndoList()), (Extents{{0, 40}, {40, 40}}));
    EXPECT_FALSE(manager.GetUndoList().back().IsInMemory());
    EXPECT_EQ(manager.GetUndoFileSize(), 40u);
    const ReadBack back = ReadSide(manager, true);
    EXPECT_TRUE(back.ok);
    EXPECT_TRUE(back.bytes.empty());
    ASSERT_TRUE(manager.MoveUndoToRedo(MakeRecord(0, 0)));
    EXPECT_EQ(Offsets(manager.GetRedoList()), (Extents{{0, 0}}));
    EXPECT_TRUE(ReadSide(manager, false).ok);
}

TEST(PaintUndoDataManager, MovesRefuseWhenTheirSideHasNothing)
{
    test::CTempFolder folder;
    paint::CUndoDataManager manager(folder.Path());
    EXPECT_FALSE(manager.MoveUndoToRedo(MakeRecord(10, 1)));
    EXPECT_FALSE(manager.MoveRedoToUndo());
    EXPECT_FALSE(manager.CanMoveRedoToUndo());
    EXPECT_FALSE(manager.PushUndo(nullptr));
    EXPECT_FALSE(ReadSide(manager, true).ok);
    ASSERT_TRUE(manager.PushUndo(MakeRecord(10, 1)));
    EXPECT_FALSE(manager.MoveUndoToRedo(nullptr));
    EXPECT_FALSE(manager.MoveRedoToUndo());
    EXPECT_EQ(manager.GetUndoList().size(), 1u);
    EXPECT_TRUE(manager.GetRedoList().empty());
    EXPECT_TRUE(manager.GetRedoFileExtents().empty());
    EXPECT_FALSE(manager.ReadUndo(nullptr));
}

TEST(PaintUndoDataManager, WithoutFilesEveryRecordStaysInMemoryAndReadsBack)
{
    test::CTempFolder folder;
    paint::CUndoDataManager manager(folder / L"no such folder\\");
    EXPECT_TRUE(manager.GetUndoPath().IsEmpty());
    EXPECT_TRUE(manager.GetRedoPath().IsEmpty());
    ASSERT_TRUE(manager.PushUndo(MakeRecord(6000, 1)));
    ASSERT_TRUE(manager.PushUndo(MakeRecord(100, 2)));
    ASSERT_TRUE(manager.MoveUndoToRedo(MakeRecord(300, 3)));
    for (const auto* list : {&manager.GetUndoList(), &manager.GetRedoList()})
        for (const auto& extent : *list) {
            EXPECT_TRUE(extent.IsInMemory());
            EXPECT_EQ(extent.start, extent.end);
        }
    EXPECT_EQ(ReadSide(manager, true).bytes, test::Pattern(6000, 1));
    EXPECT_EQ(ReadSide(manager, false).bytes, test::Pattern(300, 3));
    ASSERT_TRUE(manager.MoveRedoToUndo());
    EXPECT_EQ(ReadSide(manager, true).bytes, test::Pattern(100, 2));
    // A new record after an undo drops the undone one and every redo record.
    ASSERT_TRUE(manager.MoveUndoToRedo(MakeRecord(300, 3)));
    ASSERT_TRUE(manager.PushUndo(MakeRecord(50, 4)));
    EXPECT_EQ(manager.GetUndoFileExtents().size(), 2u);
    EXPECT_TRUE(manager.GetRedoFileExtents().empty());
    EXPECT_EQ(ReadSide(manager, true).bytes, test::Pattern(50, 4));
    EXPECT_TRUE(test::ListFolder(folder.Path()).empty());
}

// Where a record goes for a given end: the file takes it up to the limit
// exactly, and one byte more keeps it in memory instead of wrapping.
struct LimitCase
{
    uint32_t limit;
    size_t first;
    size_t second;
    bool secondInFile;
};

const LimitCase kLimitCases[] = {
    {100, 60, 40, true}, {100, 60, 41, false}, {100, 100, 0, true}, {100, 100, 1, false}, {50, 60, 30, true},
};

TEST(PaintUndoDataManager, ARecordEndingPastTheOffsetLimitStaysInMemory)
{
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(testing::Message()
                     << "limit " << c.limit << ", records " << c.first << " + " << c.second);
        test::CTempFolder folder;
        paint::CUndoDataManager manager(folder.Path());
        manager.SetFileLimit(c.limit);
        ASSERT_TRUE(manager.PushUndo(MakeRecord(c.first, 1)));
        ASSERT_TRUE(manager.PushUndo(MakeRecord(c.second, 2)));
        const auto& second = manager.GetUndoList().back();
        const uint64_t firstEnd = c.first <= c.limit ? c.first : 0;
        EXPECT_EQ(manager.GetUndoList().front().IsInMemory(), c.first > c.limit);
        EXPECT_EQ(second.IsInMemory(), !c.secondInFile);
        EXPECT_EQ(second.start, firstEnd);
        EXPECT_EQ(second.end, c.secondInFile ? firstEnd + c.second : firstEnd);
        EXPECT_EQ(manager.GetUndoFileSize(), c.secondInFile ? firstEnd + c.second : firstEnd);
        EXPECT_EQ(ReadSide(manager, true).bytes, test::Pattern(c.second, 2));
        ASSERT_TRUE(manager.MoveUndoToRedo(MakeRecord(7, 3)));
        EXPECT_EQ(ReadSide(manager, true).bytes, test::Pattern(c.first, 1));
        // A new record cuts the file at the end of the record before it,
        // which for a record kept in memory is where the file ended then.
        ASSERT_TRUE(manager.PushUndo(MakeRecord(0, 4)));
        EXPECT_EQ(manager.GetUndoFileSize(), firstEnd);
        EXPECT_EQ(Offsets(manager.GetUndoList()),
                  (Extents{{manager.GetUndoList().front().start, manager.GetUndoList().front().end},
                           {uint32_t(firstEnd), uint32_t(firstEnd)}}));
        EXPECT_EQ(ReadSide(manager, true).bytes, std::vector<uint8_t>());
        EXPECT_TRUE(manager.GetRedoList().empty());
    }
}

TEST(PaintUndoDataManager, AFileThatFailsLeavesNewRecordsInMemory)
{
    test::CTempFolder folder;
    paint::CUndoDataManager manager(folder.Path());
    ASSERT_TRUE(manager.PushUndo(MakeRecord(100, 1)));
    // A file closed behind the manager's back fails every write, as a file
    // on a vanished drive would.
    ASSERT_TRUE(manager.GetUndoFile().Close());
    ASSERT_TRUE(manager.GetRedoFile().Close());
    ASSERT_TRUE(manager.PushUndo(MakeRecord(200, 2)));
    EXPECT_TRUE(manager.GetUndoList().back().IsInMemory());
    EXPECT_EQ(ReadSide(manager, true).bytes, test::Pattern(200, 2));
    ASSERT_TRUE(manager.MoveUndoToRedo(MakeRecord(50, 3)));
    EXPECT_TRUE(manager.GetRedoList().back().IsInMemory());
    EXPECT_EQ(ReadSide(manager, false).bytes, test::Pattern(50, 3));
    // The first record was in the file that failed: reading it fails
    // rather than handing out anything else.
    EXPECT_FALSE(ReadSide(manager, true).ok);
}

TEST(PaintUndoDataManager, ARecordTheFileGivesBackShortFailsToRead)
{
    test::CTempFolder folder;
    paint::CUndoDataManager manager(folder.Path());
    ASSERT_TRUE(manager.PushUndo(MakeRecord(100, 1)));
    ASSERT_TRUE(manager.PushUndo(MakeRecord(100, 2)));
    CFileStream& file = manager.GetUndoFile();
    ASSERT_TRUE(file.Seek(150, 0, nullptr));
    ASSERT_TRUE(file.SetEndOfStream());
    CLinkedMemoryStream stream(4096, 4096);
    EXPECT_FALSE(manager.ReadUndo(&stream));
    ASSERT_TRUE(manager.MoveUndoToRedo(MakeRecord(10, 3)));
    EXPECT_EQ(ReadSide(manager, true).bytes, test::Pattern(100, 1)) << "the record before the cut is whole";
}

} // namespace paint_undo_data_tests
