#include "base/core/Platform.h"

#include "appcore/shell/ShellFileOperations.h"

#include "base/files/Path.h"
#include "base/shell/SystemUtilities.h"
#include "support/ShellOperationRecorder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <vector>

namespace {

using test::CShellOperationRecorder;
using test::CTempFolder;
using test::ListFolder;
using Names = std::vector<std::wstring>;

class ShellFileOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }

    CTempFolder m_folder;
};

TEST_F(ShellFileOperationsTest, EachOperationAsksTheShellSilentlyForOneNameWithoutItsTrailingSeparator)
{
    struct Case
    {
        const char* what;
        UINT function;
        FILEOP_FLAGS flags;
        bool hasTarget;
    };
    const Case cases[] = {
        {"recycle", FO_DELETE, 0x654, false},
        {"delete", FO_DELETE, 0x614, false},
        {"copy", FO_COPY, 0x654, true},
        {"move", FO_MOVE, 0x654, true},
    };
    for (const Case& c : cases) {
        CShellOperationRecorder recorder;
        bool done = false;
        std::string what = c.what;
        if (what == "recycle" || what == "delete")
            done = DeleteShellFile(CString(L"C:\\a\\folder\\"), what == "delete");
        else
            done = CopyOrMoveShellFile(CString(L"C:\\a\\folder\\"), CString(L"C:\\b/"), what == "copy");
        EXPECT_TRUE(done) << c.what;
        ASSERT_EQ(recorder.operations.size(), 1u) << c.what;
        const test::CShellOperation& operation = recorder.operations[0];
        EXPECT_EQ(operation.function, c.function) << c.what;
        EXPECT_EQ(operation.flags, c.flags) << c.what;
        EXPECT_EQ(operation.from, L"C:\\a\\folder") << c.what;
        EXPECT_EQ(operation.toGiven, c.hasTarget) << c.what;
        if (c.hasTarget) {
            EXPECT_EQ(operation.to, L"C:\\b") << c.what;
        }
    }
}

// A silent operation that stops partway still answers 0; the browser then
// dropped an item that was still there.
TEST_F(ShellFileOperationsTest, AnOperationThatWasPartlyAbortedOrRefusedIsAFailure)
{
    CShellOperationRecorder recorder;
    recorder.abort = true;
    EXPECT_FALSE(DeleteShellFile(CString(L"C:\\a"), false));
    EXPECT_FALSE(CopyOrMoveShellFile(CString(L"C:\\a"), CString(L"C:\\b"), true));
    EXPECT_FALSE(CopyOrMoveShellFile(CString(L"C:\\a"), CString(L"C:\\b"), false));
    recorder.abort = false;
    recorder.answer = ERROR_ACCESS_DENIED;
    EXPECT_FALSE(DeleteShellFile(CString(L"C:\\a"), true));
    EXPECT_FALSE(CopyOrMoveShellFile(CString(L"C:\\a"), CString(L"C:\\b"), false));
}

// Wine answers 0 for a folder move it did not do.
TEST_F(ShellFileOperationsTest, AMoveOrDeleteThatLeftTheItemInPlaceIsAFailure)
{
    CString file = m_folder / L"a.jpg";
    ASSERT_TRUE(CTempFolder::WriteBytes(file, CTempFolder::Bytes("x")));
    CShellOperationRecorder recorder;
    EXPECT_FALSE(DeleteShellFile(file, true));
    EXPECT_FALSE(DeleteShellFile(file, false));
    EXPECT_FALSE(CopyOrMoveShellFile(file, m_folder / L"to", false));
    EXPECT_TRUE(CopyOrMoveShellFile(file, m_folder / L"to", true));
    EXPECT_EQ(recorder.operations.size(), 4u);
}

TEST_F(ShellFileOperationsTest, EmptyNamesNeverReachTheShell)
{
    CShellOperationRecorder recorder;
    EXPECT_FALSE(DeleteShellFile(CString(), true));
    EXPECT_FALSE(DeleteShellFile(CString(L"\\"), true));
    EXPECT_FALSE(CopyOrMoveShellFile(CString(L"C:\\a"), CString(), true));
    EXPECT_FALSE(CopyOrMoveShellFile(CString(), CString(L"C:\\b"), true));
    EXPECT_TRUE(recorder.operations.empty());
}

TEST_F(ShellFileOperationsTest, LiveDeleteCopyAndMoveOfFilesAndFolders)
{
    ASSERT_TRUE(CreateDirectoryW(m_folder / L"sub", nullptr));
    ASSERT_TRUE(CTempFolder::WriteBytes(m_folder / L"sub\\a.jpg", CTempFolder::Bytes("new")));
    ASSERT_TRUE(CreateDirectoryW(m_folder / L"to", nullptr));
    ASSERT_TRUE(CTempFolder::WriteBytes(m_folder / L"to\\a.jpg", CTempFolder::Bytes("old")));

    // Onto an existing file without asking.
    EXPECT_TRUE(CopyOrMoveShellFile(m_folder / L"sub\\a.jpg", m_folder / L"to\\", true));
    EXPECT_EQ(CTempFolder::ReadBytes(m_folder / L"to\\a.jpg"), CTempFolder::Bytes("new"));

    EXPECT_TRUE(CopyOrMoveShellFile(m_folder / L"sub\\", m_folder / L"to", false));
    EXPECT_EQ(ListFolder(m_folder.Path()), (Names{L"to"}));
    EXPECT_EQ(ListFolder(m_folder / L"to\\sub"), (Names{L"a.jpg"}));

    EXPECT_TRUE(DeleteShellFile(m_folder / L"to\\sub\\", true));
    EXPECT_TRUE(DeleteShellFile(m_folder / L"to\\a.jpg", true));
    EXPECT_TRUE(ListFolder(m_folder / L"to").empty());
}

struct CStartRecord
{
    int calls = 0;
    std::wstring file;
    std::wstring verb;
    bool hasParameters = false;
    std::wstring parameters;
};
CStartRecord g_start;

BOOL RecordStart(SHELLEXECUTEINFOW* info)
{
    ++g_start.calls;
    g_start.file = info->lpFile != nullptr ? info->lpFile : L"";
    g_start.verb = info->lpVerb != nullptr ? info->lpVerb : L"";
    g_start.hasParameters = info->lpParameters != nullptr && *info->lpParameters != L'\0';
    g_start.parameters = g_start.hasParameters ? info->lpParameters : L"";
    return TRUE;
}

TEST_F(ShellFileOperationsTest, StartProgramInstanceOpensTheOwnExecutableWithTheArguments)
{
    CString program;
    ASSERT_TRUE(GetAppFilePath(program));
    ShellExecuteHandler previous = SetShellExecuteHandler(&RecordStart);
    g_start = CStartRecord();
    EXPECT_TRUE(StartProgramInstance(nullptr, CString()));
    EXPECT_EQ(g_start.calls, 1);
    EXPECT_EQ(g_start.file, std::wstring(program.GetText()));
    EXPECT_EQ(g_start.verb, L"open");
    EXPECT_FALSE(g_start.hasParameters);
    EXPECT_TRUE(StartProgramInstance(nullptr, CString(L"/n \"C:\\x y\"")));
    EXPECT_EQ(g_start.parameters, L"/n \"C:\\x y\"");
    SetShellExecuteHandler(previous);
}

} // namespace
