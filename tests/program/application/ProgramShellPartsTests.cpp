// The uninstall's shell clean-up and the wizards' banner painter as the
// program's start-up installs them, over real shortcuts, registry keys and
// the program's pictures.
#include "base/core/Platform.h"

#include "program/application/ProgramShellParts.h"
#include "program/application/StartupSeams.h"
#include "operations/associations/FileTypeRegisterHelper.h"
#include "appcore/resources/ResourcePictures.h"
#include "appcore/settings/AppContext.h"
#include "appcore/shortcuts/Shortcuts.h"
#include "base/files/Path.h"
#include "base/shell/ShellNamespace.h"
#include "mainwindow/wizard/WizardPage.h"
#include "support/TestRegistry.h"
#include "window/drawing/MemDC.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>

namespace {

CString InFolder(int csidl, const wchar_t* name)
{
    CString path;
    EXPECT_TRUE(GetSpecialFolderPath(csidl, path)) << csidl;
    path += L"\\";
    path += name;
    return path;
}

bool KeyExists(HKEY root, const CString& path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

CString DesktopVerbKey()
{
    CString path = L"Software\\Classes\\";
    path += CFileTypeRegisterHelper::GetDesktopVerbKeyPath(kDesktopVerbProgram);
    return path;
}

TEST(ProgramShellPartsTest, StartUpInstallsTheRealRemoverAndPainter)
{
    CStartupSeams seams;
    seams.ConnectShellParts();
    // Both go back to what a program has before start-up, so the tests
    // after this one in the program see the do-nothing remover.
    CShellIntegrationRemover* installed = SetShellIntegrationRemover(nullptr);
    EXPECT_NE(dynamic_cast<CProgramShellIntegrationRemover*>(installed), nullptr);
    EXPECT_EQ(CWizardPage::GetPicturePainter(), &PaintProgramPicture);
    CWizardPage::SetPicturePainter(nullptr);
}

// What the setup made, recorded as made, is gone after the clean-up; the
// desktop verbs go whatever the settings say.
TEST(ProgramShellPartsTest, TheCleanUpRemovesTheShortcutsTheEntryAndTheDesktopVerbs)
{
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    test::CTestRegistryRoot root(L"removal");
    CAppContext settings(nullptr, root.Path());
    ASSERT_EQ(settings.CreateStore(kSettingModeRegistry), 1);
    for (const wchar_t* name :
         {L"StartMenuShortcut", L"DesktopShortcut", L"QuickLaunchShortcut", L"UninstallShortcut"})
        settings.WriteInt(nullptr, name, 1);

    ASSERT_TRUE(CreateDesktopShortcut(L"Pixavon"));
    ASSERT_TRUE(CreateQuickLaunchShortcut(L"Pixavon"));
    ASSERT_TRUE(CreateProgramsMenuShortcuts(L"Pixavon", L"Uninstall Pixavon"));
    const bool entryWritten = WriteUninstallEntry(L"Pixavon", L"The Pixavon developers");
    CFileTypeRegisterHelper helper;
    const CString verbKey = DesktopVerbKey();
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(helper.GetRootKey(), verbKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(key);

    CString quickLaunch;
    ASSERT_TRUE(GetQuickLaunchFolder(quickLaunch));
    quickLaunch += L"\\Pixavon.lnk";
    const CString desktop = InFolder(kFolderDesktop, L"Pixavon.lnk");
    const CString group = InFolder(kFolderPrograms, L"Pixavon");
    ASSERT_TRUE(FileExists(desktop));
    ASSERT_TRUE(FileExists(quickLaunch));

    CProgramShellIntegrationRemover remover;
    EXPECT_EQ(RemoveShellIntegration(settings, remover), 1);

    EXPECT_FALSE(FileExists(desktop));
    EXPECT_FALSE(FileExists(quickLaunch));
    EXPECT_EQ(::GetFileAttributesW(group), INVALID_FILE_ATTRIBUTES) << "the group folder went too";
    if (entryWritten) {
        CString entry(kUninstallKey);
        entry += L"\\";
        entry += kUninstallSubKey;
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, entry));
    }
    EXPECT_FALSE(KeyExists(helper.GetRootKey(), verbKey));
    ::CoUninitialize();
}

TEST(ProgramShellPartsTest, ThePainterStretchesTheProgramsPictureIntoTheRectangle)
{
    CMemDC target;
    ASSERT_NE(target.Create(120, 40), 0);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x)
            target.SetPixel(x, y, 0x00FF00FF);
    }
    EXPECT_FALSE(PaintProgramPicture(4999, target.GetDC(), RECT{0, 0, 120, 40})) << "no such picture";
    EXPECT_EQ(target.GetPixel(60, 20), 0xFFFF00FFu) << "nothing drawn";

    ASSERT_TRUE(PaintProgramPicture(kBannerPicture, target.GetDC(), RECT{10, 5, 110, 35}));
    ::GdiFlush();
    EXPECT_EQ(target.GetPixel(5, 20), 0xFFFF00FFu) << "outside the rectangle";
    EXPECT_EQ(target.GetPixel(115, 20), 0xFFFF00FFu);
    int changed = 0;
    for (int y = 5; y < 35; ++y) {
        for (int x = 10; x < 110; ++x)
            changed += target.GetPixel(x, y) != 0xFFFF00FFu ? 1 : 0;
    }
    EXPECT_GT(changed, 100 * 30 * 9 / 10) << "the picture covers the rectangle";
}

} // namespace
