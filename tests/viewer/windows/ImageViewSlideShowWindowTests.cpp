// The image view's slide show over the real controller, whose list comes
// from a scripted search and whose pictures from a scripted decoder: timer 1
// delivered by hand, transitions run by the real runner with a recording
// pause and a clock the test moves, the wait at the end of a list still
// being searched, the wraps, the automatic start and auto play along the
// strip; Refresh's question before it drops an edit; the list's insertions
// and removals as the controller reports them.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/loader/LoaderFixture.h"
#include "browser/modified/ModifiedImageItem.h"
#include "browser/open/OpenRequest.h"
#include "browser/search/SearchTestSupport.h"
#include "support/FakeImageItems.h"
#include "support/MemoryData.h"
#include "support/TestWindows.h"
#include "support/TransitionDoubles.h"
#include "transitions/TransitionTheme.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageViewCommands.h"
#include "window/drawing/Layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::PumpWhileNot;

constexpr int kViewWidth = 400;
constexpr int kViewHeight = 300;
constexpr UINT kStyleAutoPlay = 16;

uint64_t EightGigabytes(uint64_t* totalVirtual)
{
    if (totalVirtual != nullptr)
        *totalVirtual = 128ull << 40;
    return 8ull << 30;
}

// The host as the view sees it: it keeps the current index and records what
// the view tells it.
class CShowSite final : public IImageViewSite
{
public:
    explicit CShowSite(CImageController* controller) : m_controller(controller) {}

    int active = 1;
    int current = -1;
    int runMode = 0;
    UINT styleBits = 0;
    std::vector<int> changes;
    std::vector<float> zooms;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (iid != IID_IKnown && iid != IID_IImageViewSite)
            return 0;
        *object = static_cast<IImageViewSite*>(this);
        return 1;
    }
    void Release() override {}
    HWND GetOwnerWindow() override { return nullptr; }
    int IsActive() override { return active; }
    int GetCurrentIndex() override { return current; }
    int GetImageCount() override { return m_controller->GetItemCount(); }
    void SetCurrentIndex(int index, int, int) override
    {
        if (index == current)
            return;
        current = index;
        changes.push_back(index);
    }
    void OnZoomChanged(float scale) override { zooms.push_back(scale); }
    void UpdateImageInfo() override {}
    void OnUserActivity(UINT, WPARAM) override {}
    void OpenCurrentItem(int) override {}
    void OpenDroppedFiles(HDROP) override {}
    int GetRunMode() override { return runMode; }
    UINT GetStartupStyleBits() override { return styleBits; }

private:
    CImageController* m_controller;
};

// The message boxes answered from the test while it lives, every text kept.
class CRecordingBoxes
{
public:
    CRecordingBoxes()
    {
        s_current = this;
        MessageBoxSystem boxes;
        boxes.messageBox = &Box;
        m_previous = SetMessageBoxSystem(boxes);
    }
    ~CRecordingBoxes()
    {
        SetMessageBoxSystem(m_previous);
        s_current = nullptr;
    }
    CRecordingBoxes(const CRecordingBoxes&) = delete;
    CRecordingBoxes& operator=(const CRecordingBoxes&) = delete;

    int answer = IDNO;
    std::vector<std::wstring> texts;

private:
    static int WINAPI Box(HWND, LPCWSTR text, LPCWSTR, UINT)
    {
        s_current->texts.push_back(text != nullptr ? text : L"");
        return s_current->answer;
    }
    static inline CRecordingBoxes* s_current = nullptr;
    MessageBoxSystem m_previous;
};

std::wstring Photo(int i)
{
    return L"f:\\show\\photo" + std::to_wstring(i) + L".jpg";
}

class ImageViewSlideShowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DrainThreadQueue();
        m_controller.SetServiceManager(&m_manager);
        m_controller.SetLoaderDecoder(&m_decoder);
        m_controller.SetMemoryTotalsFunction(&EightGigabytes);
        ASSERT_EQ(m_controller.Initialize(), 0);
        ASSERT_EQ(m_controller.Subscribe(&m_log), 0);
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP | WS_VISIBLE, 0, 0, kViewWidth, kViewHeight, nullptr,
                                    nullptr, nullptr));
        m_view = std::make_unique<CImageView>(&m_controller);
        ASSERT_EQ(m_view->Create(&m_site, m_parent, 7, RECT{0, 0, kViewWidth, kViewHeight}), 1);
        m_view->SetBorderless(true);
        m_view->GetContext().SetLoopPlay(0);
        m_view->GetContext().SetAutoDirection(1);
        m_view->GetTransitionRunner().SetWaiter(&m_waiter);
        m_view->GetTransitionRunner().SetTickSource(&m_clock);
        ASSERT_TRUE(m_theme.ParseProfiles(L"Fade(Duration=80);"));
        m_view->GetThemePlayer().SetTheme(&m_theme);
    }
    void TearDown() override
    {
        m_script.Go();
        for (auto& entry : m_decoder.scripts)
            entry.second->release.Set();
        m_view.reset();
        m_controller.Unsubscribe(&m_log);
        EXPECT_EQ(m_controller.Uninitialize(), 0);
        DrainThreadQueue();
    }

    // The photos the search finds decode at width x height, at once unless
    // gated; the list is opened and searched with steps.
    void Open(const std::vector<test::SearchStep>& steps, int width = 800, int height = 600)
    {
        for (const test::SearchStep& step : steps) {
            if (step.uri.empty())
                continue;
            test::CScript& script = m_decoder.For(step.uri.c_str());
            script.width = width;
            script.height = height;
            script.fullImmediate = !script.gate;
        }
        m_script.scripts[L"f:\\show"] = steps;
        ASSERT_EQ(m_controller.Open(COpenRequest(L"f:\\show"), nullptr), 0);
    }
    void OpenAndSearch(int count, int width = 800, int height = 600)
    {
        std::vector<test::SearchStep> steps;
        for (int i = 0; i < count; ++i)
            steps.push_back(test::Append(Photo(i)));
        const int finished = m_log.searchesFinished;
        Open(steps, width, height);
        ASSERT_TRUE(PumpWhileNot([&] { return m_log.searchesFinished > finished; }));
        ASSERT_EQ(m_controller.GetItemCount(), count);
    }
    bool Decoded(int index)
    {
        return PumpWhileNot([&] {
            CImageItem* item = m_controller.GetItem(index);
            return item != nullptr && item->GetImageState() == kLoadStateLoaded;
        });
    }
    void Tick() { ::SendMessageW(m_view->GetHandle(), WM_TIMER, CImageView::kSlideTimer, 0); }

    test::CSearchScript m_script;
    test::CScriptedProvider m_provider{m_script};
    test::CScriptedManager m_manager{&m_provider};
    test::CScriptedDecoder m_decoder;
    test::CControllerLog m_log;
    CImageController m_controller;
    test::RecordingTransitionWaiter m_waiter;
    test::ManualTickSource m_clock{1000, 20};
    CTransitionTheme m_theme;
    CTestWindow m_parent;
    CShowSite m_site{&m_controller};
    std::unique_ptr<CImageView> m_view;
};

TEST_F(ImageViewSlideShowTest, ATickRunsATransitionOnlyBetweenDecodedPicturesFittedToTheWindow)
{
    // The third photo's decode waits until the test lets it go.
    test::CScript& third = m_decoder.For(Photo(2).c_str());
    third.gate = true;
    OpenAndSearch(3);
    m_view->ShowIndex(0, false);
    ASSERT_TRUE(Decoded(0));
    ASSERT_TRUE(Decoded(1));
    m_view->Play(true);
    ASSERT_TRUE(m_view->IsPlaying());
    CTransitionRunner& runner = m_view->GetTransitionRunner();

    // Both decoded and fitted: the fade runs its frames, and the host hears
    // the new picture's fitted scale (800 x 600 in 400 x 300) at once.
    m_site.zooms.clear();
    Tick();
    EXPECT_EQ(m_site.current, 1);
    ASSERT_NE(runner.GetCurrentTransition(), nullptr);
    EXPECT_EQ(runner.GetFromIndex(), 0);
    EXPECT_EQ(runner.GetToIndex(), 1);
    EXPECT_EQ(runner.GetMode(), 0);
    ASSERT_FALSE(m_site.zooms.empty());
    EXPECT_FLOAT_EQ(m_site.zooms.front(), 0.5f);
    EXPECT_TRUE(PumpWhileNot([&] { return !m_waiter.Waits().empty() && !runner.IsRunning(); }));

    // The next picture is still being decoded: no transition, the jump goes on.
    Tick();
    EXPECT_EQ(m_site.current, 2);
    EXPECT_EQ(runner.GetCurrentTransition(), nullptr);
    EXPECT_TRUE(m_view->IsPlaying());

    // At 100 % nothing is fitted: the wrap to the first picture jumps plainly.
    third.release.Set();
    ASSERT_TRUE(Decoded(2));
    m_view->GetContext().SetLoopPlay(1);
    ASSERT_EQ(m_view->SetZoom(1, 1.0f, FitPicture), 1);
    Tick();
    EXPECT_EQ(m_site.current, 0);
    EXPECT_EQ(runner.GetCurrentTransition(), nullptr);
    EXPECT_EQ(m_view->GetContext().GetZoomMode(), 0) << "the all-images zoom comes back with the jump";
}

TEST_F(ImageViewSlideShowTest, AtTheEndTheShowWaitsWhileTheListIsSearchedThenGoesOnAndStopsAfterIt)
{
    Open({test::Append(Photo(0)), test::Append(Photo(1)), test::Pause(), test::Append(Photo(2))});
    ASSERT_TRUE(m_script.WaitReached());
    ASSERT_TRUE(PumpWhileNot([&] { return m_controller.GetItemCount() == 2; }));
    ASSERT_TRUE(m_controller.IsSearching());
    m_view->ShowIndex(0, false);
    m_view->Play(true);
    Tick();
    EXPECT_EQ(m_site.current, 1);
    for (int i = 0; i < 3; ++i) {
        Tick();
        EXPECT_EQ(m_site.current, 1);
        EXPECT_TRUE(m_view->IsPlaying()) << "more pictures may come";
    }
    m_script.Go();
    ASSERT_TRUE(PumpWhileNot([&] { return m_log.searchesFinished > 0 && m_controller.GetItemCount() == 3; }));
    Tick();
    EXPECT_EQ(m_site.current, 2);
    EXPECT_TRUE(m_view->IsPlaying());
    Tick();
    EXPECT_EQ(m_site.current, 2);
    EXPECT_FALSE(m_view->IsPlaying()) << "the list is complete";
}

TEST_F(ImageViewSlideShowTest, TheShowWrapsWithLoopPlayOrAsAScreenSaverAndGoesBackwardWhenAskedTo)
{
    OpenAndSearch(4);
    struct Case
    {
        const char* name;
        int loop;
        int direction;
        int runMode;
        int from;
        int to;
        bool playing;
    };
    const Case cases[] = {
        {"backward from the first to the last with LoopPlay", 1, -1, 0, 0, 3, true},
        {"forward from the last to the first with LoopPlay", 1, 1, 0, 3, 0, true},
        {"a screen saver loops without LoopPlay", 0, 1, 2, 3, 0, true},
        {"backward without LoopPlay stops at the first", 0, -1, 0, 0, 0, false},
        {"backward steps to the previous", 0, -1, 0, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_site.runMode = c.runMode;
        m_view->GetContext().SetLoopPlay(c.loop);
        m_view->GetContext().SetAutoDirection(c.direction);
        m_view->ShowIndex(c.from, false);
        m_view->Play(true);
        Tick();
        EXPECT_EQ(m_site.current, c.to);
        EXPECT_EQ(m_view->IsPlaying(), c.playing);
        m_view->Play(false);
    }
}

TEST_F(ImageViewSlideShowTest, TheShowStartsWithTheFirstPictureOfANewListOnlyWhenTheStyleOrRunModeAsks)
{
    struct Case
    {
        const char* name;
        UINT style;
        int runMode;
        bool playing;
    };
    const Case cases[] = {
        {"the normal program waits for the command", 0, 0, false},
        {"start-up style bit 16", kStyleAutoPlay, 0, true},
        {"a screen saver", 0, 2, true},
        {"other style bits", 1 | 32, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_site.styleBits = c.style;
        m_site.runMode = c.runMode;
        // The last list played on: a new one stops it first.
        m_view->Play(true);
        OpenAndSearch(2);
        EXPECT_EQ(m_view->IsPlaying(), c.playing);
        EXPECT_EQ(m_view->GetSlidePeriod(), static_cast<UINT>(m_view->GetContext().GetAutoSlideInterval()));
    }
}

TEST_F(ImageViewSlideShowTest, AutoPlayScrollsTheStripByItsStepAndWrapsAtItsEnds)
{
    // Three 400 x 600 pictures fitted to the width: a strip 1800 high, 300
    // of it shown.
    OpenAndSearch(3, 400, 600);
    m_view->ShowIndex(0, false);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Decoded(i));
    m_view->GetContext().SetViewMode(1);
    m_view->GetContext().SetScrollMode(1);
    m_view->GetContext().SetAutoSpeedLevel(6);
    m_view->SetZoom(0, 1.0f, FitWidth);
    m_view->OnSorted();
    ASSERT_EQ(m_view->GetLayoutKind(), kLayoutStrip);
    ASSERT_EQ(m_view->GetContentSize().cy, 1800);
    EXPECT_EQ(m_view->GetSlidePeriod(), 5u) << "level 6 ticks every 5 ms";
    m_view->ScrollTo(0, 0);
    m_view->Play(true);
    Tick();
    EXPECT_EQ(m_view->GetPosition(), 4) << "4 pixels a tick at level 6";
    m_view->ScrollTo(0, 1498);
    Tick();
    EXPECT_EQ(m_view->GetPosition(), 1500) << "the end shows before the show wraps";
    EXPECT_EQ(m_site.current, 2);
    Tick();
    EXPECT_FALSE(m_view->IsPlaying()) << "no LoopPlay and nothing searched";
    EXPECT_EQ(m_view->GetPosition(), 1500);

    m_view->GetContext().SetLoopPlay(1);
    m_view->Play(true);
    Tick();
    EXPECT_EQ(m_view->GetPosition(), 0);
    EXPECT_EQ(m_site.current, 0);
    m_view->GetContext().SetAutoDirection(-1);
    Tick();
    EXPECT_EQ(m_view->GetPosition(), 1500) << "backward from the start wraps to the end";
}

TEST_F(ImageViewSlideShowTest, AnEditedOptionRetimesARunningShowAndANewViewModeStopsIt)
{
    // Nothing of this test reaches a store.
    m_view->GetContext().SetStore(nullptr);
    OpenAndSearch(2);
    m_view->ShowIndex(0, false);
    ASSERT_TRUE(Decoded(0));
    m_view->Play(true);
    ASSERT_TRUE(m_view->IsPlaying());

    CImageViewOption option;
    option.Assign(m_view->GetContext());
    EXPECT_FALSE(m_view->ApplyOption(option)) << "an unchanged record";
    EXPECT_TRUE(m_view->IsPlaying());

    option.SetAutoSlideInterval(4000);
    option.SetLoopPlay(1);
    EXPECT_TRUE(m_view->ApplyOption(option));
    EXPECT_TRUE(m_view->IsPlaying());
    EXPECT_EQ(m_view->GetSlidePeriod(), 4000u);
    EXPECT_EQ(m_view->GetContext().GetLoopPlay(), 1);

    option.SetViewMode(1);
    EXPECT_TRUE(m_view->ApplyOption(option));
    EXPECT_FALSE(m_view->IsPlaying());
    EXPECT_EQ(m_view->GetContext().GetViewMode(), 1);
}

TEST_F(ImageViewSlideShowTest, TheZoomLockKeepsTheShownZoomUnlessTheEditChoseAZoomToo)
{
    m_view->GetContext().SetStore(nullptr);
    OpenAndSearch(1);
    m_view->ShowIndex(0, false);
    ASSERT_TRUE(Decoded(0));
    const CImageViewContext& context = m_view->GetContext();
    struct Row
    {
        const char* name;
        bool chooseZoom;
        int zoomModeAll;
        float scaleAll;
        int fitModeAll;
    } rows[] = {
        {"the lock alone takes the picture's own zoom", false, 1, 3.0f, FitPicture},
        {"a zoom chosen with the lock is the one kept", true, 0, 3.0f, FitWidth},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_view->GetContext().SetZoomLock(0);
        ASSERT_EQ(m_view->SetZoomAll(0, 1.0f, FitPicture), 1);
        // The picture alone is zoomed; the zoom of all images stays fitted.
        ASSERT_EQ(m_view->SetZoom(1, 3.0f, FitPicture), 1);
        ASSERT_EQ(context.GetZoomModeAll(), 0);
        CImageViewOption option;
        option.Assign(context);
        option.SetZoomLock(1);
        if (row.chooseZoom) {
            option.SetScaleAll(3.0f);
            option.SetFitModeAll(FitWidth);
        }
        EXPECT_TRUE(m_view->ApplyOption(option));
        EXPECT_EQ(context.GetZoomLock(), 1);
        EXPECT_EQ(context.GetZoomModeAll(), row.zoomModeAll);
        EXPECT_FLOAT_EQ(context.GetScaleAll(), row.scaleAll);
        EXPECT_EQ(context.GetFitModeAll(), row.fitModeAll);
    }
}

TEST_F(ImageViewSlideShowTest, RefreshAsksBeforeItDropsUnsavedEditsAndReloadsOnlyOnYes)
{
    OpenAndSearch(2);
    m_view->ShowIndex(0, false);
    ASSERT_TRUE(Decoded(0));
    CImageItem* item = m_controller.GetItem(0);
    CModifiedImageItem* record = m_controller.AddModifiedItem(item);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->AddState(test::MakeMemoryData("before").Get()));
    ASSERT_EQ(m_controller.GetModificationState(0), 3);
    const int decodes = m_decoder.For(Photo(0).c_str()).calls.load();
    CRecordingBoxes boxes;

    boxes.answer = IDNO;
    m_view->OnViewCommand(view_command::kRefresh);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find(L"abandon all the modifications"), std::wstring::npos);
    EXPECT_EQ(m_controller.GetModificationState(0), 3) << "No keeps the edit";
    EXPECT_EQ(item->GetImageState(), kLoadStateLoaded);

    boxes.answer = IDYES;
    m_view->OnViewCommand(view_command::kRefresh);
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(m_controller.GetModificationState(0), 0) << "Yes drops the edit";
    ASSERT_TRUE(Decoded(0));
    EXPECT_EQ(m_decoder.For(Photo(0).c_str()).calls.load(), decodes + 1) << "the file is read again";

    // Nothing unsaved: no question.
    m_view->OnViewCommand(view_command::kRefresh);
    EXPECT_EQ(boxes.texts.size(), 2u);
}

// --- the list as the controller changes it ---

TEST_F(ImageViewSlideShowTest, InsertionsKeepThePictureOnScreenAndRemovalsHoldTheIndexWithinTheList)
{
    OpenAndSearch(4);
    m_view->ShowIndex(2, false);
    ASSERT_TRUE(Decoded(2));
    CImageItem* shown = m_controller.GetItem(2);

    // An item put in front of the shown one: the same picture stays current.
    test::SourceSpec spec;
    spec.uri = L"f:\\show\\front.jpg";
    ASSERT_TRUE(m_controller.GetItemContainer()->InsertAt(0, test::MakeItem(spec)));
    EXPECT_EQ(m_site.current, 3);
    EXPECT_EQ(m_controller.GetItem(m_view->GetIndex()), shown);
    // Behind it: nothing moves.
    spec.uri = L"f:\\show\\back.jpg";
    ASSERT_TRUE(m_controller.GetItemContainer()->InsertAt(4, test::MakeItem(spec)));
    EXPECT_EQ(m_site.current, 3);

    // The shown item goes: the next one takes its place once the removal
    // has settled.
    ASSERT_TRUE(PumpWhileNot([&] { return !m_controller.IsLoading(); }));
    ASSERT_GE(m_controller.RemoveItem(3), 0);
    ASSERT_TRUE(PumpWhileNot([&] { return m_controller.GetItemCount() == 5; }));
    test::PumpQueue();
    EXPECT_EQ(m_site.current, 3);
    EXPECT_STREQ(m_controller.GetItem(m_view->GetIndex())->GetSource()->GetUri(), L"f:\\show\\back.jpg");
    // The last one goes while shown: the new last one is shown.
    m_view->ShowIndex(4, false);
    ASSERT_TRUE(PumpWhileNot([&] { return !m_controller.IsLoading(); }));
    ASSERT_GE(m_controller.RemoveItem(4), 0);
    ASSERT_TRUE(PumpWhileNot([&] { return m_controller.GetItemCount() == 4 && m_site.current == 3; }));
    EXPECT_EQ(m_view->GetIndex(), 3);

    // Emptied and closed: the show stops and the view forgets its place.
    m_view->Play(true);
    ASSERT_EQ(m_controller.Close(), 0);
    EXPECT_FALSE(m_view->IsPlaying());
    EXPECT_EQ(m_view->GetPosition(), -1);
    EXPECT_EQ(m_view->GetIndex(), -1);
}

// --- over the Basic service, on a folder the test changes ---

class ImageViewFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_world.Attach(m_controller);
        ASSERT_EQ(m_controller.Initialize(), 0);
        ASSERT_EQ(m_controller.Subscribe(&m_log), 0);
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP | WS_VISIBLE, 0, 0, kViewWidth, kViewHeight, nullptr,
                                    nullptr, nullptr));
        m_view = std::make_unique<CImageView>(&m_controller);
        ASSERT_EQ(m_view->Create(&m_site, m_parent, 7, RECT{0, 0, kViewWidth, kViewHeight}), 1);
        m_view->SetBorderless(true);
    }
    void TearDown() override
    {
        m_view.reset();
        m_controller.Unsubscribe(&m_log);
        m_controller.Uninitialize();
    }
    std::wstring ShownName()
    {
        CImageItem* item = m_controller.GetItem(m_view->GetIndex());
        return item != nullptr ? item->GetSource()->GetName() : L"";
    }

    test::CControllerWorld m_world;
    test::CControllerLog m_log;
    CImageController m_controller;
    CTestWindow m_parent;
    CShowSite m_site{&m_controller};
    std::unique_ptr<CImageView> m_view;
};

TEST_F(ImageViewFolderTest, FilesDeletedAndCreatedInTheBrowsedFolderKeepAPictureOfTheListShown)
{
    test::CPhotoFolder photos(3);
    ASSERT_EQ(m_controller.Open(COpenRequest(photos.Path()), nullptr), 0);
    ASSERT_TRUE(PumpWhileNot([&] { return m_log.searchesFinished > 0; }));
    ASSERT_EQ(m_controller.GetItemCount(), 3);
    ASSERT_TRUE(m_controller.GetMonitor().IsMonitoring());
    // The folder need not list its files in any order: the last item is
    // whichever it lists last.
    m_view->ShowIndex(2, false);
    const std::wstring last = m_controller.GetItem(2)->GetSource()->GetUri();
    const std::wstring before = m_controller.GetItem(1)->GetSource()->GetName();
    ASSERT_TRUE(PumpWhileNot([&] { return !m_controller.IsLoading(); }));

    // The shown last file goes: the new last one is shown. The watcher's
    // notice is posted here as well, since Wine's may come late; the second
    // finds nothing to remove.
    ASSERT_TRUE(DeleteFileW(last.c_str()));
    ASSERT_EQ(m_controller.GetMonitor().ItemRemoved(last.c_str()), 0);
    ASSERT_TRUE(PumpWhileNot([&] { return m_controller.GetItemCount() == 2 && m_site.current == 1; }));
    EXPECT_EQ(ShownName(), before);

    // A new file is appended; the shown picture stays.
    ASSERT_TRUE(test::CTempFolder::WriteBytes(photos.File(L"late.jpg"), test::QuadrantJpeg(32, 32)));
    ASSERT_TRUE(PumpWhileNot([&] { return m_controller.GetItemCount() == 3; }));
    EXPECT_EQ(m_site.current, 1);
    EXPECT_EQ(ShownName(), before);
    // The slide show goes on to it.
    m_view->Play(true);
    ::SendMessageW(m_view->GetHandle(), WM_TIMER, CImageView::kSlideTimer, 0);
    EXPECT_EQ(ShownName(), L"late.jpg");
}

} // namespace
