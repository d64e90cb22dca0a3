// The frame's commands that open the program's dialogs, sent as WM_COMMAND
// to the real frame with the dialogs scripted: what each dialog is given,
// what follows its OK, that a cancelled dialog changes nothing, and what the
// run modes let through.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupOption.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/favorites/Favorite.h"
#include "browser/favorites/FavoriteMgr.h"
#include "mainwindow/frame/FrameCommandIds.h"
#include "mainwindow/frame/FrameCommandServices.h"
#include "mainwindow/frame/FrameMenuSources.h"
#include "mainwindow/frame/FrameOperations.h"
#include "mainwindow/frame/FrameCommandsFixture.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/tray/TrayHost.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "appcore/viewoptions/ImageViewOption.h"
#include "window/core/View.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace frame_command;

// The program's dialogs as the test scripts them, each keeping what it was
// given.
class CScriptedSheets final : public IFrameCommandServices
{
public:
    bool accept = true;
    int printSetups = 0;
    int themeRuns = 0;
    bool themePreviewGiven = false;
    int chosenTheme = 3;
    std::vector<std::wstring> favoriteNamesOffered;
    std::wstring favoriteName = L"Holiday";
    int basicRuns = 0;
    int viewRuns = 0;
    int originalCheckBoard = -1;
    int editedCheckBoard = 1;
    std::vector<std::string> helpDocuments;
    std::vector<std::wstring> helpTitles;

    bool RunOpenDialog(HWND, CStringArray&, CFilter&, bool&, bool&) override { return false; }
    void RunAboutDialog(HWND) override {}
    bool IsWallpaperSliderAvailable() override { return true; }
    bool IsWallpaperSliderRunningElsewhere() override { return false; }
    void PauseWallpaperSlider(bool) override {}
    bool Uninstall() override { return false; }

    void RunPrintSetup(HWND) override { ++printSetups; }
    bool RunTransitionThemes(HWND, const CImage* preview, int& theme) override
    {
        ++themeRuns;
        themePreviewGiven = preview != nullptr;
        if (accept)
            theme = chosenTheme;
        return accept;
    }
    bool AskFavoriteName(HWND, CString& name) override
    {
        favoriteNamesOffered.emplace_back(name.GetText());
        if (accept)
            name = favoriteName.c_str();
        return accept;
    }
    bool RunBasicSettings(HWND) override
    {
        ++basicRuns;
        return accept;
    }
    bool RunViewSettings(HWND, CImageViewOption& edited, const CImageViewOption& original) override
    {
        ++viewRuns;
        originalCheckBoard = original.GetShowCheckBoard();
        // The sheet writes into edited only on OK.
        if (!accept)
            return false;
        edited.SetShowCheckBoard(editedCheckBoard);
        return edited.GetShowCheckBoard() != original.GetShowCheckBoard();
    }
    void RunHelpWindow(HWND, const wchar_t* title, const void* document, DWORD size) override
    {
        helpTitles.emplace_back(title);
        helpDocuments.emplace_back(static_cast<const char*>(document), size);
    }
};

// The theme manager's side as the frame's operations reach it.
class CRecordingThemes final : public IFrameOperations
{
public:
    int current = 1;
    std::vector<int> set;
    int GetTransitionTheme() override { return current; }
    bool SetTransitionTheme(int index) override
    {
        set.push_back(index);
        current = index;
        return true;
    }
};

// The favorites of the test's settings.
class CTestMenuSources final : public CFrameMenuSources
{
public:
    explicit CTestMenuSources(CFavoriteMgr& favorites) : m_favorites(favorites) {}
    CFavoriteMgr* GetFavorites() override { return &m_favorites; }

private:
    CFavoriteMgr& m_favorites;
};

int g_nextId = 0;
bool MakeId(CString& id)
{
    id.Format(L"{test-%d}", ++g_nextId);
    return true;
}

class CRecordingView : public CView
{
public:
    std::vector<UINT> commands;
    LRESULT OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return 0;
    }
    void OnActivateView(bool, CView*, CView*) override {}
};

// The frame with the export's file dialog answered by the test.
class CSheetFrame final : public CMainFrame
{
public:
    using CMainFrame::CMainFrame;
    CString exportPath;
    int exportAsks = 0;

protected:
    bool AskExportPath(UINT, const wchar_t*, CString& path) override
    {
        ++exportAsks;
        path = exportPath;
        return !path.IsEmpty();
    }
};

class FrameCommandSheets : public frame_test::CFrameCommandsTest<CSheetFrame>
{
protected:
    FrameCommandSheets()
        : CFrameCommandsTest(L"FrameCommandSheets"), m_favorites(m_store.Settings()), m_sources(m_favorites)
    {
        m_boxes.answer = IDOK;
    }

    void SetUp() override
    {
        m_favorites.SetIdSource(&MakeId);
        m_environment.commandServices = &m_services;
        m_environment.operations = &m_themes;
        m_environment.menuSources = &m_sources;
        CFrameCommandsTest::SetUp();
    }

    CSheetFrame& Created()
    {
        CSheetFrame& frame = CFrameCommandsTest::Created();
        frame.SetActiveView(&m_view, false);
        return frame;
    }
    // Opens the folder through the frame and waits for its photos.
    bool OpenFolder(const CString& path, int photos)
    {
        if (m_frame->OpenAddress(path, nullptr, 0, CMainFrame::kOpenedOrdinarily) != 0)
            return false;
        return test::PumpWhileNot(
            [&] { return m_controller.IsOpen() && m_controller.GetItemCount() >= photos; }, 5000);
    }
    std::string ReadText(const CString& path)
    {
        // The ASCII of the text whatever its width.
        std::string text;
        for (uint8_t byte : test::CTempFolder::ReadBytes(path))
            if (byte != 0)
                text.push_back(static_cast<char>(byte));
        return text;
    }

    CFavoriteMgr m_favorites;
    CTestMenuSources m_sources;
    CRecordingView m_view;
    CScriptedSheets m_services;
    CRecordingThemes m_themes;
};

TEST_F(FrameCommandSheets, EachSheetCommandRunsItsDialogAndNoneReachesTheView)
{
    Created();
    for (UINT id : {kPrintSetup, kTransitions, kBasicSettings, kViewSettings, kShowHelp})
        Send(id);
    EXPECT_EQ(m_services.printSetups, 1);
    EXPECT_EQ(m_services.themeRuns, 1);
    EXPECT_EQ(m_services.basicRuns, 1);
    EXPECT_EQ(m_services.viewRuns, 1);
    EXPECT_EQ(m_services.helpDocuments.size(), 1u);
    EXPECT_TRUE(m_view.commands.empty());
}

TEST_F(FrameCommandSheets, TransitionsTakeTheChosenThemeAndACancelChangesNothing)
{
    Created();
    m_services.accept = false;
    Send(kTransitions);
    EXPECT_TRUE(m_themes.set.empty());
    // Without a current image there is nothing to preview.
    EXPECT_FALSE(m_services.themePreviewGiven);

    m_services.accept = true;
    m_services.chosenTheme = 3;
    Send(kTransitions);
    EXPECT_EQ(m_themes.set, (std::vector<int>{3}));
    // The theme already current is not made current again.
    Send(kTransitions);
    EXPECT_EQ(m_themes.set, (std::vector<int>{3}));
}

TEST_F(FrameCommandSheets, AddToFavoritesStoresTheBrowsedLocationUnderTheGivenName)
{
    test::CPhotoFolder folder{2};
    Created();
    // Nothing open: no name is asked.
    Send(kAddToFavorites);
    EXPECT_TRUE(m_services.favoriteNamesOffered.empty());

    ASSERT_TRUE(OpenFolder(folder.Path(), 2));
    m_services.accept = false;
    Send(kAddToFavorites);
    ASSERT_EQ(m_services.favoriteNamesOffered.size(), 1u);
    EXPECT_EQ(m_services.favoriteNamesOffered[0], std::wstring(folder.Path().GetText()));
    EXPECT_TRUE(m_favorites.GetFavorites().empty());

    m_services.accept = true;
    m_services.favoriteName = L"";
    Send(kAddToFavorites);
    EXPECT_TRUE(m_favorites.GetFavorites().empty());

    m_services.favoriteName = L"Holiday";
    Send(kAddToFavorites);
    ASSERT_EQ(m_favorites.GetFavorites().size(), 1u);
    const CFavorite& favorite = *m_favorites.GetFavorites()[0];
    EXPECT_STREQ(favorite.GetNameText().GetText(), L"Holiday");
    ASSERT_EQ(favorite.GetAddresses().GetSize(), 1);
    EXPECT_STREQ(favorite.GetAddresses()[0].GetText(), folder.Path().GetText());
    // The favorite was stored: a manager loading the settings finds it.
    CFavoriteMgr reloaded(m_store.Settings());
    reloaded.LoadFavorites();
    EXPECT_EQ(reloaded.GetFavorites().size(), 1u);
}

TEST_F(FrameCommandSheets, ViewSettingsApplyOnlyAChangeTheSheetAccepted)
{
    CSheetFrame& frame = Created();
    frame.SetShowCheckBoard(0);
    struct Row
    {
        const char* name;
        bool accept;
        int edited;
        int expected;
    } rows[] = {
        {"cancelled", false, 1, 0},
        {"accepted without a change", true, 0, 0},
        {"accepted with a change", true, 1, 1},
    };
    for (const Row& row : rows) {
        m_services.accept = row.accept;
        m_services.editedCheckBoard = row.edited;
        Send(kViewSettings);
        EXPECT_EQ(frame.GetContext()->GetShowCheckBoard(), row.expected) << row.name;
    }
    // The sheet is given the record as the frame shows it.
    EXPECT_EQ(m_services.originalCheckBoard, 0);
    Send(kViewSettings);
    EXPECT_EQ(m_services.originalCheckBoard, 1);
    int stored = -1;
    m_store.Settings().ReadInt(nullptr, L"ShowCheckBoard", &stored);
    EXPECT_EQ(stored, 1);
}

TEST_F(FrameCommandSheets, HelpShowsTheProgramsDocumentUnderTheProductName)
{
    Created();
    Send(kShowHelp);
    ASSERT_EQ(m_services.helpDocuments.size(), 1u);
    EXPECT_NE(m_services.helpDocuments[0].find("{\\rtf1 Help of the test program."), std::string::npos);
    EXPECT_FALSE(m_services.helpTitles[0].empty());

    // In full screen F1 is the screen windows' key: no help window.
    m_frame->EnterFullScreen(0);
    ASSERT_EQ(m_frame->GetContext()->GetScreenMode(), 2);
    Send(kShowHelp);
    EXPECT_EQ(m_services.helpDocuments.size(), 1u);
    m_frame->LeaveScreenMode();

    // A program without the document shows no empty help window.
    m_frame->DestroyQuietly();
    m_frame.reset();
    m_environment.resources = nullptr;
    Created();
    Send(kShowHelp);
    EXPECT_EQ(m_services.helpDocuments.size(), 1u);
}

TEST_F(FrameCommandSheets, ExportNamesWritesTheNamesWithoutTheirFolder)
{
    test::CPhotoFolder folder{2};
    test::CTempFolder output;
    CSheetFrame& frame = Created();
    // Nothing open: no file is asked for.
    Send(kExportNames);
    EXPECT_EQ(frame.exportAsks, 0);

    ASSERT_TRUE(OpenFolder(folder.Path(), 2));
    const CString names = output / L"names.lst";
    const CString list = output / L"list.lst";
    frame.exportPath = names;
    Send(kExportNames);
    frame.exportPath = list;
    Send(kExportList);
    const std::string nameText = ReadText(names);
    const std::string listText = ReadText(list);
    EXPECT_NE(nameText.find("IMG_001"), std::string::npos);
    EXPECT_NE(listText.find("IMG_001"), std::string::npos);
    const CString folderPath = folder.Path();
    std::string folderText;
    for (const wchar_t* c = folderPath.GetText(); *c != 0; ++c)
        folderText.push_back(static_cast<char>(*c));
    EXPECT_NE(listText.find(folderText), std::string::npos);
    EXPECT_EQ(nameText.find(folderText), std::string::npos);
}

TEST_F(FrameCommandSheets, AnImagePackageRunsPrintSetupOnlyWhenItAllowsPrinting)
{
    m_startup.SetRunMode(CStartupOption::kImagePackage);
    Created();
    struct Row
    {
        int allowPrint;
        int printSetups;
    } rows[] = {{0, 0}, {1, 1}};
    for (const Row& row : rows) {
        m_startup.GetOutputControl().SetAllowPrint(row.allowPrint);
        m_services.printSetups = 0;
        Send(kPrintSetup);
        EXPECT_EQ(m_services.printSetups, row.printSetups) << row.allowPrint;
    }
    // Favorites and the export of names never run in a package.
    test::CPhotoFolder folder{1};
    ASSERT_TRUE(OpenFolder(folder.Path(), 1));
    Send(kAddToFavorites);
    Send(kExportNames);
    EXPECT_TRUE(m_services.favoriteNamesOffered.empty());
    EXPECT_EQ(m_frame->exportAsks, 0);
}

TEST_F(FrameCommandSheets, TheScreenSaverRunsNoSheet)
{
    m_startup.SetRunMode(CStartupOption::kScreenSaver);
    Created();
    for (UINT id : {kPrintSetup, kTransitions, kBasicSettings, kViewSettings, kShowHelp})
        Send(id);
    EXPECT_EQ(m_services.printSetups + m_services.themeRuns + m_services.basicRuns + m_services.viewRuns, 0);
    EXPECT_TRUE(m_services.helpDocuments.empty());
}

TEST_F(FrameCommandSheets, WithoutTheProgramsServicesTheSheetCommandsDoNothing)
{
    m_environment.commandServices = nullptr;
    CSheetFrame& frame = Created();
    for (UINT id : {kPrintSetup, kTransitions, kAddToFavorites, kBasicSettings, kViewSettings, kShowHelp})
        EXPECT_EQ(Send(id), 0) << id;
    EXPECT_TRUE(::IsWindow(frame.GetHandle()));
    EXPECT_TRUE(m_themes.set.empty());
    EXPECT_TRUE(m_view.commands.empty());
}

} // namespace
