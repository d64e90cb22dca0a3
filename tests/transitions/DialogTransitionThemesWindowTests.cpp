#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "transitions/DialogTransitionTheme.h"
#include "transitions/DialogTransitionThemes.h"
#include "transitions/TransitionDialogDriver.h"
#include "transitions/TransitionTheme.h"

#include <gtest/gtest.h>

namespace {

using test::DialogKind;
using Themes = CDialogTransitionThemes;

// The delete question answered without a box; the last question asked is
// kept.
struct CQuestionAnswer
{
    static inline int answer = IDNO;
    static inline std::wstring asked;
    static int WINAPI Box(HWND, LPCWSTR text, LPCWSTR, UINT)
    {
        asked = text != nullptr ? text : L"";
        return answer;
    }
};

class DialogTransitionThemesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBoxSystem system;
        system.messageBox = &CQuestionAnswer::Box;
        m_previous = SetMessageBoxSystem(system);
        CQuestionAnswer::answer = IDNO;
        CQuestionAnswer::asked.clear();
    }
    void TearDown() override { SetMessageBoxSystem(m_previous); }

    // Appends a user theme with a single fade to the manager; its index.
    int AddUserTheme(const wchar_t* name)
    {
        auto theme = std::make_unique<CTransitionTheme>();
        theme->SetDisplayName(name);
        theme->ParseProfiles(L"Fade(Duration=250);");
        EXPECT_TRUE(fixture.themes.AddUserTheme(std::move(theme)));
        return fixture.themes.GetCount() - 1;
    }
    // A second manager on the same store, as after a restart.
    int StoredCount()
    {
        CTransitionThemeMgr restarted(&fixture.store.Settings());
        restarted.Build();
        return restarted.GetCount();
    }

    test::CDialogFixtureContext fixture{L"TransitionThemes"};

private:
    MessageBoxSystem m_previous;
};

struct CThemeButtons
{
    bool add, edit, copy, remove;
    bool operator==(const CThemeButtons& other) const
    {
        return add == other.add && edit == other.edit && copy == other.copy && remove == other.remove;
    }
};

CThemeButtons ReadButtons(HWND window)
{
    return {test::Enabled(window, Themes::kAddId), test::Enabled(window, Themes::kEditId),
            test::Enabled(window, Themes::kCopyId), test::Enabled(window, Themes::kDeleteId)};
}

TEST_F(DialogTransitionThemesTest, EveryThemeIsListedAndBuiltInThemesAreProtected)
{
    const int user = AddUserTheme(L"Mine");
    struct Case
    {
        const wchar_t* name;
        int index;
        CThemeButtons buttons;
    };
    const Case cases[] = {
        {L"None", 0, {true, false, false, false}},
        {L"Random", 1, {true, false, false, false}},
        {L"a built-in list theme", 8, {true, false, true, false}},
        {L"a user theme", user, {true, true, true, true}},
    };
    Themes dialog(nullptr, fixture.context);
    std::vector<std::pair<std::wstring, LPARAM>> entries;
    std::vector<CThemeButtons> buttons;
    test::CDialogScript script;
    script.Then(DialogKind::Themes, [&](HWND window) {
        entries = test::ReadCombo(GetDlgItem(window, Themes::kThemeListId));
        for (const Case& c : cases) {
            test::PickCombo(window, Themes::kThemeListId, c.index);
            buttons.push_back(ReadButtons(window));
        }
        // Neither command reaches a built-in theme, even when sent anyway.
        test::PickCombo(window, Themes::kThemeListId, 8);
        SendMessageW(window, WM_COMMAND, Themes::kDeleteId, 0);
        SendMessageW(window, WM_COMMAND, Themes::kEditId, 0);
        test::Click(window, IDCANCEL);
    });
    EXPECT_EQ(script.Run([&] { return dialog.DoModal(); }), IDCANCEL);
    EXPECT_TRUE(script.Finished());

    ASSERT_EQ(static_cast<int>(entries.size()), fixture.themes.GetCount());
    for (int i = 0; i < fixture.themes.GetCount(); ++i) {
        EXPECT_EQ(entries[i].first, std::wstring(fixture.themes.GetDisplayName(i).GetText())) << i;
        EXPECT_EQ(entries[i].second, reinterpret_cast<LPARAM>(fixture.themes.GetTheme(i))) << i;
    }
    ASSERT_EQ(buttons.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(buttons[i] == cases[i].buttons) << cases[i].name;
    EXPECT_TRUE(CQuestionAnswer::asked.empty());
    EXPECT_EQ(fixture.themes.GetCount(), user + 1);
}

TEST_F(DialogTransitionThemesTest, OkGivesBackTheChoiceAndCancelKeepsTheInitialOne)
{
    struct Case
    {
        int initialTheme;
        bool initialRandom;
        int pickTheme; // -1: leave the list alone
        bool clickRandom;
        int button;
        int expectShown;
        int expectTheme;
        bool expectRandom;
    };
    const Case cases[] = {
        {1, false, 2, true, IDOK, 1, 2, true},
        {2, true, -1, true, IDOK, 2, 2, false},
        {1, false, 2, true, IDCANCEL, 1, 1, false},
        // An index the themes do not reach (a removed theme) opens on the
        // first theme.
        {99, false, -1, false, IDOK, 0, 0, false},
        {-3, false, -1, false, IDOK, 0, 0, false},
    };
    for (const Case& c : cases) {
        Themes dialog(nullptr, fixture.context);
        dialog.SetTheme(c.initialTheme);
        dialog.SetRandom(c.initialRandom);
        int shown = -2;
        bool checked = false;
        test::CDialogScript script;
        script.Then(DialogKind::Themes, [&](HWND window) {
            shown = test::ComboSelection(window, Themes::kThemeListId);
            checked = IsDlgButtonChecked(window, Themes::kRandomId) == BST_CHECKED;
            if (c.pickTheme >= 0)
                test::PickCombo(window, Themes::kThemeListId, c.pickTheme);
            if (c.clickRandom)
                CDialogAutoCloser::Press(window, Themes::kRandomId);
            test::Click(window, c.button);
        });
        EXPECT_EQ(script.Run([&] { return dialog.DoModal(); }), c.button);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(shown, c.expectShown) << c.initialTheme;
        EXPECT_EQ(checked, c.initialRandom) << c.initialTheme;
        EXPECT_EQ(dialog.GetTheme(), c.expectTheme) << c.initialTheme;
        EXPECT_EQ(dialog.IsRandom(), c.expectRandom) << c.initialTheme;
    }
    // The choice is the caller's to store.
    EXPECT_EQ(fixture.themes.GetCurrentTheme(), 0);
    EXPECT_FALSE(fixture.themes.IsRandom());
}

TEST_F(DialogTransitionThemesTest, ACopyBecomesAStoredUserThemeThatCanBeEditedAndDeleted)
{
    const int builtIn = fixture.themes.GetCount();
    const CString fadeName = fixture.themes.GetDisplayName(2);
    Themes dialog(nullptr, fixture.context);
    dialog.SetTheme(2);
    std::wstring copiedName;
    int afterCopy = -1;
    int afterEdit = -1;
    std::wstring editedEntry;
    int afterNo = -1;
    int afterYes = -1;
    CThemeButtons copiedButtons{};
    test::CDialogScript script;
    script.Then(DialogKind::Themes, [&](HWND window) { test::Click(window, Themes::kCopyId); });
    script.Then(DialogKind::Theme, [&](HWND window) {
        copiedName = test::ItemText(window, CDialogTransitionTheme::kNameId);
        test::Click(window, IDOK);
    });
    script.Then(DialogKind::Themes, [&](HWND window) {
        afterCopy = test::ComboSelection(window, Themes::kThemeListId);
        copiedButtons = ReadButtons(window);
        test::Click(window, Themes::kEditId);
    });
    script.Then(DialogKind::Theme, [&](HWND window) {
        SetDlgItemTextW(window, CDialogTransitionTheme::kNameId, L"My Fade");
        test::Click(window, IDOK);
    });
    script.Then(DialogKind::Themes, [&](HWND window) {
        afterEdit = test::ComboSelection(window, Themes::kThemeListId);
        editedEntry =
            test::ReadCombo(GetDlgItem(window, Themes::kThemeListId))[static_cast<size_t>(afterEdit)].first;
        SendMessageW(window, WM_COMMAND, Themes::kDeleteId, 0);
        afterNo = static_cast<int>(SendDlgItemMessageW(window, Themes::kThemeListId, CB_GETCOUNT, 0, 0));
        CQuestionAnswer::answer = IDYES;
        SendMessageW(window, WM_COMMAND, Themes::kDeleteId, 0);
        afterYes = test::ComboSelection(window, Themes::kThemeListId);
        test::Click(window, IDCANCEL);
    });

    EXPECT_EQ(script.Run([&] { return dialog.DoModal(); }), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(copiedName, std::wstring(fadeName.GetText()));
    EXPECT_EQ(afterCopy, builtIn);
    EXPECT_TRUE(copiedButtons == (CThemeButtons{true, true, true, true}));
    EXPECT_EQ(afterEdit, builtIn);
    EXPECT_EQ(editedEntry, L"My Fade");
    EXPECT_EQ(afterNo, builtIn + 1);
    EXPECT_EQ(CQuestionAnswer::asked, L"Are you sure that you want to delete the selected theme?");
    // Deleting the last entry selects the new last one.
    EXPECT_EQ(afterYes, builtIn - 1);
    EXPECT_EQ(fixture.themes.GetCount(), builtIn);
    EXPECT_EQ(StoredCount(), builtIn);
}

TEST_F(DialogTransitionThemesTest, AddedAndEditedThemesReachTheStoreAtOnce)
{
    const int builtIn = fixture.themes.GetCount();
    Themes dialog(nullptr, fixture.context);
    int storedAfterAdd = -1;
    bool replacedWithoutChange = true;
    test::CDialogScript script;
    script.Then(DialogKind::Themes, [&](HWND window) { test::Click(window, Themes::kAddId); });
    script.Then(DialogKind::Theme, [&](HWND window) {
        SetDlgItemTextW(window, CDialogTransitionTheme::kNameId, L"Fresh");
        test::Click(window, CDialogTransitionTheme::kAddId);
    });
    script.Then(DialogKind::Transition, [&](HWND window) { test::Click(window, IDOK); });
    script.Then(DialogKind::Theme, [&](HWND window) { test::Click(window, IDOK); });
    script.Then(DialogKind::Themes, [&](HWND window) {
        storedAfterAdd = StoredCount();
        // An edit ended with OK but without a change is not stored again.
        fixture.themes.GetTheme(builtIn)->SetDisplayName(L"Renamed in memory only");
        test::Click(window, Themes::kEditId);
    });
    script.Then(DialogKind::Theme, [&](HWND window) { test::Click(window, IDOK); });
    script.Then(DialogKind::Themes, [&](HWND window) {
        CTransitionThemeMgr restarted(&fixture.store.Settings());
        restarted.Build();
        replacedWithoutChange = restarted.GetCount() > builtIn &&
                                restarted.GetDisplayName(builtIn) == CString(L"Renamed in memory only");
        test::Click(window, IDOK);
    });
    EXPECT_EQ(script.Run([&] { return dialog.DoModal(); }), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(storedAfterAdd, builtIn + 1);
    EXPECT_FALSE(replacedWithoutChange);
    EXPECT_EQ(dialog.GetTheme(), builtIn);
    CTransitionThemeMgr restarted(&fixture.store.Settings());
    restarted.Build();
    ASSERT_EQ(restarted.GetCount(), builtIn + 1);
    EXPECT_EQ(restarted.GetDisplayName(builtIn), CString(L"Fresh"));
    EXPECT_EQ(restarted.GetProfileText(builtIn), CString(L"Fade(Duration=500);"));
    EXPECT_FALSE(restarted.GetTheme(builtIn)->IsBuiltIn());
    EXPECT_EQ(restarted.GetTheme(builtIn)->GetName().GetLength(), 38u);
}

TEST_F(DialogTransitionThemesTest, ThePreviewPlaysTheChosenThemeAndTheSampleGoesToNestedDialogs)
{
    CImage sample;
    ASSERT_TRUE(sample.Create(8, 6, 24));
    ASSERT_TRUE(sample.FillRect(0, 0, 8, 6, 0xFF102030));
    Themes dialog(nullptr, fixture.context);
    dialog.SetPreviewImage(&sample);
    dialog.SetTheme(2);
    int sampleWidth = 0;
    const CTransition* playing = nullptr;
    bool pausedWhileNested = false;
    bool playingAfterNested = false;
    test::CDialogScript script;
    script.Then(DialogKind::Themes, [&](HWND window) {
        sampleWidth = static_cast<int>(dialog.GetPreview().GetSampleImage().GetWidth());
        playing = dialog.GetPreview().GetRunner().GetCurrentTransition();
        test::Click(window, Themes::kCopyId);
    });
    script.Then(DialogKind::Theme, [&](HWND window) {
        pausedWhileNested = !dialog.GetPreview().IsPlaying();
        test::Click(window, IDCANCEL);
    });
    script.Then(DialogKind::Themes, [&](HWND window) {
        playingAfterNested = dialog.GetPreview().IsPlaying();
        test::Click(window, IDCANCEL);
    });
    EXPECT_EQ(script.Run([&] { return dialog.DoModal(); }), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(sampleWidth, 8);
    EXPECT_NE(playing, nullptr);
    EXPECT_TRUE(pausedWhileNested);
    EXPECT_TRUE(playingAfterNested);
}

} // namespace
