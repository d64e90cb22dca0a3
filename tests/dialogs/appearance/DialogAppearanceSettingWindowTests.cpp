// The appearance sheet over a registry store of its own and a temporary
// program folder holding bitmaps of valid and invalid skin sizes and other
// files: what each page lists, the title format and background choices
// stored only when they differ (with the main window told at once), the
// skin preview and the changed flag the opener reads.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "dialogs/appearance/AppearanceIds.h"
#include "dialogs/appearance/DialogAppearanceSetting.h"
#include "support/ByteWriter.h"
#include "support/SettingsStore.h"
#include "support/SheetDriver.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"
#include "support/WindowDc.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <prsht.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using test::CSettingsStore;
using test::CSheetDriver;
using test::CTempFolder;

// A 24-bit bottom-up bitmap file of that size: square buttons as tall as
// the strip, each a coloured square inside a black border (the mask colour).
std::vector<uint8_t> AppearanceBitmapFile(int width, int height)
{
    const int border = height / 8 + 1;
    return test::BmpFile24(width, height, [&](int x, int y, uint8_t* pixel) {
        const int button = x / height;
        const int inside = x % height;
        if (inside < border || inside >= height - border || y < border || y >= height - border)
            return;
        pixel[0] = static_cast<uint8_t>(40 + button * 53 % 200);
        pixel[1] = static_cast<uint8_t>(60 + button * 97 % 180);
        pixel[2] = static_cast<uint8_t>(200 - button * 31 % 150);
    });
}

std::vector<std::wstring> AppearanceComboEntries(HWND combo)
{
    std::vector<std::wstring> entries;
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

std::wstring AppearanceComboSelection(HWND combo)
{
    const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return L"<none>";
    wchar_t text[MAX_PATH] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// Selects the entry as the user would, with the notification the page hears.
void AppearanceChoose(HWND page, int id, const wchar_t* name)
{
    HWND combo = GetDlgItem(page, id);
    // The empty entry is always first; no search finds an empty text.
    const LRESULT index = *name == L'\0' ? 0
                                         : SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                        reinterpret_cast<LPARAM>(name));
    ASSERT_NE(index, CB_ERR) << name;
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void AppearanceSetBox(HWND page, int id, bool checked)
{
    if ((IsDlgButtonChecked(page, id) == BST_CHECKED) != checked)
        SendMessageW(GetDlgItem(page, id), BM_CLICK, 0, 0);
}

// Entries as a sorted list, the empty one first where the page put it.
std::vector<std::wstring> AppearanceSortedAfterFirst(std::vector<std::wstring> entries)
{
    if (!entries.empty())
        std::sort(entries.begin() + 1, entries.end());
    return entries;
}

class AppearanceSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Write(L"strip16.bmp", AppearanceBitmapFile(640, 16));
        Write(L"strip48.bmp", AppearanceBitmapFile(1920, 48));
        Write(L"short.bmp", AppearanceBitmapFile(639, 16));
        Write(L"big.bmp", AppearanceBitmapFile(2000, 50));
        Write(L"low.bmp", AppearanceBitmapFile(640, 15));
        Write(L"fake.bmp", {'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'});
        Write(L"photo.JPG", {0xFF, 0xD8, 0xFF});
        Write(L"photo.jpeg", {0xFF, 0xD8, 0xFF});
        Write(L"scan.png", {0x89, 'P', 'N', 'G'});
        Write(L"layers.vqd", {'Q', 'O', 'Z', 'M'});
        Write(L"notes.txt", {'x'});
        ASSERT_TRUE(CreateDirectoryW(m_folder / L"folder.png", nullptr));
    }
    void Write(const wchar_t* name, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(CTempFolder::WriteBytes(m_folder / name, bytes));
    }
    // Runs the sheet over the store and folder; steps get the sheet, the
    // last presses button (PSBTN_OK or PSBTN_CANCEL).
    void Run(CDialogAppearanceSetting& sheet, std::vector<CSheetDriver::Step> steps, int button)
    {
        sheet.SetSettings(&m_store.Settings());
        sheet.SetProgramFolder(m_folder.Path());
        CAppearanceActions actions;
        actions.setTitleFormat = [this](int format) { m_titleFormats.push_back(format); };
        actions.refreshBackgroundImage = [this] { ++m_backgroundRefreshes; };
        actions.reloadToolBarSkin = [this] { ++m_skinReloads; };
        sheet.SetActions(actions);
        const size_t count = steps.size() + 1;
        steps.push_back([button](HWND window) { PropSheet_PressButton(window, button); });
        CSheetDriver driver(std::move(steps));
        sheet.DoModal();
        EXPECT_FALSE(driver.Forced());
        EXPECT_EQ(driver.StepsRun(), count);
    }
    int StoredInt(const wchar_t* name, int fallback)
    {
        int value = fallback;
        m_store.Settings().ReadInt(nullptr, name, &value);
        return value;
    }
    std::wstring StoredText(const wchar_t* name)
    {
        CString value(L"<missing>");
        m_store.Settings().ReadString(nullptr, name, value);
        return test::Text(value);
    }
    static HWND ShowToolBar(HWND sheet)
    {
        PropSheet_SetCurSel(sheet, nullptr, 1);
        return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    }

    CTempFolder m_folder;
    CSettingsStore m_store{L"appearance"};
    std::vector<int> m_titleFormats;
    int m_backgroundRefreshes = 0;
    int m_skinReloads = 0;
};

TEST_F(AppearanceSheet, ListsPicturesByExtensionAndOnlyBitmapsOfSkinSizeAsSkins)
{
    CDialogAppearanceSetting sheet(nullptr);
    std::vector<std::wstring> images;
    std::vector<std::wstring> skins;
    std::wstring caption;
    Run(sheet,
        {[&](HWND window) {
             wchar_t text[64] = {};
             GetWindowTextW(window, text, 64);
             caption = text;
             images = AppearanceComboEntries(
                 GetDlgItem(sheet.GetGeneralPage().GetHandle(), IDC_APPEARANCE_IMAGE_LIST));
         },
         [&](HWND window) {
             skins = AppearanceComboEntries(GetDlgItem(ShowToolBar(window), IDC_APPEARANCE_SKIN_LIST));
         }},
        PSBTN_CANCEL);
    EXPECT_NE(caption.find(L"Appearance"), std::wstring::npos) << caption;
    EXPECT_EQ(
        AppearanceSortedAfterFirst(images),
        (std::vector<std::wstring>{L"", L"big.bmp", L"fake.bmp", L"layers.vqd", L"low.bmp", L"photo.JPG",
                                   L"scan.png", L"short.bmp", L"strip16.bmp", L"strip48.bmp"}));
    EXPECT_EQ(AppearanceSortedAfterFirst(skins),
              (std::vector<std::wstring>{L"", L"strip16.bmp", L"strip48.bmp"}));
    EXPECT_FALSE(sheet.IsChanged());
    EXPECT_FALSE(m_store.Has(L"TitleFormat"));
    EXPECT_FALSE(m_store.Has(L"SkinFile"));
}

TEST_F(AppearanceSheet, TheTitleBoxesAreStoredAsBitsAndAppliedOnlyWhenTheyDiffer)
{
    struct Case
    {
        int stored; // -1: none stored
        bool fileName;
        bool scale;
        int expected;
        bool changed;
    };
    const Case cases[] = {
        {-1, true, false, 1, false}, {-1, true, true, 3, true}, {-1, false, false, 0, true},
        {2, false, true, 2, false},  {3, false, true, 2, true}, {0, true, false, 1, true},
        {0, false, false, 0, false}, {2, true, false, 1, true},
    };
    for (const Case& c : cases) {
        CSettingsStore store(L"appearance-title");
        if (c.stored >= 0) {
            ASSERT_TRUE(store.SetInt(L"TitleFormat", static_cast<DWORD>(c.stored)));
        }
        m_titleFormats.clear();
        CDialogAppearanceSetting sheet(nullptr);
        bool shownName = false;
        bool shownScale = false;
        sheet.SetSettings(&store.Settings());
        sheet.SetProgramFolder(m_folder.Path());
        CAppearanceActions actions;
        actions.setTitleFormat = [this](int format) { m_titleFormats.push_back(format); };
        sheet.SetActions(actions);
        CSheetDriver driver({[&](HWND) {
                                 HWND page = sheet.GetGeneralPage().GetHandle();
                                 shownName =
                                     IsDlgButtonChecked(page, IDC_APPEARANCE_TITLE_NAME) == BST_CHECKED;
                                 shownScale =
                                     IsDlgButtonChecked(page, IDC_APPEARANCE_TITLE_SCALE) == BST_CHECKED;
                                 AppearanceSetBox(page, IDC_APPEARANCE_TITLE_NAME, c.fileName);
                                 AppearanceSetBox(page, IDC_APPEARANCE_TITLE_SCALE, c.scale);
                             },
                             [](HWND window) { PropSheet_PressButton(window, PSBTN_OK); }});
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_FALSE(driver.Forced());
        const int shown = c.stored >= 0 ? c.stored : 1;
        EXPECT_EQ(shownName, (shown & 1) != 0) << c.stored;
        EXPECT_EQ(shownScale, (shown & 2) != 0) << c.stored;
        int value = -1;
        store.Settings().ReadInt(nullptr, L"TitleFormat", &value);
        EXPECT_EQ(value, c.stored >= 0 || c.changed ? c.expected : -1) << c.stored << c.fileName << c.scale;
        EXPECT_EQ(sheet.IsChanged(), c.changed);
        EXPECT_EQ(m_titleFormats, c.changed ? std::vector<int>{c.expected} : std::vector<int>{});
    }
}

TEST_F(AppearanceSheet, AStoredImageNoLongerThereSelectsTheEmptyEntryAndOkClearsIt)
{
    ASSERT_TRUE(m_store.Settings().WriteString(nullptr, L"BkgndImage", L"gone.png"));
    CDialogAppearanceSetting sheet(nullptr);
    std::wstring selected;
    Run(sheet, {[&](HWND) {
            selected = AppearanceComboSelection(
                GetDlgItem(sheet.GetGeneralPage().GetHandle(), IDC_APPEARANCE_IMAGE_LIST));
        }},
        PSBTN_OK);
    EXPECT_EQ(selected, L"");
    EXPECT_EQ(StoredText(L"BkgndImage"), L"");
    EXPECT_EQ(m_backgroundRefreshes, 1);
    EXPECT_TRUE(sheet.IsChanged());
}

TEST_F(AppearanceSheet, TheImageListFollowsTheBackgroundBoxAndAChosenImageIsStored)
{
    ASSERT_TRUE(m_store.Settings().WriteString(nullptr, L"BkgndImage", L"PHOTO.jpg"));
    CDialogAppearanceSetting sheet(nullptr);
    std::wstring selected;
    bool enabledOff = true;
    bool enabledOn = false;
    Run(sheet, {[&](HWND) {
            HWND page = sheet.GetGeneralPage().GetHandle();
            // The stored name is found in any case.
            selected = AppearanceComboSelection(GetDlgItem(page, IDC_APPEARANCE_IMAGE_LIST));
            AppearanceSetBox(page, IDC_APPEARANCE_SHOW_BACKGROUND, false);
            enabledOff = IsWindowEnabled(GetDlgItem(page, IDC_APPEARANCE_IMAGE_LIST)) ||
                         IsWindowEnabled(GetDlgItem(page, IDC_APPEARANCE_IMAGE_REFRESH)) ||
                         IsWindowEnabled(GetDlgItem(page, IDC_APPEARANCE_IMAGE_LABEL));
            AppearanceSetBox(page, IDC_APPEARANCE_SHOW_BACKGROUND, true);
            enabledOn = IsWindowEnabled(GetDlgItem(page, IDC_APPEARANCE_IMAGE_LIST)) &&
                        IsWindowEnabled(GetDlgItem(page, IDC_APPEARANCE_IMAGE_REFRESH));
            AppearanceChoose(page, IDC_APPEARANCE_IMAGE_LIST, L"scan.png");
        }},
        PSBTN_OK);
    EXPECT_EQ(selected, L"photo.JPG");
    EXPECT_FALSE(enabledOff);
    EXPECT_TRUE(enabledOn);
    EXPECT_EQ(StoredText(L"BkgndImage"), L"scan.png");
    EXPECT_FALSE(m_store.Has(L"ShowBkgndImage"));
    EXPECT_EQ(m_backgroundRefreshes, 1);
    EXPECT_TRUE(m_titleFormats.empty());
}

TEST_F(AppearanceSheet, TurningTheBackgroundOffAndOnAgainStoresAndRefreshesNothing)
{
    ASSERT_TRUE(m_store.Settings().WriteString(nullptr, L"BkgndImage", L"scan.png"));
    CDialogAppearanceSetting sheet(nullptr);
    Run(sheet, {[&](HWND) {
            HWND page = sheet.GetGeneralPage().GetHandle();
            AppearanceSetBox(page, IDC_APPEARANCE_SHOW_BACKGROUND, false);
            AppearanceSetBox(page, IDC_APPEARANCE_SHOW_BACKGROUND, true);
        }},
        PSBTN_OK);
    EXPECT_FALSE(sheet.IsChanged());
    EXPECT_FALSE(m_store.Has(L"ShowBkgndImage"));
    EXPECT_EQ(m_backgroundRefreshes, 0);

    // Turned off for good: stored and refreshed once, the image kept.
    CDialogAppearanceSetting off(nullptr);
    Run(off, {[&](HWND) {
            AppearanceSetBox(off.GetGeneralPage().GetHandle(), IDC_APPEARANCE_SHOW_BACKGROUND, false);
        }},
        PSBTN_OK);
    EXPECT_EQ(StoredInt(L"ShowBkgndImage", -1), 0);
    EXPECT_EQ(StoredText(L"BkgndImage"), L"scan.png");
    EXPECT_EQ(m_backgroundRefreshes, 1);
}

TEST_F(AppearanceSheet, RefreshListsNewFilesAndKeepsTheSelectionByName)
{
    CDialogAppearanceSetting sheet(nullptr);
    std::wstring imageAfter;
    std::wstring skinAfter;
    std::vector<std::wstring> images;
    std::vector<std::wstring> skins;
    Run(sheet, {[&](HWND window) {
            HWND page = sheet.GetGeneralPage().GetHandle();
            AppearanceChoose(page, IDC_APPEARANCE_IMAGE_LIST, L"scan.png");
            HWND toolBar = ShowToolBar(window);
            AppearanceChoose(toolBar, IDC_APPEARANCE_SKIN_LIST, L"strip48.bmp");
            Write(L"added.png", {0x89, 'P', 'N', 'G'});
            Write(L"added.bmp", AppearanceBitmapFile(800, 20));
            SendMessageW(GetDlgItem(page, IDC_APPEARANCE_IMAGE_REFRESH), BM_CLICK, 0, 0);
            SendMessageW(GetDlgItem(toolBar, IDC_APPEARANCE_SKIN_REFRESH), BM_CLICK, 0, 0);
            imageAfter = AppearanceComboSelection(GetDlgItem(page, IDC_APPEARANCE_IMAGE_LIST));
            skinAfter = AppearanceComboSelection(GetDlgItem(toolBar, IDC_APPEARANCE_SKIN_LIST));
            images = AppearanceComboEntries(GetDlgItem(page, IDC_APPEARANCE_IMAGE_LIST));
            skins = AppearanceSortedAfterFirst(
                AppearanceComboEntries(GetDlgItem(toolBar, IDC_APPEARANCE_SKIN_LIST)));
        }},
        PSBTN_CANCEL);
    EXPECT_EQ(imageAfter, L"scan.png");
    EXPECT_EQ(skinAfter, L"strip48.bmp");
    EXPECT_NE(std::find(images.begin(), images.end(), L"added.png"), images.end());
    EXPECT_EQ(skins, (std::vector<std::wstring>{L"", L"added.bmp", L"strip16.bmp", L"strip48.bmp"}));
    // Cancel stores nothing.
    EXPECT_FALSE(m_store.Has(L"BkgndImage"));
    EXPECT_FALSE(m_store.Has(L"SkinFile"));
    EXPECT_FALSE(sheet.IsChanged());
}

TEST_F(AppearanceSheet, TheChosenSkinIsPreviewedStoredAndReloaded)
{
    ASSERT_TRUE(m_store.Settings().WriteString(nullptr, L"SkinFile", L"strip48.bmp"));
    CDialogAppearanceSetting sheet(nullptr);
    CDialogAppearanceToolBar& page = sheet.GetToolBarPage();
    std::vector<std::pair<int, int>> previews;
    COLORREF centre = CLR_INVALID;
    COLORREF corner = CLR_INVALID;
    Run(sheet, {[&](HWND window) {
            HWND toolBar = ShowToolBar(window);
            previews.emplace_back(page.GetPreviewSize(), page.GetPreviewImageCount());
            AppearanceChoose(toolBar, IDC_APPEARANCE_SKIN_LIST, L"");
            previews.emplace_back(page.GetPreviewSize(), page.GetPreviewImageCount());
            AppearanceChoose(toolBar, IDC_APPEARANCE_SKIN_LIST, L"strip16.bmp");
            previews.emplace_back(page.GetPreviewSize(), page.GetPreviewImageCount());
            // The first button is drawn in the frame, centred, one gap in;
            // its black border is the mask and stays the page's colour.
            RedrawWindow(toolBar, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            RECT frame{};
            GetWindowRect(GetDlgItem(toolBar, IDC_APPEARANCE_SKIN_PREVIEW), &frame);
            MapWindowPoints(nullptr, toolBar, reinterpret_cast<POINT*>(&frame), 2);
            const int top = frame.top + (frame.bottom - frame.top - 16) / 2;
            const int left = frame.left + CDialogAppearanceToolBar::kPreviewGap;
            const test::CWindowDc dc(toolBar);
            centre = GetPixel(dc.Get(), left + 8, top + 8);
            corner = GetPixel(dc.Get(), left, top);
        }},
        PSBTN_OK);
    EXPECT_EQ(previews, (std::vector<std::pair<int, int>>{{48, 40}, {0, 0}, {16, 40}}));
    EXPECT_EQ(centre, RGB(200, 60, 40));
    EXPECT_NE(corner, RGB(0, 0, 0));
    EXPECT_EQ(StoredText(L"SkinFile"), L"strip16.bmp");
    EXPECT_EQ(m_skinReloads, 1);
    EXPECT_TRUE(sheet.IsChanged());
}

TEST_F(AppearanceSheet, AStoredSkinThatIsNoLongerValidIsNotListedAndOkClearsIt)
{
    ASSERT_TRUE(m_store.Settings().WriteString(nullptr, L"SkinFile", L"short.bmp"));
    CDialogAppearanceSetting sheet(nullptr);
    std::wstring selected;
    int size = -1;
    Run(sheet, {[&](HWND window) {
            selected = AppearanceComboSelection(GetDlgItem(ShowToolBar(window), IDC_APPEARANCE_SKIN_LIST));
            size = sheet.GetToolBarPage().GetPreviewSize();
        }},
        PSBTN_OK);
    EXPECT_EQ(selected, L"");
    EXPECT_EQ(size, 0);
    EXPECT_EQ(StoredText(L"SkinFile"), L"");
    EXPECT_EQ(m_skinReloads, 1);
}

TEST_F(AppearanceSheet, AFolderThatCannotBeSearchedListsOnlyTheEmptyName)
{
    CStringArray names;
    const auto everything = [](const CString&, const CString&) { return true; };
    CDialogAppearanceSetting::ListFolderFiles(m_folder / L"missing\\", L"*.*", everything, names);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_TRUE(names[0].IsEmpty());
    CDialogAppearanceSetting::ListFolderFiles(CString(), L"*.*", everything, names);
    ASSERT_EQ(names.GetSize(), 1);

    // The sheet over a missing folder offers the empty entries and stores
    // nothing new on OK.
    CDialogAppearanceSetting sheet(nullptr);
    std::vector<std::wstring> images;
    std::vector<std::wstring> skins;
    sheet.SetProgramFolder(m_folder / L"missing");
    sheet.SetSettings(&m_store.Settings());
    CSheetDriver driver({[&](HWND window) {
                             images = AppearanceComboEntries(
                                 GetDlgItem(sheet.GetGeneralPage().GetHandle(), IDC_APPEARANCE_IMAGE_LIST));
                             skins = AppearanceComboEntries(
                                 GetDlgItem(ShowToolBar(window), IDC_APPEARANCE_SKIN_LIST));
                         },
                         [](HWND window) { PropSheet_PressButton(window, PSBTN_OK); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(driver.Forced());
    EXPECT_EQ(images, std::vector<std::wstring>{L""});
    EXPECT_EQ(skins, std::vector<std::wstring>{L""});
    EXPECT_FALSE(sheet.IsChanged());
    EXPECT_FALSE(m_store.Has(L"SkinFile"));
}

TEST(AppearanceRulesTest, SkinSizesPreviewCountsAndPictureNames)
{
    struct SizeCase
    {
        int width;
        int height;
        bool skin;
    };
    const SizeCase sizes[] = {{640, 16, true},  {639, 16, false},  {2000, 50, false},
                              {1920, 48, true}, {640, 15, false},  {5000, 20, true},
                              {0, 0, false},    {-640, 16, false}, {INT_MAX, 48, true}};
    for (const SizeCase& c : sizes)
        EXPECT_EQ(CDialogAppearanceToolBar::IsSkinSize(c.width, c.height), c.skin)
            << c.width << "x" << c.height;

    struct PreviewCase
    {
        int width;
        int size;
        int count;
    };
    const PreviewCase previews[] = {{300, 48, 5}, {300, 16, 15}, {2000, 16, 40}, {10, 16, 0}, {300, 0, 0}};
    for (const PreviewCase& c : previews)
        EXPECT_EQ(CDialogAppearanceToolBar::PreviewCount(c.width, c.size), c.count)
            << c.width << " " << c.size;

    struct NameCase
    {
        const wchar_t* name;
        bool accepted;
    };
    const NameCase names[] = {{L"a.JPG", true}, {L"a.jpeg", false}, {L"a.Png", true},
                              {L"a.vqd", true}, {L"a.bmp", true},   {L"bmp", false},
                              {L"a.", false},   {L"a.gif", false},  {L"a.b.png", true}};
    for (const NameCase& c : names)
        EXPECT_EQ(CDialogAppearanceGeneral::IsBackgroundImageName(c.name), c.accepted) << c.name;
}

} // namespace
