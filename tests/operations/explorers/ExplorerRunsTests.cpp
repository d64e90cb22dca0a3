#include "base/core/Platform.h"

#include "operations/explorers/ExplorerRuns.h"
#include "operations/explorers/FakeExplorers.h"
#include "operations/options/SaveTarget.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using test::CExplorerWorld;
using test::CRecordedRun;
using test::CTestExplorer;

template <typename T> T ReadAt(const CRecordedRun& run, size_t offset)
{
    T value{};
    EXPECT_LE(offset + sizeof(T), run.bytes.size());
    if (offset + sizeof(T) <= run.bytes.size())
        std::memcpy(&value, run.bytes.data() + offset, sizeof(T));
    return value;
}

uint64_t PointerAt(const CRecordedRun& run, size_t offset)
{
    return ReadAt<uint64_t>(run, offset);
}

const HWND kOwner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));

class ExplorerRunTest : public ::testing::Test
{
protected:
    CExplorerWorld m_world;
};

TEST_F(ExplorerRunTest, TheOpenRequestHasItsFixedLayout)
{
    CTestExplorer& explorer = m_world.Add(kExplorerListOpen, L"Open", test::kAnswersOpen);
    explorer.answer.texts = {L"C:\\Pictures\\a.jpg"};
    m_world.catalog.openFilter = L"JPEG|*.jpg|PNG|*.png";
    m_world.catalog.saveFilter = L"BMP|*.bmp";
    m_world.catalog.colorManaged = true;

    CString address;
    ASSERT_TRUE(InvokeOpenExplorer(explorer.AsExplorer(), kOwner, address, false, &m_world.catalog));

    EXPECT_STREQ(address.GetText(), L"C:\\Pictures\\a.jpg");
    ASSERT_EQ(explorer.runs.size(), 1u);
    const CRecordedRun& run = explorer.runs[0];
    ASSERT_EQ(run.bytes.size(), 48u);
    EXPECT_EQ(ReadAt<uint32_t>(run, 0), 48u);
    EXPECT_EQ(ReadAt<uint32_t>(run, 4), 0u);
    EXPECT_EQ(PointerAt(run, 8), 0x1234u);
    EXPECT_NE(PointerAt(run, 16), 0u);
    EXPECT_EQ(run.filter, L"JPEG|*.jpg|PNG|*.png||");
    EXPECT_EQ(PointerAt(run, 24), 0u);
    EXPECT_EQ(ReadAt<uint32_t>(run, 32), 1u);
    EXPECT_EQ(ReadAt<uint32_t>(run, 36), 0u);
    EXPECT_NE(PointerAt(run, 40), 0u);

    // The save filter on request, and no colour flag when it is off.
    m_world.catalog.colorManaged = false;
    ASSERT_TRUE(InvokeOpenExplorer(explorer.AsExplorer(), kOwner, address, true, &m_world.catalog));
    EXPECT_EQ(explorer.runs[1].filter, L"BMP|*.bmp||");
    EXPECT_EQ(ReadAt<uint32_t>(explorer.runs[1], 32), 0u);
}

TEST_F(ExplorerRunTest, WithoutAnyFilterTheFilterFieldIsNull)
{
    CTestExplorer& open = m_world.Add(kExplorerListOpen, L"Open", test::kAnswersOpen);
    CTestExplorer& file = m_world.Add(kExplorerListStorageFile, L"File", test::kAnswersStorageFile);
    open.answer.texts = {L"x"};
    CString address;
    ASSERT_TRUE(InvokeOpenExplorer(open.AsExplorer(), kOwner, address, false, &m_world.catalog));
    EXPECT_TRUE(open.runs[0].filterNull);
    EXPECT_EQ(PointerAt(open.runs[0], 16), 0u);

    CString folder, name, extension, extra;
    InvokeStorageFileExplorer(file.AsExplorer(), kOwner, folder, name, extension, extra, &m_world.catalog);
    ASSERT_EQ(file.runs.size(), 1u);
    EXPECT_EQ(PointerAt(file.runs[0], 16), 0u);
}

TEST_F(ExplorerRunTest, TheStorageFolderRequestHasItsFixedLayout)
{
    CTestExplorer& explorer = m_world.Add(kExplorerListStorageFolder, L"Folder", test::kAnswersStorageFolder);
    explorer.answer.texts = {L"D:\\Out"};

    CString folder(L"old");
    ASSERT_TRUE(InvokeStorageFolderExplorer(explorer.AsExplorer(), kOwner, folder));

    EXPECT_STREQ(folder.GetText(), L"D:\\Out");
    const CRecordedRun& run = explorer.runs.at(0);
    ASSERT_EQ(run.bytes.size(), 40u);
    EXPECT_EQ(ReadAt<uint32_t>(run, 0), 40u);
    EXPECT_EQ(ReadAt<uint32_t>(run, 4), 0u);
    EXPECT_EQ(PointerAt(run, 8), 0x1234u);
    EXPECT_EQ(PointerAt(run, 16), 0u);
    EXPECT_EQ(PointerAt(run, 24), 0u);
    EXPECT_NE(PointerAt(run, 32), 0u);
}

TEST_F(ExplorerRunTest, TheStorageFileRequestProposesTheTargetAndTakesAllFourAnswers)
{
    CTestExplorer& explorer = m_world.Add(kExplorerListStorageFile, L"Save as", test::kAnswersStorageFile);
    explorer.answer.texts = {L"E:\\Saved", L"photo.png", L"png", L"PNG image"};
    m_world.catalog.saveFilter = L"PNG|*.png";

    CString folder(L"C:\\Pictures"), name(L"photo.jpg"), extension(L"jpg"), extra(L"JPEG image");
    ASSERT_TRUE(InvokeStorageFileExplorer(explorer.AsExplorer(), kOwner, folder, name, extension, extra,
                                          &m_world.catalog));

    EXPECT_STREQ(folder.GetText(), L"E:\\Saved");
    EXPECT_STREQ(name.GetText(), L"photo.png");
    EXPECT_STREQ(extension.GetText(), L"png");
    EXPECT_STREQ(extra.GetText(), L"PNG image");
    const CRecordedRun& run = explorer.runs.at(0);
    ASSERT_EQ(run.bytes.size(), 96u);
    EXPECT_EQ(ReadAt<uint32_t>(run, 0), 96u);
    EXPECT_EQ(PointerAt(run, 8), 0x1234u);
    EXPECT_EQ(run.filter, L"PNG|*.png||");
    EXPECT_EQ(PointerAt(run, 24), 0u);
    EXPECT_EQ(run.fileName, L"photo.jpg");
    EXPECT_EQ(run.extension, L"jpg");
    EXPECT_EQ(run.extra, L"JPEG image");
    EXPECT_EQ(PointerAt(run, 56), 0u);
    // Four distinct answer objects.
    const uint64_t answers[] = {PointerAt(run, 64), PointerAt(run, 72), PointerAt(run, 80),
                                PointerAt(run, 88)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(answers[i], 0u);
        for (int j = 0; j < i; ++j)
            EXPECT_NE(answers[i], answers[j]);
    }
}

TEST_F(ExplorerRunTest, TheSaveTargetIsProposedAndReplacedOnlyWhenTheRunSucceeds)
{
    CTestExplorer& explorer = m_world.Add(kExplorerListStorageFile, L"Save as", test::kAnswersStorageFile);
    explorer.answer.texts = {L"E:\\Saved", L"photo.png", L"png", L"PNG image"};
    CSaveTarget target;
    target.SetLocation(L"C:\\Pictures");
    target.SetFileName(L"photo.jpg");
    target.SetExtension(L"jpg");
    target.SetDescription(L"JPEG image");

    explorer.answer.run = 0;
    EXPECT_FALSE(InvokeStorageFileExplorer(explorer.AsExplorer(), kOwner, target, &m_world.catalog));
    EXPECT_STREQ(target.GetLocation().GetText(), L"C:\\Pictures");
    EXPECT_STREQ(target.GetFileName().GetText(), L"photo.jpg");
    EXPECT_STREQ(target.GetExtension().GetText(), L"jpg");
    EXPECT_STREQ(target.GetDescription().GetText(), L"JPEG image");

    explorer.answer.run = 1;
    ASSERT_TRUE(InvokeStorageFileExplorer(explorer.AsExplorer(), kOwner, target, &m_world.catalog));
    ASSERT_EQ(explorer.runs.size(), 2u);
    EXPECT_EQ(explorer.runs[1].fileName, L"photo.jpg");
    EXPECT_EQ(explorer.runs[1].extension, L"jpg");
    EXPECT_EQ(explorer.runs[1].extra, L"JPEG image");
    EXPECT_STREQ(target.GetLocation().GetText(), L"E:\\Saved");
    EXPECT_STREQ(target.GetFileName().GetText(), L"photo.png");
    EXPECT_STREQ(target.GetExtension().GetText(), L"png");
    EXPECT_STREQ(target.GetDescription().GetText(), L"PNG image");
}

TEST_F(ExplorerRunTest, ACancelledRunLeavesEveryOutputUntouched)
{
    CTestExplorer& open = m_world.Add(kExplorerListOpen, L"Open", test::kAnswersOpen);
    CTestExplorer& folderExplorer =
        m_world.Add(kExplorerListStorageFolder, L"Folder", test::kAnswersStorageFolder);
    CTestExplorer& file = m_world.Add(kExplorerListStorageFile, L"File", test::kAnswersStorageFile);
    // Each session writes its answer objects and then reports a cancel.
    for (CTestExplorer* explorer : {&open, &folderExplorer, &file}) {
        explorer->answer.run = 0;
        explorer->answer.texts = {L"written", L"written", L"written", L"written"};
    }

    CString address(L"before");
    EXPECT_FALSE(InvokeOpenExplorer(open.AsExplorer(), kOwner, address, false, &m_world.catalog));
    EXPECT_STREQ(address.GetText(), L"before");

    CString folder(L"before");
    EXPECT_FALSE(InvokeStorageFolderExplorer(folderExplorer.AsExplorer(), kOwner, folder));
    EXPECT_STREQ(folder.GetText(), L"before");

    CString target[4] = {L"f", L"n", L"e", L"x"};
    EXPECT_FALSE(InvokeStorageFileExplorer(file.AsExplorer(), kOwner, target[0], target[1], target[2],
                                           target[3], &m_world.catalog));
    EXPECT_STREQ(target[0].GetText(), L"f");
    EXPECT_STREQ(target[1].GetText(), L"n");
    EXPECT_STREQ(target[2].GetText(), L"e");
    EXPECT_STREQ(target[3].GetText(), L"x");
}

TEST_F(ExplorerRunTest, AnExplorerOfAnotherKindGivesFalseWithoutASession)
{
    CTestExplorer& folderOnly =
        m_world.Add(kExplorerListStorageFolder, L"Folder", test::kAnswersStorageFolder);
    CTestExplorer& openOnly = m_world.Add(kExplorerListOpen, L"Open", test::kAnswersOpen);
    CString text(L"kept"), a, b, c;

    EXPECT_FALSE(InvokeOpenExplorer(folderOnly.AsExplorer(), kOwner, text, false, &m_world.catalog));
    EXPECT_FALSE(InvokeStorageFileExplorer(folderOnly.AsExplorer(), kOwner, text, a, b, c, &m_world.catalog));
    EXPECT_FALSE(InvokeStorageFolderExplorer(openOnly.AsExplorer(), kOwner, text));
    EXPECT_EQ(folderOnly.sessionsMade + openOnly.sessionsMade, 0);
    EXPECT_STREQ(text.GetText(), L"kept");

    EXPECT_FALSE(InvokeOpenExplorer(nullptr, kOwner, text, false, &m_world.catalog));
    EXPECT_FALSE(InvokeStorageFolderExplorer(nullptr, kOwner, text));
    EXPECT_FALSE(InvokeStorageFileExplorer(nullptr, kOwner, text, a, b, c, &m_world.catalog));
}

TEST_F(ExplorerRunTest, ASessionThatCannotBeMadeGivesFalse)
{
    CTestExplorer& explorer = m_world.Add(kExplorerListOpen, L"Open", test::kAnswersOpen);
    explorer.refuseSession = true;
    CString address(L"kept");
    EXPECT_FALSE(InvokeOpenExplorer(explorer.AsExplorer(), kOwner, address, false, &m_world.catalog));
    EXPECT_EQ(explorer.sessionsMade, 1);
    EXPECT_STREQ(address.GetText(), L"kept");
}

TEST_F(ExplorerRunTest, TheStorageFolderListIsReadByIndex)
{
    m_world.Add(kExplorerListStorageFolder, L"First", test::kAnswersStorageFolder).answer.texts = {L"first"};
    m_world.Add(kExplorerListStorageFolder, L"Second", test::kAnswersStorageFolder).answer.texts = {
        L"second"};

    CString folder;
    ASSERT_TRUE(InvokeStorageFolderExplorerAt(1, kOwner, folder, &m_world.catalog));
    EXPECT_STREQ(folder.GetText(), L"second");
    for (int index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        folder = L"kept";
        EXPECT_FALSE(InvokeStorageFolderExplorerAt(index, kOwner, folder, &m_world.catalog));
        EXPECT_STREQ(folder.GetText(), L"kept");
    }
}

} // namespace
