#include "base/core/Platform.h"

#include "appcore/wallpaper/FakeActiveDesktop.h"

#include "appcore/settings/AppContext.h"
#include "appcore/wallpaper/DesktopWallpaper.h"
#include "appcore/wallpaper/WallpaperReg.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <vector>

namespace {

class ComScope
{
public:
    ComScope() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }

private:
    HRESULT m_result;
};

// A small picture file the system can show.
CString WritePicture(const test::CTempFolder& folder, const wchar_t* name)
{
    const CString path = folder / name;
    std::vector<uint8_t> bytes(14 + 40 + 4 * 4 * 3, 0);
    const uint32_t fileSize = static_cast<uint32_t>(bytes.size());
    bytes[0] = 'B';
    bytes[1] = 'M';
    memcpy(&bytes[2], &fileSize, 4);
    bytes[10] = 54;
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 4, 4, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    memcpy(&bytes[14], &header, sizeof(header));
    test::CTempFolder::WriteBytes(path.GetText(), bytes);
    return path;
}

class RegistryWallpaperTest : public ::testing::Test
{
protected:
    ComScope m_com;
    CDesktopWallpaperGuard m_guard;
    test::CTempFolder m_folder;
};

// Wine makes the Active Desktop object but fails its options call, so the
// real factory leads to the registry route here as a desktop without Active
// Desktop would.
TEST_F(RegistryWallpaperTest, EachStyleWritesItsValuesAndTheSystemTakesThePicture)
{
    struct Case
    {
        int style;
        const wchar_t* tile;
        const wchar_t* wallpaperStyle;
    } cases[] = {{0, L"0", L"0"}, {1, L"1", L"0"}, {2, L"0", L"2"}, {5, L"0", L"2"}, {-1, L"0", L"2"}};
    const CString picture = WritePicture(m_folder, L"wall.bmp");
    for (const Case& c : cases) {
        CDesktopWallpaperGuard::Write(L"TileWallpaper", L"x");
        CDesktopWallpaperGuard::Write(L"WallpaperStyle", L"x");
        EXPECT_TRUE(ApplyDesktopWallpaper(picture, c.style)) << c.style;
        EXPECT_EQ(CDesktopWallpaperGuard::Read(L"TileWallpaper"), c.tile) << c.style;
        EXPECT_EQ(CDesktopWallpaperGuard::Read(L"WallpaperStyle"), c.wallpaperStyle) << c.style;
        EXPECT_EQ(CDesktopWallpaperGuard::SystemWallpaper(), std::wstring(picture.GetText())) << c.style;
    }
}

TEST_F(RegistryWallpaperTest, ADesktopWithActiveDesktopOffTakesTheRegistryRoute)
{
    CFakeActiveDesktop fake;
    fake.activeDesktop = false;
    const CString picture = WritePicture(m_folder, L"off.bmp");
    EXPECT_TRUE(ApplyDesktopWallpaper(picture, 1));
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"items"}));
    EXPECT_EQ(fake.componentsSize, 12u);
    EXPECT_EQ(fake.references, 0);
    EXPECT_EQ(CDesktopWallpaperGuard::Read(L"TileWallpaper"), L"1");
    EXPECT_EQ(CDesktopWallpaperGuard::SystemWallpaper(), std::wstring(picture.GetText()));

    fake.calls.clear();
    fake.optionsResult = E_FAIL; // Wine's answer
    EXPECT_TRUE(ApplyDesktopWallpaper(picture, 2));
    EXPECT_EQ(CDesktopWallpaperGuard::Read(L"WallpaperStyle"), L"2");
    EXPECT_EQ(fake.references, 0);

    CFakeActiveDesktop::s_createResult = REGDB_E_CLASSNOTREG;
    EXPECT_TRUE(ApplyDesktopWallpaper(picture, 0));
    EXPECT_EQ(CDesktopWallpaperGuard::Read(L"WallpaperStyle"), L"0");
}

TEST_F(RegistryWallpaperTest, TheDesktopsWallpaperIsReadWhenAllThreeValuesExist)
{
    CDesktopWallpaperGuard::Write(L"Wallpaper", L"C:\\pictures\\sea.bmp");
    CDesktopWallpaperGuard::Write(L"TileWallpaper", L"1");
    CDesktopWallpaperGuard::Write(L"WallpaperStyle", L"10");
    CWallpaperReg wallpaper;
    ASSERT_EQ(ReadDesktopWallpaper(wallpaper), 1);
    EXPECT_EQ(std::wstring(wallpaper.GetFile().GetText()), L"C:\\pictures\\sea.bmp");
    EXPECT_EQ(wallpaper.GetTile(), 1);
    EXPECT_EQ(wallpaper.GetStyle(), 10);

    CDesktopWallpaperGuard::Write(L"WallpaperStyle", nullptr);
    CWallpaperReg untouched(L"kept", 0, 2);
    EXPECT_EQ(ReadDesktopWallpaper(untouched), 0);
    EXPECT_EQ(std::wstring(untouched.GetFile().GetText()), L"kept");
}

TEST_F(RegistryWallpaperTest, TheOwnWallpaperIsCurrentOnlyOnAnExactMatch)
{
    CString own;
    ASSERT_EQ(GetOwnWallpaperPath(own), 1);
    EXPECT_NE(std::wstring(own.GetText()).find(L"\\Pixavon Wallpaper.bmp"), std::wstring::npos);
    CDesktopWallpaperGuard::Write(L"TileWallpaper", L"0");
    CDesktopWallpaperGuard::Write(L"WallpaperStyle", L"0");
    CDesktopWallpaperGuard::Write(L"Wallpaper", own.GetText());
    EXPECT_EQ(IsOwnWallpaperCurrent(), 1);

    std::wstring upper(own.GetText());
    for (wchar_t& c : upper)
        c = towupper(c);
    CDesktopWallpaperGuard::Write(L"Wallpaper", upper.c_str());
    EXPECT_EQ(IsOwnWallpaperCurrent(), 0);
    std::wstring longer(own.GetText());
    longer += L"x";
    CDesktopWallpaperGuard::Write(L"Wallpaper", longer.c_str());
    EXPECT_EQ(IsOwnWallpaperCurrent(), 0);
    CDesktopWallpaperGuard::Write(L"Wallpaper", nullptr);
    EXPECT_EQ(IsOwnWallpaperCurrent(), 0);
}

TEST(ActiveDesktopWallpaper, TheObjectTakesTheStyleThePathAndAppliesEverything)
{
    struct Case
    {
        int style;
        DWORD expected;
    } cases[] = {{0, WPSTYLE_CENTER}, {1, WPSTYLE_TILE}, {2, WPSTYLE_STRETCH}, {7, WPSTYLE_STRETCH}};
    for (const Case& c : cases) {
        CFakeActiveDesktop fake;
        EXPECT_TRUE(ApplyDesktopWallpaper(L"C:\\pictures\\hill.jpg", c.style));
        EXPECT_EQ(fake.calls, (std::vector<std::string>{"items", "options", "wallpaper", "apply"}));
        EXPECT_EQ(fake.styleSet, c.expected);
        EXPECT_EQ(fake.optionsSize, 8u);
        EXPECT_EQ(fake.wallpaper, L"C:\\pictures\\hill.jpg");
        EXPECT_EQ(fake.applyFlags, static_cast<DWORD>(AD_APPLY_SAVE | AD_APPLY_HTMLGEN | AD_APPLY_REFRESH));
        EXPECT_EQ(fake.references, 0) << "released in every case";
    }
}

TEST(ActiveDesktopWallpaper, FailuresOfTheObjectAreAnswered)
{
    {
        CFakeActiveDesktop fake;
        fake.setOptionsResult = E_FAIL;
        EXPECT_FALSE(ApplyDesktopWallpaper(L"a.bmp", 0));
        EXPECT_EQ(fake.calls, (std::vector<std::string>{"items", "options"}));
        EXPECT_EQ(fake.references, 0);
    }
    {
        CFakeActiveDesktop fake;
        fake.setWallpaperResult = E_FAIL;
        EXPECT_FALSE(ApplyDesktopWallpaper(L"a.bmp", 0));
        EXPECT_EQ(fake.references, 0);
    }
    {
        CFakeActiveDesktop fake;
        fake.applyResult = E_FAIL;
        EXPECT_FALSE(ApplyDesktopWallpaper(L"", 0));
        EXPECT_EQ(fake.wallpaper, L""); // an empty path passes an empty text
        EXPECT_EQ(fake.references, 0);
    }
}

TEST(ActiveDesktopWallpaper, ARegistryPairBecomesAStyle)
{
    struct Case
    {
        int tile, value;
        DWORD expected;
    } cases[] = {{1, 0, WPSTYLE_TILE},   {1, 2, WPSTYLE_TILE},   {0, 2, WPSTYLE_STRETCH},
                 {0, 0, WPSTYLE_CENTER}, {0, 6, WPSTYLE_CENTER}, {0, 10, WPSTYLE_CENTER},
                 {0, -3, WPSTYLE_CENTER}};
    for (const Case& c : cases) {
        CFakeActiveDesktop fake;
        EXPECT_TRUE(SetDesktopWallpaper(L"b.bmp", c.tile, c.value));
        EXPECT_EQ(fake.styleSet, c.expected) << c.tile << "/" << c.value;
    }
}

class RestoreWallpaperTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_settings.CreateStore(kSettingModeLocal), 1); }

    CDesktopWallpaperGuard m_guard;
    test::CTempFolder m_folder;
    CAppContext m_settings{m_folder / L"Pixavon.xml", L"Software\\PixavonTests\\unused"};
};

TEST_F(RestoreWallpaperTest, TheGroupRoundTripsAndDefaultsToNothing)
{
    CWallpaperReg loaded(L"old", 1, 1);
    EXPECT_EQ(m_settings.LoadRestoreWallpaper(loaded), 1);
    EXPECT_EQ(loaded.GetFile().GetLength(), 0u);
    EXPECT_EQ(loaded.GetTile(), 0);
    EXPECT_EQ(loaded.GetStyle(), 0);

    EXPECT_EQ(m_settings.SaveRestoreWallpaper(CWallpaperReg(L"C:\\mine.bmp", 1, 2)), 1);
    EXPECT_EQ(m_settings.LoadRestoreWallpaper(loaded), 1);
    EXPECT_EQ(std::wstring(loaded.GetFile().GetText()), L"C:\\mine.bmp");
    EXPECT_EQ(loaded.GetTile(), 1);
    EXPECT_EQ(loaded.GetStyle(), 2);

    CAppContext noStore{m_folder / L"none.xml", L"Software\\PixavonTests\\unused"};
    EXPECT_EQ(noStore.SaveRestoreWallpaper(CWallpaperReg(L"x", 0, 0)), 0);
}

TEST_F(RestoreWallpaperTest, TheUsersWallpaperIsRememberedOnceAndNotReplacedByTheOwn)
{
    CFakeActiveDesktop fake;
    CDesktopWallpaperGuard::Write(L"Wallpaper", L"C:\\users\\own choice.bmp");
    CDesktopWallpaperGuard::Write(L"TileWallpaper", L"0");
    CDesktopWallpaperGuard::Write(L"WallpaperStyle", L"2");
    CString own;
    ASSERT_EQ(GetOwnWallpaperPath(own), 1);

    EXPECT_EQ(m_settings.SetWallpaperKeepingRestore(CWallpaperReg(own.GetText(), 0, 0), 0), 1);
    EXPECT_EQ(fake.wallpaper, std::wstring(own.GetText()));
    CWallpaperReg remembered;
    m_settings.LoadRestoreWallpaper(remembered);
    EXPECT_EQ(std::wstring(remembered.GetFile().GetText()), L"C:\\users\\own choice.bmp");
    EXPECT_EQ(remembered.GetStyle(), 2);

    // The program's file is now the desktop's: a second change keeps the
    // user's wallpaper as the one to restore.
    CDesktopWallpaperGuard::Write(L"Wallpaper", own.GetText());
    EXPECT_EQ(m_settings.SetWallpaperKeepingRestore(CWallpaperReg(own.GetText(), 0, 0), 1), 1);
    m_settings.LoadRestoreWallpaper(remembered);
    EXPECT_EQ(std::wstring(remembered.GetFile().GetText()), L"C:\\users\\own choice.bmp");

    fake.applyResult = E_FAIL;
    EXPECT_EQ(m_settings.SetWallpaperKeepingRestore(CWallpaperReg(own.GetText(), 0, 0), 1), 0);
}

} // namespace
