#pragma once

// The paint service as the host makes it, with its editor and two viewers,
// over settings the test owns and with the main window as a recording
// controller; requests for the editor and the off-site viewer over two
// small layers, and a way to make each kind of worker. Questions the frame
// asks on close are answered "No" and counted, so no test waits on a box.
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
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "support/RecordingControllers.h"
#include "support/SessionWindowScript.h"
#include "window/dialogs/MessageBoxEx.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace test {

inline constexpr wchar_t kPaintRunTitle[] = L"C:\\pictures\\layers.png";

// Two 20 x 12 layers: an opaque red background and a half-covering green
// layer on top. A layered container of several layers starts with their
// composite, which the reader skips.
inline CKnownPtr<CImageDataMemory> PaintRunLayers()
{
    auto* composite = new CImage;
    auto* background = new CImage;
    auto* top = new CImage;
    EXPECT_TRUE(composite->CreateZeroed(20, 12, 32));
    composite->FillRect(0, 0, 10, 12, 0xFFFF0000u);
    composite->FillRect(10, 0, 20, 12, 0xFF00FF00u);
    EXPECT_TRUE(background->CreateZeroed(20, 12, 32));
    background->FillRect(0, 0, 20, 12, 0xFFFF0000u);
    EXPECT_TRUE(top->CreateZeroed(20, 12, 32));
    top->FillRect(10, 0, 20, 12, 0xFF00FF00u);
    CImageArray layers;
    EXPECT_TRUE(layers.Add(composite));
    EXPECT_TRUE(layers.Add(background));
    EXPECT_TRUE(layers.Add(top));
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    CImageDataHelper writer(data.Get());
    EXPECT_TRUE(writer.EncodeLayers(&layers, 0, 0, 0));
    return data;
}

// A question the frame asks on close is answered "No" and counted, so
// that no run waits on a real box.
inline int g_paintRunQuestions = 0;
inline int WINAPI AnswerPaintRunQuestion(HWND, LPCWSTR, LPCWSTR, UINT)
{
    ++g_paintRunQuestions;
    return IDNO;
}

inline bool ReadPaintLayers(IImageData* data, CImageArray& layers)
{
    if (data == nullptr)
        return false;
    Stream* stream = data;
    stream->Seek(0, 0, nullptr);
    CImageDataHelper reader(stream);
    return reader.DecodeFrames(&layers, 0) >= 0;
}

// The fixture of the worker tests.
class CPaintWorkerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBoxExSystem boxes;
        boxes.messageBox = &AnswerPaintRunQuestion;
        m_previousBoxes = SetMessageBoxExSystem(boxes);
        g_paintRunQuestions = 0;
        m_manager.SetSettings(&m_settings);
        m_service.Attach(new paint::CServicePaint());
        ASSERT_EQ(m_service->Initialize(&m_manager), 1);
        IProvider* provider = nullptr;
        ASSERT_EQ(m_service->FindProvider(&IID_IEditorProvider, &provider), 1);
        IEnumEditors* editors = nullptr;
        ASSERT_EQ(static_cast<IEditorProvider*>(provider)->EnumEditors(&editors), 1);
        ASSERT_EQ(editors->Next(&m_editor), 1);
        ASSERT_EQ(m_service->FindProvider(&IID_IViewerProvider, &provider), 1);
        IEnumViewers* viewers = nullptr;
        ASSERT_EQ(static_cast<IViewerProvider*>(provider)->EnumViewers(&viewers), 1);
        IViewer* viewer = nullptr;
        ASSERT_EQ(viewers->Next(&viewer), 1);
        ASSERT_EQ(viewer->QueryInterface(IID_IOffSiteViewer, reinterpret_cast<void**>(&m_viewer)), 1);
        ASSERT_EQ(viewers->Next(&viewer), 1);
        ASSERT_EQ(viewer->QueryInterface(IID_IOnSiteViewer, reinterpret_cast<void**>(&m_onSite)), 1);

        m_param.itemUri = kPaintRunTitle;
        m_param.inputKind = kInputCurrentImage;
        m_param.input = m_input.Get();
        m_param.output = m_output.Out();
        m_param.result = -1;
        m_viewParam.itemUri = kPaintRunTitle;
        m_viewParam.inputKind = kInputCurrentImage;
        m_viewParam.input = m_input.Get();
        m_viewParam.output = m_output.Out();
        m_viewParam.modified = -1;
    }
    void TearDown() override
    {
        m_editorWorker.Reset();
        m_viewerWorker.Reset();
        m_onSiteWorker.Reset();
        m_service.Reset();
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(nullptr);
        SetMessageBoxExSystem(m_previousBoxes);
    }

    paint::CEditorServicePaint& NewEditorWorker()
    {
        IEditorService* worker = nullptr;
        EXPECT_EQ(m_editor->CreateService(&worker), 1);
        m_editorWorker.Attach(worker);
        m_editorWorker->SetController(m_mainWindow.Editor());
        return *static_cast<paint::CEditorServicePaint*>(worker);
    }
    paint::CViewerServicePaint& NewViewerWorker()
    {
        IOffSiteViewerService* worker = nullptr;
        EXPECT_EQ(m_viewer->CreateService(&worker), 1);
        m_viewerWorker.Attach(worker);
        m_viewerWorker->SetController(m_mainWindow.Viewer());
        return *static_cast<paint::CViewerServicePaint*>(worker);
    }
    paint::COnSiteViewerServicePaint& NewOnSiteWorker()
    {
        IOnSiteViewerService* worker = nullptr;
        EXPECT_EQ(m_onSite->CreateService(&worker), 1);
        m_onSiteWorker.Attach(worker);
        return *static_cast<paint::COnSiteViewerServicePaint*>(worker);
    }
    static test::CSessionWindowScript Script(paint::CMainFrame& frame,
                                             test::CSessionWindowScript::Script script)
    {
        return test::CSessionWindowScript(
            // The frame pumps messages while it is made, before the worker
            // hands it the layers: the script waits for the document.
            [&frame] { return frame.IsWindowAlive() && frame.HasDocument() ? frame.GetHandle() : nullptr; },
            std::move(script));
    }
    // Paints a blue square into the top layer's corner as a tool would, so
    // that the document is modified.
    static void ChangeTopLayer(paint::CMainFrame& frame)
    {
        paint::CPaintDocument& document = frame.GetDocument();
        ASSERT_EQ(document.GetLayerCount(), 2);
        paint::CImageSurface* top = document.GetLayer(1);
        ASSERT_NE(top, nullptr);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x)
                top->SetPixelAt(x, y, 0xFF0000FFu);
        }
        document.OnCommandRecorded();
        document.UpdateModified();
    }
    std::map<std::wstring, int>& Ints() { return m_settings.sections[L"Paint"].ints; }

    MessageBoxExSystem m_previousBoxes;
    test::CFakeSettings m_settings;
    test::CFakeServiceManager m_manager;
    test::CRecordingWindowController m_mainWindow;
    CKnownPtr<paint::CServicePaint> m_service;
    IEditor* m_editor = nullptr;
    IOffSiteViewer* m_viewer = nullptr;
    IOnSiteViewer* m_onSite = nullptr;
    CKnownPtr<IEditorService> m_editorWorker;
    CKnownPtr<IOffSiteViewerService> m_viewerWorker;
    CKnownPtr<IOnSiteViewerService> m_onSiteWorker;
    CKnownPtr<CImageDataMemory> m_input = PaintRunLayers();
    CKnownPtr<IImageData> m_output;
    CEditorServiceParam m_param;
    COffSiteViewerServiceParam m_viewParam;
};

} // namespace test
