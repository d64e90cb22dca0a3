// The view handler between the image view and an animation player: a fake
// viewer list and fake players record what the handler asks, so the tests
// check which viewer is chosen, the request of each input kind, the start,
// stop and release counts, the cancel callback and the view's answers; the
// player thread's repaint requests reach the view from that thread.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/modified/ModifiedImageItem.h"
#include "image/data/ImageData.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "services/model/ViewHandlerParam.h"
#include "support/FakeImageItems.h"
#include "support/FakeServiceManager.h"
#include "support/MemoryData.h"
#include "support/QuietController.h"
#include "viewer/windows/HandlerView.h"
#include "viewer/windows/ViewHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// What every fake player and viewer reports to the test.
struct Log
{
    int created = 0;
    int opened = 0;
    int stopped = 0;
    int released = 0;
    int draws = 0;
    std::vector<CViewHandlerParam> requests;
    // The request's data as the player saw it: its first bytes.
    std::vector<std::string> dataHeads;
    std::vector<std::wstring> uris;
    std::vector<std::wstring> accepted;
};

class CFakePlayer final : public IViewHandlerService
{
public:
    CFakePlayer(IViewHandler* handler, Log& log, int openResult)
        : m_handler(handler), m_log(log), m_open(openResult)
    {}

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override
    {
        ++m_log.released;
        delete this;
    }
    IViewHandler* GetHandler() override { return m_handler; }
    void SetController(IViewHandlerServiceController* controller) override { m_controller = controller; }
    int Open(CViewHandlerParam* param) override
    {
        ++m_log.opened;
        m_log.requests.push_back(*param);
        m_log.uris.push_back(param->uri != nullptr ? param->uri : L"");
        std::string head;
        if (param->data != nullptr) {
            char bytes[8] = {};
            const uint32_t read = param->data->Read(bytes, sizeof(bytes));
            head.assign(bytes, read);
        }
        m_log.dataHeads.push_back(head);
        if (m_open != 1)
            return m_open;
        // An accepting player owns the data from here.
        m_data.Attach(param->data);
        return 1;
    }
    int Stop() override
    {
        ++m_log.stopped;
        return 1;
    }
    int Draw(HDC, float* zoom) override
    {
        ++m_log.draws;
        if (zoom != nullptr)
            *zoom = 2.0f;
        return 1;
    }

    IViewHandlerServiceController* m_controller = nullptr;

private:
    ~CFakePlayer() = default;

    IViewHandler* m_handler;
    Log& m_log;
    int m_open;
    CKnownPtr<IImageData> m_data;
};

// A viewer that accepts one extension and makes fake players of one input
// kind; the last player it made is kept for the test (lent).
class CFakeViewer final : public IViewHandler
{
public:
    CFakeViewer(const wchar_t* extension, int inputKind, Log& log)
        : m_extension(extension), m_kind(inputKind), m_log(log)
    {}

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return m_extension.c_str(); }
    const wchar_t* GetDescription() override { return L""; }
    IViewerProvider* GetProvider() override { return nullptr; }
    int Accepts(const wchar_t*, const wchar_t* extension) override
    {
        m_log.accepted.push_back(m_extension);
        return m_extension == extension ? 1 : 0;
    }
    int GetInputMode() override { return m_kind; }
    int CreateService(IViewHandlerService** session) override
    {
        ++m_log.created;
        last = new CFakePlayer(this, m_log, openResult);
        *session = last;
        return 1;
    }

    int openResult = 1;
    CFakePlayer* last = nullptr;

private:
    std::wstring m_extension;
    int m_kind;
    Log& m_log;
};

class CFakeViewerList final : public IViewHandlerList
{
public:
    std::vector<IViewHandler*> viewers;
    std::vector<IViewHandler*> disabled;

    int GetViewHandlerCount() override { return static_cast<int>(viewers.size()); }
    IViewHandler* GetViewHandler(int index) override { return viewers[static_cast<size_t>(index)]; }
    int IsViewHandlerEnabled(IViewHandler* viewer) override
    {
        for (IViewHandler* off : disabled)
            if (off == viewer)
                return 0;
        return 1;
    }
};

// The view's side, recording the threads its repaints come from.
class CRecordingView final : public CHandlerView
{
public:
    int GetFrameRect(const SIZE*, RECT* rect) override
    {
        *rect = RECT{1, 2, 30, 40};
        return 1;
    }
    int Invalidate(const RECT*, int erase) override
    {
        invalidations.fetch_add(1);
        lastThread.store(GetCurrentThreadId());
        lastErase.store(erase);
        return 1;
    }
    int GetBackgroundColor(COLORREF* color) override
    {
        *color = RGB(9, 8, 7);
        return 1;
    }
    int OnPlaybackEnded(int result) override
    {
        endings.push_back(result);
        return 1;
    }

    std::atomic<int> invalidations{0};
    std::atomic<DWORD> lastThread{0};
    std::atomic<int> lastErase{-1};
    std::vector<int> endings;
};

int CountCancel(void* context)
{
    ++*static_cast<int*>(context);
    return 0;
}

class ViewHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_controller.SetServiceManager(&m_manager);
        m_manager.readData = [this](const wchar_t* uri, IImageData** data) {
            m_readUris.push_back(uri);
            if (!m_readable)
                return -25;
            *data = test::MakeMemoryData("GIF89a-bytes").Detach();
            return 0;
        };
        m_handler = std::make_unique<CViewHandler>(&m_controller);
        m_handler->SetView(&m_view);
        m_handler->SetViewHandlerList(&m_list);
    }
    void TearDown() override
    {
        m_handler.reset();
        m_controller.RemoveAllItems();
    }

    // An item at the next index with a URI and an extension.
    int Add(const wchar_t* uri, const wchar_t* extension)
    {
        test::SourceSpec spec;
        spec.uri = uri;
        spec.extension = extension;
        spec.flags = CImageItem::kFlagImage;
        m_controller.AddItem(test::MakeItem(spec));
        return m_controller.GetItemCount() - 1;
    }
    // Gives the item a decoded 4 x 3 image.
    void Decode(int index)
    {
        auto image = new CImageImpl();
        image->AttachImage(new CImage(4, 3, 24));
        m_images.push_back(std::make_unique<CImageData>());
        m_images.back()->SetImage(image);
        CImageItem* item = m_controller.GetItem(index);
        item->SetImageData(m_images.back().get());
        item->SetImageState(kLoadStateLoaded);
    }
    // An unsaved edit on the item.
    void Edit(int index)
    {
        CModifiedImageItem* record = m_controller.AddModifiedItem(m_controller.GetItem(index));
        ASSERT_NE(record, nullptr);
        CKnownPtr<CImageDataMemory> state = test::MakeMemoryData("before");
        ASSERT_TRUE(record->AddState(state.Get()));
        ASSERT_TRUE(record->IsDirty());
    }

    test::CFakeServiceManager m_manager;
    test::CQuietController m_controller;
    std::vector<std::unique_ptr<CImageData>> m_images;
    std::vector<std::wstring> m_readUris;
    bool m_readable = true;
    Log m_log;
    CFakeViewerList m_list;
    CRecordingView m_view;
    std::unique_ptr<CViewHandler> m_handler;
};

TEST_F(ViewHandlerTest, TheLastEnabledViewerThatAcceptsPlaysTheItem)
{
    struct Case
    {
        const char* what;
        std::vector<int> disabled; // indexes into the three viewers
        const wchar_t* extension;
        const wchar_t* chosen; // null: nothing plays
    };
    // Viewers in registration order: gif (first), webp, gif (a plug-in's).
    const Case cases[] = {
        {"the later of two accepting viewers wins", {}, L"gif", L"gif2"},
        {"a disabled later viewer is skipped", {2}, L"gif", L"gif"},
        {"only the one accepting viewer", {}, L"webp", L"webp"},
        {"no viewer accepts", {}, L"png", nullptr},
        {"every accepting viewer disabled", {0, 2}, L"gif", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        CFakeViewer gif(L"gif", kInputByUri, log), webp(L"webp", kInputByUri, log),
            gif2(L"gif", kInputByUri, log);
        CFakeViewer* all[] = {&gif, &webp, &gif2};
        CFakeViewerList list;
        list.viewers = {&gif, &webp, &gif2};
        for (int off : c.disabled)
            list.disabled.push_back(all[off]);
        CViewHandler handler(&m_controller);
        handler.SetViewHandlerList(&list);
        const int index = Add(L"C:\\photos\\a.x", c.extension);
        const int started = handler.Start(index);
        CFakeViewer* winner = nullptr;
        for (CFakeViewer* viewer : all)
            if (viewer->last != nullptr)
                winner = viewer;
        if (c.chosen == nullptr) {
            EXPECT_EQ(started, 0);
            EXPECT_EQ(log.created, 0);
            EXPECT_FALSE(handler.IsPlaying());
            continue;
        }
        EXPECT_EQ(started, 1);
        EXPECT_EQ(log.created, 1);
        ASSERT_NE(winner, nullptr);
        EXPECT_EQ(winner, c.chosen == std::wstring(L"gif2")  ? &gif2
                          : std::wstring(c.chosen) == L"gif" ? &gif
                                                             : &webp);
        // The player's questions come back to the handler.
        EXPECT_EQ(winner->last->m_controller, &handler);
        handler.Stop();
    }
}

TEST_F(ViewHandlerTest, TheRequestFollowsTheViewersInputKind)
{
    struct Case
    {
        int kind;
        bool decoded;
        bool readable;
        int started;
        const char* head; // the data's first bytes as the player read them
    };
    const Case cases[] = {
        {kInputByUri, false, true, 1, ""},
        {kInputItemData, false, true, 1, "GIF89a-b"},
        {kInputItemData, false, false, 0, nullptr},
        // The decoded image as its own save writes it, compared below.
        {kInputCurrentImage, true, true, 1, "saved"},
        {kInputCurrentImage, false, true, 0, nullptr},
        {7, true, true, 0, nullptr},
        {-1, true, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Log log;
        CFakeViewer viewer(L"gif", c.kind, log);
        m_list.viewers = {&viewer};
        m_readable = c.readable;
        const int index = Add(L"C:\\photos\\spin.gif", L"gif");
        if (c.decoded)
            Decode(index);
        EXPECT_EQ(m_handler->Start(index), c.started);
        EXPECT_EQ(m_handler->IsPlaying(), c.started == 1);
        if (c.head == nullptr) {
            EXPECT_EQ(log.opened, 0);
            // A player that never started is released at once.
            EXPECT_EQ(log.released, log.created);
            continue;
        }
        ASSERT_EQ(log.requests.size(), 1u);
        const CViewHandlerParam& request = log.requests[0];
        EXPECT_EQ(request.size, 40u);
        EXPECT_EQ(request.kind, static_cast<uint32_t>(c.kind));
        EXPECT_EQ(request.reserved, 0u);
        if (c.kind == kInputByUri) {
            EXPECT_EQ(log.uris[0], L"C:\\photos\\spin.gif");
            EXPECT_EQ(request.data, nullptr);
        } else {
            EXPECT_EQ(request.uri, nullptr);
            std::string expected = c.head;
            if (c.kind == kInputCurrentImage) {
                CKnownPtr<CImageDataMemory> saved = test::MakeMemoryData("");
                ASSERT_EQ(m_controller.GetItem(index)->GetImage()->Save(saved.Get()), 0);
                expected = test::ReadMemoryData(saved.Get()).substr(0, 8);
                ASSERT_FALSE(expected.empty());
            }
            // Rewound to its start before the player got it.
            EXPECT_EQ(log.dataHeads[0].substr(0, expected.size()), expected);
        }
        m_handler->Stop();
        EXPECT_EQ(log.released, 1);
    }
}

TEST_F(ViewHandlerTest, AnUnsavedEditIsNeverPlayedFromTheFile)
{
    for (int kind : {kInputByUri, kInputItemData}) {
        SCOPED_TRACE(kind);
        Log log;
        CFakeViewer viewer(L"gif", kind, log);
        m_list.viewers = {&viewer};
        const int index = Add(L"C:\\photos\\turned.gif", L"gif");
        Edit(index);
        m_readUris.clear();
        EXPECT_EQ(m_handler->Start(index), 0);
        EXPECT_EQ(log.opened, 0);
        EXPECT_TRUE(m_readUris.empty()) << "the file is not even read";
        EXPECT_EQ(log.released, log.created);
    }
    // The edited image itself may be played.
    Log log;
    CFakeViewer viewer(L"gif", kInputCurrentImage, log);
    m_list.viewers = {&viewer};
    const int index = Add(L"C:\\photos\\turned2.gif", L"gif");
    Decode(index);
    Edit(index);
    EXPECT_EQ(m_handler->Start(index), 1);
}

TEST_F(ViewHandlerTest, MissingItemsSourcesAndAddressesPlayNothing)
{
    CFakeViewer viewer(L"gif", kInputByUri, m_log);
    m_list.viewers = {&viewer};
    const int noUri = Add(L"", L"gif");
    for (int index : {-1, 5, noUri})
        EXPECT_EQ(m_handler->Start(index), 0) << index;
    EXPECT_EQ(m_log.created, 0);
    CViewHandler withoutList(&m_controller);
    EXPECT_EQ(withoutList.Start(Add(L"C:\\a.gif", L"gif")), 0);
    CViewHandler withoutController(nullptr);
    EXPECT_EQ(withoutController.Start(0), 0);
    EXPECT_EQ(withoutController.Stop(), 1);
}

TEST_F(ViewHandlerTest, AWorkerThatRefusesIsReleasedAndTheDataWithIt)
{
    CFakeViewer viewer(L"gif", kInputItemData, m_log);
    viewer.openResult = 0;
    m_list.viewers = {&viewer};
    const int index = Add(L"C:\\photos\\bad.gif", L"gif");
    EXPECT_EQ(m_handler->Start(index), 0);
    EXPECT_EQ(m_log.opened, 1);
    EXPECT_EQ(m_log.released, 1);
    EXPECT_FALSE(m_handler->IsPlaying());
    float zoom = 0.0f;
    EXPECT_EQ(m_handler->Draw(nullptr, &zoom), 0) << "the view draws the still image";
}

TEST_F(ViewHandlerTest, StartingAnotherItemStopsTheRunningOneAndItsCancelCallbackRunsOnce)
{
    CFakeViewer viewer(L"gif", kInputByUri, m_log);
    m_list.viewers = {&viewer};
    const int first = Add(L"C:\\a.gif", L"gif");
    const int second = Add(L"C:\\b.gif", L"gif");
    int cancels = 0;
    ASSERT_EQ(m_handler->Start(first), 1);
    EXPECT_EQ(m_handler->IsCancelled(), 0);
    EXPECT_EQ(m_handler->SetCancelCallback(&CountCancel, &cancels), 1);
    ASSERT_EQ(m_handler->Start(second), 1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(m_log.stopped, 1);
    EXPECT_EQ(m_log.released, 1);
    EXPECT_EQ(m_handler->IsCancelled(), 0) << "a new start clears the flag";
    // The callback belonged to the first player: later stops do not call it.
    EXPECT_EQ(m_handler->Stop(), 1);
    EXPECT_EQ(m_handler->IsCancelled(), 1);
    EXPECT_EQ(m_handler->Stop(), 1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(m_log.stopped, 2);
    EXPECT_EQ(m_log.released, 2);
    EXPECT_EQ(m_log.created, 2);
}

TEST_F(ViewHandlerTest, DestroyingTheHandlerStopsAndReleasesThePlayer)
{
    CFakeViewer viewer(L"gif", kInputByUri, m_log);
    m_list.viewers = {&viewer};
    int cancels = 0;
    ASSERT_EQ(m_handler->Start(Add(L"C:\\a.gif", L"gif")), 1);
    m_handler->SetCancelCallback(&CountCancel, &cancels);
    m_handler.reset();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(m_log.stopped, 1);
    EXPECT_EQ(m_log.released, 1);
    // Release deletes a handler made on the heap.
    CKnownPtr<CViewHandler> owned(new CViewHandler(&m_controller));
    ASSERT_EQ(owned->Start(Add(L"C:\\b.gif", L"gif")), 0);
    owned.Reset();
}

TEST_F(ViewHandlerTest, ThePlayersQuestionsAreTheViewsAnswersAndNoneWithoutAView)
{
    SIZE frame{10, 10};
    RECT rect{};
    COLORREF color = RGB(255, 255, 255);
    EXPECT_EQ(m_handler->GetFrameRect(&frame, &rect), 1);
    EXPECT_EQ(rect.right, 30);
    EXPECT_EQ(m_handler->GetBackgroundColor(&color), 1);
    EXPECT_EQ(color, RGB(9, 8, 7));
    EXPECT_EQ(m_handler->OnPlaybackEnded(-1), 1);
    EXPECT_EQ(m_view.endings, std::vector<int>{-1});

    CViewHandler viewless(&m_controller);
    EXPECT_EQ(viewless.SetView(nullptr), 0);
    rect = RECT{};
    EXPECT_EQ(viewless.GetFrameRect(&frame, &rect), 0);
    EXPECT_EQ(rect.right, 0);
    color = RGB(255, 255, 255);
    EXPECT_EQ(viewless.GetBackgroundColor(&color), 0);
    EXPECT_EQ(color, RGB(255, 255, 255));
    EXPECT_EQ(viewless.Invalidate(nullptr, 0), 0);
    EXPECT_EQ(viewless.OnPlaybackEnded(0), 0);
}

TEST_F(ViewHandlerTest, ItAnswersForItsThreeInterfacesOnly)
{
    const GUID* mine[] = {&IID_IKnown, &IID_IController, &IID_IViewHandlerServiceController};
    for (const GUID* iid : mine) {
        void* object = nullptr;
        EXPECT_EQ(m_handler->QueryInterface(*iid, &object), 1);
        EXPECT_EQ(object, static_cast<IViewHandlerServiceController*>(m_handler.get()));
    }
    void* object = &object;
    EXPECT_EQ(m_handler->QueryInterface(IID_IViewHandlerService, &object), 0);
    EXPECT_EQ(object, nullptr);
    // A null out asks only whether it answers.
    EXPECT_EQ(m_handler->QueryInterface(IID_IController, nullptr), 1);
    EXPECT_EQ(m_handler->QueryInterface(IID_IViewHandler, nullptr), 0);
}

TEST_F(ViewHandlerTest, RepaintRequestsFromThePlayersThreadReachTheView)
{
    CFakeViewer viewer(L"gif", kInputByUri, m_log);
    m_list.viewers = {&viewer};
    ASSERT_EQ(m_handler->Start(Add(L"C:\\a.gif", L"gif")), 1);
    IViewHandlerServiceController* controller = viewer.last->m_controller;
    ASSERT_NE(controller, nullptr);
    DWORD playerThread = 0;
    std::thread player([&] {
        playerThread = GetCurrentThreadId();
        for (int i = 0; i < 3; ++i)
            controller->Invalidate(nullptr, 0);
        RECT rect{};
        SIZE frame{4, 4};
        controller->GetFrameRect(&frame, &rect);
        controller->IsCancelled();
    });
    player.join();
    EXPECT_EQ(m_view.invalidations.load(), 3);
    EXPECT_EQ(m_view.lastThread.load(), playerThread);
    EXPECT_NE(playerThread, GetCurrentThreadId());
    EXPECT_EQ(m_view.lastErase.load(), 0);
    float zoom = 0.0f;
    EXPECT_EQ(m_handler->Draw(nullptr, &zoom), 1);
    EXPECT_FLOAT_EQ(zoom, 2.0f);
}

} // namespace
