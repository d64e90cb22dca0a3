// The package and screen-saver wizards and the package style dialog driven
// as a user would: paths typed against what the job is given, each page's
// refusals with their boxes, the style bounds and the option the job gets.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/startup/StartupStyle.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "dialogs/batch/BatchCommands.h"
#include "dialogs/batch/BatchDialogIds.h"
#include "dialogs/batch/DialogPackageStyleSetting.h"
#include "dialogs/batch/PackageWizard.h"
#include "dialogs/settings/DialogTransformation.h"
#include "operations/selection/ItemSelection.h"
#include "support/DialogAutoCloser.h"
#include "support/ProgramModule.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

namespace {

CModule* Module()
{
    return &test::ProgramModule();
}

HWND Page(HWND sheet)
{
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

std::wstring Text(HWND page, int id)
{
    wchar_t text[1024] = {};
    GetDlgItemTextW(page, id, text, 1024);
    return text;
}

void Type(HWND page, int id, const std::wstring& text)
{
    SetDlgItemTextW(page, id, text.c_str());
}

void Click(HWND page, int id)
{
    SendMessageW(GetDlgItem(page, id), BM_CLICK, 0, 0);
}

bool Checked(HWND page, int id)
{
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

bool Enabled(HWND page, int id)
{
    return IsWindowEnabled(GetDlgItem(page, id)) != FALSE;
}

// The boxes the pages show, recorded instead of shown.
std::vector<std::wstring> g_boxes;

int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    g_boxes.emplace_back(text != nullptr ? text : L"");
    return IDOK;
}

class CRecordedBoxes
{
public:
    CRecordedBoxes()
    {
        g_boxes.clear();
        MessageBoxSystem boxes;
        boxes.messageBox = &RecordBox;
        m_previous = SetMessageBoxSystem(boxes);
    }
    ~CRecordedBoxes() { SetMessageBoxSystem(m_previous); }
    CRecordedBoxes(const CRecordedBoxes&) = delete;
    CRecordedBoxes& operator=(const CRecordedBoxes&) = delete;

private:
    MessageBoxSystem m_previous;
};

// Walks a wizard page by page: each page's step runs on it, then Next (or
// Finish on the last page) is pressed. A page still shown a tick after its
// press kept the wizard there: that is recorded and the wizard cancelled.
// Arriving on stopAt cancels too, after its step.
struct WizardWalk
{
    std::vector<std::function<void(HWND page)>> steps;
    int stopAt = -1;
    int stayedOn = -1;
    int lastIndex = -1;
    std::vector<int> visited;

    void operator()(HWND sheet)
    {
        const HWND page = Page(sheet);
        if (page == nullptr)
            return;
        const int index =
            static_cast<int>(SendMessageW(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(page), 0));
        if (index == lastIndex) {
            stayedOn = index;
            PropSheet_PressButton(sheet, PSBTN_CANCEL);
            return;
        }
        lastIndex = index;
        visited.push_back(index);
        if (index >= 0 && static_cast<size_t>(index) < steps.size() && steps[static_cast<size_t>(index)])
            steps[static_cast<size_t>(index)](page);
        if (index == stopAt) {
            PropSheet_PressButton(sheet, PSBTN_CANCEL);
            return;
        }
        const int button = index + 1 == m_pageCount ? PSBTN_FINISH : PSBTN_NEXT;
        PropSheet_PressButton(sheet, button);
    }
    int m_pageCount = 0;
};

int Walk(CDialogCreateWizard& wizard, WizardWalk& walk)
{
    walk.m_pageCount = wizard.GetPageCount();
    CDialogAutoCloser closer([&](HWND sheet) { walk(sheet); }, true);
    return wizard.DoModal();
}

// The program's dialogs stand in: nothing opens unless a test says so, and
// the current transition is a fixed one.
void QuietDialogs(CDialogCreateWizard& wizard)
{
    CPackageWizardDialogs dialogs;
    dialogs.transformation = [](HWND, const CImage*, CTransformationSetting&) { return false; };
    dialogs.transition = [](HWND, const CImage*, int&, bool&) { return false; };
    dialogs.view = [](HWND, CImageViewOption&) { return false; };
    dialogs.style = [](HWND, CStartupStyle&) { return false; };
    dialogs.file = [](HWND, bool, const CString&, CString&) { return false; };
    dialogs.currentTransition = [](int& theme, bool& random) {
        theme = 4;
        random = true;
    };
    wizard.SetDialogs(dialogs);
}

std::wstring Folder(const test::CTempFolder& folder)
{
    std::wstring path = folder.Path().GetText();
    if (!path.empty() && path.back() == L'\\')
        path.pop_back();
    return path;
}

// --- the output path ---

struct PathCase
{
    const wchar_t* typed; // after the folder and "\"
    const wchar_t* extension;
    bool taken;
    const wchar_t* subfolder; // the folder the name lands in, below the temporary one
    const wchar_t* name;
};

TEST(PackageOutputPath, ATypedPathGivesTheFolderAndTheNameTheJobAddsTheExtensionTo)
{
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    const PathCase cases[] = {
        {L"Trip", L"exe", true, L"", L"Trip"},
        {L"Trip.exe", L"exe", true, L"", L"Trip"},
        {L"Trip.EXE", L"exe", true, L"", L"Trip"},
        {L"Trip.jpg", L"exe", true, L"", L"Trip.jpg"},
        {L"Trip.scr", L"exe", true, L"", L"Trip.scr"},
        {L"Night", L"scr", true, L"", L"Night"},
        {L"Night.SCR", L"scr", true, L"", L"Night"},
        {L"Night.exe", L"scr", true, L"", L"Night.exe"},
        {L"a\\b\\Trip", L"exe", true, L"\\a\\b", L"Trip"},
    };
    for (const PathCase& c : cases) {
        CPackageOutputPath output;
        const std::wstring typed = base + L"\\" + c.typed;
        ASSERT_TRUE(ParsePackageOutputPath(typed.c_str(), c.extension, output)) << c.typed;
        EXPECT_EQ(std::wstring(output.folder.GetText()), base + c.subfolder) << c.typed;
        EXPECT_STREQ(output.name.GetText(), c.name) << c.typed;
        EXPECT_EQ(std::wstring(output.path.GetText()),
                  base + c.subfolder + L"\\" + c.name + L"." + c.extension)
            << c.typed;
    }
    // Blanks around the path and slashes do not count.
    CPackageOutputPath output;
    ASSERT_TRUE(ParsePackageOutputPath((L"  " + base + L"\\Trip.exe  ").c_str(), L"exe", output));
    EXPECT_EQ(std::wstring(output.path.GetText()), base + L"\\Trip.exe");
    ASSERT_TRUE(ParsePackageOutputPath((base + L"/x/Trip").c_str(), L"exe", output));
    EXPECT_EQ(std::wstring(output.folder.GetText()), base + L"\\x");
}

TEST(PackageOutputPath, APathWithoutAFolderOrATitleOrWithABadNameIsRefused)
{
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    const std::wstring refused[] = {L"",          L"Trip",          L"Trip.exe",     L"sub\\Trip",
                                    base + L"\\", base + L"\\.exe", base + L"\\CON", base + L"\\a*b"};
    for (const std::wstring& typed : refused) {
        CPackageOutputPath output;
        output.name = L"kept";
        EXPECT_FALSE(ParsePackageOutputPath(typed.c_str(), L"exe", output)) << typed;
        EXPECT_STREQ(output.name.GetText(), L"kept") << typed;
    }
}

TEST(PackageOutputPath, ATakenFileIsNeverTheTargetTheNextFreeNameIs)
{
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    CPackageOutputPath output;
    ASSERT_TRUE(ParsePackageOutputPath((base + L"\\Trip.exe").c_str(), L"exe", output));
    CString target;
    ASSERT_TRUE(GetPackageTargetPath(output, L"exe", target));
    EXPECT_EQ(std::wstring(target.GetText()), base + L"\\Trip.exe");
    for (const wchar_t* taken : {L"\\Trip.exe", L"\\Trip (2).exe"}) {
        ASSERT_TRUE(test::CTempFolder::WriteBytes((base + taken).c_str(), {}));
    }
    ASSERT_TRUE(GetPackageTargetPath(output, L"exe", target));
    EXPECT_EQ(std::wstring(target.GetText()), base + L"\\Trip (3).exe");
}

// --- the basic page ---

struct TypedCase
{
    bool screenSaver;
    const wchar_t* typed; // after the folder and "\"; null: empty
    bool stays;
    const wchar_t* box;
    const wchar_t* shown; // the edit after Next, after the folder and "\"
    const wchar_t* name;
};

TEST(PackageWizard, TheTypedOutputIsStoredWithItsExtensionAndItsFoldersMade)
{
    CRecordedBoxes boxes;
    const TypedCase cases[] = {
        {false, L"Trip", false, nullptr, L"Trip.exe", L"Trip"},
        {false, L"Trip.EXE", false, nullptr, L"Trip.exe", L"Trip"},
        {false, L"Trip.jpg", false, nullptr, L"Trip.jpg.exe", L"Trip.jpg"},
        {false, L"new\\deeper\\Trip", false, nullptr, L"new\\deeper\\Trip.exe", L"Trip"},
        {true, L"Night", false, nullptr, L"Night.scr", L"Night"},
        {true, L"Night.Scr", false, nullptr, L"Night.scr", L"Night"},
        {true, L"Night.exe", false, nullptr, L"Night.exe.scr", L"Night.exe"},
        {false, nullptr, true, L"No output file specified. Please specify output file.", nullptr, nullptr},
        {false, L"\\", true, nullptr, nullptr, nullptr},
        {true, L"a?b", true, nullptr, nullptr, nullptr},
        {false, L"..\\CON", true, nullptr, nullptr, nullptr},
    };
    for (const TypedCase& c : cases) {
        test::CTempFolder folder;
        const std::wstring base = Folder(folder);
        g_boxes.clear();
        std::unique_ptr<CDialogCreateWizard> wizard;
        if (c.screenSaver)
            wizard = std::make_unique<CDialogCreateScreenSaverWizard>(nullptr, Module());
        else
            wizard = std::make_unique<CDialogCreatePackageWizard>(nullptr, Module());
        QuietDialogs(*wizard);
        std::wstring shown;
        WizardWalk walk;
        walk.stopAt = 1;
        walk.steps = {
            [&](HWND page) {
                Type(page, IDC_PACKAGE_OUTPUT, c.typed != nullptr ? base + L"\\" + c.typed : L"");
            },
            // The first page's edit shows the file as it will be
            // written once the page is left.
            [&](HWND page) { shown = Text(PropSheet_IndexToHwnd(GetParent(page), 0), IDC_PACKAGE_OUTPUT); }};
        const std::wstring label = c.typed != nullptr ? c.typed : L"(empty)";
        CDialogAutoCloser closer([&](HWND sheet) { walk(sheet); }, true);
        walk.m_pageCount = wizard->GetPageCount();
        EXPECT_EQ(wizard->DoModal(), IDCANCEL) << label;
        EXPECT_EQ(walk.stayedOn == 0, c.stays) << label;
        EXPECT_EQ(g_boxes, c.box != nullptr ? std::vector<std::wstring>{c.box} : std::vector<std::wstring>{})
            << label;
        const CPackageJobOption& option = wizard->GetOptions();
        if (c.stays) {
            EXPECT_TRUE(option.outputFolder.IsEmpty()) << label;
            continue;
        }
        EXPECT_EQ(shown, base + L"\\" + c.shown) << label;
        EXPECT_STREQ(option.outputName.GetText(), c.name) << label;
        CString made;
        GetPathFolder((base + L"\\" + c.shown).c_str(), made);
        RemoveTrailingSlash(made);
        EXPECT_STREQ(option.outputFolder.GetText(), made.GetText()) << label;
        EXPECT_TRUE(FolderExists(option.outputFolder)) << label;
    }
}

TEST(PackageWizard, AnExistingFileIsShownWithTheFreeNameThePackageGets)
{
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    ASSERT_TRUE(test::CTempFolder::WriteBytes((base + L"\\Trip.exe").c_str(), {}));
    CDialogCreatePackageWizard wizard(nullptr, Module());
    QuietDialogs(wizard);
    std::wstring taken;
    std::wstring free;
    WizardWalk walk;
    walk.stopAt = 0;
    walk.steps = {[&](HWND page) {
        Type(page, IDC_PACKAGE_OUTPUT, base + L"\\Photos");
        free = Text(page, IDC_PACKAGE_TARGET);
        Type(page, IDC_PACKAGE_OUTPUT, base + L"\\trip");
        taken = Text(page, IDC_PACKAGE_TARGET);
    }};
    EXPECT_EQ(Walk(wizard, walk), IDCANCEL);
    EXPECT_EQ(free, L"It will be saved as " + base + L"\\Photos.exe");
    EXPECT_EQ(taken, base + L"\\trip.exe exists; it will be saved as " + base + L"\\trip (2).exe");
    EXPECT_EQ(GetFileLength((base + L"\\Trip.exe").c_str()), 0);
}

TEST(PackageWizard, AnIconIsNeededOnlyWhenItIsSpecifiedAndMustExist)
{
    CRecordedBoxes boxes;
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    const std::wstring icon = base + L"\\own.ico";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(icon.c_str(), {}));
    struct IconCase
    {
        bool specify;
        std::wstring iconText;
        bool stays;
    };
    const IconCase cases[] = {
        {true, L"", true},
        {true, base + L"\\missing.ico", true},
        {true, icon, false},
        {false, base + L"\\missing.ico", false},
    };
    for (const IconCase& c : cases) {
        g_boxes.clear();
        CDialogCreatePackageWizard wizard(nullptr, Module());
        QuietDialogs(wizard);
        bool enabledBefore = true;
        bool enabledAfter = false;
        WizardWalk walk;
        walk.stopAt = 1;
        walk.steps = {[&](HWND page) {
            Type(page, IDC_PACKAGE_OUTPUT, base + L"\\Trip");
            Type(page, IDC_PACKAGE_TITLE, L"Summer");
            enabledBefore = Enabled(page, IDC_PACKAGE_ICON) || Enabled(page, IDC_PACKAGE_ICON_BROWSE);
            if (c.specify)
                Click(page, IDC_PACKAGE_SPECIFY_ICON);
            enabledAfter = Enabled(page, IDC_PACKAGE_ICON) && Enabled(page, IDC_PACKAGE_ICON_BROWSE);
            Type(page, IDC_PACKAGE_ICON, c.iconText);
        }};
        EXPECT_EQ(Walk(wizard, walk), IDCANCEL);
        EXPECT_FALSE(enabledBefore);
        EXPECT_EQ(enabledAfter, c.specify);
        EXPECT_EQ(walk.stayedOn == 0, c.stays) << c.iconText;
        if (c.stays) {
            EXPECT_EQ(g_boxes,
                      std::vector<std::wstring>{L"No icon file specified. Please specify icon file."});
            continue;
        }
        EXPECT_TRUE(g_boxes.empty());
        const CPackageJobOption& option = wizard.GetOptions();
        EXPECT_EQ(option.specifyIcon, c.specify);
        EXPECT_EQ(std::wstring(option.iconFile.GetText()), c.iconText);
        EXPECT_STREQ(option.package.GetTitle().GetText(), L"Summer");
    }
}

TEST(PackageWizard, TheBrowseButtonsPutTheChosenFileIntoTheirEdit)
{
    CDialogCreatePackageWizard wizard(nullptr, Module());
    QuietDialogs(wizard);
    std::vector<std::wstring> filters;
    CPackageWizardDialogs dialogs;
    dialogs.file = [&](HWND, bool save, const CString& filter, CString& path) {
        filters.emplace_back(filter.GetText());
        path = save ? L"C:\\out\\Chosen.exe" : L"C:\\icons\\Chosen.ico";
        return true;
    };
    wizard.SetDialogs(dialogs);
    std::wstring output;
    std::wstring icon;
    WizardWalk walk;
    walk.stopAt = 0;
    walk.steps = {[&](HWND page) {
        Click(page, IDC_PACKAGE_OUTPUT_BROWSE);
        Click(page, IDC_PACKAGE_SPECIFY_ICON);
        Click(page, IDC_PACKAGE_ICON_BROWSE);
        output = Text(page, IDC_PACKAGE_OUTPUT);
        icon = Text(page, IDC_PACKAGE_ICON);
    }};
    Walk(wizard, walk);
    EXPECT_EQ(filters,
              (std::vector<std::wstring>{L"Executable File(*.exe)|*.exe|", L"Icon File(*.ico)|*.ico|"}));
    EXPECT_EQ(output, L"C:\\out\\Chosen.exe");
    EXPECT_EQ(icon, L"C:\\icons\\Chosen.ico");
}

TEST(PackageWizard, ThePackageStartsWithTheCurrentTransitionAndTheScreenSaverWithTheFirstTheme)
{
    test::CTempFolder folder;
    for (bool screenSaver : {false, true}) {
        std::unique_ptr<CDialogCreateWizard> wizard;
        if (screenSaver)
            wizard = std::make_unique<CDialogCreateScreenSaverWizard>(nullptr, Module());
        else
            wizard = std::make_unique<CDialogCreatePackageWizard>(nullptr, Module());
        QuietDialogs(*wizard);
        bool titleEnabled = false;
        WizardWalk walk;
        walk.stopAt = 0;
        walk.steps = {[&](HWND page) { titleEnabled = Enabled(page, IDC_PACKAGE_TITLE); }};
        Walk(*wizard, walk);
        const CStartupStyle& style = wizard->GetOptions().package.GetStyle();
        EXPECT_EQ(style.GetTransitionIndex(), screenSaver ? 1 : 4);
        EXPECT_EQ(style.GetRandomTransitions(), screenSaver ? 0 : 1);
        EXPECT_EQ(wizard->GetOptions().transitionIndex, screenSaver ? 1 : 4);
        EXPECT_EQ(titleEnabled, !screenSaver);
    }
}

// --- range ---

TEST(PackageWizard, TheRangePageRefusesPagesOutsideTheItemsOrTheWrongWayRound)
{
    CRecordedBoxes boxes;
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    struct RangeCase
    {
        const wchar_t* from;
        const wchar_t* to;
        const wchar_t* box;
    };
    const RangeCase cases[] = {
        {L"2", L"4", nullptr},
        {L"4", L"2", L"The 'From' value cannot be greater than 'To' value."},
        {L"0", L"2", L"The page number is not in the range. Enter a number between 1 and 6."},
        {L"2", L"7", L"The page number is not in the range. Enter a number between 1 and 6."},
    };
    for (const RangeCase& c : cases) {
        g_boxes.clear();
        CDialogCreatePackageWizard wizard(nullptr, Module());
        QuietDialogs(wizard);
        CPackageJobOption& option = wizard.GetOptions();
        CBatchCommands::FillSelection(option.selection, [] {
            CFrameJobContext context;
            context.itemCount = 6;
            context.thumbnailShown = true;
            context.selectedPositions = {1, 3};
            return context;
        }());
        bool selectionEnabled = false;
        bool editsBefore = true;
        WizardWalk walk;
        walk.stopAt = 2;
        walk.steps = {[&](HWND page) { Type(page, IDC_PACKAGE_OUTPUT, base + L"\\Trip"); },
                      [&](HWND page) {
                          selectionEnabled = Enabled(page, IDC_BATCH_SCOPE_SELECTED);
                          editsBefore = Enabled(page, IDC_BATCH_PAGE_FROM);
                          Click(page, IDC_BATCH_SCOPE_PAGES);
                          Type(page, IDC_BATCH_PAGE_FROM, c.from);
                          Type(page, IDC_BATCH_PAGE_TO, c.to);
                      }};
        EXPECT_EQ(Walk(wizard, walk), IDCANCEL);
        EXPECT_TRUE(selectionEnabled);
        EXPECT_FALSE(editsBefore);
        if (c.box != nullptr) {
            EXPECT_EQ(walk.stayedOn, 1) << c.from << L"-" << c.to;
            EXPECT_EQ(g_boxes, std::vector<std::wstring>{c.box});
            continue;
        }
        EXPECT_EQ(walk.visited, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(option.selection.GetKind(), CItemSelection::kKindRange);
        EXPECT_EQ(option.selection.GetRange().GetFirst(), 2);
        EXPECT_EQ(option.selection.GetRange().GetLast(), 4);
    }
}

// --- security ---

struct SecurityCase
{
    bool protect;
    const wchar_t* password;
    const wchar_t* confirmation;
    bool encrypt;
    const wchar_t* box;
    int protection;
};

TEST(PackageWizard, TheSecurityPageTakesAConfirmedPasswordAndItsLevel)
{
    CRecordedBoxes boxes;
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    const SecurityCase cases[] = {
        {false, L"", L"", true, nullptr, 0},
        {true, L"secret", L"secret", true, nullptr, 2},
        {true, L"secret", L"secret", false, nullptr, 1},
        {true, L"", L"", true, L"Please enter a valid password. Empty password is not allowed.", -1},
        {true, L"secret", L"Secret", true, L"The password and its confirmation is not the same.", -1},
        // Typed, then switched off: nothing is protected.
        {false, L"typed", L"typed", true, nullptr, 0},
    };
    for (const SecurityCase& c : cases) {
        g_boxes.clear();
        CDialogCreatePackageWizard wizard(nullptr, Module());
        QuietDialogs(wizard);
        wizard.GetOptions().password = L"earlier";
        bool encryptDefault = false;
        bool protectDefault = true;
        WizardWalk walk;
        walk.stopAt = 3;
        walk.steps = {[&](HWND page) { Type(page, IDC_PACKAGE_OUTPUT, base + L"\\Trip"); }, nullptr,
                      [&](HWND page) {
                          encryptDefault = Checked(page, IDC_PACKAGE_ENCRYPT);
                          protectDefault = Checked(page, IDC_PACKAGE_PROTECT);
                          Click(page, IDC_PACKAGE_PROTECT);
                          Type(page, IDC_PACKAGE_PASSWORD, c.password);
                          Type(page, IDC_PACKAGE_CONFIRMATION, c.confirmation);
                          if (!c.encrypt)
                              Click(page, IDC_PACKAGE_ENCRYPT);
                          if (!c.protect)
                              Click(page, IDC_PACKAGE_PROTECT);
                          Click(page, IDC_PACKAGE_ALLOW_PRINT);
                      }};
        EXPECT_EQ(Walk(wizard, walk), IDCANCEL);
        // Encryption is offered first; protection is off.
        EXPECT_TRUE(encryptDefault);
        EXPECT_FALSE(protectDefault);
        const CPackageJobOption& option = wizard.GetOptions();
        if (c.box != nullptr) {
            EXPECT_EQ(walk.stayedOn, 2) << c.password;
            EXPECT_EQ(g_boxes, std::vector<std::wstring>{c.box});
            EXPECT_EQ(option.protection, 0);
            continue;
        }
        EXPECT_EQ(walk.stayedOn, -1);
        EXPECT_EQ(option.protection, c.protection) << c.password;
        EXPECT_STREQ(option.password.GetText(), c.protection != 0 ? c.password : L"earlier");
        const COutputControlSetting& allowed = option.package.GetOutputControl();
        EXPECT_EQ(allowed.GetAllowPrint(), 0);
        EXPECT_EQ(allowed.GetAllowSave() + allowed.GetAllowCopy() + allowed.GetAllowSetWallpaper(), 3);
    }
}

TEST(PackageWizard, TheSecurityPageSaysAPasswordWithoutEncryptionLeavesTheImagesReadable)
{
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    CDialogCreatePackageWizard wizard(nullptr, Module());
    QuietDialogs(wizard);
    wizard.GetOptions().protection = 1;
    wizard.GetOptions().password = L"secret";
    std::wstring shown[3];
    bool passwordShown = false;
    bool encryptChecked = true;
    WizardWalk walk;
    walk.stopAt = 2;
    walk.steps = {[&](HWND page) { Type(page, IDC_PACKAGE_OUTPUT, base + L"\\Trip"); }, nullptr,
                  [&](HWND page) {
                      passwordShown = Text(page, IDC_PACKAGE_PASSWORD) == L"secret" &&
                                      Text(page, IDC_PACKAGE_CONFIRMATION) == L"secret";
                      encryptChecked = Checked(page, IDC_PACKAGE_ENCRYPT);
                      shown[0] = Text(page, IDC_PACKAGE_PROTECTION_NOTE);
                      Click(page, IDC_PACKAGE_ENCRYPT);
                      shown[1] = Text(page, IDC_PACKAGE_PROTECTION_NOTE);
                      Click(page, IDC_PACKAGE_PROTECT);
                      shown[2] = Text(page, IDC_PACKAGE_PROTECTION_NOTE);
                  }};
    Walk(wizard, walk);
    EXPECT_TRUE(passwordShown);
    EXPECT_FALSE(encryptChecked);
    EXPECT_EQ(shown[0],
              L"The package asks for the password before it shows the images, but the images are not "
              L"encrypted: they can still be read from the file without it.");
    EXPECT_EQ(shown[1], L"The images are encrypted with the password: without it they can be neither shown "
                        L"nor read from the file.");
    EXPECT_EQ(shown[2], L"Anyone who has the package can view its images.");
}

// --- screen saver ---

TEST(PackageWizard, AScreenSaverWithoutItemsCanOnlyShowTheImagesOfItsConfiguration)
{
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    for (bool allow : {false, true}) {
        CDialogCreateScreenSaverWizard wizard(nullptr, Module());
        QuietDialogs(wizard);
        wizard.SetAllowPacking(allow);
        CBatchCommands::FillSelection(wizard.GetOptions().selection, [] {
            CFrameJobContext context;
            context.itemCount = 4;
            context.thumbnailShown = true;
            return context;
        }());
        bool packEnabled = true;
        bool fromConfiguration = false;
        bool rangeBefore = true;
        bool rangeAfterPack = false;
        bool rangeAfterConfiguration = true;
        bool transformWithConfiguration = true;
        WizardWalk walk;
        walk.steps = {[&](HWND page) { Type(page, IDC_PACKAGE_OUTPUT, base + L"\\Night"); },
                      [&](HWND page) {
                          packEnabled = Enabled(page, IDC_PACKAGE_PACK_IMAGES);
                          fromConfiguration = Checked(page, IDC_PACKAGE_FROM_CONFIGURATION);
                          rangeBefore = Enabled(page, IDC_BATCH_SCOPE_ALL);
                          if (allow) {
                              Click(page, IDC_PACKAGE_PACK_IMAGES);
                              rangeAfterPack = Enabled(page, IDC_BATCH_SCOPE_ALL) &&
                                               Enabled(page, IDC_BATCH_SCOPE_PAGES) &&
                                               !Enabled(page, IDC_BATCH_SCOPE_SELECTED);
                          }
                          Click(page, IDC_PACKAGE_FROM_CONFIGURATION);
                          rangeAfterConfiguration = Enabled(page, IDC_BATCH_SCOPE_ALL);
                          // Typed into a range that no longer counts.
                          Type(page, IDC_BATCH_PAGE_FROM, L"9");
                      },
                      [&](HWND page) { transformWithConfiguration = Enabled(page, IDC_PACKAGE_TRANSFORM); }};
        EXPECT_EQ(Walk(wizard, walk), IDOK) << allow;
        EXPECT_EQ(packEnabled, allow);
        EXPECT_EQ(fromConfiguration, !allow);
        EXPECT_EQ(rangeBefore, allow);
        EXPECT_EQ(rangeAfterPack, allow);
        EXPECT_FALSE(rangeAfterConfiguration);
        EXPECT_FALSE(transformWithConfiguration);
        const CPackageJobOption& option = wizard.GetOptions();
        EXPECT_EQ(option.outputKind, CPackageJobOption::kOutputScreenSaver);
        EXPECT_EQ(option.itemSource, CPackageJobOption::kSourceList);
        EXPECT_EQ(option.package.GetUsesListFile(), 1);
        EXPECT_TRUE(option.package.IsScreenSaver());
        EXPECT_STREQ(option.outputName.GetText(), L"Night");
    }
}

TEST(PackageWizard, AScreenSaverThatPacksTheItemsReadsItsRange)
{
    CRecordedBoxes boxes;
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    CDialogCreateScreenSaverWizard wizard(nullptr, Module());
    QuietDialogs(wizard);
    wizard.SetAllowPacking(true);
    CBatchCommands::FillSelection(wizard.GetOptions().selection, [] {
        CFrameJobContext context;
        context.itemCount = 4;
        context.thumbnailShown = true;
        return context;
    }());
    bool transformEnabled = false;
    WizardWalk walk;
    walk.steps = {[&](HWND page) { Type(page, IDC_PACKAGE_OUTPUT, base + L"\\Night"); },
                  [&](HWND page) {
                      Click(page, IDC_PACKAGE_PACK_IMAGES);
                      Click(page, IDC_BATCH_SCOPE_PAGES);
                      Type(page, IDC_BATCH_PAGE_FROM, L"2");
                      Type(page, IDC_BATCH_PAGE_TO, L"3");
                  },
                  [&](HWND page) { transformEnabled = Enabled(page, IDC_PACKAGE_TRANSFORM); }};
    EXPECT_EQ(Walk(wizard, walk), IDOK);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_TRUE(transformEnabled);
    const CPackageJobOption& option = wizard.GetOptions();
    EXPECT_EQ(option.itemSource, CPackageJobOption::kSourceBrowse);
    EXPECT_EQ(option.package.GetUsesListFile(), 0);
    EXPECT_EQ(option.selection.GetKind(), CItemSelection::kKindRange);
    EXPECT_EQ(option.selection.GetRange().GetFirst(), 2);
    EXPECT_EQ(option.selection.GetRange().GetLast(), 3);
}

// --- options ---

TEST(PackageWizard, TheOptionsButtonsEditTheOptionAndCancelLeavesItAlone)
{
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    for (bool accept : {true, false}) {
        CDialogCreatePackageWizard wizard(nullptr, Module());
        QuietDialogs(wizard);
        CImage sample;
        ASSERT_TRUE(sample.Create(8, 6, 24));
        ASSERT_TRUE(wizard.SetSampleImage(&sample));
        std::vector<std::wstring> opened;
        CPackageWizardDialogs dialogs;
        dialogs.transformation = [&](HWND, const CImage* preview, CTransformationSetting& setting) {
            opened.push_back(preview != nullptr && preview->GetWidth() == 8 ? L"transformation with sample"
                                                                            : L"transformation");
            if (accept)
                setting.SetRotation(90);
            return accept;
        };
        dialogs.transition = [&](HWND, const CImage* preview, int& theme, bool& random) {
            opened.push_back(L"transition");
            EXPECT_EQ(theme, 4);
            EXPECT_TRUE(random);
            theme = 2;
            random = false;
            return accept;
        };
        dialogs.view = [&](HWND, CImageViewOption& view) {
            opened.push_back(L"view");
            view.SetLoopPlay(!view.GetLoopPlay());
            return accept;
        };
        dialogs.style = [&](HWND, CStartupStyle& style) {
            opened.push_back(L"style");
            style.SetStyleBits(CStartupStyle::kFullScreen);
            style.SetWindowSizeMode(CStartupStyle::kSpecifiedSize);
            style.SetWindowSize(640, 480);
            return accept;
        };
        wizard.SetDialogs(dialogs);
        const CStartupStyle before = wizard.GetOptions().package.GetStyle();
        WizardWalk walk;
        walk.steps = {[&](HWND page) { Type(page, IDC_PACKAGE_OUTPUT, base + L"\\Trip"); }, nullptr, nullptr,
                      [&](HWND page) {
                          for (int id : {IDC_PACKAGE_TRANSFORM, IDC_PACKAGE_TRANSITION, IDC_PACKAGE_VIEW,
                                         IDC_PACKAGE_STYLE})
                              Click(page, id);
                      }};
        EXPECT_EQ(Walk(wizard, walk), IDOK);
        EXPECT_EQ(opened, (std::vector<std::wstring>{L"transformation with sample", L"transition", L"view",
                                                     L"style"}));
        const CPackageJobOption& option = wizard.GetOptions();
        const CStartupStyle& style = option.package.GetStyle();
        if (accept) {
            EXPECT_EQ(option.transformation.GetRotation(), 90);
            EXPECT_EQ(style.GetTransitionIndex(), 2);
            EXPECT_EQ(style.GetRandomTransitions(), 0);
            EXPECT_EQ(option.transitionIndex, 2);
            // The style dialog came last and set the whole style.
            EXPECT_EQ(style.GetStyleBits(), CStartupStyle::kFullScreen);
            EXPECT_EQ(style.GetWindowSizeMode(), CStartupStyle::kSpecifiedSize);
            EXPECT_EQ(style.GetWindowWidth(), 640);
            EXPECT_NE(style.GetLoopPlay(), before.GetLoopPlay());
        } else {
            EXPECT_EQ(option.transformation.GetRotation(), 0);
            EXPECT_EQ(style.GetTransitionIndex(), 4);
            EXPECT_EQ(style.GetStyleBits(), before.GetStyleBits());
            EXPECT_EQ(style.GetWindowSizeMode(), before.GetWindowSizeMode());
            EXPECT_EQ(style.GetLoopPlay(), before.GetLoopPlay());
        }
    }
}

// A visible window of this thread with that caption.
HWND FindCaptioned(const wchar_t* caption)
{
    struct Search
    {
        const wchar_t* caption;
        HWND found;
    } search{caption, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            wchar_t text[64] = {};
            GetWindowTextW(window, text, 64);
            if (IsWindowVisible(window) && wcscmp(text, search->caption) == 0) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(PackageWizard, TheTransformationButtonOpensTheTransformationSheetOnTheOption)
{
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    for (bool confirm : {true, false}) {
        CDialogCreatePackageWizard wizard(nullptr, Module());
        CPackageWizardDialogs dialogs;
        dialogs.currentTransition = [](int&, bool&) {};
        wizard.SetDialogs(dialogs);
        bool transformed = false;
        WizardWalk walk;
        walk.m_pageCount = wizard.GetPageCount();
        walk.steps = {[&](HWND page) { Type(page, IDC_PACKAGE_OUTPUT, base + L"\\Trip"); }, nullptr, nullptr,
                      // Returns once the transformation sheet has closed.
                      [&](HWND page) { Click(page, IDC_PACKAGE_TRANSFORM); }};
        CDialogAutoCloser closer(
            [&](HWND window) {
                if (HWND transform = FindCaptioned(L"Transformation")) {
                    if (transformed)
                        return;
                    transformed = true;
                    Click(Page(transform), CDialogTransformation::kRotateRightId);
                    PropSheet_PressButton(transform, confirm ? PSBTN_OK : PSBTN_CANCEL);
                    return;
                }
                walk(window);
            },
            true);
        EXPECT_EQ(wizard.DoModal(), IDOK);
        EXPECT_TRUE(transformed);
        EXPECT_EQ(wizard.GetOptions().transformation.GetRotation(), confirm ? 90 : 0);
    }
}

// --- package style ---

TEST(PackageStyleSetting, TheBitsAndTheModeShowAndTheControlsFollowTheirSwitches)
{
    CDialogPackageStyleSetting dialog(nullptr, Module());
    CStartupStyle style;
    style.SetStyleBits(CStartupStyle::kToolBar | CStartupStyle::kModernStyle | CStartupStyle::kSlideShow);
    style.SetWindowSizeMode(CStartupStyle::kSizeFromImages);
    style.SetWindowSize(800, 600);
    dialog.SetStyle(style);
    std::vector<bool> seen;
    CDialogAutoCloser closer([&](HWND window) {
        seen = {Checked(window, IDC_STYLE_TOOLBAR),     Checked(window, IDC_STYLE_MODERN),
                Checked(window, IDC_STYLE_PLAY),        !Checked(window, IDC_STYLE_FULL_SCREEN),
                Checked(window, IDC_STYLE_SIZE_IMAGES), !Enabled(window, IDC_STYLE_EXIT_FULL_SCREEN),
                !Enabled(window, IDC_STYLE_WIDTH),      Text(window, IDC_STYLE_WIDTH) == L"800"};
        Click(window, IDC_STYLE_FULL_SCREEN);
        seen.push_back(Enabled(window, IDC_STYLE_EXIT_FULL_SCREEN));
        Click(window, IDC_STYLE_EXIT_FULL_SCREEN);
        Click(window, IDC_STYLE_TOOLBAR);
        Click(window, IDC_STYLE_SIZE_SPECIFIED);
        seen.push_back(Enabled(window, IDC_STYLE_WIDTH) && Enabled(window, IDC_STYLE_HEIGHT));
        Click(window, IDC_STYLE_SIZE_DEFAULT);
        seen.push_back(!Enabled(window, IDC_STYLE_WIDTH));
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(seen, std::vector<bool>(11, true));
    const CStartupStyle& result = dialog.GetStyle();
    EXPECT_EQ(result.GetStyleBits(),
              static_cast<uint32_t>(CStartupStyle::kFullScreen | CStartupStyle::kExitOnLeaveFullScreen |
                                    CStartupStyle::kModernStyle | CStartupStyle::kSlideShow));
    EXPECT_EQ(result.GetWindowSizeMode(), CStartupStyle::kSystemDefaultSize);
    // The size is kept for when it is specified again.
    EXPECT_EQ(result.GetWindowWidth(), 800);
}

TEST(PackageStyleSetting, ASpecifiedSizeMustBeFromOneTo3000)
{
    struct SizeCase
    {
        const wchar_t* width;
        const wchar_t* height;
        bool accepted;
    };
    const SizeCase cases[] = {
        {L"1", L"1", true},   {L"3000", L"2999", true}, {L"3001", L"200", false}, {L"200", L"0", false},
        {L"", L"200", false}, {L"20x", L"200", false},  {L"-5", L"200", false},
    };
    for (const SizeCase& c : cases) {
        CDialogPackageStyleSetting dialog(nullptr, Module());
        CStartupStyle style;
        style.SetWindowSize(320, 240);
        dialog.SetStyle(style);
        int presses = 0;
        CDialogAutoCloser closer(
            [&](HWND window) {
                if (presses++ > 0) {
                    // Still open a tick after OK: refused.
                    CDialogAutoCloser::Press(window, IDCANCEL);
                    return;
                }
                Click(window, IDC_STYLE_SIZE_SPECIFIED);
                Type(window, IDC_STYLE_WIDTH, c.width);
                Type(window, IDC_STYLE_HEIGHT, c.height);
                CDialogAutoCloser::Press(window, IDOK);
            },
            true);
        EXPECT_EQ(dialog.DoModal(), c.accepted ? IDOK : IDCANCEL) << c.width << L"x" << c.height;
        const CStartupStyle& result = dialog.GetStyle();
        if (c.accepted) {
            EXPECT_EQ(result.GetWindowSizeMode(), CStartupStyle::kSpecifiedSize);
            EXPECT_EQ(result.GetWindowWidth(), _wtoi(c.width));
            EXPECT_EQ(result.GetWindowHeight(), _wtoi(c.height));
        } else {
            EXPECT_EQ(result.GetWindowSizeMode(), style.GetWindowSizeMode());
            EXPECT_EQ(result.GetWindowWidth(), 320);
        }
    }
}

// --- the command ---

class CRecordingPackageCommands : public CBatchCommands
{
public:
    CRecordingPackageCommands() : CBatchCommands(&test::ProgramModule()) {}
    std::vector<CPackageJobOption> runs;
    int views = 0;

    int RunCreatePackage(const CFrameJobContext& context, CPackageJobOption& options) override
    {
        runs.push_back(options);
        return kResultOk;
    }

protected:
    void GetCurrentTransition(int& theme, bool& random) override
    {
        theme = 6;
        random = false;
    }
    bool RunViewSettings(HWND, CImageViewOption& option) override
    {
        ++views;
        option.SetLoopPlay(!option.GetLoopPlay());
        return true;
    }
};

CFrameJobContext PackageContext(int items)
{
    CFrameJobContext context;
    context.locationOpen = items > 0;
    context.itemCount = items;
    context.thumbnailShown = true;
    context.isLocationOpen = [items] { return items > 0; };
    context.hasItems = [items] { return items > 0; };
    context.confirmStopSearch = [] { return true; };
    return context;
}

TEST(PackageCommands, TheJobGetsTheOutputTheIconTheProtectionAndTheViewChosen)
{
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    const std::wstring icon = base + L"\\own.ico";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(icon.c_str(), {}));
    CRecordingPackageCommands commands;
    WizardWalk walk;
    walk.m_pageCount = 4;
    walk.steps = {[&](HWND page) {
                      Type(page, IDC_PACKAGE_OUTPUT, base + L"\\out\\Trip.JPG");
                      Click(page, IDC_PACKAGE_SPECIFY_ICON);
                      Type(page, IDC_PACKAGE_ICON, icon);
                  },
                  nullptr,
                  [&](HWND page) {
                      Click(page, IDC_PACKAGE_PROTECT);
                      Type(page, IDC_PACKAGE_PASSWORD, L"pw");
                      Type(page, IDC_PACKAGE_CONFIRMATION, L"pw");
                      Click(page, IDC_PACKAGE_ENCRYPT);
                  },
                  [&](HWND page) { Click(page, IDC_PACKAGE_VIEW); }};
    {
        CDialogAutoCloser closer([&](HWND sheet) { walk(sheet); }, true);
        EXPECT_EQ(commands.RunBatchCommand(IFrameJobs::kCreatePackage, PackageContext(3)), kResultOk);
    }
    ASSERT_EQ(commands.runs.size(), 1u);
    const CPackageJobOption& option = commands.runs[0];
    EXPECT_EQ(option.outputKind, CPackageJobOption::kOutputPackage);
    EXPECT_EQ(std::wstring(option.outputFolder.GetText()), base + L"\\out");
    EXPECT_STREQ(option.outputName.GetText(), L"Trip.jpg");
    EXPECT_TRUE(option.specifyIcon);
    EXPECT_EQ(std::wstring(option.iconFile.GetText()), icon);
    EXPECT_EQ(option.protection, 1);
    EXPECT_STREQ(option.password.GetText(), L"pw");
    EXPECT_EQ(commands.views, 1);
    EXPECT_NE(option.package.GetStyle().GetLoopPlay(), CStartupStyle().GetLoopPlay());
    EXPECT_TRUE(option.package.GetStyle().HasStyle(CStartupStyle::kSlideShow));
    EXPECT_EQ(option.package.GetStyle().GetTransitionIndex(), 6);
    EXPECT_EQ(option.transitionIndex, 6);
}

TEST(PackageCommands, AScreenSaverFromItsConfigurationRunsWithoutItems)
{
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    CRecordingPackageCommands commands;
    WizardWalk walk;
    walk.m_pageCount = 3;
    walk.steps = {[&](HWND page) { Type(page, IDC_PACKAGE_OUTPUT, base + L"\\Night"); }};
    {
        CDialogAutoCloser closer([&](HWND sheet) { walk(sheet); }, true);
        EXPECT_EQ(commands.RunBatchCommand(IFrameJobs::kCreateScreenSaver, PackageContext(0)), kResultOk);
    }
    ASSERT_EQ(commands.runs.size(), 1u);
    const CPackageJobOption& option = commands.runs[0];
    EXPECT_EQ(option.outputKind, CPackageJobOption::kOutputScreenSaver);
    EXPECT_EQ(option.itemSource, CPackageJobOption::kSourceList);
    EXPECT_EQ(option.package.GetUsesListFile(), 1);
    EXPECT_STREQ(option.outputName.GetText(), L"Night");
    EXPECT_EQ(option.package.GetStyle().GetTransitionIndex(), 1);
    EXPECT_TRUE(option.package.GetStyle().HasStyle(CStartupStyle::kFullScreen));
}

TEST(PackageWizard, TheSelectionScopeNeedsASelection)
{
    CRecordedBoxes boxes;
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    CDialogCreatePackageWizard wizard(nullptr, Module());
    QuietDialogs(wizard);
    CBatchCommands::FillSelection(wizard.GetOptions().selection, PackageContext(5));
    bool selectionEnabled = true;
    WizardWalk walk;
    walk.stopAt = 2;
    walk.steps = {[&](HWND page) { Type(page, IDC_PACKAGE_OUTPUT, base + L"\\Trip"); },
                  [&](HWND page) {
                      selectionEnabled = Enabled(page, IDC_BATCH_SCOPE_SELECTED);
                      // A user cannot press a disabled button.
                      if (selectionEnabled)
                          Click(page, IDC_BATCH_SCOPE_SELECTED);
                  }};
    Walk(wizard, walk);
    EXPECT_FALSE(selectionEnabled);
    EXPECT_TRUE(g_boxes.empty()) << (g_boxes.empty() ? L"" : g_boxes[0]);
    EXPECT_EQ(walk.visited, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(wizard.GetOptions().selection.GetKind(), CItemSelection::kKindAll);
}

TEST(PackageCommands, APackageRunsOnlyWhenTheSearchMayStopAfterTheWizard)
{
    test::CTempFolder folder;
    const std::wstring base = Folder(folder);
    for (bool agree : {false, true}) {
        CRecordingPackageCommands commands;
        CFrameJobContext context = PackageContext(3);
        int asked = 0;
        context.confirmStopSearch = [&] {
            ++asked;
            return agree;
        };
        WizardWalk walk;
        walk.m_pageCount = 4;
        walk.steps = {[&](HWND page) { Type(page, IDC_PACKAGE_OUTPUT, base + L"\\Trip"); }};
        int result = 0;
        {
            CDialogAutoCloser closer([&](HWND sheet) { walk(sheet); }, true);
            result = commands.RunBatchCommand(IFrameJobs::kCreatePackage, context);
        }
        EXPECT_EQ(asked, 1);
        if (!agree) {
            EXPECT_EQ(result, 1);
            EXPECT_TRUE(commands.runs.empty());
            continue;
        }
        EXPECT_EQ(result, kResultOk);
        ASSERT_EQ(commands.runs.size(), 1u);
        EXPECT_EQ(commands.runs[0].outputKind, CPackageJobOption::kOutputPackage);
        EXPECT_TRUE(commands.runs[0].package.GetStyle().HasStyle(CStartupStyle::kSlideShow));
        EXPECT_TRUE(commands.runs[0].package.GetStyle().HasStyle(CStartupStyle::kExitOnLeaveFullScreen));
    }
}

} // namespace
