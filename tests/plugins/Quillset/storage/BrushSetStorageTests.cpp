// The brush-set rewrite on real sets in a temporary folder: brushes appended
// keep every record already there byte for byte (computed brushes, names,
// spacing, version 1), a version-6 set is kept as "<file>.bak" before it is
// flattened, and every refusal (a folder that refuses the temporary file, a
// set that cannot be replaced, a backup that cannot be written, a set that
// would grow past the count field) leaves the set byte-identical and no
// temporary file behind. Two threads adding to one set both land.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "image/raster/ImageArray.h"
#include "plugins/Quillset/format/ImageQuillset.h"
#include "plugins/Quillset/storage/BrushSetLock.h"
#include "plugins/Quillset/storage/BrushSetStorage.h"
#include "support/TempFolder.h"
#include "plugins/Quillset/storage/BrushStorageSets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cwchar>
#include <set>
#include <thread>
#include <vector>

namespace {

using brushstoragetest::Brush;
using brushstoragetest::BrushCount;
using brushstoragetest::BrushSamples;
using brushstoragetest::Bytes;
using brushstoragetest::Computed;
using brushstoragetest::FileBytes;
using brushstoragetest::FillBrushes;
using brushstoragetest::PlainSet;
using brushstoragetest::Records;
using brushstoragetest::Sampled;
using brushstoragetest::Samples;
using brushstoragetest::StoredRecords;
using brushstoragetest::StrayFiles;
using brushstoragetest::Version6Set;

class BrushSetStorage : public ::testing::Test
{
protected:
    CString Write(const wchar_t* name, const Bytes& bytes)
    {
        const CString path = m_folder / name;
        EXPECT_TRUE(test::CTempFolder::WriteBytes(path, bytes));
        return path;
    }

    // Appends brushes of the seeds (5 x 4 each) to the set.
    int Add(const CString& path, const std::vector<uint8_t>& seeds, int* total = nullptr)
    {
        CImageArray list;
        FillBrushes(list, seeds);
        int written = -1;
        const int first = quillset::InsertBrushes(nullptr, nullptr, path, &list, &written);
        if (total != nullptr)
            *total = written;
        return first;
    }

    test::CTempFolder m_folder;
};

TEST_F(BrushSetStorage, AppendingKeepsComputedRecordsNamesAndSpacingByteForByte)
{
    const std::vector<Bytes> before = {Sampled(2, 4, 3, 1, u"Soft round", 40), Computed(19),
                                       Sampled(2, 6, 2, 2, u"Grain", 7), test::AbrRecord(9, {1, 2, 3, 4, 5})};
    const CString path = Write(L"Kept.abr", test::AbrSet(2, before));

    int total = 0;
    EXPECT_EQ(Add(path, {40, 41}, &total), 4);
    EXPECT_EQ(total, 6);

    const std::vector<Bytes> after = StoredRecords(path);
    ASSERT_EQ(after.size(), 6u);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << "record " << i;
    EXPECT_EQ(Records(FileBytes(path)).version, 2);
    EXPECT_EQ(BrushSamples(path, 4), Samples(5, 4, 40));
    EXPECT_EQ(BrushSamples(path, 5), Samples(5, 4, 41));
}

TEST_F(BrushSetStorage, AppendingToAVersion1SetKeepsItVersion1)
{
    const std::vector<Bytes> before = {Sampled(1, 3, 3, 5, u"", 12), Computed(30)};
    const CString path = Write(L"Old.abr", test::AbrSet(1, before));

    EXPECT_EQ(Add(path, {7}), 2);

    const quillset::BrushRecordSet records = Records(FileBytes(path));
    EXPECT_EQ(records.version, 1);
    const std::vector<Bytes> after = StoredRecords(path);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(BrushSamples(path, 2), Samples(5, 4, 7));
    EXPECT_TRUE(StrayFiles(m_folder, {L"Old.abr"}).empty());
}

TEST_F(BrushSetStorage, RemovingAndReplacingTouchOnlyTheirRecord)
{
    const std::vector<Bytes> before = {Sampled(2, 4, 3, 1, u"One"), Computed(11),
                                       Sampled(2, 3, 5, 2, u"Three")};
    const CString path = Write(L"Edit.abr", test::AbrSet(2, before));

    int totalBefore = 0;
    EXPECT_EQ(quillset::RemoveBrush(nullptr, nullptr, path, 1, &totalBefore), 0);
    EXPECT_EQ(totalBefore, 3);
    EXPECT_EQ(StoredRecords(path), (std::vector<Bytes>{before[0], before[2]}));

    CImageArray one;
    FillBrushes(one, {60});
    EXPECT_EQ(quillset::ReplaceBrush(nullptr, nullptr, path, 0, &one), 0);
    const std::vector<Bytes> after = StoredRecords(path);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1], before[2]);
    EXPECT_EQ(BrushSamples(path, 0), Samples(5, 4, 60));
}

TEST_F(BrushSetStorage, AnIndexOutsideTheSetIsRefusedAndLeavesItAlone)
{
    const Bytes original = PlainSet(3);
    const CString path = Write(L"Three.abr", original);
    // A negative index is a caller's slip on deletion; a replacement names
    // its place by number, and one outside the set is out of range.
    struct Case
    {
        int index;
        int removed;
        int replaced;
    };
    for (const Case& c : {Case{3, kResultMissingArgument, kResultMissingArgument},
                          Case{100, kResultMissingArgument, kResultMissingArgument},
                          Case{-1, kResultFail, kResultMissingArgument}}) {
        EXPECT_EQ(quillset::RemoveBrush(nullptr, nullptr, path, c.index, nullptr), c.removed) << c.index;
        CImageArray one;
        FillBrushes(one, {9});
        EXPECT_EQ(quillset::ReplaceBrush(nullptr, nullptr, path, c.index, &one), c.replaced) << c.index;
        EXPECT_EQ(FileBytes(path), original) << c.index;
    }
}

TEST_F(BrushSetStorage, DeletingTheLastBrushLeavesAnEmptySet)
{
    const CString plain = Write(L"One.abr", PlainSet(1));
    const CString deep = Write(L"Deep.abr", Version6Set(1));
    for (const CString& path : {plain, deep}) {
        EXPECT_EQ(quillset::RemoveBrush(nullptr, nullptr, path, 0, nullptr), 0);
        EXPECT_EQ(FileBytes(path), (Bytes{0, 2, 0, 0}));
    }
}

TEST_F(BrushSetStorage, AVersion6SetIsBackedUpBeforeItBecomesVersion2)
{
    const Bytes original = Version6Set(3);
    const CString path = Write(L"Deep.abr", original);

    EXPECT_EQ(Add(path, {50}), 3);

    EXPECT_EQ(FileBytes(brushstoragetest::Joined(path, L".bak")), original);
    EXPECT_EQ(Records(FileBytes(path)).version, 2);
    EXPECT_EQ(BrushCount(path), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(BrushSamples(path, i), Samples(4 + i, 3 + i, static_cast<uint8_t>(1 + i))) << i;
    EXPECT_EQ(BrushSamples(path, 3), Samples(5, 4, 50));
    EXPECT_TRUE(StrayFiles(m_folder, {L"Deep.abr", L"Deep.abr.bak"}).empty());

    // Now a version-2 set: later changes are not lossy and make no backup.
    const Bytes backup = FileBytes(brushstoragetest::Joined(path, L".bak"));
    EXPECT_EQ(Add(path, {51}), 4);
    EXPECT_EQ(FileBytes(brushstoragetest::Joined(path, L".bak")), backup);
}

TEST_F(BrushSetStorage, ABackupAlreadyThereIsNeverOverwritten)
{
    const Bytes original = Version6Set(2);
    const Bytes other = test::CTempFolder::Bytes("the user's own file");

    // One holding this very set (left by a rewrite that failed after it) will do.
    const CString same = Write(L"Same.abr", original);
    Write(L"Same.abr.bak", original);
    EXPECT_EQ(Add(same, {3}), 2);
    EXPECT_EQ(FileBytes(brushstoragetest::Joined(same, L".bak")), original);

    // Anything else stays, and the set is not flattened without a copy.
    const CString differs = Write(L"Differs.abr", original);
    Write(L"Differs.abr.bak", other);
    EXPECT_EQ(Add(differs, {3}), kResultFail);
    EXPECT_EQ(FileBytes(differs), original);
    EXPECT_EQ(FileBytes(brushstoragetest::Joined(differs, L".bak")), other);
}

TEST_F(BrushSetStorage, AVersion6SetWhoseBackupCannotBeWrittenIsLeftAlone)
{
    const Bytes original = Version6Set(2);
    const CString path = Write(L"Blocked.abr", original);
    // A folder of the backup's name: no file can be written there.
    ASSERT_TRUE(::CreateDirectoryW(brushstoragetest::Joined(path, L".bak"), nullptr));

    EXPECT_EQ(Add(path, {3}), kResultFail);
    EXPECT_EQ(quillset::RemoveBrush(nullptr, nullptr, path, 0, nullptr), kResultFail);

    EXPECT_EQ(FileBytes(path), original);
    EXPECT_TRUE(StrayFiles(m_folder, {L"Blocked.abr", L"Blocked.abr.bak"}).empty());
}

// What the system answers for a folder that takes no new file (one the user
// may only read): no name. Wine running as root writes anywhere, so the
// refusal is put in the system call's place.
UINT WINAPI BsRefusingTempFile(const wchar_t*, const wchar_t*, UINT, wchar_t*)
{
    ::SetLastError(ERROR_ACCESS_DENIED);
    return 0;
}

// A name the system gave that cannot then be opened for writing: it lies in
// a folder that is not there.
UINT WINAPI BsUnopenableTempFile(const wchar_t* folder, const wchar_t*, UINT, wchar_t* name)
{
    swprintf(name, MAX_PATH, L"%lsgone\\abr1.tmp", folder);
    return 1;
}

// Puts the system's temporary-file call back however the test ends.
struct CBsTempFileSwap
{
    explicit CBsTempFileSwap(quillset::BrushTempFileFunction function)
    {
        quillset::SetBrushTempFileFunction(function);
    }
    ~CBsTempFileSwap() { quillset::SetBrushTempFileFunction(nullptr); }
};

TEST_F(BrushSetStorage, AFolderThatRefusesTheTemporaryFileLeavesTheSetAlone)
{
    const Bytes original = PlainSet(2);
    const CString path = Write(L"Refused.abr", original);
    const Bytes deepOriginal = Version6Set(2);
    const CString deep = Write(L"Deep.abr", deepOriginal);
    struct Case
    {
        quillset::BrushTempFileFunction function;
        int result;
    };
    for (const Case& c :
         {Case{&BsRefusingTempFile, kResultFail}, Case{&BsUnopenableTempFile, kResultCannotOpen}}) {
        CBsTempFileSwap swap(c.function);
        EXPECT_EQ(Add(path, {3}), c.result);
        EXPECT_EQ(quillset::RemoveBrush(nullptr, nullptr, path, 0, nullptr), c.result);
        // The backup goes the same way; without it the set is not flattened.
        EXPECT_EQ(Add(deep, {3}), kResultFail);
    }

    EXPECT_EQ(FileBytes(path), original);
    EXPECT_EQ(FileBytes(deep), deepOriginal);
    EXPECT_TRUE(StrayFiles(m_folder, {L"Refused.abr", L"Deep.abr"}).empty());
}

TEST_F(BrushSetStorage, ASetHeldOpenSoItCannotBeReplacedIsLeftAlone)
{
    const Bytes original = PlainSet(3);
    const CString path = Write(L"Held.abr", original);
    {
        // Readers are let in, so the set is read; replacing it is not.
        CKernelHandle held(
            ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(static_cast<bool>(held));

        EXPECT_EQ(Add(path, {3}), kResultFileSystem);
        EXPECT_EQ(quillset::RemoveBrush(nullptr, nullptr, path, 0, nullptr), kResultFileSystem);
        EXPECT_TRUE(StrayFiles(m_folder, {L"Held.abr"}).empty());
    }
    EXPECT_EQ(FileBytes(path), original);
}

TEST_F(BrushSetStorage, AReadOnlySetIsLeftAlone)
{
    const Bytes original = PlainSet(3);
    const CString path = Write(L"Locked.abr", original);
    ASSERT_TRUE(::SetFileAttributesW(path, FILE_ATTRIBUTE_READONLY));

    EXPECT_EQ(Add(path, {3}), kResultFileSystem);
    EXPECT_EQ(quillset::RemoveBrush(nullptr, nullptr, path, 0, nullptr), kResultFileSystem);
    EXPECT_TRUE(StrayFiles(m_folder, {L"Locked.abr"}).empty());
    ::SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FileBytes(path), original);
}

TEST_F(BrushSetStorage, NoMoreBrushesAreWrittenThanTheCountFieldReadsBackAsPositive)
{
    // Computed records are small; a set of them reaches the limit cheaply.
    std::vector<Bytes> records(quillset::kMaxSetRecords - 1, test::AbrRecord(1, {7}));
    const CString path = Write(L"Full.abr", test::AbrSet(2, records));

    // One more fits: the count reads back as 32767.
    EXPECT_EQ(Add(path, {1}), quillset::kMaxSetRecords - 1);
    EXPECT_EQ(BrushCount(path), quillset::kMaxSetRecords);

    const Bytes full = FileBytes(path);
    EXPECT_EQ(Add(path, {2}), kResultFail);
    EXPECT_EQ(Add(path, {2, 3}), kResultFail);
    EXPECT_EQ(FileBytes(path), full);
    EXPECT_TRUE(StrayFiles(m_folder, {L"Full.abr"}).empty());

    CImageArray tooMany;
    for (int i = 0; i <= quillset::kMaxSetRecords; ++i)
        tooMany.Add(nullptr);
    tooMany.Add(Brush(1, 1, 1).release());
    EXPECT_EQ(quillset::WriteBrushFile(path, &tooMany), kResultFail);
    EXPECT_EQ(FileBytes(path), full);
}

TEST_F(BrushSetStorage, RefusedInputsLeaveTheSetAlone)
{
    const Bytes original = PlainSet(2);
    const CString path = Write(L"Two.abr", original);
    const CString broken = Write(L"Broken.abr", test::AbrSet(2, {Sampled(2, 3, 3, 1)}, 5));
    const Bytes brokenBytes = FileBytes(broken);

    CImageArray empty;
    EXPECT_EQ(quillset::InsertBrushes(nullptr, nullptr, path, &empty, nullptr), kResultFail);
    EXPECT_EQ(quillset::InsertBrushes(nullptr, nullptr, path, nullptr, nullptr), kResultFail);
    CImageArray nulls;
    nulls.Add(nullptr);
    EXPECT_EQ(quillset::InsertBrushes(nullptr, nullptr, path, &nulls, nullptr), kResultFail);
    // A set whose records do not read is never rewritten from what did.
    EXPECT_LT(Add(broken, {4}), 0);
    // Relative paths have no folder to put the temporary file in.
    EXPECT_EQ(quillset::WriteBrushFile(L"Two.abr", &nulls), kResultFail);
    EXPECT_LT(Add(m_folder / L"Missing.abr", {4}), 0);

    EXPECT_EQ(FileBytes(path), original);
    EXPECT_EQ(FileBytes(broken), brokenBytes);
    EXPECT_TRUE(StrayFiles(m_folder, {L"Two.abr", L"Broken.abr"}).empty());
}

TEST_F(BrushSetStorage, TwoThreadsAddingToOneSetBothLand)
{
    const CString path = Write(L"Busy.abr", PlainSet(2));
    constexpr int kAddsPerThread = 8;
    std::atomic<int> ready{0};
    std::vector<int> firsts[2];
    auto adder = [&](int thread) {
        ++ready;
        while (ready.load() < 2) {
        }
        for (int i = 0; i < kAddsPerThread; ++i)
            firsts[thread].push_back(Add(path, {static_cast<uint8_t>(100 + thread * kAddsPerThread + i)}));
    };
    std::thread one(adder, 0);
    std::thread two(adder, 1);
    one.join();
    two.join();

    EXPECT_EQ(BrushCount(path), 2 + 2 * kAddsPerThread);
    std::set<int> places;
    for (const std::vector<int>& list : firsts) {
        for (int first : list)
            places.insert(first);
    }
    EXPECT_EQ(places.size(), static_cast<size_t>(2 * kAddsPerThread));
    EXPECT_EQ(*places.begin(), 2);
    // Every brush is there once, each at the place its adder was told.
    for (int thread = 0; thread < 2; ++thread) {
        for (int i = 0; i < kAddsPerThread; ++i)
            EXPECT_EQ(BrushSamples(path, firsts[thread][i]),
                      Samples(5, 4, static_cast<uint8_t>(100 + thread * kAddsPerThread + i)));
    }
    EXPECT_EQ(quillset::CBrushSetLock::GetEntryCount(), 0);
}

TEST(BrushSetLockKey, SpellingsOfOneFileShareOneLock)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        bool same;
    };
    const Case cases[] = {
        {L"C:\\Brushes\\Soft.abr", L"c:\\brushes\\SOFT.ABR", true},
        {L"C:\\Brushes\\Soft.abr", L"C:\\Brushes\\Inner\\..\\Soft.abr", true},
        {L"C:\\Brushes\\Soft.abr", L"C:\\Brushes\\.\\Soft.abr", true},
        {L"C:\\Brushes\\Soft.abr", L"C:\\Brushes\\Soft2.abr", false},
        {L"C:\\Brushes\\Soft.abr", L"D:\\Brushes\\Soft.abr", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quillset::CBrushSetLock::MakeKey(c.a) == quillset::CBrushSetLock::MakeKey(c.b), c.same)
            << std::wstring(c.a) << L" / " << c.b;
}

TEST(BrushSetLockKey, TheLockIsReentrantAndLeavesNoEntry)
{
    {
        quillset::CBrushSetLock outer(L"C:\\Brushes\\Soft.abr");
        quillset::CBrushSetLock inner(L"c:\\brushes\\soft.abr");
        EXPECT_TRUE(outer.IsHeld());
        EXPECT_TRUE(inner.IsHeld());
        EXPECT_EQ(quillset::CBrushSetLock::GetEntryCount(), 1);
    }
    EXPECT_EQ(quillset::CBrushSetLock::GetEntryCount(), 0);
}

} // namespace
