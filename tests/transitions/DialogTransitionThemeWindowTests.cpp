#include "base/core/Platform.h"

#include "transitions/DialogTransition.h"
#include "transitions/DialogTransitionTheme.h"
#include "transitions/TransitionControls.h"
#include "transitions/TransitionDialogDriver.h"
#include "transitions/TransitionTheme.h"

#include <gtest/gtest.h>

namespace {

using test::DialogKind;
using Theme = CDialogTransitionTheme;

struct CButtons
{
    bool edit, remove, up, down;
    bool operator==(const CButtons& other) const
    {
        return edit == other.edit && remove == other.remove && up == other.up && down == other.down;
    }
};

CButtons ReadButtons(HWND window)
{
    return {test::Enabled(window, Theme::kEditId), test::Enabled(window, Theme::kDeleteId),
            test::Enabled(window, Theme::kMoveUpId), test::Enabled(window, Theme::kMoveDownId)};
}

class DialogTransitionThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        theme.SetDisplayName(L"Mine");
        ASSERT_TRUE(theme.ParseProfiles(
            L"Fade(Duration=250);"
            L"BorderSlide(Duration=500,Bands=2,Origin=Right,Style=Push);"
            L"SplitShow(Duration=1000,Bands=1,Motion=Inside,Orientation=Both,Style=Hide);"));
    }
    std::wstring Formatted(const CTransitionTheme& edited) { return edited.FormatProfiles().GetText(); }

    test::CDialogFixtureContext fixture{L"TransitionTheme"};
    CTransitionTheme theme;
};

TEST_F(DialogTransitionThemeTest, RowsShowEachTransitionAndButtonsFollowTheSelection)
{
    Theme dialog(nullptr, fixture.context);
    dialog.GetTheme() = theme;
    std::vector<std::vector<std::wstring>> rows;
    std::wstring name;
    std::vector<CButtons> buttons;
    test::CDialogScript script;
    script.Then(DialogKind::Theme, [&](HWND window) {
        rows = test::ListRows(window, Theme::kListId, 2);
        name = test::ItemText(window, Theme::kNameId);
        buttons.push_back(ReadButtons(window));
        for (int row : {0, 1, 2}) {
            test::SelectRow(window, Theme::kListId, row);
            buttons.push_back(ReadButtons(window));
        }
        test::Click(window, IDCANCEL);
    });
    EXPECT_EQ(script.Run([&] { return dialog.DoModal(); }), IDCANCEL);
    EXPECT_TRUE(script.Finished());

    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i][0], std::wstring(theme.GetProfile(i)->GetKindName().GetText())) << i;
        EXPECT_EQ(rows[i][1], std::wstring(theme.GetProfile(i)->Describe().GetText())) << i;
    }
    EXPECT_EQ(rows[1][0], L"Border Slide");
    EXPECT_EQ(name, L"Mine");
    const std::vector<CButtons> expected = {
        {false, false, false, false}, // nothing selected
        {true, true, false, true},    // the first row
        {true, true, true, true},     // a middle row
        {true, true, true, false},    // the last row
    };
    EXPECT_EQ(buttons, expected);
    EXPECT_FALSE(dialog.IsModified());
}

TEST_F(DialogTransitionThemeTest, MovesAndDeletesKeepTheRowSelectedAndMarkTheTheme)
{
    Theme dialog(nullptr, fixture.context);
    dialog.GetTheme() = theme;
    std::vector<int> selections;
    std::vector<std::wstring> firstCells;
    CButtons single{};
    test::CDialogScript script;
    script.Then(DialogKind::Theme, [&](HWND window) {
        // Nothing happens at the ends or without a selection.
        SendMessageW(window, WM_COMMAND, Theme::kMoveUpId, 0);
        test::SelectRow(window, Theme::kListId, 0);
        SendMessageW(window, WM_COMMAND, Theme::kMoveUpId, 0);
        selections.push_back(test::ListSelection(window, Theme::kListId));
        SendMessageW(window, WM_COMMAND, Theme::kMoveDownId, 0);
        selections.push_back(test::ListSelection(window, Theme::kListId));
        SendMessageW(window, WM_COMMAND, Theme::kMoveDownId, 0);
        selections.push_back(test::ListSelection(window, Theme::kListId));
        SendMessageW(window, WM_COMMAND, Theme::kMoveDownId, 0);
        selections.push_back(test::ListSelection(window, Theme::kListId));
        for (const auto& row : test::ListRows(window, Theme::kListId, 1))
            firstCells.push_back(row[0]);
        // Deleting the last row selects the new last one.
        SendMessageW(window, WM_COMMAND, Theme::kDeleteId, 0);
        selections.push_back(test::ListSelection(window, Theme::kListId));
        test::SelectRow(window, Theme::kListId, 0);
        SendMessageW(window, WM_COMMAND, Theme::kDeleteId, 0);
        selections.push_back(test::ListSelection(window, Theme::kListId));
        single = ReadButtons(window);
        test::Click(window, IDOK);
    });
    EXPECT_EQ(script.Run([&] { return dialog.DoModal(); }), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(selections, (std::vector<int>{0, 1, 2, 2, 1, 0}));
    EXPECT_EQ(firstCells, (std::vector<std::wstring>{L"Border Slide", L"Split Show", L"Fade"}));
    // With a single row neither move is offered.
    EXPECT_TRUE(single == (CButtons{true, true, false, false}));
    EXPECT_TRUE(dialog.IsModified());
    EXPECT_EQ(Formatted(dialog.GetTheme()),
              L"SplitShow(Duration=1000,Bands=1,Motion=Inside,Orientation=Both,Style=Hide);");
}

TEST_F(DialogTransitionThemeTest, OnlyRealChangesMarkTheTheme)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* typedName; // null: leave the name
        bool editProfile;         // open the first row and change its duration
        bool modified;
        const wchar_t* displayName;
    };
    const Case cases[] = {
        {L"an edit left as it was", nullptr, false, false, L"Mine"},
        {L"the same name typed again", L"Mine", false, false, L"Mine"},
        {L"a longer name", L"Mine2", false, true, L"Mine2"},
        {L"a changed duration", nullptr, true, true, L"Mine"},
    };
    for (const Case& c : cases) {
        Theme dialog(nullptr, fixture.context);
        dialog.GetTheme() = theme;
        test::CDialogScript script;
        script.Then(DialogKind::Theme, [&](HWND window) {
            if (c.typedName != nullptr)
                SetDlgItemTextW(window, Theme::kNameId, c.typedName);
            test::SelectRow(window, Theme::kListId, 0);
            test::Click(window, Theme::kEditId);
        });
        script.Then(DialogKind::Transition, [&](HWND window) {
            if (c.editProfile)
                test::TypeCombo(window, TransitionControls::kDurationId, L"750");
            test::Click(window, IDOK);
        });
        script.Then(DialogKind::Theme, [&](HWND window) { test::Click(window, IDOK); });
        EXPECT_EQ(script.Run([&] { return dialog.DoModal(); }), IDOK) << c.name;
        EXPECT_TRUE(script.Finished()) << c.name;
        EXPECT_EQ(dialog.IsModified(), c.modified) << c.name;
        EXPECT_EQ(std::wstring(dialog.GetTheme().GetDisplayName().GetText()), c.displayName) << c.name;
        EXPECT_EQ(dialog.GetTheme().GetProfile(0)->GetDuration(), c.editProfile ? 750u : 250u) << c.name;
    }
}

TEST_F(DialogTransitionThemeTest, AnEmptyNameKeepsTheDialogOpen)
{
    Theme dialog(nullptr, fixture.context);
    dialog.GetTheme() = theme;
    bool stillOpen = false;
    test::CDialogScript script;
    script.Then(DialogKind::Theme, [&](HWND window) {
        SetDlgItemTextW(window, Theme::kNameId, L"");
        SendMessageW(window, WM_COMMAND, IDOK, 0);
        stillOpen = IsWindow(window) && IsWindowVisible(window);
        test::Click(window, IDCANCEL);
    });
    EXPECT_EQ(script.Run([&] { return dialog.DoModal(); }), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(dialog.IsModified());
}

TEST_F(DialogTransitionThemeTest, AnAddedTransitionGoesAfterTheSelectedRowOrAtTheEnd)
{
    struct Case
    {
        int selectRow; // -1: none
        int expectRow;
    };
    for (const Case& c : {Case{0, 1}, Case{-1, 3}}) {
        Theme dialog(nullptr, fixture.context);
        dialog.GetTheme() = theme;
        int selected = -2;
        std::wstring added;
        test::CDialogScript script;
        script.Then(DialogKind::Theme, [&](HWND window) {
            if (c.selectRow >= 0)
                test::SelectRow(window, Theme::kListId, c.selectRow);
            test::Click(window, Theme::kAddId);
        });
        script.Then(DialogKind::Transition, [&](HWND window) {
            test::PickCombo(window, CDialogTransition::kKindListId, 4);
            test::Click(window, IDOK);
        });
        script.Then(DialogKind::Theme, [&](HWND window) {
            selected = test::ListSelection(window, Theme::kListId);
            added = test::ListRows(window, Theme::kListId, 1)[static_cast<size_t>(c.expectRow)][0];
            test::Click(window, IDOK);
        });
        EXPECT_EQ(script.Run([&] { return dialog.DoModal(); }), IDOK);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(selected, c.expectRow);
        EXPECT_EQ(added, L"Border Stretch");
        ASSERT_EQ(dialog.GetTheme().GetProfileCount(), 4);
        EXPECT_EQ(dialog.GetTheme().GetProfile(c.expectRow)->GetKind(), 4);
        EXPECT_TRUE(dialog.IsModified());
    }
}

TEST_F(DialogTransitionThemeTest, ACancelledNestedDialogChangesNothing)
{
    Theme dialog(nullptr, fixture.context);
    dialog.GetTheme() = theme;
    test::CDialogScript script;
    script.Then(DialogKind::Theme, [&](HWND window) { test::Click(window, Theme::kAddId); });
    script.Then(DialogKind::Transition, [&](HWND window) { test::Click(window, IDCANCEL); });
    script.Then(DialogKind::Theme, [&](HWND window) { test::Click(window, IDOK); });
    EXPECT_EQ(script.Run([&] { return dialog.DoModal(); }), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(dialog.IsModified());
    EXPECT_EQ(Formatted(dialog.GetTheme()), Formatted(theme));
}

} // namespace
