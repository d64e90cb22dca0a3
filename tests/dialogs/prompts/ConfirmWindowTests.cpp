#include "base/core/Platform.h"

#include "dialogs/prompts/Prompts.h"
#include "appcore/settings/AppContext.h"
#include "dialogs/confirm/DialogConfirm.h"
#include "support/DialogAutoCloser.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const wchar_t kSection[] = L"Confirm";
constexpr const wchar_t kValue[] = L"DeleteConfirmSingle";

// Answers the question: ticks the box or not, then presses a button; counts
// the dialogs it saw.
struct CAnswer
{
    bool check = false;
    int button = IDOK;
    int shown = 0;
    std::wstring text{};
};

class ConfirmTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_settings.OpenStore(), 1); }

    bool Ask(CAnswer& answer, const wchar_t* valueName = kValue, UINT icon = MB_ICONQUESTION)
    {
        CDialogAutoCloser closer([&answer](HWND dialog) {
            ++answer.shown;
            wchar_t text[256] = {};
            GetDlgItemTextW(dialog, CDialogConfirm::kMessageId, text, 256);
            answer.text = text;
            if (answer.check)
                CDialogAutoCloser::Press(dialog, CDialogConfirm::kDontShowAgainId);
            PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(answer.button), 0);
        });
        return ShowConfirmDialog(m_settings, nullptr, kSection, valueName, L"Delete the file?", icon);
    }
    int Stored(int fallback = -7)
    {
        int value = fallback;
        m_settings.ReadInt(kSection, kValue, &value);
        return value;
    }

    test::CTempFolder m_folder;
    test::CTestRegistryRoot m_root{L"confirm"};
    CAppContext m_settings{m_folder / L"none.xml", m_root.Path()};
};

TEST_F(ConfirmTest, EachAnswerIsStoredOnlyWhenTheDialogClosedWithOk)
{
    struct Case
    {
        bool check;
        int button;
        bool answer;
        int stored;
    };
    const Case cases[] = {
        {false, IDOK, true, 1},
        {true, IDOK, true, 0},
        {false, IDCANCEL, false, -7},
        // With the box ticked, Cancel must not silence the question: a
        // silenced question counts as confirmed from then on.
        {true, IDCANCEL, false, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.check) + " " + std::to_string(c.button));
        m_settings.DeleteValue(kSection, kValue);
        CAnswer answer;
        answer.check = c.check;
        answer.button = c.button;
        EXPECT_EQ(Ask(answer), c.answer);
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(answer.text, L"Delete the file?");
        EXPECT_EQ(Stored(), c.stored);
    }
}

TEST_F(ConfirmTest, ACancelWithTheBoxTickedStillAsksNextTime)
{
    CAnswer cancel{true, IDCANCEL};
    EXPECT_FALSE(Ask(cancel));
    CAnswer next{false, IDCANCEL};
    EXPECT_FALSE(Ask(next));
    EXPECT_EQ(next.shown, 1);
}

TEST_F(ConfirmTest, ASilencedQuestionAnswersTrueWithoutShowing)
{
    CAnswer silence{true, IDOK};
    ASSERT_TRUE(Ask(silence));
    ASSERT_EQ(Stored(), 0);

    CAnswer never{false, IDCANCEL};
    EXPECT_TRUE(Ask(never));
    EXPECT_EQ(never.shown, 0);
}

TEST_F(ConfirmTest, WithoutAValueNameTheDialogAlwaysShowsAndNothingIsStored)
{
    for (const wchar_t* name : {static_cast<const wchar_t*>(nullptr), L""}) {
        CAnswer answer{true, IDOK};
        EXPECT_TRUE(Ask(answer, name));
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(Stored(), -7);
    }
}

TEST_F(ConfirmTest, AnInformationHasOnlyOkAndEscapeIsNoConfirmation)
{
    CAnswer ok{false, IDOK};
    EXPECT_TRUE(Ask(ok, kValue, MB_ICONINFORMATION));
    CAnswer escape{true, IDCANCEL};
    EXPECT_FALSE(Ask(escape, kValue, MB_ICONERROR));
    EXPECT_EQ(Stored(), 1);
}

} // namespace
