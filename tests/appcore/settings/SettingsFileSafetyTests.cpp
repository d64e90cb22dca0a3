// The user's settings file is outside data: cut short, edited by hand, held
// by another program. Whatever it holds, the store starts, and no write ever
// leaves the user without the file's previous bytes.
#include "base/core/Platform.h"

#include "appcore/settings/FileKeyManager.h"
#include "appcore/settings/FileReplacer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CTempFolder;

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

const std::string kGoodFile = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<key>\r\n\t<vals>\r\n"
                              "\t\t<val id=\"EncodingQuality\">75</val>\r\n\t</vals>\r\n</key>";

std::string DeepFile(int depth)
{
    std::string text = "<key>";
    for (int i = 0; i < depth; ++i)
        text += "<keys><key id=\"k\">";
    for (int i = 0; i < depth; ++i)
        text += "</key></keys>";
    return text + "</key>";
}

struct HostileCase
{
    const char* what;
    std::vector<uint8_t> bytes;
};

std::vector<HostileCase> HostileFiles()
{
    std::vector<HostileCase> cases = {
        {"cut short inside a value", Bytes(kGoodFile.substr(0, kGoodFile.find("75") + 1))},
        {"cut short inside a tag", Bytes(kGoodFile.substr(0, kGoodFile.find("vals>") + 2))},
        {"the root never closed", Bytes(kGoodFile.substr(0, kGoodFile.rfind("</key>")))},
        {"a declaration and nothing else", Bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")},
        {"plain text", Bytes("EncodingQuality=75\r\n")},
        {"a zero byte in the middle",
         Bytes(kGoodFile.substr(0, 40) + std::string(1, '\0') + kGoodFile.substr(40))},
        {"nested deeper than the registry allows", Bytes(DeepFile(CDataKey::kMaxDepth + 1))},
        {"nested a hundred thousand deep", Bytes(DeepFile(100000))},
    };
    std::vector<uint8_t> noise;
    for (int i = 0; i < 4096; ++i)
        noise.push_back(static_cast<uint8_t>((i * 2654435761u) >> 24));
    noise[0] = '<';
    cases.push_back({"binary noise", noise});
    return cases;
}

class SettingsFileSafety : public ::testing::Test
{
protected:
    CTempFolder m_folder;
    CString m_path = m_folder / L"Pixavon.xml";
};

TEST_F(SettingsFileSafety, AnUnreadableFileStartsEmptyAndIsKeptBesideItsReplacement)
{
    for (const HostileCase& c : HostileFiles()) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CTempFolder::WriteBytes(m_path, c.bytes));
        auto store = CreateFileKeyManager(m_path);
        EXPECT_EQ(store->GetRoot()->GetValueCount(), 0);
        EXPECT_EQ(store->GetRoot()->GetSubKeyCount(), 0);
        EXPECT_TRUE(store->MustKeepFile());
        ASSERT_EQ(store->WriteInt(nullptr, L"EncodingQuality", 80), 1);
        ASSERT_EQ(store->Commit(), 1);
        EXPECT_EQ(CTempFolder::ReadBytes(m_folder / L"Pixavon.xml.bad"), c.bytes);
        // Later commits write over the new file only.
        ASSERT_EQ(store->Commit(), 1);
        EXPECT_EQ(test::ListFolder(m_folder.Path()),
                  (std::vector<std::wstring>{L"Pixavon.xml", L"Pixavon.xml.bad"}));
        auto reread = CreateFileKeyManager(m_path);
        int quality = 0;
        EXPECT_EQ(reread->ReadInt(nullptr, L"EncodingQuality", &quality), 1);
        EXPECT_EQ(quality, 80);
        DeleteFileW(m_folder / L"Pixavon.xml.bad");
    }
}

TEST_F(SettingsFileSafety, ReadableFilesNeedNoCopy)
{
    for (const std::string& text : {kGoodFile, std::string()}) {
        ASSERT_TRUE(CTempFolder::WriteBytes(m_path, Bytes(text)));
        auto store = CreateFileKeyManager(m_path);
        EXPECT_FALSE(store->MustKeepFile());
        ASSERT_EQ(store->Commit(), 1);
        EXPECT_EQ(test::ListFolder(m_folder.Path()), std::vector<std::wstring>{L"Pixavon.xml"});
    }
}

TEST_F(SettingsFileSafety, ATakenCopyNameGivesWayToAFreeOne)
{
    const std::vector<uint8_t> earlier = Bytes("an earlier copy");
    ASSERT_TRUE(CTempFolder::WriteBytes(m_folder / L"Pixavon.xml.bad", earlier));
    const std::vector<uint8_t> broken = Bytes("<key><vals>");
    ASSERT_TRUE(CTempFolder::WriteBytes(m_path, broken));
    auto store = CreateFileKeyManager(m_path);
    ASSERT_EQ(store->Commit(), 1);
    EXPECT_EQ(CTempFolder::ReadBytes(m_folder / L"Pixavon.xml.bad"), earlier);
    const std::vector<std::wstring> names = test::ListFolder(m_folder.Path());
    ASSERT_EQ(names.size(), 3u);
    bool found = false;
    for (const std::wstring& name : names) {
        if (name != L"Pixavon.xml" && name != L"Pixavon.xml.bad")
            found = CTempFolder::ReadBytes(m_folder / name.c_str()) == broken;
    }
    EXPECT_TRUE(found);
}

// A replacer whose steps fail on demand.
class CFailingReplacer : public CFileReplacer
{
public:
    enum Step
    {
        kNone,
        kCreateTemporary,
        kWriteHalf,
        kFlush,
        kMove,
        kCopy
    };
    Step failAt = kNone;
    CString temporaryFolder;
    CString temporaryPath;
    bool temporaryExistedWhileWriting = false;

protected:
    bool CreateTemporary(const wchar_t* folder, CString& path) override
    {
        temporaryFolder = folder;
        if (failAt == kCreateTemporary)
            return false;
        const bool made = CFileReplacer::CreateTemporary(folder, path);
        temporaryPath = path;
        return made;
    }
    bool Write(CFile& file, const uint8_t* bytes, DWORD count) override
    {
        temporaryExistedWhileWriting = GetFileAttributesW(temporaryPath) != INVALID_FILE_ATTRIBUTES;
        if (failAt != kWriteHalf)
            return CFileReplacer::Write(file, bytes, count);
        // Half the bytes reach the disk, then the disk is full.
        CFileReplacer::Write(file, bytes, count / 2);
        return false;
    }
    bool Flush(CFile& file) override { return failAt != kFlush && CFileReplacer::Flush(file); }
    bool MoveOnto(const wchar_t* temporary, const wchar_t* target) override
    {
        return failAt != kMove && CFileReplacer::MoveOnto(temporary, target);
    }
    bool CopyNew(const wchar_t* source, const wchar_t* copy) override
    {
        return failAt != kCopy && CFileReplacer::CopyNew(source, copy);
    }
};

TEST_F(SettingsFileSafety, ACommitBrokenAtAnyStepLeavesThePreviousFileByteForByte)
{
    const struct
    {
        const char* what;
        CFailingReplacer::Step step;
    } cases[] = {
        {"no temporary file", CFailingReplacer::kCreateTemporary},
        {"the write stops half-way", CFailingReplacer::kWriteHalf},
        {"the flush fails", CFailingReplacer::kFlush},
        {"the replacement fails", CFailingReplacer::kMove},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CTempFolder::WriteBytes(m_path, Bytes(kGoodFile)));
        CFailingReplacer replacer;
        auto store = CreateFileKeyManager(m_path);
        store->SetReplacer(&replacer);
        for (int i = 0; i < 2000; ++i)
            store->WriteInt(L"Many", CString(i), i);
        replacer.failAt = c.step;
        EXPECT_EQ(store->Commit(), 0);
        EXPECT_EQ(CTempFolder::ReadBytes(m_path), Bytes(kGoodFile));
        EXPECT_EQ(test::ListFolder(m_folder.Path()), std::vector<std::wstring>{L"Pixavon.xml"});
        // The next commit that works writes the whole tree.
        replacer.failAt = CFailingReplacer::kNone;
        EXPECT_EQ(store->Commit(), 1);
        auto reread = CreateFileKeyManager(m_path);
        int value = 0;
        EXPECT_EQ(reread->ReadInt(L"Many", L"1999", &value), 1);
        EXPECT_EQ(value, 1999);
    }
}

TEST_F(SettingsFileSafety, TheTemporaryFileIsMadeInTheTargetsOwnFolder)
{
    CFailingReplacer replacer;
    CFileKeyManager store(m_path);
    store.SetReplacer(&replacer);
    store.WriteInt(nullptr, L"X", 1);
    ASSERT_EQ(store.Commit(), 1);
    EXPECT_EQ(lstrcmpiW(replacer.temporaryFolder, m_folder.Path()), 0);
    EXPECT_TRUE(replacer.temporaryExistedWhileWriting);
    EXPECT_EQ(GetFileAttributesW(replacer.temporaryPath), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SettingsFileSafety, WhenNoCopyCanBeMadeTheUnreadFileIsNeitherWrittenOverNorDeleted)
{
    const std::vector<uint8_t> broken = Bytes("<key><vals><val id=\"a\">1");
    ASSERT_TRUE(CTempFolder::WriteBytes(m_path, broken));
    CFailingReplacer replacer;
    replacer.failAt = CFailingReplacer::kCopy;
    auto store = CreateFileKeyManager(m_path);
    store->SetReplacer(&replacer);
    store->WriteInt(nullptr, L"X", 1);
    EXPECT_EQ(store->Commit(), 0);
    EXPECT_EQ(store->Clear(), 0);
    EXPECT_EQ(CTempFolder::ReadBytes(m_path), broken);
    EXPECT_EQ(test::ListFolder(m_folder.Path()), std::vector<std::wstring>{L"Pixavon.xml"});
    // Clearing keeps a copy too before the file goes.
    replacer.failAt = CFailingReplacer::kNone;
    EXPECT_EQ(store->Clear(), 1);
    EXPECT_EQ(test::ListFolder(m_folder.Path()), std::vector<std::wstring>{L"Pixavon.xml.bad"});
    EXPECT_EQ(CTempFolder::ReadBytes(m_folder / L"Pixavon.xml.bad"), broken);
}

TEST_F(SettingsFileSafety, AFileHeldByAnotherProgramIsNeverLost)
{
    ASSERT_TRUE(CTempFolder::WriteBytes(m_path, Bytes(kGoodFile)));
    HANDLE held = CreateFileW(m_path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    auto store = CreateFileKeyManager(m_path);
    EXPECT_EQ(store->GetRoot()->GetValueCount(), 0);
    EXPECT_TRUE(store->MustKeepFile());
    store->WriteInt(nullptr, L"X", 1);
    // While it is held no copy can be made, so nothing is written.
    EXPECT_EQ(store->Commit(), 0);
    CloseHandle(held);
    EXPECT_EQ(CTempFolder::ReadBytes(m_path), Bytes(kGoodFile));
    // Once free, it is kept beside the new file.
    EXPECT_EQ(store->Commit(), 1);
    EXPECT_EQ(CTempFolder::ReadBytes(m_folder / L"Pixavon.xml.bad"), Bytes(kGoodFile));
}

TEST_F(SettingsFileSafety, ACommitIntoAMissingFolderFailsAndCreatesNothing)
{
    CFileKeyManager store(m_folder / L"missing\\Pixavon.xml");
    store.WriteInt(nullptr, L"X", 1);
    EXPECT_EQ(store.Commit(), 0);
    EXPECT_TRUE(test::ListFolder(m_folder.Path()).empty());
    CFileKeyManager noPath;
    EXPECT_EQ(noPath.Commit(), 0);
}

TEST_F(SettingsFileSafety, AReadOnlyFileIsReportedTheWayItEnds)
{
    ASSERT_TRUE(CTempFolder::WriteBytes(m_path, Bytes(kGoodFile)));
    ASSERT_TRUE(SetFileAttributesW(m_path, FILE_ATTRIBUTE_READONLY));
    auto store = CreateFileKeyManager(m_path);
    EXPECT_FALSE(store->MustKeepFile());
    store->WriteInt(nullptr, L"EncodingQuality", 10);
    const int result = store->Commit();
    // Windows refuses to replace a read-only file; whatever this system
    // does, the answer must match what happened to the file.
    const bool unchanged = CTempFolder::ReadBytes(m_path) == Bytes(kGoodFile);
    EXPECT_EQ(result == 0, unchanged);
    SetFileAttributesW(m_path, FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SettingsFileSafety, HugeValuesLoadAndSaveWhole)
{
    CFileKeyManager store(m_path);
    const std::wstring big(2 * 1024 * 1024, L'\x00E9');
    store.WriteString(nullptr, L"Big", big.c_str());
    ASSERT_EQ(store.Commit(), 1);
    auto reread = CreateFileKeyManager(m_path);
    CString text;
    ASSERT_EQ(reread->ReadString(nullptr, L"Big", text), 1);
    EXPECT_EQ(text.GetLength(), big.size());
    EXPECT_TRUE(text == big.c_str());
}

} // namespace
