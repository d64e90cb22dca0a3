// System information: the OS version index from what the system reports and
// what the version conditions answer, the interface-effect flags, the common
// controls version, and the lookup of system libraries.
#include "base/core/Platform.h"

#include "support/TempFolder.h"
#include "window/core/SystemInfo.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// What the fake system reports through GetVersionExW, and its true version
// that the version conditions see.
OSVERSIONINFOW g_reported{};
DWORD g_trueMajor = 0;
DWORD g_trueMinor = 0;
bool g_badConditionCall = false;

BOOL WINAPI ReportVersion(OSVERSIONINFOW* info)
{
    if (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW))
        return FALSE;
    *info = g_reported;
    info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    return TRUE;
}

BOOL WINAPI VerifyTrueVersion(OSVERSIONINFOEXW* info, DWORD typeMask, DWORDLONG conditions)
{
    ULONGLONG expected = 0;
    expected = ::VerSetConditionMask(expected, VER_MAJORVERSION, VER_GREATER_EQUAL);
    expected = ::VerSetConditionMask(expected, VER_MINORVERSION, VER_GREATER_EQUAL);
    expected = ::VerSetConditionMask(expected, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    if (info->dwOSVersionInfoSize != 284 ||
        typeMask != (VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR) || conditions != expected)
        g_badConditionCall = true;
    if (g_trueMajor != info->dwMajorVersion)
        return g_trueMajor > info->dwMajorVersion;
    return g_trueMinor >= info->dwMinorVersion && info->wServicePackMajor == 0;
}

// Interface-effect flags of the fake system, and which were asked for.
std::set<UINT> g_asked;
std::set<UINT> g_switchedOn;
UINT g_nonClientSize = 0;

BOOL WINAPI AnswerParameters(UINT action, UINT parameter, void* data, UINT winIni)
{
    g_asked.insert(action);
    if (action == SPI_GETNONCLIENTMETRICS) {
        g_nonClientSize = static_cast<NONCLIENTMETRICSW*>(data)->cbSize;
        return ::SystemParametersInfoW(action, parameter, data, winIni);
    }
    *static_cast<BOOL*>(data) = g_switchedOn.count(action) != 0;
    return TRUE;
}

BOOL WINAPI RefuseParameters(UINT, UINT, void*, UINT)
{
    return FALSE;
}

DWORD g_commonControlsMajor = 0;
HRESULT g_commonControlsResult = S_OK;

HRESULT AnswerCommonControls(DLLVERSIONINFO* info)
{
    if (info->cbSize != sizeof(DLLVERSIONINFO))
        return E_INVALIDARG;
    info->dwMajorVersion = g_commonControlsMajor;
    info->dwMinorVersion = g_commonControlsMajor == 5 ? 81 : 0;
    return g_commonControlsResult;
}

SystemInfoSource FakeSource(DWORD platform, DWORD major, DWORD minor)
{
    g_reported = OSVERSIONINFOW{};
    g_reported.dwPlatformId = platform;
    g_reported.dwMajorVersion = major;
    g_reported.dwMinorVersion = minor;
    g_trueMajor = major;
    g_trueMinor = minor;
    g_asked.clear();
    SystemInfoSource source{&ReportVersion, &::VerSetConditionMask, &VerifyTrueVersion, &AnswerParameters,
                            &AnswerCommonControls};
    return source;
}

constexpr DWORD k9x = VER_PLATFORM_WIN32_WINDOWS;
constexpr DWORD kNT = VER_PLATFORM_WIN32_NT;

TEST(OsVersionIndex, EachReportedSystemHasItsIndex)
{
    const struct
    {
        DWORD platform, major, minor;
        int index;
    } cases[] = {
        {k9x, 4, 0, kOsWindows95},   {k9x, 4, 10, kOsWindows98},
        {k9x, 4, 90, kOsWindows98},  {k9x, 5, 0, kOsWindows98},
        {kNT, 3, 51, kOsWindowsNT4}, {kNT, 4, 0, kOsWindowsNT4},
        {kNT, 5, 0, kOsWindows2000}, {kNT, 5, 1, kOsWindowsXP},
        {kNT, 5, 2, kOsWindowsXP},   {kNT, 6, 0, kOsWindowsVista},
        {kNT, 6, 1, kOsWindows7},    {kNT, 6, 2, kOsWindows8},
        {kNT, 6, 3, kOsWindows8},    {kNT, 10, 0, kOsWindows10},
        {kNT, 11, 0, kOsWindows10},  {VER_PLATFORM_WIN32s, 3, 10, kOsOther},
        {7, 10, 0, kOsOther},
    };
    for (const auto& c : cases) {
        g_badConditionCall = false;
        CSystemInfo info(FakeSource(c.platform, c.major, c.minor));
        EXPECT_EQ(info.GetOsVersion(), c.index) << c.platform << " " << c.major << "." << c.minor;
        EXPECT_FALSE(g_badConditionCall);
    }
}

TEST(OsVersionIndex, ACappedReportIsRaisedByTheVersionConditions)
{
    const struct
    {
        DWORD major, minor, trueMajor, trueMinor;
        bool conditions;
        int index;
    } cases[] = {
        {6, 2, 10, 0, true, kOsWindows10}, // Windows 10 without a manifest says 6.2
        {6, 1, 6, 3, true, kOsWindows8},     {6, 0, 6, 1, true, kOsWindows7},
        {5, 1, 6, 0, true, kOsWindowsVista}, {5, 1, 10, 0, true, kOsWindows10},
        {5, 0, 10, 0, true, kOsWindows2000}, // 2000 and below are never raised
        {6, 2, 10, 0, false, kOsWindows8},   // no version conditions: the report stands
    };
    for (const auto& c : cases) {
        SystemInfoSource source = FakeSource(kNT, c.major, c.minor);
        g_trueMajor = c.trueMajor;
        g_trueMinor = c.trueMinor;
        if (!c.conditions)
            source.verifyVersionInfo = nullptr;
        CSystemInfo info(source);
        EXPECT_EQ(info.GetOsVersion(), c.index)
            << c.major << "." << c.minor << " is " << c.trueMajor << "." << c.trueMinor;
    }
}

TEST(OsVersionIndex, VersionConditionsNeedBothEntryPoints)
{
    SystemInfoSource source = FakeSource(kNT, 10, 0);
    EXPECT_TRUE(CSystemInfo(source).IsVersionOrGreater(6, 3, 0));
    EXPECT_FALSE(CSystemInfo(source).IsVersionOrGreater(10, 1, 0));
    source.verSetConditionMask = nullptr;
    EXPECT_FALSE(CSystemInfo(source).IsVersionOrGreater(6, 3, 0));
}

TEST(OsVersionIndex, TheTestSystemIsWindows8OrLater)
{
    // The test prefix is set to Windows 10, but like Windows itself Wine tells
    // a program without a manifest 6.2 through both calls.
    CSystemInfo info;
    EXPECT_GE(info.GetOsVersion(), kOsWindows8);
    EXPECT_NE(info.GetOsVersion(), kOsOther);
    EXPECT_TRUE(info.IsVersionOrGreater(6, 1, 0));
    EXPECT_EQ(GetProcessSystemInfo().GetOsVersion(), info.GetOsVersion());
}

TEST(InterfaceEffects, FlagsFollowTheEffectsSwitchAndTheSystemsAge)
{
    const std::set<UINT> allOn{SPI_GETMENUANIMATION, SPI_GETKEYBOARDCUES, SPI_GETMENUFADE, SPI_GETUIEFFECTS,
                               SPI_GETFLATMENU};
    std::set<UINT> effectsOff = allOn;
    effectsOff.erase(SPI_GETUIEFFECTS);
    const struct
    {
        const char* name;
        DWORD platform, major, minor;
        std::set<UINT> on;
        bool animation, fade, cues, flat;
    } cases[] = {
        {"10, all on", kNT, 10, 0, allOn, true, true, true, true},
        {"10, effects off", kNT, 10, 0, effectsOff, false, false, false, false},
        {"10, only effects", kNT, 10, 0, {SPI_GETUIEFFECTS}, false, false, false, false},
        {"XP, all on", kNT, 5, 1, allOn, true, true, true, true},
        {"2000 has no flat menus", kNT, 5, 0, allOn, true, true, true, false},
        {"98 animates without effects", k9x, 4, 10, effectsOff, true, false, false, false},
        {"95 asks nothing", k9x, 4, 0, allOn, false, false, false, false},
        {"NT 4 asks nothing", kNT, 4, 0, allOn, false, false, false, false},
        {"other asks nothing", VER_PLATFORM_WIN32s, 3, 10, allOn, false, false, false, false},
    };
    for (const auto& c : cases) {
        g_switchedOn = c.on;
        CSystemInfo info(FakeSource(c.platform, c.major, c.minor));
        EXPECT_EQ(info.IsMenuAnimation(), c.animation) << c.name;
        EXPECT_EQ(info.IsMenuFade(), c.fade) << c.name;
        EXPECT_EQ(info.IsKeyboardCues(), c.cues) << c.name;
        EXPECT_EQ(info.IsFlatMenu(), c.flat) << c.name;
    }
}

TEST(InterfaceEffects, OnlyFlagsTheSystemKnowsAreAskedFor)
{
    const struct
    {
        DWORD platform, major, minor;
        std::set<UINT> asked;
    } cases[] = {
        {kNT,
         10,
         0,
         {SPI_GETMENUANIMATION, SPI_GETKEYBOARDCUES, SPI_GETMENUFADE, SPI_GETUIEFFECTS, SPI_GETFLATMENU}},
        {kNT, 5, 0, {SPI_GETMENUANIMATION, SPI_GETKEYBOARDCUES, SPI_GETMENUFADE, SPI_GETUIEFFECTS}},
        {k9x, 4, 90, {SPI_GETMENUANIMATION}},
        {k9x, 4, 0, {}},
        {VER_PLATFORM_WIN32s, 3, 10, {}},
    };
    for (const auto& c : cases) {
        CSystemInfo info(FakeSource(c.platform, c.major, c.minor));
        std::set<UINT> asked = g_asked;
        EXPECT_EQ(asked.erase(SPI_GETNONCLIENTMETRICS), 1u);
        EXPECT_EQ(asked, c.asked) << c.platform << " " << c.major << "." << c.minor;
        EXPECT_EQ(g_nonClientSize, 500u);
    }
}

TEST(InterfaceEffects, RefreshReadsTheSwitchesAgain)
{
    g_switchedOn = {SPI_GETUIEFFECTS};
    CSystemInfo info(FakeSource(kNT, 10, 0));
    EXPECT_FALSE(info.IsMenuFade());
    g_switchedOn = {SPI_GETUIEFFECTS, SPI_GETMENUFADE};
    info.Refresh();
    EXPECT_TRUE(info.IsMenuFade());
    g_switchedOn = {SPI_GETMENUFADE};
    info.Refresh();
    EXPECT_FALSE(info.IsMenuFade());
}

TEST(SystemMetrics, MenuFontAndSizesComeFromTheSystem)
{
    CSystemInfo info;
    ASSERT_NE(info.GetMenuFont(), nullptr);
    LOGFONTW font{};
    ASSERT_EQ(::GetObjectW(info.GetMenuFont(), sizeof(font), &font), static_cast<int>(sizeof(font)));
    EXPECT_STREQ(font.lfFaceName, info.GetNonClientMetrics().lfMenuFont.lfFaceName);
    EXPECT_GT(info.GetMenuLineHeight(), 0);
    EXPECT_EQ(info.GetScrollBarSize(true), ::GetSystemMetrics(SM_CXVSCROLL) + 1);
    EXPECT_EQ(info.GetScrollBarSize(false), ::GetSystemMetrics(SM_CYHSCROLL) + 1);
    EXPECT_EQ(info.GetIconSize(true).cx, ::GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(info.GetIconSize(false).cy, ::GetSystemMetrics(SM_CYICON));
}

TEST(SystemMetrics, WithoutNonClientMetricsTheLineHeightComesFromTheGuiFont)
{
    SystemInfoSource source = FakeSource(kNT, 10, 0);
    source.systemParametersInfo = &RefuseParameters;
    CSystemInfo info(source);
    EXPECT_EQ(info.GetMenuFont(), nullptr);
    EXPECT_GT(info.GetMenuLineHeight(), 0);
    EXPECT_FALSE(info.IsMenuAnimation());
}

TEST(CommonControls, Version6IsAMajorVersionAbove5)
{
    const struct
    {
        DWORD major;
        HRESULT result;
        bool version6;
    } cases[] = {
        {5, S_OK, false}, // what Wine's comctl32 says even with version 6 loaded
        {6, S_OK, true},
        {7, S_OK, true},
        {6, E_FAIL, false},
    };
    for (const auto& c : cases) {
        g_commonControlsMajor = c.major;
        g_commonControlsResult = c.result;
        EXPECT_EQ(CSystemInfo(FakeSource(kNT, 10, 0)).IsCommonControls6(), c.version6) << c.major;
    }
    SystemInfoSource source = FakeSource(kNT, 10, 0);
    source.getCommonControlsVersion = nullptr;
    EXPECT_FALSE(CSystemInfo(source).IsCommonControls6());
}

TEST(CommonControls, TheSystemLibraryAnswersItsVersion)
{
    DLLVERSIONINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_EQ(QueryCommonControlsVersion(&info), S_OK);
    EXPECT_GE(info.dwMajorVersion, 5u);
}

CString SystemDirectory()
{
    wchar_t directory[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(directory, MAX_PATH);
    CString text;
    text.Assign(directory, length);
    return text;
}

CString ModulePath(HMODULE module)
{
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(module, path, MAX_PATH);
    CString text;
    text.Assign(path, length);
    return text;
}

bool IsInSystemDirectory(HMODULE module)
{
    const CString directory = SystemDirectory();
    const CString path = ModulePath(module);
    return path.GetLength() > directory.GetLength() &&
           _wcsnicmp(path, directory, directory.GetLength()) == 0 && path[directory.GetLength()] == L'\\';
}

TEST(SystemModule, AModuleAlreadyLoadedIsUsedWithoutAReference)
{
    CLibraryHandle own;
    HMODULE module = FindSystemModule(L"comctl32.dll", own);
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(IsInSystemDirectory(module)) << ModulePath(module).GetText();
    CLibraryHandle keep(::LoadLibraryW(ModulePath(module)));
    own.Close();
    CLibraryHandle second;
    EXPECT_EQ(FindSystemModule(L"comctl32.dll", second), keep.Get());
    EXPECT_FALSE(second);
}

TEST(SystemModule, ALibraryPlantedOutsideTheSystemDirectoryIsNotLoaded)
{
    test::CTempFolder folder;
    const CString planted = folder / L"pixavonplanted.dll";
    ASSERT_TRUE(::CopyFileW(L"" PIXAVON_TEST_WINDOW_MODULE, planted, FALSE));
    ASSERT_TRUE(::SetDllDirectoryW(folder.Path()));
    {
        // A search by bare name finds the plant, which is what the lookup avoids.
        CLibraryHandle bare(::LoadLibraryW(L"pixavonplanted.dll"));
        EXPECT_TRUE(bare);
    }
    CLibraryHandle loaded;
    EXPECT_EQ(FindSystemModule(L"pixavonplanted.dll", loaded), nullptr);
    EXPECT_FALSE(loaded);
    ::SetDllDirectoryW(nullptr);
}

} // namespace
