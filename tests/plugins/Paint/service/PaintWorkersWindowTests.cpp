// The paint service's workers under a real desktop: what the editor and
// viewer workers refuse before any window shows, the image service's way to
// the host through the worker, and the embedded worker living in a window
// of the test with a fake host site. The runs of the editor and viewer frames
// themselves (a script acting on the frame from inside the worker's loop)
// are in PaintWorkerRunsWindowTests.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "image/raster/ImageArray.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/service/EditorServicePaint.h"
#include "plugins/Paint/service/OnSiteViewerServicePaint.h"
#include "plugins/Paint/service/ServicePaint.h"
#include "plugins/Paint/service/ViewerServicePaint.h"
#include "services/model/ExplorerInterfaces.h"
#include "support/FakeOnSiteViewerSite.h"
#include "support/PaintWorkerFixture.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "support/RecordingControllers.h"
#include "support/RefusedRequests.h"
#include "support/SessionWindowScript.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace paint_workers_tests {

using PaintWorkersTest = test::CPaintWorkerFixture;
using test::g_paintRunQuestions;
using test::kPaintRunTitle;
using test::ReadPaintLayers;

// "OK" and "OK & Save" after a change hand back every layer, changed, as a
// layered container at position 0 that the image library reads.
TEST_F(PaintWorkersTest, RequestsTheEditorCannotTakeAnswerZeroWithoutAWindow)
{
    const test::CRefusedRequests rows(m_input.Get());
    paint::CEditorServicePaint& worker = NewEditorWorker();
    EXPECT_EQ(m_editorWorker->Open(nullptr), 0);
    for (const test::SRefusedRequest& row : rows) {
        SCOPED_TRACE(row.name);
        m_param.inputKind = row.inputKind;
        m_param.input = row.input;
        EXPECT_EQ(m_editorWorker->Open(&m_param), 0);
        EXPECT_EQ(m_param.result, -1);
        EXPECT_EQ(m_output.Get(), nullptr);
        EXPECT_FALSE(worker.GetFrame().IsWindowAlive());
    }
    EXPECT_TRUE(m_mainWindow.calls.empty());
}

// The image service reaches the host through the worker, its editor, the
// provider and the service, at every call.
TEST_F(PaintWorkersTest, TheWorkersImageServiceReachesTheHostsManager)
{
    paint::CEditorServicePaint& worker = NewEditorWorker();
    EXPECT_EQ(worker.GetServiceManager(), &m_manager);
    EXPECT_EQ(worker.GetImageService().GetServiceManager(), &m_manager);
}

// The viewer keeps every setting under "Viewer"; the editor under none.
// Without the hand-back flag the viewer never hands data back, even when
// the user confirmed with a selection.
TEST_F(PaintWorkersTest, TheViewerRefusesWhatItCannotShow)
{
    NewViewerWorker();
    EXPECT_EQ(m_viewerWorker->View(nullptr), 0);
    m_viewParam.inputKind = kInputItemData;
    EXPECT_EQ(m_viewerWorker->View(&m_viewParam), 0);
    EXPECT_EQ(m_viewParam.modified, -1);
    EXPECT_EQ(m_viewerWorker->Reserved6(), 0);
    EXPECT_TRUE(m_mainWindow.calls.empty());
}

// The embedded worker: made in a window of the test through the fake site,
// given layers, asked for its selection, handed status texts, put down and
// closed.
TEST_F(PaintWorkersTest, TheEmbeddedViewerLivesInTheSitesWindow)
{
    CTestWindow host;
    ASSERT_TRUE(host.CreateHidden());
    test::CFakeOnSiteViewerSite site;
    site.parent = host.GetHandle();
    site.prefix = L"Pane";
    paint::COnSiteViewerServicePaint& worker = NewOnSiteWorker();
    const RECT place = {0, 0, 180, 90};

    EXPECT_EQ(m_onSiteWorker->Create(nullptr, 7, &place, 0), 0);
    ASSERT_EQ(m_onSiteWorker->Create(&site, 7, &place, kOnSiteCreateRestricted), 1);
    EXPECT_EQ(site.prefixAskers, (std::vector<IOnSiteViewerService*>{m_onSiteWorker.Get()}));
    EXPECT_EQ(site.parentFlags, (std::vector<int>{1}));
    const HWND frame = m_onSiteWorker->GetWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(::GetParent(frame), host.GetHandle());
    EXPECT_EQ(::GetDlgCtrlID(frame), 7);
    EXPECT_STREQ(worker.GetFrame().GetSettingsPrefix(), L"Pane");
    EXPECT_EQ(m_onSiteWorker->HasDocument(), 0);

    COnSiteViewerParam open;
    open.name = L"embedded.png";
    open.input = m_input.Get();
    open.result = -1;
    EXPECT_EQ(m_onSiteWorker->Open(&open), 1);
    EXPECT_EQ(open.result, 1);
    EXPECT_EQ(m_onSiteWorker->HasDocument(), 1);
    EXPECT_TRUE(worker.GetFrame().IsReadOnly());

    // Nothing selected: no data.
    IImageData* selection = nullptr;
    EXPECT_EQ(m_onSiteWorker->GetImageData(&selection), 0);
    EXPECT_EQ(selection, nullptr);
    EXPECT_EQ(m_onSiteWorker->GetImageData(nullptr), 0);

    // Tab is the host's; other keys are the frame's.
    MSG tab = {frame, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_EQ(m_onSiteWorker->PreTranslateMessage(&tab), 0);
    EXPECT_EQ(m_onSiteWorker->Reserved11(), 0);
    for (int kind : {0, 2, 3, 9})
        EXPECT_EQ(m_onSiteWorker->RunCommand(kind), 1);
    EXPECT_EQ(m_onSiteWorker->NotifyWindow(0, 0), 1);

    // No data: the image is put down.
    COnSiteViewerParam close;
    close.result = -1;
    EXPECT_EQ(m_onSiteWorker->Open(&close), 1);
    EXPECT_EQ(close.result, 1);
    EXPECT_EQ(m_onSiteWorker->HasDocument(), 0);
    EXPECT_EQ(m_onSiteWorker->Open(nullptr), 0);

    EXPECT_EQ(m_onSiteWorker->Close(), 1);
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_EQ(m_onSiteWorker->GetWindow(), nullptr);
}

TEST_F(PaintWorkersTest, TheEmbeddedViewerPassesStatusPanesThreeToFiveToTheSite)
{
    test::CFakeOnSiteViewerSite site;
    paint::COnSiteViewerServicePaint& worker = NewOnSiteWorker();
    paint::CMainFrameObserver& observer = worker.GetObserver();
    // Without a site nothing goes anywhere.
    observer.OnStatusText(3, L"lost", 1);
    observer.SetSite(&site);
    struct PaneRow
    {
        int pane;
        int hostPane;
    };
    const PaneRow rows[] = {{0, -1}, {1, -1}, {2, -1}, {3, 2}, {4, 0}, {5, 1}, {6, -1}};
    int passed = 0;
    for (const PaneRow& row : rows) {
        SCOPED_TRACE(row.pane);
        observer.OnStatusText(row.pane, L"text", row.pane * 10);
        if (row.hostPane < 0) {
            EXPECT_EQ(static_cast<int>(site.texts.size()), passed);
            continue;
        }
        ++passed;
        ASSERT_EQ(static_cast<int>(site.texts.size()), passed);
        EXPECT_EQ(site.texts.back().pane, row.hostPane);
        EXPECT_EQ(site.texts.back().text, L"text");
        EXPECT_EQ(site.texts.back().extra, row.pane * 10);
    }
}

} // namespace paint_workers_tests
