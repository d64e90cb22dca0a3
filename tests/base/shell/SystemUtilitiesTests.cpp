#include "base/core/Platform.h"

#include "base/shell/SystemUtilities.h"

#include "base/files/Path.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>
#include <vector>

using test::CTempFolder;

namespace {

TEST(SystemUtilities, RunProcessWaitsForTheExitCode)
{
    DWORD code = 12345;
    ASSERT_TRUE(RunProcess(L"cmd.exe", L"/c exit 3", true, &code));
    EXPECT_EQ(code, 3u);

    // Without an application the command line names the program itself.
    code = 12345;
    ASSERT_TRUE(RunProcess(nullptr, L"cmd.exe /c exit 4", true, &code));
    EXPECT_EQ(code, 4u);

    code = 12345;
    ASSERT_TRUE(RunProcess(L"cmd.exe", L"/c exit 5", false, &code));
    EXPECT_EQ(code, 12345u) << "nothing to report without waiting";
}

TEST(SystemUtilities, RunProcessFailsWithoutAProgram)
{
    CTempFolder folder;
    DWORD code = 12345;
    EXPECT_FALSE(RunProcess(nullptr, nullptr, true, &code));
    EXPECT_FALSE(RunProcess(L"", L"", true, &code));
    EXPECT_FALSE(RunProcess(folder / L"missing.exe", L"", true, &code));
    // A quote would end the quoted program name early.
    EXPECT_FALSE(RunProcess(L"cmd.exe\" /c exit 7 \"", L"", true, &code));
    EXPECT_EQ(code, 12345u);
}

TEST(SystemUtilities, RunProcessStartsAProgramWhosePathHasBlanks)
{
    // Unquoted, "<folder>\dir with blanks\child.exe" is first tried as
    // "<folder>\dir.exe" with the rest as arguments; a file of that name
    // that is no program makes such a start fail.
    CTempFolder folder;
    ASSERT_TRUE(::CreateDirectoryW(folder / L"dir with blanks", nullptr));
    ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"dir.exe", CTempFolder::Bytes("not a program")));
    CString self;
    ASSERT_TRUE(GetAppFilePath(self));
    const CString child = folder / L"dir with blanks\\child.exe";
    ASSERT_TRUE(::CopyFileW(self, child, FALSE));

    // The copy of this test program runs no test and ends with 0.
    DWORD code = 12345;
    ASSERT_TRUE(RunProcess(child, L"--gtest_filter=-* --gtest_brief=1", true, &code));
    EXPECT_EQ(code, 0u);
}

TEST(SystemUtilities, QuotedArgumentsComeBackUnchanged)
{
    struct Case
    {
        const wchar_t* argument;
        const wchar_t* quoted;
    };
    const Case cases[] = {
        {L"plain", L"plain"},
        {L"C:\\photos\\a.jpg", L"C:\\photos\\a.jpg"},
        {L"", L"\"\""},
        {L"with blank", L"\"with blank\""},
        {L"C:\\dir with blank\\", L"\"C:\\dir with blank\\\\\""},
        {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
        {L"a\\\"b", L"\"a\\\\\\\"b\""},
        {L"tab\there", L"\"tab\there\""},
        {L"\\\\server\\share\\x y", L"\"\\\\server\\share\\x y\""},
        {L"\" /c del x \"", L"\"\\\" /c del x \\\"\""},
    };
    for (const Case& c : cases) {
        const CString quoted = QuoteCommandLineArgument(c.argument);
        EXPECT_EQ(quoted, c.quoted) << c.argument;

        std::wstring line = L"program.exe ";
        line += quoted.GetText();
        line += L" next";
        int count = 0;
        wchar_t** arguments = ::CommandLineToArgvW(line.c_str(), &count);
        ASSERT_NE(arguments, nullptr);
        ASSERT_EQ(count, 3) << line;
        EXPECT_STREQ(arguments[1], c.argument) << line;
        EXPECT_STREQ(arguments[2], L"next") << line;
        ::LocalFree(arguments);
    }
    EXPECT_EQ(QuoteCommandLineArgument(nullptr), L"\"\"");
}

TEST(SystemUtilities, ShellOpenStartsPrograms)
{
    CTempFolder folder;
    EXPECT_TRUE(ShellOpen(nullptr, L"cmd.exe", L"/c exit 0"));
    EXPECT_FALSE(ShellOpen(nullptr, nullptr, nullptr));
    EXPECT_FALSE(ShellOpen(nullptr, L"", L"/c exit 0"));
    EXPECT_FALSE(ShellOpen(nullptr, folder / L"missing.exe", nullptr));
}

TEST(SystemUtilities, ShellRunAsAdminWaitsForTheExitCode)
{
    CTempFolder folder;
    DWORD code = 12345;
    ASSERT_TRUE(ShellRunAsAdmin(nullptr, L"cmd.exe", L"/c exit 5", true, &code));
    EXPECT_EQ(code, 5u);

    code = 12345;
    EXPECT_FALSE(ShellRunAsAdmin(nullptr, L"", nullptr, true, &code));
    EXPECT_FALSE(ShellRunAsAdmin(nullptr, nullptr, nullptr, true, &code));
    EXPECT_FALSE(ShellRunAsAdmin(nullptr, folder / L"missing.exe", nullptr, true, &code));
    EXPECT_EQ(code, 12345u);
}

// Every start of the shell goes through the handler: a test's handler sees
// the request and nothing runs.
std::vector<SHELLEXECUTEINFOW> g_started;
std::vector<std::wstring> g_startedTexts;

BOOL RecordStart(SHELLEXECUTEINFOW* info)
{
    g_started.push_back(*info);
    g_startedTexts.push_back(std::wstring(info->lpVerb != nullptr ? info->lpVerb : L"<default>") + L"|" +
                             (info->lpFile != nullptr ? info->lpFile : L"") + L"|" +
                             (info->lpParameters != nullptr ? info->lpParameters : L"<none>"));
    return TRUE;
}

TEST(SystemUtilities, ShellStartsGoThroughTheReplaceableHandler)
{
    g_started.clear();
    g_startedTexts.clear();
    const ShellExecuteHandler previous = SetShellExecuteHandler(&RecordStart);
    ASSERT_NE(previous, nullptr);
    const HWND owner = reinterpret_cast<HWND>(0x4321);
    EXPECT_TRUE(ShellOpen(owner, L"C:\\photos\\a b.jpg", nullptr));
    DWORD code = 12345;
    EXPECT_TRUE(ShellRunAsAdmin(owner, L"C:\\tools\\setup.exe", L"/quiet", true, &code));
    EXPECT_EQ(code, 12345u) << "no process was started to wait for";
    EXPECT_FALSE(ShellOpen(owner, L"", nullptr)) << "refused before the handler";
    EXPECT_EQ(SetShellExecuteHandler(previous), &RecordStart);

    EXPECT_EQ(g_startedTexts, (std::vector<std::wstring>{L"open|C:\\photos\\a b.jpg|<none>",
                                                         L"runas|C:\\tools\\setup.exe|/quiet"}));
    ASSERT_EQ(g_started.size(), 2u);
    for (const SHELLEXECUTEINFOW& info : g_started) {
        EXPECT_EQ(info.hwnd, owner);
        EXPECT_EQ(info.cbSize, sizeof(SHELLEXECUTEINFOW));
        EXPECT_TRUE(info.fMask & SEE_MASK_FLAG_NO_UI);
    }
    EXPECT_TRUE(g_started[1].fMask & SEE_MASK_NOCLOSEPROCESS);

    // Null puts the system's own call back; it still starts programs.
    SetShellExecuteHandler(&RecordStart);
    EXPECT_EQ(SetShellExecuteHandler(nullptr), &RecordStart);
    g_started.clear();
    EXPECT_TRUE(ShellOpen(nullptr, L"cmd.exe", L"/c exit 0"));
    EXPECT_TRUE(g_started.empty());
    SetShellExecuteHandler(previous);
}

TEST(SystemUtilities, GetMemoryTotalsAgreesWithTheSystem)
{
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof(status);
    ASSERT_TRUE(::GlobalMemoryStatusEx(&status));
    uint64_t totalVirtual = 0;
    EXPECT_EQ(GetMemoryTotals(&totalVirtual), status.ullTotalPhys);
    EXPECT_EQ(totalVirtual, status.ullTotalVirtual);
    EXPECT_GT(totalVirtual, 0u);
    EXPECT_EQ(GetMemoryTotals(nullptr), status.ullTotalPhys);
}

// Class keys of a made-up extension and file class, created below
// HKEY_CLASSES_ROOT for one test and removed again.
class CClassKeys
{
public:
    CClassKeys()
    {
        wchar_t suffix[32];
        swprintf(suffix, 32, L"%lu", ::GetCurrentProcessId());
        extension = L".pixavontest";
        extension += suffix;
        className = L"Pixavon.Test";
        className += suffix;
    }
    ~CClassKeys()
    {
        for (const CString* key : {&extension, &className})
            ::RegDeleteTreeW(HKEY_CLASSES_ROOT, *key);
    }

    static bool SetDefault(const CString& path, const wchar_t* value)
    {
        HKEY key = nullptr;
        if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            return false;
        LONG result = ERROR_SUCCESS;
        if (value != nullptr)
            result = ::RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                      static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
        return result == ERROR_SUCCESS;
    }

    CString extension;
    CString className;
};

TEST(SystemUtilities, ShellVerbFollowsTheExtensionToItsClass)
{
    CClassKeys keys;
    CString shell(keys.className);
    shell += L"\\shell";
    ASSERT_TRUE(CClassKeys::SetDefault(keys.extension, keys.className));
    ASSERT_TRUE(CClassKeys::SetDefault(shell, L"edit"));

    CString text(L"unchanged");
    ASSERT_TRUE(ReadClassKeyDefault(keys.extension, text));
    EXPECT_EQ(text, keys.className);
    CString verb(L"unchanged");
    ASSERT_TRUE(GetDefaultShellVerb(keys.extension, verb));
    EXPECT_EQ(verb, L"edit");
    verb = L"unchanged";
    ASSERT_TRUE(GetDefaultShellVerb(keys.className, verb));
    EXPECT_EQ(verb, L"edit");
}

TEST(SystemUtilities, ShellVerbIsMissingWithoutANonEmptyDefault)
{
    CClassKeys keys;
    CString shell(keys.className);
    shell += L"\\shell";

    CString text(L"unchanged");
    CString verb(L"unchanged");
    // Nothing registered.
    EXPECT_FALSE(ReadClassKeyDefault(keys.extension, text));
    EXPECT_FALSE(GetDefaultShellVerb(keys.extension, verb));
    EXPECT_FALSE(ReadClassKeyDefault(nullptr, text));
    EXPECT_FALSE(ReadClassKeyDefault(L"", text));
    EXPECT_FALSE(GetDefaultShellVerb(L"", verb));

    // Keys whose default values are empty or absent.
    ASSERT_TRUE(CClassKeys::SetDefault(keys.extension, L""));
    ASSERT_TRUE(CClassKeys::SetDefault(shell, nullptr));
    EXPECT_FALSE(ReadClassKeyDefault(keys.extension, text));
    EXPECT_FALSE(GetDefaultShellVerb(keys.className, verb));

    // The extension's class has no shell key.
    ASSERT_TRUE(CClassKeys::SetDefault(keys.extension, L"Pixavon.NoSuchClass"));
    EXPECT_FALSE(GetDefaultShellVerb(keys.extension, verb));
    EXPECT_EQ(text, L"unchanged");
    EXPECT_EQ(verb, L"unchanged");

    // A key without a class of its own keeps its name for the shell lookup.
    CString ownShell(keys.extension);
    ownShell += L"\\shell";
    ASSERT_TRUE(CClassKeys::SetDefault(keys.extension, L""));
    ASSERT_TRUE(CClassKeys::SetDefault(ownShell, L"play"));
    ASSERT_TRUE(GetDefaultShellVerb(keys.extension, verb));
    EXPECT_EQ(verb, L"play");
}

} // namespace
