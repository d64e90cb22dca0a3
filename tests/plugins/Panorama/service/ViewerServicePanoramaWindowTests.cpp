// The panorama viewer's runs under a real desktop: viewing services made by
// the viewer open the panorama window over the request's image and hold the
// test in a loop of their own until it closes. Every run is ended by a
// script that acts on the window from inside that loop.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "plugins/Panorama/service/ServicePanorama.h"
#include "plugins/Panorama/service/ViewerServicePanorama.h"
#include "services/model/ExplorerInterfaces.h"
#include "support/PluginServiceFixture.h"
#include "support/RecordingControllers.h"
#include "support/RefusedRequests.h"
#include "support/SessionWindowScript.h"
#include "window/core/MessageDispatcher.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using panorama::CServicePanorama;
using panorama::CViewerServicePanorama;

constexpr wchar_t kPanoramaRunTitle[] = L"C:\\pictures\\wide.png";

// A wide 120 x 20 picture in two colours.
CKnownPtr<CImageDataMemory> PanoramaRunPicture()
{
    CImage picture;
    EXPECT_TRUE(picture.CreateZeroed(120, 20, 24));
    picture.FillRect(0, 0, 60, 20, 0xFFFF0000u);
    picture.FillRect(60, 0, 120, 20, 0xFF0000FFu);
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    CImageDataHelper writer(data.Get());
    EXPECT_TRUE(writer.EncodeImage(&picture));
    // Left at its end, as a host may hand it over: the service reads from
    // the start.
    return data;
}

// The service the host made, its viewer and one viewing service of it, over
// settings the test owns, with the main window as a recording controller.
// Public: the quit test opens the viewer from a timer procedure.
class ViewerServicePanoramaTest : public test::CPluginServiceFixture<CServicePanorama>
{
public:
    ViewerServicePanoramaTest() : CPluginServiceFixture(L"Panorama") {}

    void SetUp() override
    {
        ASSERT_EQ(Make(), 1);
        m_viewer = OffSiteViewer(0);
        ASSERT_NE(m_viewer, nullptr);
        NewSession();
        m_param.itemUri = kPanoramaRunTitle;
        m_param.inputKind = kInputCurrentImage;
        m_param.input = m_input.Get();
        m_param.modified = -1;
    }
    void TearDown() override
    {
        m_session.Reset();
        CPluginServiceFixture::TearDown();
    }

    void NewSession()
    {
        IOffSiteViewerService* session = nullptr;
        ASSERT_EQ(m_viewer->CreateService(&session), 1);
        m_session.Attach(session);
        m_session->SetController(m_mainWindow.Viewer());
    }
    CViewerServicePanorama& Session() { return *static_cast<CViewerServicePanorama*>(m_session.Get()); }
    test::CSessionWindowScript Script(test::CSessionWindowScript::Script script)
    {
        return test::CSessionWindowScript(
            [this] {
                panorama::CPanoramaViewFrame& frame = Session().GetFrame();
                return frame.IsWindowAlive() ? frame.GetHandle() : nullptr;
            },
            std::move(script));
    }

    test::CRecordingWindowController m_mainWindow;
    IOffSiteViewer* m_viewer = nullptr;
    CKnownPtr<IOffSiteViewerService> m_session;
    CKnownPtr<CImageDataMemory> m_input = PanoramaRunPicture();
    COffSiteViewerServiceParam m_param;
};

TEST_F(ViewerServicePanoramaTest, ClosingAnswersOneAndLeavesTheItemUnchanged)
{
    auto script = Script([](HWND frame) { PostMessageW(frame, WM_CLOSE, 0, 0); });
    EXPECT_EQ(m_session->View(&m_param), 1);
    EXPECT_TRUE(script.Ran());
    EXPECT_EQ(m_param.modified, 0);
    EXPECT_FALSE(Session().GetFrame().IsWindowAlive());
    EXPECT_STREQ(Session().GetFrame().GetTitle(), kPanoramaRunTitle);
    // The main window was hidden for the run and came back once.
    EXPECT_EQ(m_mainWindow.hidden, 1);
    EXPECT_EQ(m_mainWindow.shown, 1);
    EXPECT_EQ(m_session->Reserved6(), 0);
}

// Full screen, background colour and flags reach the window and its view
// as the request gives them, whether the program or a test wrote them.
TEST_F(ViewerServicePanoramaTest, TheRequestReachesTheWindowAndItsView)
{
    struct RequestRow
    {
        int fullScreen;
        uint32_t background;
        uint32_t flags;
    };
    const RequestRow rows[] = {{0, 0, 0},
                               {1, ViewerBackgroundColor(RGB(10, 20, 30)), kViewerFlagColorManagement},
                               {5, 0x00FFFFFFu, kViewerFlagFrameStyle1}};
    for (const RequestRow& row : rows) {
        SCOPED_TRACE(row.fullScreen);
        NewSession();
        m_param.fullScreen = row.fullScreen;
        m_param.backgroundColor = row.background;
        m_param.flags = row.flags;
        m_param.modified = -1;
        panorama::CPanoramaViewFrame& frame = Session().GetFrame();
        bool fullScreen = false;
        uint32_t background = 0x12345678u;
        uint32_t flags = 0x12345678u;
        auto script = Script([&](HWND window) {
            fullScreen = frame.IsFullScreen();
            background = frame.GetView().GetBackgroundColor();
            flags = frame.GetView().GetFlags();
            PostMessageW(window, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(m_session->View(&m_param), 1);
        EXPECT_TRUE(script.Ran());
        EXPECT_EQ(fullScreen, row.fullScreen != 0);
        EXPECT_EQ(background, row.background);
        EXPECT_EQ(flags, row.flags);
        EXPECT_EQ(m_param.modified, 0);
    }
}

TEST_F(ViewerServicePanoramaTest, RequestsItCannotTakeAnswerZeroWithoutAWindow)
{
    const test::CRefusedRequests rows(m_input.Get());
    EXPECT_EQ(m_session->View(nullptr), 0);
    for (const test::SRefusedRequest& row : rows) {
        SCOPED_TRACE(row.name);
        m_param.inputKind = row.inputKind;
        m_param.input = row.input;
        EXPECT_EQ(m_session->View(&m_param), 0);
        EXPECT_EQ(m_param.modified, -1);
        EXPECT_FALSE(Session().GetFrame().IsWindowAlive());
    }
    EXPECT_TRUE(m_mainWindow.calls.empty());
}

// A clone has no controller, and a window without one is never made.
TEST_F(ViewerServicePanoramaTest, CloneIsAFreshServiceOfTheSameViewerWithoutController)
{
    CKnownPtr<IOffSiteViewerService> clone(m_session->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.Get(), m_session.Get());
    EXPECT_EQ(clone->GetViewer(), m_viewer);
    void* part = nullptr;
    EXPECT_EQ(clone->QueryInterface(IID_IOffSiteViewerService, &part), 1);
    EXPECT_EQ(part, clone.Get());
    EXPECT_EQ(clone->QueryInterface(IID_IOffSiteViewer, nullptr), 0);

    EXPECT_EQ(clone->View(&m_param), 0);
    EXPECT_EQ(m_param.modified, -1);
    EXPECT_TRUE(m_mainWindow.calls.empty());
}

// Runs the viewer from inside an outer loop, as the program's main loop does.
class CPanoramaOuterLoop : public CMessageDispatcher
{};

TEST_F(ViewerServicePanoramaTest, AQuitWhileItRunsEndsItsLoopAndThenTheOuterOne)
{
    static ViewerServicePanoramaTest* s_test = nullptr;
    static int s_viewed = -1;
    s_test = this;
    s_viewed = -1;
    auto script = Script([](HWND) { PostQuitMessage(7); });
    const UINT_PTR start = SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        s_viewed = s_test->m_session->View(&s_test->m_param);
    });
    ASSERT_NE(start, 0u);
    CPanoramaOuterLoop outer;
    outer.Run();
    EXPECT_TRUE(script.Ran());
    EXPECT_FALSE(script.GaveUp());
    EXPECT_EQ(s_viewed, 1);
    EXPECT_EQ(outer.GetQuitCode(), 7);
    // The window went, and gave the main window back.
    EXPECT_FALSE(Session().GetFrame().IsWindowAlive());
    EXPECT_EQ(m_mainWindow.shown, 1);
    MSG left;
    EXPECT_FALSE(PeekMessageW(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
