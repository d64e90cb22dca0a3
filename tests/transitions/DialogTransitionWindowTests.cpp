#include "base/core/Platform.h"

#include "transitions/DialogTransition.h"
#include "transitions/TransitionBorderSlide.h"
#include "transitions/TransitionControls.h"
#include "transitions/TransitionFade.h"
#include "transitions/TransitionProfileBorder.h"
#include "transitions/TransitionReg.h"
#include "transitions/TransitionDialogDriver.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using test::DialogKind;
using namespace TransitionControls;

constexpr int kBorderSlide = 3;
constexpr int kFade = 0;

class DialogTransitionTest : public ::testing::Test
{
protected:
    test::CDialogFixtureContext fixture{L"TransitionDialog"};
};

TEST_F(DialogTransitionTest, ListsEveryKindAndEachKindComesBackWithItsLastEdit)
{
    CDialogTransition dialog(nullptr, fixture.context);
    std::vector<std::pair<std::wstring, LPARAM>> kinds;
    int firstSelection = -1;
    std::wstring firstDuration;
    std::wstring durationAfterReturn;
    bool playsBorderSlide = false;
    bool previewCoversBox = false;
    test::CDialogScript script;
    script.Then(DialogKind::Transition, [&](HWND window) {
        kinds = test::ReadCombo(GetDlgItem(window, CDialogTransition::kKindListId));
        firstSelection = test::ComboSelection(window, CDialogTransition::kKindListId);
        firstDuration = test::ItemText(window, kDurationId);
        // The preview lies where the hidden placeholder was.
        HWND box = GetDlgItem(window, CDialogTransition::kPreviewBoxId);
        HWND preview = dialog.GetPreview();
        RECT boxRect{};
        RECT previewRect{};
        GetWindowRect(box, &boxRect);
        GetWindowRect(preview, &previewRect);
        previewCoversBox =
            !IsWindowVisible(box) && IsWindowVisible(preview) && EqualRect(&boxRect, &previewRect);

        test::PickCombo(window, CDialogTransition::kKindListId, kBorderSlide);
        test::TypeCombo(window, kDurationId, L"1000");
        // Read while it plays: the next change of kind gives it back.
        const CTransition* playing = dialog.GetPreview().GetRunner().GetCurrentTransition();
        playsBorderSlide = playing != nullptr && typeid(*playing) == typeid(CTransitionBorderSlide);
        test::PickCombo(window, CDialogTransition::kKindListId, kFade);
        test::PickCombo(window, CDialogTransition::kKindListId, kBorderSlide);
        durationAfterReturn = test::ItemText(window, kDurationId);
        test::Click(window, IDOK);
    });
    EXPECT_EQ(script.Run([&] { return dialog.DoModal(); }), IDOK);
    EXPECT_TRUE(script.Finished());

    ASSERT_EQ(kinds.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        CTransitionReg* reg = fixture.factory.GetReg(i);
        EXPECT_EQ(kinds[i].first, std::wstring(reg->GetName().GetText())) << i;
        EXPECT_EQ(kinds[i].second, reinterpret_cast<LPARAM>(reg)) << i;
    }
    EXPECT_EQ(firstSelection, 0);
    EXPECT_EQ(firstDuration, L"500");
    EXPECT_TRUE(previewCoversBox);
    // The preview plays the profile being edited.
    EXPECT_TRUE(playsBorderSlide);
    EXPECT_EQ(durationAfterReturn, L"1000");
    const CTransitionProfile* profile = dialog.GetProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetKind(), kBorderSlide);
    EXPECT_EQ(profile->GetDuration(), 1000u);
    // A later dialog starts the kind from the same edit.
    EXPECT_EQ(fixture.factory.GetReg(kBorderSlide)->GetProfileCopy()->GetDuration(), 1000u);
}

TEST_F(DialogTransitionTest, AGivenProfileOpensOnItsKindAndValues)
{
    struct Case
    {
        const wchar_t* name;
        std::unique_ptr<CTransitionProfile> profile;
        int expectKind;
        const wchar_t* expectDuration;
        int expectOrigin; // -1: no origin row
    };
    Case cases[] = {
        {L"a border slide", std::make_unique<CTransitionProfileBorder>(kBorderSlide, 1500, 2, 3, 2),
         kBorderSlide, L"1500", 3},
        {L"a fade", std::make_unique<CTransitionProfile>(kFade, 250), kFade, L"250", -1},
        // A kind the factory does not have starts over from the first kind.
        {L"an unknown kind", std::make_unique<CTransitionProfile>(42, 250), kFade, L"500", -1},
    };
    for (Case& c : cases) {
        CDialogTransition dialog(nullptr, fixture.context);
        dialog.SetProfile(std::move(c.profile));
        int kind = -2;
        std::wstring duration;
        int origin = -2;
        test::CDialogScript script;
        script.Then(DialogKind::Transition, [&](HWND window) {
            kind = test::ComboSelection(window, CDialogTransition::kKindListId);
            duration = test::ItemText(window, kDurationId);
            origin = GetDlgItem(window, kOriginId) != nullptr ? test::ComboSelection(window, kOriginId) : -1;
            test::Click(window, IDCANCEL);
        });
        EXPECT_EQ(script.Run([&] { return dialog.DoModal(); }), IDCANCEL) << c.name;
        EXPECT_TRUE(script.Finished()) << c.name;
        EXPECT_EQ(kind, c.expectKind) << c.name;
        EXPECT_EQ(duration, c.expectDuration) << c.name;
        EXPECT_EQ(origin, c.expectOrigin) << c.name;
        ASSERT_NE(dialog.GetProfile(), nullptr) << c.name;
        EXPECT_EQ(dialog.GetProfile()->GetKind(), c.expectKind) << c.name;
    }
}

TEST_F(DialogTransitionTest, SettingsChangesReachTheProfileAndOutOfRangeValuesAreMended)
{
    CDialogTransition dialog(nullptr, fixture.context);
    dialog.SetProfile(std::make_unique<CTransitionProfileBorder>(kBorderSlide, 500, 1, 0, 0));
    test::CDialogScript script;
    script.Then(DialogKind::Transition, [&](HWND window) {
        test::PickCombo(window, kOriginId, 2);
        // A preset picked from the list counts before the field repaints.
        test::PickCombo(window, kDurationId, 3);
        // Nothing selected reads as the first style, never as -1.
        test::PickCombo(window, kStyleId, -1);
        test::TypeCombo(window, kBandsId, L"3");
        test::Click(window, IDOK);
    });
    EXPECT_EQ(script.Run([&] { return dialog.DoModal(); }), IDOK);
    EXPECT_TRUE(script.Finished());
    const auto* profile = dynamic_cast<const CTransitionProfileBorder*>(dialog.GetProfile());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetOrigin(), 2);
    EXPECT_EQ(profile->GetDuration(), 1500u);
    EXPECT_EQ(profile->GetStyle(), 0);
    EXPECT_EQ(profile->GetBands(), 3);
}

TEST_F(DialogTransitionTest, TheMinimumSizeIsFiveHundredByFourHundredPixels)
{
    CDialogTransition dialog(nullptr, fixture.context);
    MINMAXINFO info{};
    test::CDialogScript script;
    script.Then(DialogKind::Transition, [&](HWND window) {
        SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        test::Click(window, IDCANCEL);
    });
    script.Run([&] { return dialog.DoModal(); });
    EXPECT_EQ(info.ptMinTrackSize.x, 500);
    EXPECT_EQ(info.ptMinTrackSize.y, 400);
}

} // namespace
