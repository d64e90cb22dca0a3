#include "base/core/Platform.h"

#include "support/PumpMessages.h"
#include "support/SettingsStore.h"
#include "support/TestWindows.h"
#include "support/TransitionDoubles.h"
#include "transitions/TransitionBorderShow.h"
#include "transitions/TransitionFade.h"
#include "transitions/TransitionPreview.h"
#include "transitions/TransitionTheme.h"
#include "transitions/TransitionThemeMgr.h"
#include "window/drawing/MemDC.h"

#include <gtest/gtest.h>

#include <atomic>
#include <typeinfo>

namespace {

// Counts the finished notices the preview receives before handling them.
class CountingPreview : public CTransitionPreview
{
public:
    using CTransitionPreview::CTransitionPreview;
    int finishedNotices = 0;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kFinishedMessage)
            ++finishedNotices;
        return CTransitionPreview::HandleMessage(message, wParam, lParam);
    }
};

class TransitionPreviewTest : public ::testing::Test
{
protected:
    TransitionPreviewTest() : store(L"Preview"), themes(nullptr), preview(&store.Settings(), &themes)
    {
        EXPECT_EQ(themes.Build(), 0);
        preview.GetRunner().SetWaiter(&waiter);
        preview.GetRunner().SetTickSource(&ticks);
    }
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateHidden());
        ASSERT_TRUE(preview.Create(owner, 1108));
        ::MoveWindow(preview, 0, 0, 64, 48, FALSE);
    }
    void TearDown() override
    {
        if (preview.GetHandle() != nullptr)
            preview.DestroyWindow();
    }
    bool WaitForNotices(int count)
    {
        return test::PumpMessagesUntil([&] { return preview.finishedNotices >= count; }, 400);
    }

    test::CSettingsStore store;
    CTransitionThemeMgr themes;
    test::RecordingTransitionWaiter waiter;
    test::ManualTickSource ticks;
    CTestWindow owner;
    CountingPreview preview;
};

TEST_F(TransitionPreviewTest, WithoutASampleItPlaysWhiteIntoGreyAtTheClientSize)
{
    ASSERT_TRUE(preview.EnsureSampleImages());
    RECT client{};
    ::GetClientRect(preview, &client);
    const CImage& sample = preview.GetSampleImage();
    ASSERT_TRUE(sample.IsValid());
    EXPECT_EQ(sample.GetWidth(), client.right);
    EXPECT_EQ(sample.GetHeight(), client.bottom);
    SIZE size{};
    preview.GetFromImageSize(&size);
    EXPECT_EQ(size.cx, client.right);
    EXPECT_EQ(preview.IsReady(0, 1, 0), 1);
    // The samples are made once: a later size keeps them.
    ::MoveWindow(preview, 0, 0, 100, 90, FALSE);
    ASSERT_TRUE(preview.EnsureSampleImages());
    EXPECT_EQ(preview.GetSampleImage().GetWidth(), client.right);
}

TEST_F(TransitionPreviewTest, EachFinishedTransitionArmsThePauseAndTheNextRunsTheOtherWay)
{
    ASSERT_TRUE(preview.EnsureSampleImages());
    CTransitionTheme theme;
    ASSERT_TRUE(theme.ParseProfiles(L"Fade(Duration=80);BorderShow(Duration=40);"));
    // The current theme "None" makes no transition: the samples just swap.
    preview.Play();
    EXPECT_TRUE(preview.IsPlaying());
    EXPECT_EQ(preview.GetShownSample(), 1);
    EXPECT_EQ(preview.GetRunner().GetCurrentTransition(), nullptr);

    preview.SetTheme(&theme);
    // From sample 1 back to 0: backwards, the first profile.
    EXPECT_EQ(preview.GetShownSample(), 0);
    EXPECT_EQ(preview.GetRunner().GetFromIndex(), 1);
    EXPECT_EQ(preview.GetRunner().GetToIndex(), 0);
    ASSERT_NE(preview.GetRunner().GetCurrentTransition(), nullptr);
    EXPECT_EQ(typeid(*preview.GetRunner().GetCurrentTransition()), typeid(CTransitionFade));
    ASSERT_TRUE(WaitForNotices(1));
    // The pause was armed; it is delivered by hand instead of waited for.
    ASSERT_TRUE(::KillTimer(preview, CTransitionPreview::kPauseTimer));
    ::SendMessageW(preview, WM_TIMER, CTransitionPreview::kPauseTimer, 0);
    EXPECT_EQ(preview.GetShownSample(), 1);
    EXPECT_EQ(preview.GetRunner().GetFromIndex(), 0);
    EXPECT_EQ(preview.GetRunner().GetToIndex(), 1);
    ASSERT_NE(preview.GetRunner().GetCurrentTransition(), nullptr);
    EXPECT_EQ(typeid(*preview.GetRunner().GetCurrentTransition()), typeid(CTransitionBorderShow));
    ASSERT_TRUE(WaitForNotices(2));
    EXPECT_TRUE(::KillTimer(preview, CTransitionPreview::kPauseTimer));
}

TEST_F(TransitionPreviewTest, APausedPreviewArmsNoPause)
{
    ASSERT_TRUE(preview.EnsureSampleImages());
    CTransitionTheme theme;
    ASSERT_TRUE(theme.ParseProfiles(L"Fade(Duration=80);"));
    preview.Play();
    preview.SetTheme(&theme);
    ASSERT_TRUE(WaitForNotices(1));
    preview.Pause();
    EXPECT_FALSE(preview.IsPlaying());
    ::KillTimer(preview, CTransitionPreview::kPauseTimer);
    ::SendMessageW(preview, CTransitionPreview::kFinishedMessage, 0, 0);
    EXPECT_FALSE(::KillTimer(preview, CTransitionPreview::kPauseTimer));
}

TEST_F(TransitionPreviewTest, TheSecondSampleIsTheFirstMirrored)
{
    CImage image;
    ASSERT_TRUE(image.Create(4, 2, 24));
    ASSERT_TRUE(image.FillRect(0, 0, 4, 2, 0xFF0000FF));
    ASSERT_TRUE(image.FillRect(0, 0, 1, 2, 0xFFFF0000));
    EXPECT_FALSE(preview.SetSampleImage(nullptr));
    ASSERT_TRUE(preview.SetSampleImage(&image));
    // Going from sample 0 to 1 draws the first as "from", the mirror as "to".
    preview.StartNext();
    CMemDC from;
    CMemDC to;
    ASSERT_TRUE(from.Create(4, 2));
    ASSERT_TRUE(to.Create(4, 2));
    const RECT all{0, 0, 4, 2};
    preview.DrawFromImage(from.GetDC(), all);
    preview.DrawToImage(to.GetDC(), all);
    GdiFlush();
    EXPECT_EQ(from.GetPixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(from.GetPixel(3, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(to.GetPixel(3, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(to.GetPixel(0, 0) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(TransitionPreviewTest, WithoutSamplesNothingIsReadyAndNothingRuns)
{
    ::MoveWindow(preview, 0, 0, 0, 0, FALSE);
    ASSERT_TRUE(preview.EnsureSampleImages());
    EXPECT_EQ(preview.IsReady(0, 1, 0), 0);
    SIZE size{5, 5};
    preview.GetToImageSize(&size);
    EXPECT_EQ(size.cx, 0);
    CTransitionTheme theme;
    ASSERT_TRUE(theme.ParseProfiles(L"Fade(Duration=80);"));
    preview.SetTheme(&theme);
    EXPECT_EQ(preview.GetRunner().GetCurrentTransition(), nullptr);
}

} // namespace
