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
#include "browser/thumbnail/ThumbnailView.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "window/core/View.h"

#include <gtest/gtest.h>

#include <functional>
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
    // When set, the user's edit in place of the check board's; the sheet
    // then reports a change.
    std::function<void(CImageViewOption&)> edit;
    CImageViewOption given;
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
        given.Assign(original);
        // The sheet writes into edited only on OK.
        if (!accept)
            return false;
        if (edit) {
            edit(edited);
            return true;
        }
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

// The image view of the frame with default settings that it writes into the
// test's store.
CImageView* PreparedImageView(CSheetFrame& frame, CAppContext& store)
{
    CImageWindow* window = frame.GetImageWindow();
    if (window == nullptr || window->GetView()->GetWindow() == nullptr)
        return nullptr;
    CImageViewContext& context = window->GetView()->GetContext();
    static_cast<CImageViewOption&>(context).Assign(CImageViewOption());
    context.TakeZoomFromAll();
    context.SetStore(&store);
    return window->GetView();
}

TEST_F(FrameCommandSheets, AcceptedViewSettingsReachTheImageViewWhichStoresEachUnderItsKey)
{
    CSheetFrame& frame = Created();
    CImageView* view = PreparedImageView(frame, m_store.Settings());
    ASSERT_NE(view, nullptr);
    const CImageViewContext& shown = view->GetContext();
    using Option = CImageViewOption;
    struct Row
    {
        const char* name;
        std::function<void(Option&)> edit;
        const wchar_t* key;
        int stored;
        std::function<int()> viewValue;
    } rows[] = {
        {"view mode", [](Option& o) { o.SetViewMode(1); }, L"ViewMode", 1,
         [&] { return shown.GetViewMode(); }},
        {"scroll orientation", [](Option& o) { o.SetScrollMode(0); }, L"ScrollMode", 0,
         [&] { return shown.GetScrollMode(); }},
        // The zoom of all images becomes the current one too.
        {"fit mode", [](Option& o) { o.SetFitModeAll(5); }, L"FitModeAll", 5,
         [&] { return shown.GetFitMode() == shown.GetFitModeAll() ? shown.GetFitMode() : -1; }},
        {"actual size", [](Option& o) { o.SetZoomModeAll(1); }, L"ZoomModeAll", 1,
         [&] { return shown.GetZoomMode() == shown.GetZoomModeAll() ? shown.GetZoomMode() : -1; }},
        {"scale algorithm", [](Option& o) { o.SetScaleAlgorithm(3); }, L"ScaleAlgorithm", 3,
         [&] { return shown.GetScaleAlgorithm(); }},
        {"reset view position", [](Option& o) { o.SetResetViewPos(0); }, L"ResetViewPos", 0,
         [&] { return shown.GetResetViewPos(); }},
        {"zoom lock", [](Option& o) { o.SetZoomLock(1); }, L"ZoomLock", 1,
         [&] { return shown.GetZoomLock(); }},
        {"scroll span", [](Option& o) { o.SetMinimumScrollSpan(640); }, L"MinimumScrollSpan", 640,
         [&] { return shown.GetMinimumScrollSpan(); }},
        {"left button", [](Option& o) { o.SetLeftButtonAction(2); }, L"LeftButtonAction", 2,
         [&] { return shown.GetLeftButtonAction(); }},
        {"wheel", [](Option& o) { o.SetForceWheelSwitch(2); }, L"ForceWheelSwitch", 2,
         [&] { return shown.GetForceWheelSwitch(); }},
        {"middle button", [](Option& o) { o.SetForceMButtonFullscreen(1); }, L"ForceMButtonFullscreen", 1,
         [&] { return shown.GetForceMButtonFullscreen(); }},
        {"image scroll line", [](Option& o) { o.SetImageScrollLineLevel(9); }, L"ImageScrollLineLevel", 9,
         [&] { return shown.GetImageScrollLineLevel(); }},
        {"thumbnail scroll line", [](Option& o) { o.SetThumbnailScrollLineLevel(3); },
         L"ThumbnailScrollLineLevel", 3, [&] { return shown.GetThumbnailScrollLineLevel(); }},
        {"direction", [](Option& o) { o.SetAutoDirection(-1); }, L"AutoDirection", -1,
         [&] { return shown.GetAutoDirection(); }},
        {"interval", [](Option& o) { o.SetAutoSlideInterval(5250); }, L"AutoSlideInerval", 5250,
         [&] { return shown.GetAutoSlideInterval(); }},
        {"speed", [](Option& o) { o.SetAutoSpeedLevel(9); }, L"AutoSpeedLevel", 9,
         [&] { return shown.GetAutoSpeedLevel(); }},
        {"loop play", [](Option& o) { o.SetLoopPlay(0); }, L"LoopPlay", 0,
         [&] { return shown.GetLoopPlay(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The zoom keys are written together; every other key is new.
        int stored = -100;
        m_store.Settings().ReadInt(nullptr, row.key, &stored);
        ASSERT_NE(stored, row.stored);
        m_services.edit = row.edit;
        Send(kViewSettings);
        EXPECT_TRUE(m_store.Settings().ReadInt(nullptr, row.key, &stored));
        EXPECT_EQ(stored, row.stored);
        EXPECT_EQ(row.viewValue(), row.stored);
    }
    // The next sheet starts from what the view now has, each row's value
    // kept as the later rows were applied.
    m_services.edit = [](Option&) {};
    Send(kViewSettings);
    EXPECT_EQ(m_services.given.GetViewMode(), 1);
    EXPECT_EQ(m_services.given.GetFitModeAll(), 5);
    EXPECT_EQ(m_services.given.GetScaleAlgorithm(), 3);
    EXPECT_EQ(m_services.given.GetAutoSlideInterval(), 5250);
    EXPECT_EQ(m_services.given.GetLoopPlay(), 0);
    // The thumbnail view scrolls by the level kept with the view.
    ASSERT_NE(frame.GetThumbnailView(), nullptr);
    EXPECT_EQ(frame.GetThumbnailView()->GetScrollLineLevel(0), 3);
}

TEST_F(FrameCommandSheets, ViewSettingsCarryTheFramesColoursAndWriteOnlyThoseChanged)
{
    CSheetFrame& frame = Created();
    ASSERT_NE(PreparedImageView(frame, m_store.Settings()), nullptr);
    constexpr COLORREF kChosen = 0x01123456;
    frame.SetBackground(kChosen);
    // Another value changed: the colours the sheet was given come back as
    // they were and are not written again.
    m_services.edit = [](CImageViewOption& o) { o.SetAutoSlideInterval(3000); };
    Send(kViewSettings);
    EXPECT_EQ(m_services.given.GetWindowColor().GetColor(), kChosen);
    EXPECT_EQ(m_services.given.GetScreenColor().GetColor(), frame.GetContext()->GetFullScreenColor());
    EXPECT_EQ(frame.GetContext()->GetBackground(), kChosen);
    EXPECT_FALSE(m_store.Has(L"FullScreenColor"));

    struct Row
    {
        const char* name;
        bool fullScreen;
        COLORREF color;
    } rows[] = {
        {"a view colour", false, 0x01A0B0C0},
        {"the view colour no longer specified", false, 0x00A0B0C0},
        {"a full-screen colour", true, 0x01102030},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_services.edit = [&](CImageViewOption& o) {
            if (row.fullScreen)
                o.SetScreenColor(CContrastColor(row.color));
            else
                o.SetWindowColor(CContrastColor(row.color));
        };
        Send(kViewSettings);
        const COLORREF now =
            row.fullScreen ? frame.GetContext()->GetFullScreenColor() : frame.GetContext()->GetBackground();
        EXPECT_EQ(now, row.color);
        int stored = 0;
        EXPECT_TRUE(m_store.Settings().ReadInt(nullptr, row.fullScreen ? L"FullScreenColor" : L"Background",
                                               &stored));
        EXPECT_EQ(static_cast<COLORREF>(stored), row.color);
    }
}

TEST_F(FrameCommandSheets, AnAcceptedRecordWithoutADifferenceWritesNoViewSetting)
{
    CSheetFrame& frame = Created();
    CImageView* view = PreparedImageView(frame, m_store.Settings());
    ASSERT_NE(view, nullptr);
    // The sheet reports a change though every value is as given.
    m_services.edit = [](CImageViewOption&) {};
    Send(kViewSettings);
    for (const wchar_t* key : {L"ViewMode",
                               L"ScrollMode",
                               L"ZoomModeAll",
                               L"ScaleAll",
                               L"FitModeAll",
                               L"ScaleAlgorithm",
                               L"ZoomLock",
                               L"ResetViewPos",
                               L"MinimumScrollSpan",
                               L"LeftButtonAction",
                               L"ForceWheelSwitch",
                               L"ForceMButtonFullscreen",
                               L"ImageScrollLineLevel",
                               L"ThumbnailScrollLineLevel",
                               L"AutoDirection",
                               L"AutoSlideInerval",
                               L"AutoSpeedLevel",
                               L"LoopPlay",
                               L"Background",
                               L"FullScreenColor"})
        EXPECT_FALSE(m_store.Has(key)) << std::string(key, key + wcslen(key));
    CImageViewOption same;
    same.Assign(view->GetContext());
    EXPECT_FALSE(view->ApplyOption(same));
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
