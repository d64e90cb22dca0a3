#include "base/core/Platform.h"

#include "operations/explorers/MenuHelpers.h"
#include "appcore/controls/PromptTexts.h"
#include "dialogs/prompts/Prompts.h"
#include "appcore/texts/TextHelpers.h"
#include "base/system/Module.h"
#include "support/DialogAutoCloser.h"
#include "support/MenuKeys.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// The test program's own resources as the language module.
class PromptResourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_module.Initialize(GetModuleHandleW(nullptr));
        SetAppTextModule(&m_module);
        ASSERT_TRUE(m_owner.CreateHidden());
    }
    void TearDown() override { SetAppTextModule(nullptr); }

    // Tracks with the keys a user would press: down to the second entry, then
    // Enter.
    int Track(int subMenu, int nested, bool strip)
    {
        test::CMenuKeys keys(m_owner, {VK_DOWN, VK_RETURN});
        return TrackPopupMenuResource(300, subMenu, nested, POINT{20, 20}, m_owner,
                                      TPM_RETURNCMD | TPM_NONOTIFY, strip);
    }

    CModule m_module;
    CTestWindow m_owner;
};

TEST_F(PromptResourceTest, ThePartOfTheMenuAskedForIsTrackedAndItsCommandAnswered)
{
    EXPECT_EQ(Track(0, 0, true), 301);
    EXPECT_EQ(Track(0, 303, false), 303);
    EXPECT_EQ(Track(1, 0, false), 305);
}

TEST_F(PromptResourceTest, AMissingPartShowsNothing)
{
    EXPECT_EQ(TrackPopupMenuResource(300, 5, 0, POINT{20, 20}, m_owner, TPM_RETURNCMD, false), 0);
    EXPECT_EQ(TrackPopupMenuResource(300, 0, 399, POINT{20, 20}, m_owner, TPM_RETURNCMD, false), 0);
}

TEST_F(PromptResourceTest, TextsComeFromTheLanguageModuleFirst)
{
    EXPECT_STREQ(GetPromptText(kTextFromAboveTo).GetText(), L"Von ist groesser als bis.");
    // Not in this module: the built-in English text.
    EXPECT_STREQ(GetPromptText(kTextAlignLeft).GetText(), L"Left");

    HMENU menu = CreatePopupMenu();
    EXPECT_EQ(InsertStringMenuItem(menu, 1308, 77, 0), 1);
    wchar_t text[64] = {};
    GetMenuStringW(menu, 77, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"Ordner waehlen.");
    DestroyMenu(menu);
}

TEST_F(PromptResourceTest, AToolBarDropDownPostsTheChosenCommandToTheOwner)
{
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_BAR_CLASSES};
    InitCommonControlsEx(&init);
    HWND toolBar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 30, m_owner,
                                   nullptr, nullptr, nullptr);
    ASSERT_NE(toolBar, nullptr);
    SendMessageW(toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON button{};
    button.iBitmap = I_IMAGENONE;
    button.idCommand = 44;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_DROPDOWN;
    SendMessageW(toolBar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    std::vector<WPARAM> commands;
    m_owner.m_handler = [&commands](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        if (message != WM_COMMAND)
            return false;
        commands.push_back(wParam);
        result = 0;
        return true;
    };
    NMTOOLBARW notify{};
    notify.hdr.hwndFrom = toolBar;
    notify.hdr.code = TBN_DROPDOWN;
    notify.iItem = 44;

    {
        test::CMenuKeys keys(m_owner, {VK_DOWN, VK_RETURN});
        EXPECT_NE(TrackToolBarDropDownMenu(m_owner, &notify, 300, 1, 0), 0);
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_EQ(commands, std::vector<WPARAM>{305});
    DestroyWindow(toolBar);
}

} // namespace
