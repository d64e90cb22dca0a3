// The main bar over the real rebar and tool-bar controls: its bands, the
// default buttons with their margins and drop-down styles at every size, the
// plug-in buttons, the arrangement kept in "ToolBarData" and forgotten on a
// reset, the address band's absence in an image package, and the bar's
// answers without images.
#include "base/core/Platform.h"

#include "mainwindow/BarTestSupport.h"
#include "mainwindow/bars/MainBar.h"
#include "mainwindow/bars/MainBarOwner.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "support/TestWindows.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/images/MenuImageMgr.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class CFakeOwner : public CMainBarOwner, public CToolBarCmdTarget
{
public:
    std::vector<std::wstring> opened;
    int heightChanges = 0;
    CMainBar* bar = nullptr;

    int OpenAddress(const wchar_t* address) override
    {
        opened.push_back(address);
        return 1;
    }
    bool OpenDroppedFiles(HDROP) override { return true; }
    void OnBarHeightChanged() override { ++heightChanges; }
    CToolBarCmdTarget* GetToolBarCmdTarget() override { return this; }

    HWND GetTargetWindow() override { return nullptr; }
    void OnUpdateCmdUI(CCmdUI* record) override { record->Enable(true); }
    bool GetToolTipText(UINT id, CString& text) override
    {
        return bar != nullptr && bar->GetButtonText(id, text);
    }
};

class CTestMainBar : public CMainBar
{
public:
    using CMainBar::CMainBar;
    ~CTestMainBar() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
};

std::vector<int> ButtonIds(HWND bar)
{
    std::vector<int> ids;
    const int count = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
        ids.push_back(button.idCommand);
    }
    return ids;
}

std::vector<int> Commands(const std::vector<int>& ids)
{
    std::vector<int> commands;
    for (int id : ids)
        if (id != 0)
            commands.push_back(id);
    return commands;
}

// The default bar: every button of the list whose flag is 1, and every
// separator, also those with flag 0.
const std::vector<int> kDefaultBar = {30373, 30374, 30377, 0,     30104, 0,     30245, 30168,
                                      30172, 0,     30259, 30226, 0,     30260, 30293, 0,
                                      30403, 30405, 30445, 30119, 0,     30115, 30116, 30123,
                                      30117, 30368, 30369, 0,     30146, 30147, 0,     30288};

class MainBar : public ::testing::Test
{
protected:
    explicit MainBar(int runMode = kRunModeNormal) : m_store(L"MainBar", runMode) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 900, 300, nullptr, nullptr, nullptr));
        ShowWindow(m_frame, SW_SHOWNA);
        m_environment.settings = &m_store.Settings();
        m_environment.resources = &test::ProgramModule();
        m_environment.programFolder = m_folder.Path();
        m_environment.owner = &m_owner;
        m_environment.plugins = &m_plugins;
    }
    void TearDown() override
    {
        if (m_bar)
            m_bar->DestroyWindow();
        m_frame.DestroyWindow();
        DrainThreadQueue();
    }
    CTestMainBar& Make()
    {
        m_bar = std::make_unique<CTestMainBar>(m_environment);
        m_owner.bar = m_bar.get();
        EXPECT_TRUE(m_bar->Create(&m_frame));
        return *m_bar;
    }
    REBARBANDINFOW Band(UINT id)
    {
        REBARBANDINFOW band{};
        band.cbSize = 112;
        band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_ID | RBBIM_TEXT;
        band.lpText = m_text;
        band.cch = 64;
        const LRESULT index = SendMessageW(*m_bar, RB_IDTOINDEX, id, 0);
        EXPECT_GE(index, 0) << id;
        SendMessageW(*m_bar, RB_GETBANDINFOW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&band));
        return band;
    }

    test::CTempFolder m_folder;
    test::CSettingsStore m_store;
    CTestWindow m_frame;
    CFakeOwner m_owner;
    CPluginCommands m_plugins;
    CMainBar::Environment m_environment;
    std::unique_ptr<CTestMainBar> m_bar;
    wchar_t m_text[64]{};
};

TEST_F(MainBar, HoldsTheMenuToolAndAddressBandsInOrderWithTheirStyles)
{
    CMainBar& bar = Make();
    ASSERT_EQ(SendMessageW(bar, RB_GETBANDCOUNT, 0, 0), 3);
    EXPECT_EQ(GetDlgCtrlID(bar), 101);
    const struct
    {
        UINT id;
        int index;
        HWND child;
        UINT style;
    } bands[] = {
        {102, 0, bar.GetMenuBar(), RBBS_USECHEVRON | RBBS_NOGRIPPER | RBBS_FIXEDBMP},
        {103, 1, bar.GetToolBar(), RBBS_USECHEVRON | RBBS_NOGRIPPER | RBBS_FIXEDBMP | RBBS_BREAK},
        {104, 2, bar.GetAddressBar(), RBBS_NOGRIPPER | RBBS_FIXEDBMP | RBBS_BREAK},
    };
    for (const auto& b : bands) {
        EXPECT_EQ(SendMessageW(bar, RB_IDTOINDEX, b.id, 0), b.index);
        const REBARBANDINFOW band = Band(b.id);
        EXPECT_EQ(band.hwndChild, b.child) << b.id;
        EXPECT_EQ(band.fStyle & (RBBS_USECHEVRON | RBBS_NOGRIPPER | RBBS_FIXEDBMP | RBBS_BREAK), b.style)
            << b.id;
    }
    EXPECT_STREQ(Band(104).lpText, L"Address");
    EXPECT_TRUE(bar.HasAddressBar());
    // The tool bar's row: only band 103 exists yet.
    CToolBarLine& line = bar.GetLine();
    ASSERT_EQ(line.GetCount(), 4);
    const int ids[] = {103, 106, 107, 105};
    const int indices[] = {1, -1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(line.GetAt(i)->bandId, ids[i]);
        EXPECT_EQ(line.GetAt(i)->bandIndex, indices[i]);
        EXPECT_EQ(line.GetAt(i)->shown, 1);
    }
    // The menu bar shows menu 109's top-level items.
    EXPECT_EQ(SendMessageW(bar.GetMenuBar(), TB_BUTTONCOUNT, 0, 0), 8);
}

TEST_F(MainBar, BuildsTheDefaultButtonsWithMarginsAndImagesOfEverySize)
{
    CMainBar& bar = Make();
    const struct
    {
        int index;
        int image;
        SIZE margin;
    } sizes[] = {{0, 16, {10, 10}}, {1, 24, {14, 16}}, {2, 32, {18, 22}}, {3, 48, {10, 28}}};
    for (const auto& s : sizes) {
        ASSERT_EQ(bar.ApplyImageSize(s.index), 1);
        EXPECT_EQ(bar.GetImageSizeIndex(), s.index);
        EXPECT_EQ(ButtonIds(bar.GetToolBar()), kDefaultBar) << s.index;
        EXPECT_EQ(bar.GetToolBar().GetImageSize().cx, s.image);
        EXPECT_EQ(bar.GetToolBar().GetButtonSize().cx, s.image + s.margin.cx) << s.index;
        EXPECT_EQ(bar.GetToolBar().GetButtonSize().cy, s.image + s.margin.cy) << s.index;
        auto list = reinterpret_cast<HIMAGELIST>(SendMessageW(bar.GetToolBar(), TB_GETIMAGELIST, 0, 0));
        int cx = 0;
        int cy = 0;
        ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
        EXPECT_EQ(cx, s.image);
        EXPECT_EQ(list, bar.GetCurrentImageMgr()->GetImageList(CToolBarImageMgr::Normal));
        EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(bar.GetToolBar(), TB_GETDISABLEDIMAGELIST, 0, 0)),
                  bar.GetCurrentImageMgr()->GetImageList(CToolBarImageMgr::Disabled));
        // Each button shows the picture of its own command.
        TBBUTTON open{};
        SendMessageW(bar.GetToolBar(), TB_GETBUTTON, 4, reinterpret_cast<LPARAM>(&open));
        EXPECT_EQ(open.iBitmap, bar.GetCurrentImageMgr()->GetImageIndex(CToolBarImageMgr::Normal, 30104));
    }
    EXPECT_EQ(SendMessageW(bar.GetToolBar(), TB_GETEXTENDEDSTYLE, 0, 0), TBSTYLE_EX_DRAWDDARROWS);
    const struct
    {
        int id;
        BYTE style;
    } dropDowns[] = {{30104, BTNS_DROPDOWN | BTNS_WHOLEDROPDOWN},
                     {30405, BTNS_DROPDOWN | BTNS_WHOLEDROPDOWN},
                     {30115, BTNS_DROPDOWN},
                     {30116, BTNS_DROPDOWN},
                     {30245, 0},
                     {30119, 0}};
    for (const auto& d : dropDowns) {
        const LRESULT index = SendMessageW(bar.GetToolBar(), TB_COMMANDTOINDEX, d.id, 0);
        TBBUTTON button{};
        SendMessageW(bar.GetToolBar(), TB_GETBUTTON, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&button));
        EXPECT_EQ(button.fsStyle & (BTNS_DROPDOWN | BTNS_WHOLEDROPDOWN), d.style) << d.id;
    }
}

TEST_F(MainBar, SetImageSizeRebuildsOnlyOnAChangeAndStoresTheIndex)
{
    CMainBar& bar = Make();
    EXPECT_EQ(bar.GetImageSizeIndex(), 1);
    EXPECT_EQ(bar.SetImageSize(1), 1);
    // Nothing was built at the same size.
    EXPECT_EQ(SendMessageW(bar.GetToolBar(), TB_BUTTONCOUNT, 0, 0), 0);
    EXPECT_EQ(bar.SetImageSize(2), 1);
    EXPECT_EQ(bar.GetToolBar().GetImageSize().cx, 32);
    EXPECT_EQ(ButtonIds(bar.GetToolBar()), kDefaultBar);
}

TEST_F(MainBar, PluginButtonsFollowTheirCommandStyle)
{
    m_plugins.processors.push_back(
        {2, 2, [](int) { return static_cast<HICON>(nullptr); }, CString(L"Sharpen")});
    m_plugins.processors.push_back(
        {5, 0, [](int) { return static_cast<HICON>(nullptr); }, CString(L"Hidden")});
    m_plugins.editors.push_back({0, 1, [](int) { return static_cast<HICON>(nullptr); }, CString(L"Paint")});
    CMainBar& bar = Make();
    ASSERT_EQ(bar.ApplyImageSize(1), 1);
    const std::vector<int> ids = ButtonIds(bar.GetToolBar());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 47203), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 47251), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 47206), ids.end());
    // The editor is still offered in the dialog.
    bool offered = false;
    for (int i = 0; i < bar.GetToolBar().GetResetCount(); ++i) {
        const auto* record = bar.GetToolBar().GetResetRecord(i);
        if (record->button.idCommand == 47251) {
            offered = true;
            EXPECT_EQ(record->shown, 0);
        }
    }
    EXPECT_TRUE(offered);
    CString text;
    EXPECT_TRUE(bar.GetButtonText(47203, text));
    EXPECT_STREQ(text, L"Sharpen");
    EXPECT_TRUE(bar.GetButtonText(47251, text));
    EXPECT_STREQ(text, L"Paint");
    EXPECT_FALSE(bar.GetButtonText(47252, text));
}

TEST_F(MainBar, ButtonTextsComeFromTheLanguageModule)
{
    CMainBar& bar = Make();
    const struct
    {
        UINT id;
        const wchar_t* text;
    } cases[] = {{30105, L"Exit the program"},
                 {30373, L"Backward"},
                 {30487, L"Switch to Don't Disturb Mode"},
                 {30477, L"Go"},
                 {30185, L"Options"}};
    for (const auto& c : cases) {
        CString text;
        EXPECT_TRUE(bar.GetButtonText(c.id, text)) << c.id;
        EXPECT_STREQ(text, c.text);
    }
    CString none;
    EXPECT_FALSE(bar.GetButtonText(30251, none));
    EXPECT_FALSE(bar.GetButtonText(0, none));
}

TEST_F(MainBar, AResetForgetsTheArrangementAndAnEditStoresItForTheNextBuild)
{
    CMainBar& bar = Make();
    ASSERT_EQ(bar.ApplyImageSize(1), 1);
    CCustomizableToolBar& toolBar = bar.GetToolBar();
    // The user removes "Print" and closes the dialog.
    toolBar.SetCustomizeDialog([](CCustomizableToolBar& dialog) {
        SendMessageW(dialog, TB_DELETEBUTTON,
                     static_cast<WPARAM>(SendMessageW(dialog, TB_COMMANDTOINDEX, 30168, 0)), 0);
        NMHDR change{dialog, 103, static_cast<UINT>(TBN_TOOLBARCHANGE)};
        LRESULT result = 0;
        dialog.OnChildNotify(WM_NOTIFY, 103, reinterpret_cast<LPARAM>(&change), &result);
    });
    ASSERT_EQ(bar.Customize(), 1);
    EXPECT_EQ(toolBar.GetChangeState(), CCustomizableToolBar::kEdited);
    EXPECT_TRUE(m_store.Has(L"ToolBarData"));
    // The arrangement comes back at every size. Wine's control restores the
    // buttons but not every separator, so only the commands are compared.
    ASSERT_EQ(bar.ApplyImageSize(2), 1);
    std::vector<int> expected = Commands(kDefaultBar);
    expected.erase(std::find(expected.begin(), expected.end(), 30168));
    EXPECT_EQ(Commands(ButtonIds(toolBar)), expected);

    // Reset in the dialog forgets it: the next build is the default again.
    toolBar.SetCustomizeDialog([](CCustomizableToolBar& dialog) {
        NMHDR reset{dialog, 103, static_cast<UINT>(TBN_RESET)};
        LRESULT result = 0;
        dialog.OnChildNotify(WM_NOTIFY, 103, reinterpret_cast<LPARAM>(&reset), &result);
    });
    ASSERT_EQ(bar.Customize(), 1);
    EXPECT_EQ(toolBar.GetChangeState(), CCustomizableToolBar::kReset);
    EXPECT_FALSE(m_store.Has(L"ToolBarData"));
    EXPECT_EQ(ButtonIds(toolBar), kDefaultBar);
    ASSERT_EQ(bar.ApplyImageSize(1), 1);
    EXPECT_EQ(ButtonIds(toolBar), kDefaultBar);

    // Closing the dialog without a change stores nothing.
    toolBar.SetCustomizeDialog([](CCustomizableToolBar&) {});
    ASSERT_EQ(bar.Customize(), 1);
    EXPECT_EQ(toolBar.GetChangeState(), CCustomizableToolBar::kUnchanged);
    EXPECT_FALSE(m_store.Has(L"ToolBarData"));
}

TEST_F(MainBar, StoredValuesOfTheWrongTypeLeaveTheDefaults)
{
    m_store.SetInt(L"ToolBarData", 7);
    m_store.SetInt(L"SkinFile", 3);
    CMainBar& bar = Make();
    ASSERT_EQ(bar.ApplyImageSize(1), 1);
    EXPECT_EQ(ButtonIds(bar.GetToolBar()), kDefaultBar);
    CMenuImageMgr* images = bar.GetCurrentImageMgr();
    ASSERT_NE(images, nullptr);
    const int at = images->GetImageIndex(CToolBarImageMgr::Normal, 30105);
    EXPECT_TRUE(
        test::NearColour(test::ImagePixel(images->GetImageList(0), at, 12, 12), test::StripColour(0, 0), 4));
}

TEST_F(MainBar, TheSkinNamedInTheSettingsIsTakenAndReloadMakesNewManagers)
{
    ASSERT_TRUE(test::WriteSkinFile(m_folder / L"skin.bmp", 54 * 32, 32, RGB(250, 40, 40)));
    CMainBar& bar = Make();
    CMenuImageMgr* first = bar.GetImageMgr(1);
    ASSERT_NE(first, nullptr);
    const int at = first->GetImageIndex(CToolBarImageMgr::Normal, 30105);
    EXPECT_TRUE(
        test::NearColour(test::ImagePixel(first->GetImageList(0), at, 12, 12), test::StripColour(0, 0), 4));
    EXPECT_EQ(bar.GetImageMgr(1), first);

    m_store.Settings().WriteString(nullptr, L"SkinFile", L"skin.bmp");
    bar.ReloadImages();
    CMenuImageMgr* skinned = bar.GetImageMgr(1);
    ASSERT_NE(skinned, nullptr);
    const int skinAt = skinned->GetImageIndex(CToolBarImageMgr::Normal, 30105);
    EXPECT_EQ(skinned->GetImageSize().cx, 24);
    EXPECT_TRUE(
        test::NearColour(test::ImagePixel(skinned->GetImageList(0), skinAt, 12, 12), RGB(250, 40, 40)));
    EXPECT_EQ(ButtonIds(bar.GetToolBar()), kDefaultBar);
}

TEST_F(MainBar, WithoutThePicturesNoButtonsAreMade)
{
    CModule empty;
    empty.Initialize(GetModuleHandleW(L"kernel32.dll"));
    m_environment.resources = &empty;
    CMainBar& bar = Make();
    EXPECT_EQ(bar.GetImageMgr(1), nullptr);
    EXPECT_EQ(bar.CreateToolBarButtons(), 0);
    EXPECT_EQ(SendMessageW(bar.GetToolBar(), TB_BUTTONCOUNT, 0, 0), 0);
    EXPECT_EQ(bar.Rebuild(), 1);
    m_bar->DestroyWindow();
}

TEST_F(MainBar, HidingTheToolBandMovesTheRowBreakAndTheBandComesBackWithIt)
{
    CMainBar& bar = Make();
    ASSERT_NE(bar.ShowToolBar(false), 0);
    EXPECT_EQ(bar.GetLine().Find(103)->shown, 0);
    // Records without a band keep their flag but carry no break.
    EXPECT_EQ(bar.GetLine().GetFirstShown()->bandIndex, -1);
    EXPECT_EQ(Band(103).fStyle & (RBBS_HIDDEN | RBBS_BREAK), static_cast<UINT>(RBBS_HIDDEN));
    ASSERT_NE(bar.ShowToolBar(true), 0);
    EXPECT_EQ(bar.GetLine().Find(103)->shown, 1);
    EXPECT_EQ(Band(103).fStyle & (RBBS_HIDDEN | RBBS_BREAK), static_cast<UINT>(RBBS_BREAK));
    EXPECT_EQ(bar.ShowLineBand(106, false), 0);
}

TEST_F(MainBar, TypedAddressesOpenThroughTheOwnerWithDotsResolved)
{
    CMainBar& bar = Make();
    bar.SetAddressText(L"");
    EXPECT_EQ(bar.OpenTypedAddress(), 0);
    bar.SetAddressText(L".\\pictures");
    EXPECT_EQ(bar.OpenTypedAddress(), 1);
    bar.SetAddressText(L"D:\\photos");
    EXPECT_EQ(bar.OpenTypedAddress(), 1);
    ASSERT_EQ(m_owner.opened.size(), 2u);
    EXPECT_EQ(m_owner.opened[0], std::wstring(m_folder.Path()) + L"pictures");
    EXPECT_EQ(m_owner.opened[1], L"D:\\photos");
    EXPECT_EQ(bar.PushAddress(L"D:\\photos"), 1);
    EXPECT_EQ(bar.GetAddressBar().GetBox().GetEntryCount(), 1);
}

class PackageMainBar : public MainBar
{
protected:
    PackageMainBar() : MainBar(kRunModePackage) {}
};

TEST_F(PackageMainBar, HasNoAddressBandAndItsAddressOperationsDoNothing)
{
    CMainBar& bar = Make();
    EXPECT_EQ(SendMessageW(bar, RB_GETBANDCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(bar, RB_IDTOINDEX, 104, 0), -1);
    EXPECT_FALSE(bar.HasAddressBar());
    EXPECT_EQ(bar.ShowAddressBar(true), 0);
    EXPECT_EQ(bar.PushAddress(L"C:\\a"), 1);
    CString text(L"x");
    bar.GetAddressText(text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(bar.OpenTypedAddress(), 0);
    EXPECT_TRUE(m_owner.opened.empty());
}

} // namespace
