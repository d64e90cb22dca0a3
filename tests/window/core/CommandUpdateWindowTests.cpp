// Command updating: the popup-menu walk with targets that answer, ignore,
// remove and add items, and the tool-bar records' style words.
#include "base/core/Platform.h"

#include "window/core/PopupMenuHandler.h"
#include "window/core/ToolBarCmdUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// An owned popup menu for one test.
class CTestMenu
{
public:
    CTestMenu() : m_menu(CreatePopupMenu()) {}
    ~CTestMenu()
    {
        if (m_menu != nullptr)
            DestroyMenu(m_menu);
    }
    CTestMenu(const CTestMenu&) = delete;
    CTestMenu& operator=(const CTestMenu&) = delete;

    void Add(UINT id) { AppendMenuW(m_menu, MF_STRING, id, L"item"); }
    void AddSeparator() { AppendMenuW(m_menu, MF_SEPARATOR, 0, nullptr); }
    // The sub-menu belongs to this menu from now on.
    void AddSubMenu(HMENU subMenu)
    {
        AppendMenuW(m_menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(subMenu), L"sub");
    }
    bool IsGrayed(int position) const { return GetMenuState(m_menu, position, MF_BYPOSITION) & MF_GRAYED; }
    bool IsChecked(int position) const { return GetMenuState(m_menu, position, MF_BYPOSITION) & MF_CHECKED; }
    operator HMENU() const { return m_menu; }

private:
    HMENU m_menu;
};

class CRecordingHandler : public CPopupMenuHandler
{
public:
    std::vector<UINT> m_asked;
    std::function<void(CCmdUI*)> m_answer;
    int m_popups = 0;

    void OnPopupMenu(HMENU, UINT) override { ++m_popups; }
    void OnUpdateCmdUI(CCmdUI* commandUI) override
    {
        m_asked.push_back(commandUI->m_id);
        if (m_answer)
            m_answer(commandUI);
        else
            CPopupMenuHandler::OnUpdateCmdUI(commandUI);
    }
    HWND GetTargetWindow() override { return nullptr; }
};

TEST(PopupMenuUpdate, ATargetThatKnowsNothingGreysEveryCommandOnly)
{
    CTestMenu menu;
    menu.Add(100);
    menu.AddSeparator();
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 300, L"first");
    menu.AddSubMenu(sub);
    menu.Add(101);
    const UINT separatorState = GetMenuState(menu, 1, MF_BYPOSITION);
    const UINT subMenuState = GetMenuState(menu, 2, MF_BYPOSITION);
    CRecordingHandler handler;
    EXPECT_EQ(handler.UpdatePopupMenu(menu, 0), 0);
    EXPECT_EQ(handler.m_popups, 1);
    // The sub-menu item is asked about with its first item's id but not changed.
    EXPECT_EQ(handler.m_asked, (std::vector<UINT>{100, 300, 101}));
    EXPECT_TRUE(menu.IsGrayed(0));
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), separatorState);
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), subMenuState);
    EXPECT_TRUE(menu.IsGrayed(3));
}

TEST(PopupMenuUpdate, SkipsWhatCannotBeAskedAbout)
{
    struct Case
    {
        const char* name;
        std::function<void(CTestMenu&)> fill;
    };
    const Case cases[] = {
        {"a sub-menu that begins with a separator",
         [](CTestMenu& menu) {
             HMENU sub = CreatePopupMenu();
             AppendMenuW(sub, MF_SEPARATOR, 0, nullptr);
             AppendMenuW(sub, MF_STRING, 5, L"x");
             menu.AddSubMenu(sub);
         }},
        {"an empty sub-menu", [](CTestMenu& menu) { menu.AddSubMenu(CreatePopupMenu()); }},
        {"an id whose low word is 0xFFFF", [](CTestMenu& menu) { menu.Add(0xFFFF); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CTestMenu menu;
        test.fill(menu);
        CRecordingHandler handler;
        handler.UpdatePopupMenu(menu, 0);
        EXPECT_TRUE(handler.m_asked.empty());
    }
    // The window menu is never updated.
    CTestMenu menu;
    menu.Add(100);
    CRecordingHandler handler;
    handler.UpdatePopupMenu(menu, MAKELPARAM(0, 1));
    EXPECT_TRUE(handler.m_asked.empty());
    EXPECT_EQ(handler.m_popups, 0);
}

TEST(PopupMenuUpdate, AnswersChangeTheItemsInPlace)
{
    CTestMenu menu;
    menu.Add(100);
    menu.Add(101);
    menu.Add(102);
    CRecordingHandler handler;
    handler.m_answer = [](CCmdUI* commandUI) {
        commandUI->Enable(commandUI->m_id != 101);
        commandUI->SetCheck(commandUI->m_id == 100 ? 2 : 0);
        if (commandUI->m_id == 102)
            commandUI->SetText(L"renamed");
    };
    handler.UpdatePopupMenu(menu, 0);
    EXPECT_TRUE(menu.IsChecked(0)); // 2 checks a menu item
    EXPECT_FALSE(menu.IsGrayed(0));
    EXPECT_TRUE(menu.IsGrayed(1));
    wchar_t text[16] = {};
    GetMenuStringW(menu, 2, text, 16, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"renamed");
    EXPECT_EQ(GetMenuItemID(menu, 2), 102u);
}

TEST(PopupMenuUpdate, SurvivesItemsRemovedAndAddedDuringTheWalk)
{
    struct Case
    {
        const char* name;
        std::vector<UINT> items;
        std::function<void(CCmdUI*)> answer;
        std::vector<UINT> asked;
    };
    const Case cases[] = {
        {"the item being updated is removed",
         {100, 101, 102},
         [](CCmdUI* ui) {
             if (ui->m_id == 101)
                 DeleteMenu(ui->m_menu, ui->m_index, MF_BYPOSITION);
         },
         {100, 101, 102}},
        {"the first item removes itself",
         {100, 101},
         [](CCmdUI* ui) {
             if (ui->m_id == 100)
                 DeleteMenu(ui->m_menu, ui->m_index, MF_BYPOSITION);
         },
         {100, 101}},
        {"items appended are visited in the same walk",
         {100},
         [](CCmdUI* ui) {
             if (ui->m_id == 100)
                 AppendMenuW(ui->m_menu, MF_STRING, 200, L"added");
         },
         {100, 200}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CTestMenu menu;
        for (UINT id : test.items)
            menu.Add(id);
        CRecordingHandler handler;
        handler.m_answer = test.answer;
        handler.UpdatePopupMenu(menu, 0);
        EXPECT_EQ(handler.m_asked, test.asked);
    }
}

// A tool bar of style words.
class CStyles : public IToolBarButtonStyles
{
public:
    DWORD m_styles[4] = {};
    DWORD GetButtonStyle(UINT index) const override { return m_styles[index]; }
    void SetButtonStyle(UINT index, DWORD style) override { m_styles[index] = style; }
};

TEST(ToolBarCmdUI, WritesTheButtonStyleWord)
{
    struct Case
    {
        const char* name;
        DWORD before;
        std::function<void(CToolBarCmdUI&)> act;
        DWORD after;
    };
    const Case cases[] = {
        {"enable clears disabled", CToolBarCmdUI::kDisabled | 0x10,
         [](CToolBarCmdUI& ui) { ui.Enable(true); }, 0x10},
        {"disable also releases the press", CToolBarCmdUI::kPressed,
         [](CToolBarCmdUI& ui) { ui.Enable(false); }, CToolBarCmdUI::kDisabled},
        {"check 1", CToolBarCmdUI::kIndeterminate, [](CToolBarCmdUI& ui) { ui.SetCheck(1); },
         CToolBarCmdUI::kChecked | CToolBarCmdUI::kCheckBoxStyle},
        {"check 2 is indeterminate", CToolBarCmdUI::kChecked, [](CToolBarCmdUI& ui) { ui.SetCheck(2); },
         CToolBarCmdUI::kIndeterminate | CToolBarCmdUI::kCheckBoxStyle},
        {"check 0 clears both", CToolBarCmdUI::kChecked | CToolBarCmdUI::kIndeterminate,
         [](CToolBarCmdUI& ui) { ui.SetCheck(0); }, CToolBarCmdUI::kCheckBoxStyle},
        {"check 3 sets neither", CToolBarCmdUI::kChecked, [](CToolBarCmdUI& ui) { ui.SetCheck(3); },
         CToolBarCmdUI::kCheckBoxStyle},
        {"text does nothing", 0x1, [](CToolBarCmdUI& ui) { ui.SetText(L"x"); }, 0x1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CStyles bar;
        bar.m_styles[2] = test.before;
        CToolBarCmdUI ui;
        ui.m_toolBar = &bar;
        ui.m_index = 2;
        test.act(ui);
        EXPECT_EQ(bar.m_styles[2], test.after);
        EXPECT_EQ(bar.m_styles[1], 0u);
    }
}

TEST(ToolBarCmdUI, UpdatesThroughTheTarget)
{
    CStyles bar;
    CToolBarCmdUI ui;
    ui.m_toolBar = &bar;
    ui.m_index = 0;
    ui.m_id = 100;
    CRecordingHandler handler; // answers nothing: the button is disabled
    ui.DoUpdate(&handler);
    EXPECT_EQ(bar.m_styles[0], CToolBarCmdUI::kDisabled);
    ui.m_id = 0;
    ui.DoUpdate(&handler);
    EXPECT_EQ(handler.m_asked.size(), 1u);
}

} // namespace
