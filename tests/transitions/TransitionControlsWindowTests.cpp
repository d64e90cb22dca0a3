#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "transitions/TransitionControls.h"
#include "transitions/TransitionFactory.h"
#include "transitions/TransitionProfileSplit.h"
#include "transitions/TransitionReg.h"

#include <gtest/gtest.h>

namespace {

using namespace TransitionControls;

constexpr int kPlaceholderId = 1255;

class TransitionControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.CreateHidden());
        ASSERT_NE(::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 10, 10, 200, 20, dialog,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPlaceholderId)), nullptr,
                                    nullptr),
                  nullptr);
        factory.RegisterBuiltIns();
    }
    int Count(int id) { return static_cast<int>(::SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0)); }

    CTestWindow dialog;
    CTransitionFactory factory;
};

TEST_F(TransitionControlsTest, EachKindBuildsItsRowsAndTheStyleListFollowsItsStyles)
{
    struct Case
    {
        int kind;
        int rows[4];
        int styles;
    };
    const Case cases[] = {
        {0, {kDurationId, 0, 0, 0}, 0},
        {1, {kDurationId, kBandsId, kOriginId, kStyleId}, 2},
        {3, {kDurationId, kBandsId, kOriginId, kStyleId}, 3},
        {5, {kDurationId, kBandsId, kMotionId, kOrientationId}, 2},
        {8, {kDurationId, kBandsId, kMotionId, kOrientationId}, 3},
    };
    for (const Case& c : cases) {
        CTransitionReg* reg = factory.GetReg(c.kind);
        ASSERT_TRUE(reg->CreateControls(dialog, *reg->NewProfile(), kPlaceholderId)) << c.kind;
        for (int id : c.rows) {
            if (id == 0)
                continue;
            EXPECT_NE(::GetDlgItem(dialog, id), nullptr) << c.kind << " " << id;
            EXPECT_NE(::GetDlgItem(dialog, id + 1), nullptr) << c.kind << " label " << id;
        }
        if (c.styles != 0) {
            EXPECT_EQ(Count(kStyleId), c.styles) << c.kind;
        }
        EXPECT_EQ(Count(kDurationId), 5);
        ASSERT_TRUE(reg->DestroyControls(dialog));
        for (int id : {kDurationId, kBandsId, kOriginId, kStyleId, kMotionId, kOrientationId})
            EXPECT_EQ(::GetDlgItem(dialog, id), nullptr) << c.kind << " " << id;
    }
    EXPECT_FALSE(
        factory.GetReg(0)->CreateControls(nullptr, *factory.GetReg(0)->NewProfile(), kPlaceholderId));
}

TEST_F(TransitionControlsTest, ReadingTheControlsGivesAProfileAndRemembersIt)
{
    CTransitionReg* reg = factory.GetReg(7);
    const CTransitionProfileSplit shown(7, 1000, 3, 1, 2, 1);
    ASSERT_TRUE(reg->CreateControls(dialog, shown, kPlaceholderId));
    std::unique_ptr<CTransitionProfile> read = reg->EditProfile(dialog);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->Equals(shown)) << read->Format().GetText();
    ASSERT_NE(reg->GetLastProfile(), nullptr);
    EXPECT_TRUE(reg->GetProfileCopy()->Equals(shown));

    // Choosing a preset puts it into the edit field at once.
    ::SendDlgItemMessageW(dialog, kDurationId, CB_SETCURSEL, 3, 0);
    EXPECT_TRUE(reg->OnControlCommand(dialog, MAKEWPARAM(kDurationId, CBN_SELCHANGE), 0));
    // A list with nothing selected and a duration past the limit.
    ::SendDlgItemMessageW(dialog, kMotionId, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SendDlgItemMessageW(dialog, kStyleId, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    read = reg->EditProfile(dialog);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Format(), CString(L"Duration=1500,Bands=3,Motion=Inside,Orientation=Both,Style=Hide"));
    ::SetDlgItemTextW(dialog, kDurationId, L"20000");
    ::SetDlgItemTextW(dialog, kBandsId, L"25");
    read = reg->EditProfile(dialog);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetDuration(), 500u);
    EXPECT_EQ(dynamic_cast<CTransitionProfileSplit&>(*read).GetBands(), 1);

    EXPECT_TRUE(reg->OnControlCommand(dialog, MAKEWPARAM(kOrientationId, CBN_SELCHANGE), 0));
    EXPECT_FALSE(reg->OnControlCommand(dialog, MAKEWPARAM(kOriginId, CBN_SELCHANGE), 0));
    EXPECT_FALSE(reg->OnControlCommand(dialog, MAKEWPARAM(kDurationId, CBN_SETFOCUS), 0));

    // A missing control: nothing is read and the last profile stays.
    ::DestroyWindow(::GetDlgItem(dialog, kOrientationId));
    EXPECT_FALSE(reg->EditProfile(dialog));
    EXPECT_EQ(reg->GetLastProfile()->GetDuration(), 500u);
}

} // namespace
