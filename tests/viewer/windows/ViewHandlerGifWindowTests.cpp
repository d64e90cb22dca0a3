// The view handler playing a real animated GIF, written to a file by the
// test, through the Basic service's own GIF viewer and player: frames reach
// the view from the player's thread and Draw shows each of them, the end
// event comes back through the window thread's queue, and Stop (or a new
// Start) calls the cancel callback once and ends the player's thread.
//
// The player waits its frames' real delays, so everything here waits for
// events (the view's repaint requests, the queued end event) with a bound,
// never for a time; a bound that runs out fails the test instead of hanging
// the program.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "browser/items/ImageItem.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/ViewHandlerTestSupport.h"
#include "support/FakeImageItems.h"
#include "support/FakeServiceManager.h"
#include "support/GifFiles.h"
#include "support/MemoryData.h"
#include "support/QuietController.h"
#include "support/TempFolder.h"
#include "support/TestCanvas.h"
#include "viewer/windows/HandlerView.h"
#include "viewer/windows/ViewHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <vector>

namespace {

// How long one wait for the player may take on a loaded machine before the
// test gives up on it.
constexpr ULONGLONG kPatience = 30000;

// The view side of the playback: answers as the fake controller does and
// signals each repaint request, which comes from the player's thread.
class CSignallingView final : public CHandlerView
{
public:
    explicit CSignallingView(test::FakeViewController& view) : m_view(view) {}

    int GetFrameRect(const SIZE* frameSize, RECT* rect) override
    {
        return m_view.GetFrameRect(frameSize, rect);
    }
    int Invalidate(const RECT* rect, int erase) override
    {
        const int answer = m_view.Invalidate(rect, erase);
        if (GetCurrentThreadId() != windowThread)
            fromPlayer.fetch_add(1);
        SetEvent(repainted.Get());
        return answer;
    }
    int GetBackgroundColor(COLORREF* color) override { return m_view.GetBackgroundColor(color); }
    int OnPlaybackEnded(int result) override
    {
        endedOnThread = GetCurrentThreadId();
        return m_view.OnPlaybackEnded(result);
    }

    const DWORD windowThread = GetCurrentThreadId();
    CKernelHandle repainted{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    std::atomic<int> fromPlayer{0};
    DWORD endedOnThread = 0;

private:
    test::FakeViewController& m_view;
};

// The viewers the Basic service offers, in its order.
class CServiceViewers final : public IViewHandlerList
{
public:
    std::vector<IViewHandler*> viewers;

    int GetViewHandlerCount() override { return static_cast<int>(viewers.size()); }
    IViewHandler* GetViewHandler(int index) override { return viewers[static_cast<size_t>(index)]; }
    int IsViewHandlerEnabled(IViewHandler*) override { return 1; }
};

int CountCancel(void* context)
{
    ++*static_cast<int*>(context);
    return 0;
}

// Delivers what reached the thread's queue (the player's end event goes to
// a hidden window of this thread) and waits for a repaint request or a
// message until done answers true; false once the bound passes.
template <class TDone> bool WaitFor(HANDLE repainted, TDone done)
{
    const ULONGLONG deadline = GetTickCount64() + kPatience;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done())
            return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        MsgWaitForMultipleObjects(1, &repainted, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    }
}

class ViewHandlerGif : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager.readData = [this](const wchar_t* uri, IImageData** data) {
            m_readUris.push_back(uri);
            std::string bytes;
            if (!ReadFile(uri, bytes))
                return kResultUnreadable;
            *data = test::MakeMemoryData(bytes).Detach();
            return kResultOk;
        };
        m_service.Attach(new CServiceBasic());
        ASSERT_EQ(m_service->Initialize(&m_manager), 1);
        IProvider* provider = nullptr;
        ASSERT_EQ(m_service->FindProvider(&IID_IViewerProvider, &provider), 1);
        IEnumViewers* viewers = nullptr;
        ASSERT_EQ(static_cast<IViewerProvider*>(provider)->EnumViewers(&viewers), 1);
        IViewer* viewer = nullptr;
        while (viewers->Next(&viewer) == 1) {
            void* handler = nullptr;
            if (viewer->QueryInterface(IID_IViewHandler, &handler) == 1)
                m_viewers.viewers.push_back(static_cast<IViewHandler*>(handler));
        }
        ASSERT_FALSE(m_viewers.viewers.empty());
        m_handler.SetView(&m_view);
        m_handler.SetViewHandlerList(&m_viewers);
    }
    void TearDown() override
    {
        m_handler.Stop();
        m_controller.RemoveAllItems();
    }

    static bool ReadFile(const wchar_t* path, std::string& bytes)
    {
        CKernelHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.Get() == INVALID_HANDLE_VALUE || !file)
            return false;
        char buffer[4096];
        DWORD read = 0;
        while (::ReadFile(file.Get(), buffer, sizeof(buffer), &read, nullptr) && read > 0)
            bytes.append(buffer, read);
        return !bytes.empty();
    }

    // Writes the GIF into the test's folder and lists it as the next item.
    int AddGif(const wchar_t* name, const std::vector<uint8_t>& gif)
    {
        m_paths.push_back(m_folder / name);
        const CString& path = m_paths.back();
        CKernelHandle file(
            CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        EXPECT_TRUE(WriteFile(file.Get(), gif.data(), static_cast<DWORD>(gif.size()), &written, nullptr));
        EXPECT_EQ(written, gif.size());
        file.Close();
        test::SourceSpec spec;
        spec.uri = path;
        spec.extension = L"gif";
        spec.flags = CImageItem::kFlagImage;
        m_controller.AddItem(test::MakeItem(spec));
        return m_controller.GetItemCount() - 1;
    }

    // The colour the player's current frame paints where the view placed
    // it; the view's background elsewhere.
    uint32_t DrawnColor()
    {
        test::Canvas canvas(30, 30);
        float zoom = 0.0f;
        if (m_handler.Draw(canvas.Dc(), &zoom) != 1)
            return 0xFFFFFFFFu;
        EXPECT_FLOAT_EQ(zoom, 2.0f);
        return canvas.At(12, 12);
    }

    // Waits until Draw has shown every one of the colours, drawing after
    // each repaint request as the view's paint would.
    bool WaitForColors(const std::set<uint32_t>& wanted, std::set<uint32_t>& seen)
    {
        return WaitFor(m_view.repainted.Get(), [&] {
            seen.insert(DrawnColor());
            for (uint32_t color : wanted)
                if (seen.count(color) == 0)
                    return false;
            return true;
        });
    }

    test::CTempFolder m_folder;
    std::vector<CString> m_paths;
    std::vector<std::wstring> m_readUris;
    test::CFakeServiceManager m_manager;
    CKnownPtr<CServiceBasic> m_service;
    CServiceViewers m_viewers;
    test::CQuietController m_controller;
    test::FakeViewController m_fake;
    CSignallingView m_view{m_fake};
    CViewHandler m_handler{&m_controller};
};

constexpr uint32_t kRed = 0xFF0000u;
constexpr uint32_t kGreen = 0x00FF00u;
constexpr uint32_t kBlue = 0x0000FFu;

TEST_F(ViewHandlerGif, FramesArriveFromThePlayersThreadUntilStopCallsTheCancelCallbackOnce)
{
    // Red, green and blue for 20 ms each, for ever.
    const int index = AddGif(L"spin.gif", test::MakeGif(4, 4, {{1, 2}, {2, 2}, {3, 2}}));
    ASSERT_EQ(m_handler.Start(index), 1);
    EXPECT_TRUE(m_handler.IsPlaying());
    std::set<uint32_t> seen;
    ASSERT_TRUE(WaitForColors({kRed, kGreen, kBlue}, seen)) << "frames drawn: " << seen.size();
    EXPECT_EQ(m_readUris, std::vector<std::wstring>{std::wstring(m_paths[0])}) << "the file is read once";
    EXPECT_GT(m_view.fromPlayer.load(), 2);
    // The view's background stays outside the frame's rectangle.
    test::Canvas canvas(30, 30, 32, 0x123456);
    ASSERT_EQ(m_handler.Draw(canvas.Dc(), nullptr), 1);
    EXPECT_EQ(canvas.At(2, 2), 0x123456u);

    int cancels = 0;
    EXPECT_EQ(m_handler.SetCancelCallback(&CountCancel, &cancels), 1);
    EXPECT_EQ(m_handler.Stop(), 1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(m_handler.IsCancelled(), 1);
    EXPECT_FALSE(m_handler.IsPlaying());
    // Stop joined the player's thread: no repaint request comes after it,
    // whatever the queue still holds.
    const int after = m_view.fromPlayer.load();
    EXPECT_TRUE(WaitFor(m_view.repainted.Get(), [] { return true; }));
    EXPECT_EQ(m_view.fromPlayer.load(), after);
    EXPECT_TRUE(m_fake.endings.empty()) << "a stopped endless animation reports no end";
    EXPECT_EQ(DrawnColor(), 0xFFFFFFFFu) << "the view draws the still image again";
    EXPECT_EQ(m_handler.Stop(), 1);
    EXPECT_EQ(cancels, 1);
}

TEST_F(ViewHandlerGif, AnAnimationThatEndsReportsItOnTheWindowThreadAndShowsItsFirstFrame)
{
    // Two passes of green then blue.
    const int index = AddGif(L"twice.gif", test::MakeGif(4, 4, {{2, 1}, {3, 1}}, 2));
    ASSERT_EQ(m_handler.Start(index), 1);
    ASSERT_TRUE(WaitFor(m_view.repainted.Get(), [&] { return !m_fake.endings.empty(); }));
    EXPECT_EQ(m_fake.endings, std::vector<int>{kResultOk});
    EXPECT_EQ(m_view.endedOnThread, GetCurrentThreadId());
    EXPECT_GE(m_view.fromPlayer.load(), 4) << "two passes of two frames";
    EXPECT_EQ(DrawnColor(), kGreen);
    int cancels = 0;
    m_handler.SetCancelCallback(&CountCancel, &cancels);
    EXPECT_EQ(m_handler.Stop(), 1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(m_fake.endings.size(), 1u);
}

TEST_F(ViewHandlerGif, StartingTheNextItemWhileFramesArriveStopsTheFirstPlayerOnce)
{
    const int first = AddGif(L"first.gif", test::MakeGif(4, 4, {{1, 1}, {2, 1}}));
    const int second = AddGif(L"second.gif", test::MakeGif(4, 4, {{3, 1}, {1, 1}}));
    // Several rounds, each stopping a player in the middle of its frames.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(m_handler.Start(first), 1);
        std::set<uint32_t> seen;
        ASSERT_TRUE(WaitForColors({kRed, kGreen}, seen));
        int cancels = 0;
        m_handler.SetCancelCallback(&CountCancel, &cancels);
        ASSERT_EQ(m_handler.Start(second), 1);
        EXPECT_EQ(cancels, 1);
        EXPECT_EQ(m_handler.IsCancelled(), 0) << "the new player is not cancelled";
        seen.clear();
        ASSERT_TRUE(WaitForColors({kBlue, kRed}, seen));
        EXPECT_EQ(seen.count(kGreen), 0u) << "no frame of the first player after its stop";
        m_handler.Stop();
        EXPECT_EQ(cancels, 1);
    }
}

TEST_F(ViewHandlerGif, AnUnreadableOrBrokenFileEndsWithAFailureAndLeavesTheStillImage)
{
    std::vector<uint8_t> cut = test::MakeGif(4, 4, {{1, 1}, {2, 1}});
    cut.resize(12);
    struct Case
    {
        const char* what;
        const wchar_t* name;
        std::vector<uint8_t> bytes;
        bool remove; // the file is gone before the player reads it
    };
    const Case cases[] = {
        {"cut inside its header", L"cut.gif", cut, false},
        {"removed before the read", L"gone.gif", test::MakeGif(4, 4, {{1, 1}, {2, 1}}), true},
        {"no GIF at all", L"text.gif", {'n', 'o', 't', ' ', 'a', ' ', 'g', 'i', 'f'}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int index = AddGif(c.name, c.bytes);
        if (c.remove) {
            ASSERT_TRUE(DeleteFileW(m_paths.back()));
        }
        m_fake.endings.clear();
        ASSERT_EQ(m_handler.Start(index), 1) << "the file is read on the player's thread";
        ASSERT_TRUE(WaitFor(m_view.repainted.Get(), [&] { return !m_fake.endings.empty(); }));
        EXPECT_EQ(m_fake.endings, std::vector<int>{kResultFail});
        EXPECT_EQ(DrawnColor(), 0xFFFFFFFFu);
        EXPECT_EQ(m_handler.Stop(), 1);
    }
}

} // namespace
