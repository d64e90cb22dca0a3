// The paint editor and viewer workers' runs under a real desktop: each opens
// the paint frame over the request's layers, holds the test in a loop of its
// own and hands back what the request asks for; every run is ended by a
// script acting on the frame from inside that loop.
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
#include "support/SessionWindowScript.h"
#include "support/TestWindows.h"
#include "window/dialogs/MessageBoxEx.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace paint_worker_runs_tests {

using PaintWorkerRunsTest = test::CPaintWorkerFixture;
using test::g_paintRunQuestions;
using test::kPaintRunTitle;
using test::ReadPaintLayers;

TEST_F(PaintWorkerRunsTest, ClosingTheEditorWithoutChangesGivesResultZeroAndNoData)
{
    paint::CEditorServicePaint& worker = NewEditorWorker();
    bool layersShown = false;
    auto script = Script(worker.GetFrame(), [&worker, &layersShown](HWND frame) {
        layersShown = worker.GetFrame().GetDocument().GetLayerCount() == 2;
        PostMessageW(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(m_editorWorker->Open(&m_param), 1);
    EXPECT_TRUE(script.Ran());
    EXPECT_TRUE(layersShown);
    EXPECT_EQ(m_param.result, kEditorResultNothing);
    EXPECT_EQ(m_output.Get(), nullptr);
    EXPECT_EQ(g_paintRunQuestions, 0);
    EXPECT_FALSE(worker.GetFrame().IsWindowAlive());
    EXPECT_EQ(m_mainWindow.shown, m_mainWindow.hidden);
}

TEST_F(PaintWorkerRunsTest, AcceptingAChangeHandsBackTheEditedLayers)
{
    struct AcceptRow
    {
        UINT command;
        int result;
    };
    const AcceptRow rows[] = {{40007, kEditorResultApply}, {40016, kEditorResultApplyAndSave}};
    for (const AcceptRow& row : rows) {
        SCOPED_TRACE(row.command);
        paint::CEditorServicePaint& worker = NewEditorWorker();
        m_output.Reset();
        m_param.result = -1;
        auto script = Script(worker.GetFrame(), [&worker, &row](HWND frame) {
            ChangeTopLayer(worker.GetFrame());
            PostMessageW(frame, WM_COMMAND, row.command, 0);
            // Ends the run even when the command left the window open (a
            // failure then, not a hang); a window already gone drops it.
            PostMessageW(frame, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(m_editorWorker->Open(&m_param), 1);
        EXPECT_TRUE(script.Ran());
        EXPECT_EQ(m_param.result, row.result);
        ASSERT_NE(m_output.Get(), nullptr);
        EXPECT_EQ(m_output->GetPosition(), 0u);
        CImageArray layers;
        ASSERT_TRUE(ReadPaintLayers(m_output.Get(), layers));
        // The composite, then the layers bottom first.
        ASSERT_EQ(layers.GetSize(), 3);
        const CImage& top = *layers[2];
        // Rows are stored bottom-up: picture line y is storage row h-1-y.
        EXPECT_EQ(top.GetPixelColor(1, top.GetHeight() - 2, false) & 0xFFFFFFu, 0x0000FFu);
        EXPECT_EQ(top.GetPixelColor(15, 6, false) & 0xFFFFFFu, 0x00FF00u);
        const CImage& bottom = *layers[1];
        EXPECT_EQ(bottom.GetPixelColor(5, 6, false) & 0xFFFFFFu, 0xFF0000u);
    }
}

TEST_F(PaintWorkerRunsTest, TheRequestFlagsReachTheFrame)
{
    struct FlagRow
    {
        uint32_t flags;
        bool managed;
        bool flat;
    };
    const FlagRow rows[] = {{0, false, false},
                            {kEditorFlagColorManagement, true, false},
                            {kEditorFlagFrameStyle1, false, true},
                            {kEditorFlagColorManagement | kEditorFlagFrameStyle1, true, true}};
    for (const FlagRow& row : rows) {
        SCOPED_TRACE(row.flags);
        paint::CEditorServicePaint& worker = NewEditorWorker();
        m_param.flags = row.flags;
        bool managed = !row.managed;
        bool flat = !row.flat;
        std::wstring prefix = L"unread";
        bool service = false;
        auto script = Script(worker.GetFrame(), [&](HWND frame) {
            paint::CMainFrame& paintFrame = worker.GetFrame();
            managed = paintFrame.IsColorManaged();
            flat = paintFrame.IsFlatStyle();
            prefix = paintFrame.GetSettingsPrefix().GetText();
            service = paintFrame.GetImageService() == &worker.GetImageService();
            PostMessageW(frame, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(m_editorWorker->Open(&m_param), 1);
        EXPECT_TRUE(script.Ran());
        EXPECT_EQ(managed, row.managed);
        EXPECT_EQ(flat, row.flat);
        EXPECT_EQ(prefix, L"");
        EXPECT_TRUE(service);
    }
}

TEST_F(PaintWorkerRunsTest, CloneIsAFreshWorkerOfTheSameEditor)
{
    NewEditorWorker();
    CKnownPtr<IEditorService> clone(m_editorWorker->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.Get(), m_editorWorker.Get());
    EXPECT_EQ(clone->GetEditor(), m_editor);
    EXPECT_EQ(clone->QueryInterface(IID_IEditorService, nullptr), 1);
    EXPECT_EQ(clone->QueryInterface(IID_IEditor, nullptr), 0);
}

TEST_F(PaintWorkerRunsTest, TheViewerRunsReadOnlyUnderTheViewerPrefix)
{
    paint::CViewerServicePaint& worker = NewViewerWorker();
    std::wstring prefix;
    bool readOnly = false;
    auto script = Script(worker.GetFrame(), [&](HWND frame) {
        prefix = worker.GetFrame().GetSettingsPrefix().GetText();
        readOnly = worker.GetFrame().IsReadOnly();
        PostMessageW(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(m_viewerWorker->View(&m_viewParam), 1);
    EXPECT_TRUE(script.Ran());
    EXPECT_EQ(prefix, L"Viewer");
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(m_viewParam.modified, 0);
    EXPECT_EQ(m_output.Get(), nullptr);
    // The frame kept its keys under the prefix when it went.
    bool prefixed = false;
    for (const auto& [key, value] : Ints()) {
        if (key.rfind(L"Viewer", 0) == 0)
            prefixed = true;
    }
    EXPECT_TRUE(prefixed);
}

TEST_F(PaintWorkerRunsTest, AViewerRequestWithoutTheSelectionFlagHandsNothingBack)
{
    paint::CViewerServicePaint& worker = NewViewerWorker();
    m_viewParam.flags = kViewerFlagColorManagement | kViewerFlagFrameStyle1;
    auto script = Script(worker.GetFrame(), [&](HWND frame) {
        ChangeTopLayer(worker.GetFrame());
        PostMessageW(frame, WM_COMMAND, 40007, 0);
        PostMessageW(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(m_viewerWorker->View(&m_viewParam), 1);
    EXPECT_TRUE(script.Ran());
    EXPECT_EQ(m_viewParam.modified, 0);
    EXPECT_EQ(m_output.Get(), nullptr);
}

} // namespace paint_worker_runs_tests
