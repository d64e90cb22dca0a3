#include "base/core/Platform.h"

#include "operations/transfer/ClipboardTransfer.h"
#include "base/core/ComPtr.h"
#include "base/core/Result.h"
#include "mainwindow/transfer/DataObject.h"
#include "support/FakeStorageServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ole2.h>
#include <shldisp.h>

#include <string>
#include <vector>

namespace {

std::wstring ReadClipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data != nullptr) {
        const auto* chars = static_cast<const wchar_t*>(GlobalLock(data));
        if (chars != nullptr)
            text = chars;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

std::string ReadFileBytes(const CString& path)
{
    std::string bytes;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    char buffer[256];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

// A controller that remembers the data object handed to it, as the
// application's does.
class CKeepingController : public CImageController
{
public:
    IDataObject* kept = nullptr;
    void SetClipboardDataObject(IDataObject* object) override { kept = object; }
};

class ClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    void TearDown() override
    {
        OleSetClipboard(nullptr);
        OleUninitialize();
    }
};

TEST_F(ClipboardTest, TextReplacesTheClipboardAndEmptyTextLeavesItAsItWas)
{
    ASSERT_TRUE(SetClipboardText(nullptr, L"first"));
    EXPECT_EQ(ReadClipboardText(), L"first");
    EXPECT_FALSE(SetClipboardText(nullptr, CString()));
    EXPECT_EQ(ReadClipboardText(), L"first");
}

HANDLE g_refused = nullptr;
HANDLE WINAPI RefuseData(UINT, HANDLE data)
{
    g_refused = data;
    return nullptr;
}

TEST_F(ClipboardTest, TextTheClipboardRefusesAnswersFalseAndItsMemoryIsFreed)
{
    ClipboardDataSetter previous = SetClipboardDataSetter(&RefuseData);
    g_refused = nullptr;
    EXPECT_FALSE(SetClipboardText(nullptr, L"refused"));
    SetClipboardDataSetter(previous);
    ASSERT_NE(g_refused, nullptr);
    // The block went back to the system: the handle no longer names memory.
    EXPECT_EQ(GlobalFlags(g_refused), UINT(GMEM_INVALID_HANDLE));
}

TEST_F(ClipboardTest, ItemAddressesAreJoinedByLineBreaksWithoutATrailingOne)
{
    CImageController controller;
    test::AddTestItem(controller, L"C:\\p\\a.jpg", L"a.jpg");
    test::AddTestItem(controller, L"C:\\p\\b.jpg", L"b.jpg");
    test::AddTestItem(controller, L"C:\\p\\c.jpg", L"c.jpg");
    CPositionSet positions;
    for (int position : {2, 7, 0, 1})
        positions.Add(position);
    ASSERT_TRUE(CopyItemUrisToClipboard(&controller, nullptr, positions));
    EXPECT_EQ(ReadClipboardText(), L"C:\\p\\c.jpg\r\nC:\\p\\a.jpg\r\nC:\\p\\b.jpg");

    CPositionSet nothing;
    nothing.Add(5);
    EXPECT_FALSE(CopyItemUrisToClipboard(&controller, nullptr, nothing));
    EXPECT_FALSE(CopyItemUrisToClipboard(nullptr, nullptr, positions));
}

TEST_F(ClipboardTest, FilesPutOnTheClipboardByAProgramThatEndedStillPaste)
{
    test::CTempFolder source;
    test::CTempFolder target;
    ASSERT_TRUE(test::CTempFolder::WriteBytes(source / L"one.jpg", {'o', 'n', 'e'}));
    ASSERT_TRUE(test::CTempFolder::WriteBytes(source / L"two.png", {'t', 'w', 'o', '!'}));

    std::wstring command = L"\"" + std::wstring(PIXAVON_CLIPBOARD_SOURCE) + L"\" \"" +
                           (source / L"one.jpg").GetText() + L"\" \"" + (source / L"two.png").GetText() +
                           L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 99;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_EQ(exitCode, 0u);

    EXPECT_EQ(PasteIntoFolder(target.Path(), DROPEFFECT_COPY), kResultOk);
    EXPECT_EQ(ReadFileBytes(target / L"one.jpg"), "one");
    EXPECT_EQ(ReadFileBytes(target / L"two.png"), "two!");
    // A copy leaves the originals.
    EXPECT_EQ(ReadFileBytes(source / L"one.jpg"), "one");
}

TEST_F(ClipboardTest, VirtualItemsStayWithTheRunningProgram)
{
    CKeepingController controller;
    test::AddTestItem(controller, L"C:\\no-such-folder\\archive.zip\\inner.jpg", L"inner.jpg");
    CPositionSet positions;
    positions.Add(0);
    ASSERT_TRUE(CopyItemsToClipboard(&controller, positions, DROPEFFECT_MOVE));
    ASSERT_NE(controller.kept, nullptr);
    EXPECT_EQ(OleIsCurrentClipboard(controller.kept), S_OK);
    CComPtr<IDataObjectAsyncCapability> async;
    ASSERT_TRUE(SUCCEEDED(controller.kept->QueryInterface(IID_IDataObjectAsyncCapability, async.OutVoid())));
    WINBOOL mode = FALSE;
    async->GetAsyncMode(&mode);
    EXPECT_TRUE(mode);
}

TEST_F(ClipboardTest, ExistingFilesAreNotLeftWithTheProgram)
{
    test::CTempFolder source;
    ASSERT_TRUE(test::CTempFolder::WriteBytes(source / L"a.jpg", {'a'}));
    CKeepingController controller;
    test::AddTestItem(controller, source / L"a.jpg", L"a.jpg");
    CPositionSet positions;
    positions.Add(0);
    ASSERT_TRUE(CopyItemsToClipboard(&controller, positions, DROPEFFECT_COPY));
    EXPECT_EQ(controller.kept, nullptr);
    EXPECT_FALSE(CopyItemsToClipboard(&controller, CPositionSet(), DROPEFFECT_COPY));
}

TEST(ItemDescriptorTest, APositionPastTheLastItemFailsAfterAddingTheOnesBeforeIt)
{
    CImageController controller;
    test::AddTestItem(controller, L"C:\\p\\a.jpg", L"a.jpg");
    test::AddTestItem(controller, L"C:\\p\\b.jpg", L"b.jpg");
    CPositionSet positions;
    for (int position : {1, 0, 2, 0})
        positions.Add(position);
    CItemDescriptorList list;
    EXPECT_FALSE(AddItemDescriptors(&controller, positions, &list));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_STREQ(list.GetAt(0)->uri, L"C:\\p\\b.jpg");
    EXPECT_STREQ(list.GetAt(1)->name, L"a.jpg");
    EXPECT_FALSE(list.IsAllLocal());
    EXPECT_FALSE(AddItemDescriptor(nullptr, controller.GetItem(0)));
    EXPECT_FALSE(AddItemDescriptor(&list, nullptr));
    EXPECT_FALSE(AddItemDescriptors(&controller, CPositionSet(), &list));
}

TEST(TransferInputTest, EmptyFolderPathsAreRefused)
{
    EXPECT_FALSE(DropIntoFolder(CString(), nullptr, DROPEFFECT_COPY));
    EXPECT_EQ(PasteIntoFolder(CString(), DROPEFFECT_COPY), kResultFail);
}

} // namespace
