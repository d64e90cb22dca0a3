#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

#include "program/update/UpdateTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CTempFolder;
using test::Sha256Hex;

// Longer than the program's own wait for a program that does not end.
constexpr DWORD kRunLimit = 90000;

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string ReadText(const CString& path)
{
    const std::vector<uint8_t> bytes = CTempFolder::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

bool Exists(const CString& path)
{
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// The updater program in a folder of its own with a manifest beside it, a
// program folder with an installed version, and a download folder.
class UpdaterProgram : public ::testing::Test
{
protected:
    UpdaterProgram()
    {
        EXPECT_TRUE(::CopyFileW(PIXAVON_UPDATER_PROGRAM, m_updaterFolder / L"PixavonUpdater.exe", FALSE));
        // Started again at the end; it ends at once.
        EXPECT_TRUE(::CopyFileW(PIXAVON_TEST_VERSION_PROGRAM, m_programFolder / L"Pixavon.exe", FALSE));
        EXPECT_TRUE(CTempFolder::WriteBytes(m_programFolder / L"Good.dll", Bytes("old good")));
        EXPECT_TRUE(CTempFolder::WriteBytes(m_programFolder / L"Bad.dll", Bytes("old bad")));
        EXPECT_TRUE(CTempFolder::WriteBytes(m_downloads / L"Good.dll", Bytes("new good")));
        EXPECT_TRUE(CTempFolder::WriteBytes(m_downloads / L"Bad.dll", Bytes("tampered bad")));
        EXPECT_TRUE(CTempFolder::WriteBytes(m_downloads / L"Extra.dll", Bytes("not listed")));
    }

    void WriteManifest(const std::string& text)
    {
        EXPECT_TRUE(CTempFolder::WriteBytes(m_updaterFolder / L"PixavonUpdater.lst", Bytes(text)));
    }

    // Runs the updater with the arguments the program passes; its exit code,
    // or -1 when it did not end in time.
    int Run(const std::wstring& arguments)
    {
        const CString updater = m_updaterFolder / L"PixavonUpdater.exe";
        std::wstring commandLine = L"\"" + std::wstring(updater.GetText()) + L"\" " + arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process = {};
        if (!::CreateProcessW(updater, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &process))
            return -2;
        CKernelHandle thread(process.hThread);
        CKernelHandle owner(process.hProcess);
        if (::WaitForSingleObject(owner, kRunLimit) != WAIT_OBJECT_0) {
            ::TerminateProcess(owner, 99);
            return -1;
        }
        DWORD code = 0;
        ::GetExitCodeProcess(owner, &code);
        return static_cast<int>(code);
    }

    std::wstring Arguments(const wchar_t* program, const wchar_t* fileName)
    {
        std::wstring downloads = m_downloads.Path().GetText();
        downloads.pop_back();
        return L"\"" + std::wstring((m_programFolder / program).GetText()) + L"\" \"" + downloads + L"\" \"" +
               fileName + L"\" 1033 0";
    }

    CTempFolder m_updaterFolder;
    CTempFolder m_programFolder;
    CTempFolder m_downloads;
};

TEST_F(UpdaterProgram, OnlyListedFilesWithTheirDigestAreInstalled)
{
    WriteManifest("Good.dll\t" + Sha256Hex("new good") + "\r\n" + "Bad.dll\t" + Sha256Hex("the signed bad") +
                  "\r\n" + "sub\\Escape.dll\t" + Sha256Hex("escape") + "\r\n" + "CON\t" + Sha256Hex("x") +
                  "\r\n" + "Short.dll\tabc\r\n");
    // A path in the list would reach into folders; only plain names count.
    EXPECT_TRUE(::CreateDirectoryW(m_downloads / L"sub", nullptr));
    EXPECT_TRUE(::CreateDirectoryW(m_programFolder / L"sub", nullptr));
    EXPECT_TRUE(CTempFolder::WriteBytes(m_downloads / L"sub\\Escape.dll", Bytes("escape")));
    // The tampered file is refused, which the exit code reports.
    EXPECT_EQ(Run(Arguments(L"Pixavon.exe", L"Pixavon.exe")), 3);
    EXPECT_EQ(ReadText(m_programFolder / L"Good.dll"), "new good");
    EXPECT_EQ(ReadText(m_programFolder / L"Bad.dll"), "old bad");
    EXPECT_FALSE(Exists(m_programFolder / L"Extra.dll"));
    EXPECT_FALSE(Exists(m_programFolder / L"sub\\Escape.dll"));
    EXPECT_FALSE(Exists(m_programFolder / L"Bad.dll.update"));
}

TEST_F(UpdaterProgram, WithoutAManifestNothingIsInstalledAndTheProgramStartsAgain)
{
    EXPECT_EQ(Run(Arguments(L"Pixavon.exe", L"Pixavon.exe")), 0);
    EXPECT_EQ(ReadText(m_programFolder / L"Good.dll"), "old good");
    // An empty manifest is the same: no signed list, nothing installed.
    WriteManifest("");
    EXPECT_EQ(Run(Arguments(L"Pixavon.exe", L"Pixavon.exe")), 0);
    EXPECT_EQ(ReadText(m_programFolder / L"Good.dll"), "old good");
}

TEST_F(UpdaterProgram, AProgramThatCannotBeStartedAgainIsReported)
{
    WriteManifest("Good.dll\t" + Sha256Hex("new good") + "\r\n");
    EXPECT_EQ(Run(Arguments(L"Gone.exe", L"Gone.exe")), 4);
    EXPECT_EQ(ReadText(m_programFolder / L"Good.dll"), "new good");
}

TEST_F(UpdaterProgram, BadArgumentsChangeNothing)
{
    WriteManifest("Good.dll\t" + Sha256Hex("new good") + "\r\n");
    for (const std::wstring& arguments :
         {std::wstring(), std::wstring(L"\"x\" \"y\""), Arguments(L"Pixavon.exe", L"..\\Pixavon.exe"),
          Arguments(L"Pixavon.exe", L"C:\\Windows\\notepad.exe"),
          std::wstring(L"\"Pixavon.exe\" \"\" \"a\" 1 0")}) {
        EXPECT_EQ(Run(arguments), 1);
    }
    EXPECT_EQ(ReadText(m_programFolder / L"Good.dll"), "old good");
}

} // namespace
