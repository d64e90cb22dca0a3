// The program's edits of the current image for the main frame: a
// transformation, a processor chain and an editor's result become the item's
// decoded picture as one undoable step, and a step that fails leaves the
// picture and its history as they were.
#include "base/core/Platform.h"

#include "program/application/ProgramFrameOperations.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/modified/ModifiedImageItem.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "image/raster/Image.h"
#include "mainwindow/transform/TransformationSetting.h"
#include "services/processors/ProcessorServiceArray.h"
#include "services/model/ExplorerInterfaces.h"
#include "appcore/settings/AppContext.h"
#include "mainwindow/frame/MainFrame.h"
#include "support/FakeImageItems.h"
#include "support/QuietEditor.h"
#include "support/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kFill = 0x2080C0;
constexpr uint32_t kMarked = 0x123456;

uint32_t PixelAt(const CImage& image, int x, int row)
{
    const BYTE* pixel = const_cast<CImage&>(image).GetPixelAddress(x, row);
    return static_cast<uint32_t>(pixel[0]) | (static_cast<uint32_t>(pixel[1]) << 8) |
           (static_cast<uint32_t>(pixel[2]) << 16);
}

// Counts the modifications the controller announces.
class CModifiedLog : public CImageControllerObserver
{
public:
    std::vector<int> modified;
    int OnImageModified(int position) override
    {
        modified.push_back(position);
        return 0;
    }
};

// A processor service that marks the first pixel of the picture it is given
// (decoding and encoding the container as a real one would), or fails.
class CMarkingService final : public IProcessorService
{
public:
    bool fail = false;
    int applied = 0;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    IProcessor* GetProcessor() override { return nullptr; }
    int ShowOptions(HWND, IImageData*) override { return 1; }
    IProcessorService* Clone() override { return nullptr; }
    void SetController(IController*) override {}
    int Apply(IImageData* data) override
    {
        ++applied;
        if (fail)
            return 0;
        CImage image;
        CImageDataHelper reader(static_cast<Stream*>(data));
        if (reader.DecodeImage(&image, 0) < 0)
            return 0;
        image.FillRect(0, 0, 1, 1, kMarked);
        data->Seek(0, 0, nullptr);
        CImageDataHelper writer(static_cast<Stream*>(data));
        return writer.EncodeImage(&image) && data->SetEndOfStream() ? 1 : 0;
    }
};

// An editor of the decoded picture whose session answers with a picture of
// its own size.
class CResizingSession final : public test::CQuietEditorSession
{
public:
    CResizingSession() : CQuietEditorSession(L"resizing") {}

    int openAnswer = 1;
    int result = kEditorResultApply;
    int width = 3;
    bool inputGiven = false;

    int Open(CEditorServiceParam* param) override
    {
        inputGiven = param->input != nullptr && param->inputKind == kInputCurrentImage;
        if (openAnswer == 1 && param->output != nullptr) {
            CImage edited(static_cast<uint32_t>(width), 3, 24);
            edited.FillRect(0, 0, width, 3, kMarked);
            auto* output = new CImageDataMemory();
            CImageDataHelper writer(static_cast<Stream*>(output));
            writer.EncodeImage(&edited);
            *param->output = output;
        }
        param->result = result;
        return openAnswer;
    }
};

class ProgramFrameOperations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* image = new CImageImpl;
        auto* pixels = new CImage(4, 2, 24);
        pixels->FillRect(0, 0, 4, 2, kFill);
        image->SetImage(pixels);
        m_decoded.SetImage(image);
        m_controller.AddItem(new CImageItem(nullptr));
        auto* loaded = new CImageItem(nullptr);
        loaded->SetImageData(&m_decoded);
        loaded->SetImageState(kLoadStateLoaded);
        m_controller.AddItem(loaded);
        m_controller.Subscribe(&m_log);
    }
    void TearDown() override { m_controller.Unsubscribe(&m_log); }

    CImage& Picture() { return *static_cast<CImageImpl*>(m_decoded.GetImage())->GetImage(); }
    int History()
    {
        CModifiedImageItem* record = m_controller.GetModifiedItem(m_controller.GetItem(1));
        return record != nullptr ? record->GetHistory().GetUndoCount() : 0;
    }

    // Declared first so that it outlives the controller's items.
    CImageData m_decoded;
    CImageController m_controller;
    CModifiedLog m_log;
    CProgramFrameOperations m_operations{nullptr};
};

TEST_F(ProgramFrameOperations, OnlyALoadedPictureCanBeTransformedOrCopied)
{
    for (int index : {-1, 0, 2})
        EXPECT_FALSE(m_operations.CanTransformCurrentImage(&m_controller, index)) << index;
    EXPECT_TRUE(m_operations.CanTransformCurrentImage(&m_controller, 1));
    CImage copy;
    EXPECT_FALSE(m_operations.CopyCurrentImage(&m_controller, 0, copy));
    ASSERT_TRUE(m_operations.CopyCurrentImage(&m_controller, 1, copy));
    EXPECT_EQ(copy.GetWidth(), 4);
    EXPECT_EQ(PixelAt(copy, 3, 1), kFill);
    // A busy item's picture is the loader's until it is done.
    m_controller.GetItem(1)->SetTaskFlag(1, true);
    EXPECT_FALSE(m_operations.CanTransformCurrentImage(&m_controller, 1));
    m_controller.GetItem(1)->SetTaskFlag(1, false);
}

TEST_F(ProgramFrameOperations, ATransformationBecomesThePictureAsOneUndoableStep)
{
    CTransformationSetting setting;
    setting.SetRotation(90);
    EXPECT_EQ(m_operations.ApplyTransformation(&m_controller, 1, setting), 0);
    EXPECT_EQ(Picture().GetWidth(), 2);
    EXPECT_EQ(Picture().GetHeight(), 4);
    EXPECT_EQ(History(), 1);
    EXPECT_TRUE(m_controller.HasUnsavedItems());
    EXPECT_EQ(m_log.modified, (std::vector<int>{1}));
}

TEST_F(ProgramFrameOperations, AFailedTransformationLeavesThePictureAndItsHistory)
{
    CTransformationSetting setting;
    // The resize comes first and fails; the rotation after it never runs.
    setting.SetResizeByPixels(1);
    setting.SetWidth(-5);
    setting.SetRotation(90);
    EXPECT_LT(m_operations.ApplyTransformation(&m_controller, 1, setting), 0);
    EXPECT_EQ(Picture().GetWidth(), 4);
    EXPECT_EQ(History(), 0);
    EXPECT_FALSE(m_controller.HasUnsavedItems());
    EXPECT_TRUE(m_log.modified.empty());
    EXPECT_LT(m_operations.ApplyTransformation(&m_controller, 0, CTransformationSetting()), 0);
}

TEST_F(ProgramFrameOperations, AProcessorChainRunsOverTheEncodedPictureAndOnlyASuccessIsKept)
{
    CMarkingService marking;
    CMarkingService failing;
    failing.fail = true;
    {
        CProcessorServiceArray chain;
        ASSERT_TRUE(chain.Add(&marking));
        ASSERT_TRUE(chain.Add(&failing));
        EXPECT_FALSE(m_operations.ApplyProcessors(&m_controller, 1, chain));
        EXPECT_EQ(PixelAt(Picture(), 0, 0), kFill);
        EXPECT_EQ(History(), 0);
    }
    {
        CProcessorServiceArray chain;
        ASSERT_TRUE(chain.Add(&marking));
        EXPECT_TRUE(m_operations.ApplyProcessors(&m_controller, 1, chain));
    }
    EXPECT_EQ(marking.applied, 2);
    EXPECT_EQ(failing.applied, 1);
    EXPECT_EQ(Picture().GetWidth(), 4);
    EXPECT_EQ(History(), 1);
    EXPECT_EQ(m_log.modified, (std::vector<int>{1}));
    // The picture's first row in memory is its bottom one.
    int marked = 0;
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 4; ++x)
            marked += PixelAt(Picture(), x, row) == kMarked ? 1 : 0;
    EXPECT_EQ(marked, 1);
}

TEST_F(ProgramFrameOperations, TheEncodedPictureDecodesToTheSamePicture)
{
    CKnownPtr<IImageData> data;
    EXPECT_FALSE(m_operations.EncodeCurrentImage(&m_controller, 0, data));
    ASSERT_TRUE(m_operations.EncodeCurrentImage(&m_controller, 1, data));
    CImage decoded;
    CImageDataHelper reader(static_cast<Stream*>(data.Get()));
    ASSERT_GE(reader.DecodeImage(&decoded, 0), 0);
    EXPECT_EQ(decoded.GetWidth(), 4);
    EXPECT_EQ(decoded.GetHeight(), 2);
    EXPECT_EQ(PixelAt(decoded, 2, 1), kFill);
}

TEST_F(ProgramFrameOperations, AnEditorsPictureIsTakenOnlyWhenItRanAndAskedForIt)
{
    const struct
    {
        const char* name;
        int openAnswer;
        int result;
        int answer;
        int width;
        int history;
    } cases[] = {
        {"did not run", 0, kEditorResultApply, 0, 4, 0},
        {"nothing to apply", 1, kEditorResultNothing, 1, 4, 0},
        {"applied", 1, kEditorResultApply, 1, 3, 1},
    };
    for (const auto& c : cases) {
        CResizingSession session;
        session.openAnswer = c.openAnswer;
        session.result = c.result;
        EXPECT_EQ(m_operations.RunEditorService(&m_controller, 1, &session), c.answer) << c.name;
        EXPECT_TRUE(session.inputGiven) << c.name;
        EXPECT_EQ(Picture().GetWidth(), c.width) << c.name;
        EXPECT_EQ(History(), c.history) << c.name;
    }
    CResizingSession session;
    EXPECT_EQ(m_operations.RunEditorService(&m_controller, 0, &session), 0);
    EXPECT_EQ(m_operations.RunEditorService(&m_controller, 1, nullptr), 0);
}

// The fields of the requests as the editor or viewer saw them; the texts
// are copied, since the request's go when the call returns.
struct CSeenRequest
{
    int calls = 0;
    HWND owner = nullptr;
    std::wstring itemUri;
    std::wstring name;
    std::wstring format;
    int inputKind = -1;
    int inputMode = -1;
    uint32_t flags = 0xFFFFFFFFu;
    int fullScreen = -1;
    uint32_t backgroundColor = 0;
    int inputWidth = 0;
    uint32_t inputPixel = 0;
};

std::wstring RequestText(const wchar_t* text)
{
    return text != nullptr ? text : L"(null)";
}

void ReadRequestInput(IImageData* input, CSeenRequest& seen)
{
    CImage image;
    CImageDataHelper reader(static_cast<Stream*>(input));
    if (input == nullptr || reader.DecodeImage(&image, 0) < 0 || !image.IsValid())
        return;
    seen.inputWidth = static_cast<int>(image.GetWidth());
    seen.inputPixel = PixelAt(image, 0, 0);
}

// An editor of the decoded picture that records its request and leaves the
// picture alone.
class CRequestRecordingEditor final : public test::CQuietEditorSession
{
public:
    CRequestRecordingEditor() : CQuietEditorSession(L"recording") {}

    CSeenRequest seen;

    int Open(CEditorServiceParam* param) override
    {
        ++seen.calls;
        seen.owner = param->owner;
        seen.itemUri = RequestText(param->itemUri);
        seen.name = RequestText(param->name);
        seen.format = RequestText(param->format);
        seen.inputKind = param->inputKind;
        seen.inputMode = param->inputMode;
        seen.flags = param->flags;
        ReadRequestInput(param->input, seen);
        param->result = kEditorResultNothing;
        return 1;
    }
};

// Memory data that counts its own end.
class CCountedViewerData final : public CImageDataMemory
{
public:
    explicit CCountedViewerData(int& gone) : m_gone(gone) {}

protected:
    ~CCountedViewerData() override { ++m_gone; }

private:
    int& m_gone;
};

// A viewer session that records its request and may write a selection back.
class CRequestRecordingViewer final : public IOffSiteViewerService
{
public:
    CSeenRequest seen;
    int answer = 1;
    bool writeOutput = false;
    int outputsGone = 0;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    IOffSiteViewer* GetViewer() override { return nullptr; }
    IOffSiteViewerService* Clone() override { return nullptr; }
    void SetController(IOffSiteViewerServiceController*) override {}
    int View(COffSiteViewerServiceParam* param) override
    {
        ++seen.calls;
        seen.owner = param->owner;
        seen.itemUri = RequestText(param->itemUri);
        seen.inputKind = param->inputKind;
        seen.flags = param->flags;
        seen.fullScreen = param->fullScreen;
        seen.backgroundColor = param->backgroundColor;
        ReadRequestInput(param->input, seen);
        if (writeOutput && param->output != nullptr) {
            CImage selection(2, 2, 24);
            selection.FillRect(0, 0, 2, 2, kMarked);
            auto* output = new CCountedViewerData(outputsGone);
            CImageDataHelper writer(static_cast<Stream*>(output));
            writer.EncodeImage(&selection);
            *param->output = output;
        }
        return answer;
    }
    int Reserved6() override { return 0; }
};

// The requests over a main frame (without its window) whose style, screen
// mode and background the test sets, and an item with a source.
class ProgramFrameRequests : public ProgramFrameOperations
{
protected:
    ProgramFrameRequests() { m_environment.settings = &m_store.Settings(); }
    void SetUp() override
    {
        ProgramFrameOperations::SetUp();
        m_colorManagement = GetAppContext()->GetEnableOutputColorManagement();
        test::SourceSpec spec;
        spec.uri = L"C:\\Pictures\\harbour.png";
        spec.name = L"harbour.png";
        test::CCountingSource* source = test::MakeSource(spec);
        source->SetFormat(L"PNG");
        m_controller.GetItem(1)->SetSource(source);
        m_frame = std::make_unique<CMainFrame>(&m_controller, m_environment);
        m_framed = std::make_unique<CProgramFrameOperations>(nullptr, m_frame.get());
    }
    void TearDown() override
    {
        GetAppContext()->SetEnableOutputColorManagement(m_colorManagement);
        m_framed.reset();
        m_frame.reset();
        ProgramFrameOperations::TearDown();
    }
    void Describe(int colorManagement, int style, int screenMode, COLORREF background)
    {
        GetAppContext()->SetEnableOutputColorManagement(colorManagement);
        m_frame->GetContext()->SetFrameStyle(style);
        m_frame->GetContext()->SetScreenMode(screenMode);
        m_frame->GetContext()->SetBackground(background);
    }

    test::CSettingsStore m_store{L"ProgramFrameRequests"};
    CMainFrame::Environment m_environment;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CProgramFrameOperations> m_framed;
    int m_colorManagement = 0;
};

TEST_F(ProgramFrameRequests, AnEditorIsToldTheItemItsInputAndTheFramesLook)
{
    const struct
    {
        int colorManagement;
        int style;
        uint32_t flags;
    } cases[] = {
        {0, 0, 0},
        {1, 0, kEditorFlagColorManagement},
        {0, 1, kEditorFlagFrameStyle1},
        {1, 1, kEditorFlagColorManagement | kEditorFlagFrameStyle1},
        {0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "colour management " << c.colorManagement << ", style " << c.style);
        Describe(c.colorManagement, c.style, 0, 0);
        CRequestRecordingEditor editor;
        EXPECT_EQ(m_framed->RunEditorService(&m_controller, 1, &editor), 1);
        ASSERT_EQ(editor.seen.calls, 1);
        EXPECT_EQ(editor.seen.flags, c.flags);
        EXPECT_EQ(editor.seen.itemUri, L"C:\\Pictures\\harbour.png");
        EXPECT_EQ(editor.seen.name, L"harbour.png");
        EXPECT_EQ(editor.seen.format, L"PNG");
        EXPECT_EQ(editor.seen.inputKind, kInputCurrentImage);
        EXPECT_EQ(editor.seen.inputMode, kInputCurrentImage);
        EXPECT_EQ(editor.seen.inputWidth, 4);
        EXPECT_EQ(editor.seen.inputPixel, kFill);
        EXPECT_EQ(History(), 0);
    }
    // Without a frame only the setting is told.
    GetAppContext()->SetEnableOutputColorManagement(1);
    CRequestRecordingEditor editor;
    EXPECT_EQ(m_operations.RunEditorService(&m_controller, 1, &editor), 1);
    EXPECT_EQ(editor.seen.flags, kEditorFlagColorManagement);
    EXPECT_EQ(editor.seen.owner, nullptr);
}

TEST_F(ProgramFrameRequests, AViewerIsHandedTheCurrentPictureInTheFramesLook)
{
    const COLORREF chosen = CMainFrameContext::kUserColor | RGB(0x12, 0x34, 0x56);
    const struct
    {
        int colorManagement;
        int style;
        int screenMode;
        COLORREF background;
        uint32_t flags;
        int fullScreen;
    } cases[] = {
        {0, 0, 0, chosen, 0, 0},
        {1, 0, 1, chosen, kViewerFlagColorManagement, 0},
        {0, 1, 2, RGB(1, 2, 3), kViewerFlagFrameStyle1, 1},
        {1, 1, 0, RGB(1, 2, 3), kViewerFlagColorManagement | kViewerFlagFrameStyle1, 0},
        {0, 2, 2, chosen, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour management " << c.colorManagement << ", style " << c.style
                                        << ", screen mode " << c.screenMode);
        Describe(c.colorManagement, c.style, c.screenMode, c.background);
        CRequestRecordingViewer viewer;
        EXPECT_TRUE(m_framed->RunViewerService(&m_controller, 1, &viewer));
        ASSERT_EQ(viewer.seen.calls, 1);
        EXPECT_EQ(viewer.seen.flags, c.flags);
        EXPECT_EQ(viewer.seen.fullScreen, c.fullScreen);
        EXPECT_EQ(viewer.seen.backgroundColor, 0xFF000000u | (c.background & 0xFFFFFFu));
        EXPECT_EQ(viewer.seen.itemUri, L"C:\\Pictures\\harbour.png");
        EXPECT_EQ(viewer.seen.inputKind, kInputCurrentImage);
        EXPECT_EQ(viewer.seen.inputWidth, 4);
        EXPECT_EQ(viewer.seen.inputPixel, kFill);
    }
}

TEST_F(ProgramFrameRequests, WhatAViewerWritesIsReleasedUnreadAndNothingViewsWithoutAPicture)
{
    for (int answer : {1, 0}) {
        CRequestRecordingViewer viewer;
        viewer.answer = answer;
        viewer.writeOutput = true;
        EXPECT_EQ(m_framed->RunViewerService(&m_controller, 1, &viewer), answer == 1) << answer;
        EXPECT_EQ(viewer.outputsGone, 1) << answer;
        EXPECT_EQ(Picture().GetWidth(), 4) << answer;
        EXPECT_EQ(PixelAt(Picture(), 0, 0), kFill) << answer;
        EXPECT_EQ(History(), 0) << answer;
    }
    CRequestRecordingViewer viewer;
    for (int index : {-1, 0, 2})
        EXPECT_FALSE(m_framed->RunViewerService(&m_controller, index, &viewer)) << index;
    EXPECT_FALSE(m_framed->RunViewerService(&m_controller, 1, nullptr));
    EXPECT_FALSE(m_framed->RunViewerService(nullptr, 1, &viewer));
    EXPECT_EQ(viewer.seen.calls, 0);
    // Without a frame the viewer gets no owner and the frame's parts at 0.
    GetAppContext()->SetEnableOutputColorManagement(1);
    EXPECT_TRUE(m_operations.RunViewerService(&m_controller, 1, &viewer));
    EXPECT_EQ(viewer.seen.flags, kViewerFlagColorManagement);
    EXPECT_EQ(viewer.seen.owner, nullptr);
    EXPECT_EQ(viewer.seen.fullScreen, 0);
    EXPECT_EQ(viewer.seen.backgroundColor, 0u);
}

} // namespace
