// Batch encrypt and decrypt over real folders: what is walked and in which
// state files end, byte for byte with their times.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "operations/batch/ImplementerBatchEncrypt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CTempFolder;
using Bytes = std::vector<uint8_t>;

FILETIME WriteTime(const CString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    EXPECT_TRUE(GetFileAttributesExW(path, GetFileExInfoStandard, &data));
    return data.ftLastWriteTime;
}

bool SameTime(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

int TemporaryFiles(const CString& folder)
{
    CString pattern = folder;
    pattern += L"enc*";
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(pattern, &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    do {
        ++count;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return count;
}

class BatchEncryptTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateDirectoryW(tree / L"sub", nullptr));
        ASSERT_TRUE(CreateDirectoryW(tree / L"sub\\deeper", nullptr));
        Put(L"one.png", "first picture bytes");
        Put(L"notes.txt", "some notes");
        Put(L"sub\\two.jpg", "second picture bytes");
        Put(L"sub\\deeper\\three.png", "third picture bytes");
        Put(L"hidden.png", "hidden picture bytes");
        ASSERT_TRUE(SetFileAttributesW(tree / L"hidden.png", FILE_ATTRIBUTE_HIDDEN));
    }
    void Put(const wchar_t* name, const char* text)
    {
        ASSERT_TRUE(CTempFolder::WriteBytes(tree / name, CTempFolder::Bytes(text)));
        // An old time, so a kept time cannot be mistaken for a fresh one.
        CKernelHandle file(
            CreateFileW(tree / name, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(static_cast<bool>(file));
        FILETIME old{0x12345678u, 0x01C00000u};
        ASSERT_TRUE(SetFileTime(file, &old, &old, &old));
        names.push_back(name);
        original.push_back(CTempFolder::Bytes(text));
    }
    int Run(bool encrypt, CBatchEncryptOption option, CImplementerBatchEncrypt& job)
    {
        option.encrypt = encrypt;
        option.folder = tree.Path();
        if (option.password.IsEmpty())
            option.password = L"secret";
        job.SetOption(option);
        return job.RunDirect();
    }
    bool Unchanged(size_t i) { return CTempFolder::ReadBytes(tree / names[i].c_str()) == original[i]; }

    CTempFolder tree;
    std::vector<std::wstring> names;
    std::vector<Bytes> original;
};

TEST_F(BatchEncryptTree, ARoundTripRestoresEveryFileByteForByteWithItsTimes)
{
    std::vector<FILETIME> times;
    for (const std::wstring& name : names)
        times.push_back(WriteTime(tree / name.c_str()));
    {
        CImplementerBatchEncrypt job;
        EXPECT_EQ(Run(true, CBatchEncryptOption(), job), kResultOk);
        EXPECT_EQ(job.GetItemCount(), 5);
        EXPECT_EQ(job.GetSucceededCount(), 5);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_FALSE(Unchanged(i)) << names[i];
        EXPECT_TRUE(SameTime(WriteTime(tree / names[i].c_str()), times[i])) << names[i];
    }
    {
        // A second run finds everything done already.
        CImplementerBatchEncrypt job;
        EXPECT_EQ(Run(true, CBatchEncryptOption(), job), kResultOk);
        EXPECT_EQ(job.GetSkippedCount(), 5);
        EXPECT_EQ(job.GetSucceededCount(), 0);
    }
    {
        CImplementerBatchEncrypt job;
        EXPECT_EQ(Run(false, CBatchEncryptOption(), job), kResultOk);
        EXPECT_EQ(job.GetSucceededCount(), 5);
        EXPECT_EQ(job.GetFailedCount(), 0);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(Unchanged(i)) << names[i];
        EXPECT_TRUE(SameTime(WriteTime(tree / names[i].c_str()), times[i])) << names[i];
    }
    EXPECT_EQ(TemporaryFiles(tree.Path()), 0);
}

TEST_F(BatchEncryptTree, TypesAndTheSubfolderChoiceDecideWhatIsTouched)
{
    struct Case
    {
        const wchar_t* types;
        bool subfolders;
        std::vector<bool> changed; // in the order of names
    };
    const Case cases[] = {
        {L"png", false, {true, false, false, false, true}},
        {L"*.JPG", true, {false, false, true, false, false}},
        {L"Pictures (*.png;*.jpg)", true, {true, false, true, true, true}},
        {L"", false, {true, true, false, false, true}},
    };
    for (const Case& c : cases) {
        CBatchEncryptOption option;
        option.types = c.types;
        option.includeSubfolders = c.subfolders;
        CImplementerBatchEncrypt job;
        EXPECT_EQ(Run(true, option, job), kResultOk) << c.types;
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(!Unchanged(i), c.changed[i]) << c.types << " " << names[i];
        }
        CImplementerBatchEncrypt undo;
        EXPECT_EQ(Run(false, CBatchEncryptOption(), undo), kResultOk);
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_TRUE(Unchanged(i)) << c.types << " " << names[i];
        }
    }
}

TEST_F(BatchEncryptTree, FastDecisionStopsAFolderAtItsFirstSkippedFile)
{
    // Nothing is encrypted: decrypting skips every file, and with the fast
    // decision only the first of each folder is looked at.
    for (bool fast : {false, true}) {
        CBatchEncryptOption option;
        option.fastDecision = fast;
        CImplementerBatchEncrypt job;
        EXPECT_EQ(Run(false, option, job), kResultOk);
        EXPECT_EQ(job.GetSkippedCount(), fast ? 3 : 5) << fast;
        EXPECT_EQ(job.GetFailedCount(), 0);
    }
}

TEST_F(BatchEncryptTree, WithoutCountingFirstTheTotalIsWhatWasSeen)
{
    for (bool count : {true, false}) {
        CBatchEncryptOption option;
        option.countFirst = count;
        option.types = L"png";
        CImplementerBatchEncrypt job;
        EXPECT_EQ(Run(true, option, job), kResultOk);
        EXPECT_EQ(job.GetItemCount(), 3) << count;
        CImplementerBatchEncrypt undo;
        EXPECT_EQ(Run(false, CBatchEncryptOption(), undo), kResultOk);
    }
}

TEST_F(BatchEncryptTree, AnIdentifierOrAPasswordThatDiffersChangesNothing)
{
    CBatchEncryptOption tagged;
    tagged.identifier = L"Holiday";
    tagged.types = L"png";
    tagged.includeSubfolders = false;
    CImplementerBatchEncrypt job;
    ASSERT_EQ(Run(true, tagged, job), kResultOk);
    ASSERT_EQ(job.GetSucceededCount(), 2);
    const Bytes enciphered = CTempFolder::ReadBytes(tree / L"one.png");

    CBatchEncryptOption other = tagged;
    other.identifier = L"Work";
    CImplementerBatchEncrypt skipped;
    EXPECT_EQ(Run(false, other, skipped), kResultOk);
    EXPECT_EQ(skipped.GetSkippedCount(), 2);

    CBatchEncryptOption wrong = tagged;
    wrong.password = L"guess";
    CImplementerBatchEncrypt refused;
    EXPECT_EQ(Run(false, wrong, refused), kResultOk);
    EXPECT_EQ(refused.GetFailedCount(), 2);
    EXPECT_EQ(CTempFolder::ReadBytes(tree / L"one.png"), enciphered);
    EXPECT_EQ(TemporaryFiles(tree.Path()), 0);

    CImplementerBatchEncrypt right;
    EXPECT_EQ(Run(false, tagged, right), kResultOk);
    EXPECT_EQ(right.GetSucceededCount(), 2);
    EXPECT_TRUE(Unchanged(0));
}

TEST_F(BatchEncryptTree, AFileHeldOpenFailsAndStaysAsItWas)
{
    CKernelHandle held(CreateFileW(tree / L"one.png", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(static_cast<bool>(held));
    CBatchEncryptOption option;
    option.types = L"png";
    option.includeSubfolders = false;
    CImplementerBatchEncrypt job;
    EXPECT_EQ(Run(true, option, job), kResultOk);
    EXPECT_EQ(job.GetFailedCount(), 1);
    EXPECT_EQ(job.GetSucceededCount(), 1);
    ASSERT_EQ(job.GetErrors().size(), 1u);
    EXPECT_STREQ(job.GetErrors()[0].name.GetText(), (tree / L"one.png").GetText());
    held.Close();
    EXPECT_TRUE(Unchanged(0));
    EXPECT_EQ(TemporaryFiles(tree.Path()), 0);
}

// Decrypting a tree of plain files skips every file it walks and changes
// none, so the skipped count says what the walk entered: links back to the
// tree's folder (a loop) or out of the tree must not add to it.
TEST(BatchEncryptLinks, TheWalkFollowsNoLinkOutOfTheTreeOrBackIntoIt)
{
    CBatchEncryptOption option;
    option.encrypt = false;
    option.folder = L"" PIXAVON_LINK_TREE;
    option.password = L"secret";
    option.includeSubfolders = true;
    CImplementerBatchEncrypt job;
    job.SetOption(option);
    EXPECT_EQ(job.RunDirect(), kResultOk);
    // a.png, and linked.png where the system shows a link to a file as the
    // file itself (Wine does; Windows marks it a reparse point, which is
    // left alone). Entering "up" would meet both again, over and over, and
    // "out" would add the file outside.
    EXPECT_GE(job.GetSkippedCount(), 1);
    EXPECT_LE(job.GetSkippedCount(), 2);
    EXPECT_EQ(job.GetFailedCount(), 0);
    EXPECT_EQ(job.GetSucceededCount(), 0);
}

} // namespace
