// The editor frame the workers run: the user's decision and the result
// image, the OK commands that wait for a change (also from their keys), the
// question before closing a changed image, the Filters menu built from the
// host's processors and a processor applied to the layer or the selection.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/ImageArray.h"
#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintFrameResources.h"
#include "plugins/Paint/PaintMainFrameResources.h"
#include "plugins/Paint/canvas/Tool.h"
#include "plugins/Paint/editor/ImageService.h"
#include "plugins/Paint/frame/MainFrame.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/selection/Selection.h"
#include "support/DialogAutoCloser.h"
#include "support/FakeProcessors.h"
#include "support/KeysHeld.h"
#include "support/PaintFrameFixture.h"
#include "window/colors/ColorBox.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace paint_main_frame_tests {

using paint::CMainFrame;

constexpr int kWidth = 16;
constexpr int kHeight = 12;
constexpr uint32_t kLayerColor = 0xFF204080u;

// The host's processors as the worker's image service hands them out: the
// test's array, and "usable" as the test's provider says.
class CFilterService : public paint::CImageService
{
public:
    std::vector<IProcessor*> processors;

    bool ShowOpenDialog(HWND, CString&) override { return false; }
    bool ShowSaveDialog(HWND, CString&) override { return false; }
    bool LoadImage(const wchar_t*, CImage&) override { return false; }
    bool SaveImage(const wchar_t*, const CImage&, const wchar_t*) override { return false; }
    int DecodeImageData(IImageData*, const wchar_t*, CImage&) override { return -1; }
    const std::vector<IProcessor*>& GetProcessors() override { return processors; }
    bool IsProcessorUsable(IProcessor* processor) override
    {
        IProcessorProvider* provider = processor != nullptr ? processor->GetProvider() : nullptr;
        return provider != nullptr && provider->IsEnabled() != 0;
    }
};

// A layer of the test size in one colour, named.
void AddLayer(CImageArray& images, const wchar_t* name, uint32_t color)
{
    auto layer = std::make_unique<paint::CImageSurface>();
    ASSERT_TRUE(layer->CreateLayer(kWidth, kHeight));
    layer->FillAll(color);
    layer->SetName(name);
    ASSERT_TRUE(layer->StoreLayerInfo());
    ASSERT_TRUE(images.Add(layer.get()));
    layer.release();
}

class MainFrameWindow : public test::CPaintFrameFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CPaintFrameFixture::SetUp());
        m_provider = CKnownPtr<test::CFakeProcessorProvider>(new test::CFakeProcessorProvider());
    }
    void TearDown() override
    {
        CloseFrames(m_frames);
        m_provider = nullptr;
        m_disabled.Reset();
        CPaintFrameFixture::TearDown();
    }

    // A free frame of its own size with one layer (or two: "Background"
    // and "Layer 1") in one colour.
    CMainFrame& Open(int layers = 1, bool readOnly = false)
    {
        m_frames.push_back(std::make_unique<CMainFrame>());
        CMainFrame& frame = *m_frames.back();
        frame.SetImageService(&m_service);
        const RECT place{0, 0, 640, 480};
        EXPECT_TRUE(frame.Create(nullptr, nullptr, 0, &place, L"C:\\pictures\\paint.png", readOnly));
        CImageArray images;
        if (layers > 1)
            AddLayer(images, L"", kLayerColor);
        AddLayer(images, L"Background", kLayerColor);
        for (int index = 1; index < layers; ++index)
            AddLayer(images, (L"Layer " + std::to_wstring(index)).c_str(), kLayerColor);
        EXPECT_TRUE(frame.OpenImages(L"C:\\pictures\\paint.png", images, readOnly));
        Pump();
        return frame;
    }

    // Paints one pixel of the active layer as a tool would: one step in the
    // history, and the image modified.
    static void Change(CMainFrame& frame)
    {
        paint::CPaintPaper* paper = frame.GetPaper();
        ASSERT_NE(paper, nullptr);
        paper->GetWorkSurface().SetPixelAt(1, 1, 0xFFFF0000u);
        ASSERT_TRUE(paper->RecordRegion(RECT{1, 1, 2, 2}));
        ASSERT_TRUE(frame.GetEditor().IsDirty());
    }

    static void Command(CMainFrame& frame, UINT id, WORD source = 0)
    {
        SendMessageW(frame.GetHandle(), WM_COMMAND, MAKEWPARAM(id, source), 0);
        Pump();
    }

    // A key as the frame's loop hands it over: to the accelerators first.
    static void PressKey(CMainFrame& frame, WPARAM key, std::initializer_list<int> held)
    {
        test::CKeysHeld keys(held);
        MSG message{};
        message.hwnd = frame.GetView().GetHandle();
        message.message = WM_KEYDOWN;
        message.wParam = key;
        frame.PreTranslateMessage(&message);
        Pump();
    }

    test::CFakeProcessor* AddProcessor(const wchar_t* name,
                                       test::ProcessorWork work = test::ProcessorWork::None,
                                       bool options = false)
    {
        auto* processor = m_provider->Add(new test::CFakeProcessor(name, L"", options, &m_log));
        processor->work = work;
        m_service.processors.push_back(processor);
        return processor;
    }

    // The menu's items as "text:id", "-" for a separator and
    // "[group:first id]" for a submenu.
    static std::vector<std::wstring> Items(HMENU menu)
    {
        std::vector<std::wstring> items;
        const int count = GetMenuItemCount(menu);
        for (int index = 0; index < count; ++index) {
            wchar_t text[128] = {};
            GetMenuStringW(menu, static_cast<UINT>(index), text, 128, MF_BYPOSITION);
            if (HMENU sub = GetSubMenu(menu, index)) {
                items.push_back(L"[" + std::wstring(text) + L":" + std::to_wstring(GetMenuItemCount(sub)) +
                                L"]");
                continue;
            }
            const UINT id = GetMenuItemID(menu, index);
            if (id == 0) {
                items.push_back(L"-");
                continue;
            }
            items.push_back(std::wstring(text) + L":" + std::to_wstring(id));
        }
        return items;
    }

    static std::vector<std::wstring> BuildFilters(CMainFrame& frame)
    {
        const CMenuOwner popup(CreatePopupMenu());
        AppendMenuW(popup.Get(), MF_STRING, ID_PAINT_FILTERS, L"...");
        static_cast<CPopupMenuHandler&>(frame).UpdatePopupMenu(popup.Get(), 0);
        return Items(popup.Get());
    }

    CFilterService m_service;
    test::CServiceLog m_log;
    CKnownPtr<test::CFakeProcessorProvider> m_provider;
    // A second provider, switched off, for processors that must not show.
    CKnownPtr<test::CFakeProcessorProvider> m_disabled;
    std::vector<std::unique_ptr<CMainFrame>> m_frames;
};

// ---- The decision and the result ----

TEST_F(MainFrameWindow, OkAndOkAndSaveWaitForAChange)
{
    CMainFrame& frame = Open();
    EXPECT_FALSE(Enabled(frame, ID_PAINT_OK));
    EXPECT_FALSE(Enabled(frame, ID_PAINT_OK_AND_SAVE));
    Change(frame);
    EXPECT_TRUE(Enabled(frame, ID_PAINT_OK));
    EXPECT_TRUE(Enabled(frame, ID_PAINT_OK_AND_SAVE));
}

// The fault: the keys ran OK on an unchanged image, which the host
// then encoded again.
TEST_F(MainFrameWindow, OkCommandsOfAnUnchangedImageDoNothingFromAnySource)
{
    const struct
    {
        UINT id;
        WORD source;
    } cases[] = {
        {ID_PAINT_OK, 0},
        {ID_PAINT_OK, 1},
        {ID_PAINT_OK_AND_SAVE, 0},
        {ID_PAINT_OK_AND_SAVE, 1},
    };
    for (const auto& c : cases) {
        CMainFrame& frame = Open();
        Command(frame, c.id, c.source);
        EXPECT_TRUE(frame.IsWindowAlive()) << c.id << " " << c.source;
        EXPECT_EQ(frame.GetResultState(), CMainFrame::kResultNone);
        EXPECT_TRUE(frame.HasDocument());
    }
}

TEST_F(MainFrameWindow, CtrlSAndCtrlShiftSCloseOnlyAChangedImage)
{
    const struct
    {
        std::initializer_list<int> held;
        int result;
    } cases[] = {
        {{VK_CONTROL}, CMainFrame::kResultOk},
        {{VK_CONTROL, VK_SHIFT}, CMainFrame::kResultOkAndSave},
    };
    for (const auto& c : cases) {
        CMainFrame& frame = Open();
        PressKey(frame, 'S', c.held);
        EXPECT_TRUE(frame.IsWindowAlive());
        EXPECT_EQ(frame.GetResultState(), CMainFrame::kResultNone);
        Change(frame);
        PressKey(frame, 'S', c.held);
        EXPECT_FALSE(frame.IsWindowAlive());
        EXPECT_EQ(frame.GetResultState(), c.result);
        EXPECT_EQ(frame.GetResultImage().GetLayerCount(), 1);
    }
}

TEST_F(MainFrameWindow, ExitOnAnUnchangedImageClosesWithoutAQuestion)
{
    CMainFrame& frame = Open();
    CDialogAutoCloser closer([](HWND box) { CDialogAutoCloser::Press(box, IDCANCEL); });
    Command(frame, ID_PAINT_EXIT);
    EXPECT_FALSE(closer.Ran());
    EXPECT_FALSE(frame.IsWindowAlive());
    EXPECT_EQ(frame.GetResultState(), CMainFrame::kResultNone);
    EXPECT_EQ(frame.GetResultImage().GetLayerCount(), 0);
}

TEST_F(MainFrameWindow, ExitOnAChangedImageAsksAndFollowsTheAnswer)
{
    const struct
    {
        int answer;
        bool closed;
        int result;
        int resultLayers;
    } cases[] = {
        {IDYES, true, CMainFrame::kResultOk, 1},
        {IDNO, true, CMainFrame::kResultNone, 0},
        {IDCANCEL, false, CMainFrame::kResultNone, 0},
    };
    for (const auto& c : cases) {
        CMainFrame& frame = Open();
        Change(frame);
        std::wstring text;
        std::wstring caption;
        CDialogAutoCloser closer([&](HWND box) {
            wchar_t buffer[128] = {};
            GetWindowTextW(box, buffer, 128);
            caption = buffer;
            CDialogAutoCloser::Press(box, c.answer);
        });
        Command(frame, ID_PAINT_EXIT);
        EXPECT_TRUE(closer.Ran()) << c.answer;
        EXPECT_EQ(caption, L"Pixavon Paint");
        EXPECT_EQ(frame.IsWindowAlive(), !c.closed) << c.answer;
        EXPECT_EQ(frame.GetResultState(), c.result) << c.answer;
        EXPECT_EQ(frame.GetResultImage().GetLayerCount(), c.resultLayers) << c.answer;
        // A frame kept open still holds the whole image.
        EXPECT_EQ(frame.HasDocument(), !c.closed);
    }
}

TEST_F(MainFrameWindow, TheResultImageIsWrittenAndReadBackByTheImageLibrary)
{
    CMainFrame& frame = Open(2);
    Change(frame);
    Command(frame, ID_PAINT_OK_AND_SAVE);
    ASSERT_FALSE(frame.IsWindowAlive());
    ASSERT_EQ(frame.GetResultState(), CMainFrame::kResultOkAndSave);

    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    ASSERT_TRUE(frame.WriteResult(data.Get()));
    ASSERT_TRUE(data->Seek(0, 0, nullptr));
    CImageArray frames;
    CImageDataHelper helper(data.Get());
    ASSERT_EQ(helper.DecodeFrames(&frames, 0), 0);
    // The composed picture, then the layers bottom up.
    ASSERT_EQ(frames.GetSize(), 3);
    paint::CImageSurface top;
    ASSERT_TRUE(top.CopyImage(*frames[2]));
    EXPECT_EQ(top.GetName(), L"Layer 1");
    EXPECT_EQ(top.GetWidth(), kWidth);
    EXPECT_EQ(top.GetPixelAt(1, 1), 0xFFFF0000u);
    EXPECT_EQ(top.GetPixelAt(5, 5), kLayerColor);
}

TEST_F(MainFrameWindow, NothingIsWrittenWithoutAResult)
{
    CMainFrame& frame = Open();
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    EXPECT_FALSE(frame.WriteResult(data.Get()));
    EXPECT_FALSE(frame.WriteResult(nullptr));
}

TEST_F(MainFrameWindow, TheSelectionIsWrittenOnlyWhenThereIsOne)
{
    CMainFrame& frame = Open();
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    EXPECT_FALSE(frame.WriteSelection(data.Get()));
    ASSERT_TRUE(frame.GetSelection()->SelectRect(RECT{2, 3, 6, 5}));
    ASSERT_TRUE(frame.WriteSelection(data.Get()));
    ASSERT_TRUE(data->Seek(0, 0, nullptr));
    CImage mask;
    CImageDataHelper helper(data.Get());
    ASSERT_EQ(helper.DecodeImage(&mask, 0), 0);
    paint::CSurface read;
    ASSERT_TRUE(read.CopyFromAs32(mask));
    EXPECT_EQ(read.GetWidth(), kWidth);
    EXPECT_EQ(read.GetPixelAt(3, 4) >> 24, 255u);
    EXPECT_EQ(read.GetPixelAt(8, 8) >> 24, 0u);
}

TEST_F(MainFrameWindow, OpeningAnotherImageReplacesTheDocument)
{
    CMainFrame& frame = Open(2);
    CImageArray images;
    AddLayer(images, L"Background", 0xFF00FF00u);
    ASSERT_TRUE(frame.OpenImages(L"second.png", images, false));
    ASSERT_EQ(frame.GetDocument().GetLayerCount(), 1);
    EXPECT_EQ(frame.GetDocument().GetLayer(0)->GetPixelAt(2, 2), 0xFF00FF00u);
    EXPECT_FALSE(frame.GetEditor().IsDirty());
    // Nothing that can become layers: the frame shows no image.
    CImageArray none;
    EXPECT_FALSE(frame.OpenImages(L"broken.png", none, false));
    EXPECT_FALSE(frame.HasDocument());
    EXPECT_FALSE(Enabled(frame, ID_PAINT_OK));
}

TEST_F(MainFrameWindow, AConfirmedCloseKeepsTheSelectionForTheWorker)
{
    const struct
    {
        bool select;
        bool confirm;
        bool written;
    } cases[] = {
        {true, true, true},
        {false, true, false},
        {true, false, false},
    };
    for (const auto& c : cases) {
        CMainFrame& frame = Open();
        if (c.select) {
            ASSERT_TRUE(frame.GetSelection()->SelectRect(RECT{2, 3, 6, 5}));
        }
        Change(frame);
        CDialogAutoCloser closer([](HWND box) { CDialogAutoCloser::Press(box, IDNO); });
        Command(frame, c.confirm ? ID_PAINT_OK : ID_PAINT_EXIT);
        ASSERT_FALSE(frame.IsWindowAlive());
        CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
        ASSERT_EQ(frame.WriteSelection(data.Get()), c.written) << c.select << c.confirm;
        if (!c.written)
            continue;
        ASSERT_TRUE(data->Seek(0, 0, nullptr));
        CImage mask;
        CImageDataHelper helper(data.Get());
        ASSERT_EQ(helper.DecodeImage(&mask, 0), 0);
        EXPECT_EQ(mask.GetWidth(), kWidth);
    }
}

TEST_F(MainFrameWindow, StatusTextsReachTheObserver)
{
    struct CRecorder : paint::CMainFrameStatusObserver
    {
        std::vector<std::pair<int, std::wstring>> texts;
        void OnStatusText(int pane, const wchar_t* text, int) override
        {
            texts.emplace_back(pane, text != nullptr ? text : L"");
        }
    } recorder;
    CMainFrame& frame = Open();
    frame.SetStatusObserver(&recorder);
    frame.SetStatusText(3, L"12, 34");
    ASSERT_FALSE(recorder.texts.empty());
    EXPECT_EQ(recorder.texts.back().first, 3);
    EXPECT_EQ(recorder.texts.back().second, L"12, 34");
    frame.SetStatusObserver(nullptr);
}

TEST_F(MainFrameWindow, ColourManagementReachesTheBoardAndTheColourBox)
{
    CMainFrame& frame = Open();
    frame.SetColorManaged(true);
    EXPECT_EQ(frame.GetView().GetBoard().GetPaper().GetContext().GetDrawOption(),
              static_cast<int>(CImage::kDrawColorManaged));
    ASSERT_NE(frame.GetColorBox(), nullptr);
    EXPECT_EQ(frame.GetColorBox()->GetColorManagement(), 1);
    frame.SetColorManaged(false);
    EXPECT_EQ(frame.GetView().GetBoard().GetPaper().GetContext().GetDrawOption(), 0);
    EXPECT_EQ(frame.GetColorBox()->GetColorManagement(), 0);
}

// ---- The top bar ----

TEST_F(MainFrameWindow, TheToolBarCarriesTheButtonsTipsAndZoomArrows)
{
    CMainFrame& frame = Open();
    HWND tools = frame.GetBar().GetToolBar().GetHandle();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(SendMessageW(tools, TB_BUTTONCOUNT, 0, 0), paint::CMainBar::kToolButtonCount);
    const struct
    {
        UINT id;
        const wchar_t* tip;
        bool arrow;
    } cases[] = {
        {ID_PAINT_OK, L"OK", false},
        {ID_PAINT_OK_AND_SAVE, L"OK & Save", false},
        {ID_PAINT_CANVAS_SIZE, L"Canvas Size", false},
        {ID_PAINT_UNDO, L"Undo", false},
        {ID_PAINT_REDO, L"Redo", false},
        {ID_PAINT_CUT, L"Cut", false},
        {ID_PAINT_COPY, L"Copy", false},
        {ID_PAINT_PASTE, L"Paste", false},
        {ID_PAINT_SELECT_NONE, L"Select None", false},
        {ID_PAINT_ZOOM_OUT, L"Zoom Out", true},
        {ID_PAINT_ZOOM_IN, L"Zoom In", true},
        {ID_PAINT_FIT_PICTURE, L"Fit Picture", false},
        {ID_PAINT_ACTUAL_SIZE, L"Actual Size", false},
    };
    for (const auto& c : cases) {
        CString tip;
        ASSERT_TRUE(frame.GetBar().GetToolTipText(c.id, tip)) << c.id;
        EXPECT_STREQ(tip, c.tip);
        TBBUTTONINFOW info{};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_STYLE;
        ASSERT_NE(SendMessageW(tools, TB_GETBUTTONINFOW, c.id, reinterpret_cast<LPARAM>(&info)), -1) << c.id;
        EXPECT_EQ((info.fsStyle & BTNS_DROPDOWN) != 0, c.arrow) << c.id;
    }
    CString none;
    EXPECT_FALSE(frame.GetBar().GetToolTipText(ID_PAINT_EXIT, none));
}

TEST(MainBarImageSize, ButtonsFollowTheSmallIconsButNeverBelow24)
{
    const struct
    {
        SIZE icon;
        SIZE expected;
    } cases[] = {
        {{16, 16}, {24, 24}},
        {{24, 24}, {24, 24}},
        {{32, 32}, {32, 32}},
        {{20, 40}, {24, 40}},
    };
    for (const auto& c : cases) {
        const SIZE size = paint::CMainBar::GetImageSizeFor(c.icon);
        EXPECT_EQ(size.cx, c.expected.cx);
        EXPECT_EQ(size.cy, c.expected.cy);
    }
}

// ---- Filters ----

TEST_F(MainFrameWindow, ANullEntryIsASeparatorAndUsesUpItsId)
{
    CMainFrame& frame = Open();
    AddProcessor(L"A");
    m_service.processors.push_back(nullptr);
    AddProcessor(L"B");
    EXPECT_EQ(BuildFilters(frame), (std::vector<std::wstring>{L"A:41101", L"-", L"B:41103"}));
}

TEST_F(MainFrameWindow, SeparatorsNeverLeadOrDouble)
{
    CMainFrame& frame = Open();
    m_service.processors.push_back(nullptr);
    AddProcessor(L"A");
    m_service.processors.push_back(nullptr);
    m_service.processors.push_back(nullptr);
    AddProcessor(L"B");
    EXPECT_EQ(BuildFilters(frame), (std::vector<std::wstring>{L"A:41102", L"-", L"B:41105"}));
}

TEST_F(MainFrameWindow, AProcessorOfADisabledServiceIsHiddenButKeepsItsId)
{
    CMainFrame& frame = Open();
    m_disabled.Attach(new test::CFakeProcessorProvider());
    m_disabled->enabled = 0;
    m_service.processors.push_back(m_disabled->Add(new test::CFakeProcessor(L"Off", L"")));
    AddProcessor(L"On");
    EXPECT_EQ(BuildFilters(frame), (std::vector<std::wstring>{L"On:41102"}));
}

TEST_F(MainFrameWindow, GroupsGatherTheirProcessorsAndOptionsShowDots)
{
    CMainFrame& frame = Open();
    AddProcessor(L"Blur")->category = L"Soften";
    AddProcessor(L"Levels", test::ProcessorWork::None, true);
    AddProcessor(L"Smooth")->category = L"soften";
    AddProcessor(L"Sharpen")->category = L"";
    EXPECT_EQ(BuildFilters(frame),
              (std::vector<std::wstring>{L"[Soften:2]", L"Levels...:41102", L"Sharpen:41104"}));
}

// The fault: the walk counted only top-level items, so grouped
// processors past the hundredth got ids beyond 41200 that ran nothing.
TEST_F(MainFrameWindow, TheWalkEndsAtTheHundredthEntry)
{
    CMainFrame& frame = Open();
    for (int index = 0; index < 150; ++index)
        AddProcessor(L"Grouped")->category = L"Many";
    AddProcessor(L"Last");
    const CMenuOwner popup(CreatePopupMenu());
    AppendMenuW(popup.Get(), MF_STRING, ID_PAINT_FILTERS, L"...");
    frame.BuildFiltersMenu(popup.Get());
    ASSERT_EQ(GetMenuItemCount(popup.Get()), 1);
    HMENU group = GetSubMenu(popup.Get(), 0);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(GetMenuItemCount(group), 100);
    EXPECT_EQ(GetMenuItemID(group, 0), CMainFrame::kFirstProcessorCommand);
    EXPECT_EQ(GetMenuItemID(group, 99), CMainFrame::kLastProcessorCommand);
}

TEST_F(MainFrameWindow, TheFiltersMenuIsRebuiltOnEveryOpening)
{
    CMainFrame& frame = Open();
    AddProcessor(L"Blur")->category = L"Soften";
    const CMenuOwner popup(CreatePopupMenu());
    AppendMenuW(popup.Get(), MF_STRING, ID_PAINT_FILTERS, L"...");
    auto& handler = static_cast<CPopupMenuHandler&>(frame);
    handler.UpdatePopupMenu(popup.Get(), 0);
    AddProcessor(L"Invert");
    // Its first item is now a group: it is still known as the Filters menu.
    handler.UpdatePopupMenu(popup.Get(), 0);
    EXPECT_EQ(Items(popup.Get()), (std::vector<std::wstring>{L"[Soften:1]", L"Invert:41102"}));
    // Another popup is left alone.
    const CMenuOwner other(CreatePopupMenu());
    AppendMenuW(other.Get(), MF_STRING, ID_PAINT_EXIT, L"Exit");
    handler.UpdatePopupMenu(other.Get(), 0);
    EXPECT_EQ(Items(other.Get()), (std::vector<std::wstring>{L"Exit:40017"}));
}

TEST_F(MainFrameWindow, TheFramesOwnFiltersMenuIsFilledWhenItOpens)
{
    CMainFrame& frame = Open();
    AddProcessor(L"Invert");
    kit::CApplication* application = kit::GetApplication();
    ASSERT_NE(application, nullptr);
    const CMenuOwner menu(application->LoadMenu(IDR_PAINT_FRAME_MENU));
    ASSERT_TRUE(menu);
    HMENU filters = nullptr;
    int position = -1;
    for (int index = 0; index < GetMenuItemCount(menu.Get()) && filters == nullptr; ++index) {
        HMENU popup = GetSubMenu(menu.Get(), index);
        if (popup != nullptr && GetMenuItemID(popup, 0) == ID_PAINT_FILTERS) {
            filters = popup;
            position = index;
        }
    }
    ASSERT_NE(filters, nullptr);
    SendMessageW(frame.GetHandle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(filters),
                 MAKELPARAM(position, 0));
    EXPECT_EQ(Items(filters), (std::vector<std::wstring>{L"Invert:41101"}));
}

TEST_F(MainFrameWindow, ProcessorCommandsNeedAWritableImage)
{
    AddProcessor(L"Invert", test::ProcessorWork::Invert);
    CMainFrame& editor = Open();
    EXPECT_TRUE(Enabled(editor, CMainFrame::kFirstProcessorCommand));
    CMainFrame& viewer = Open(1, true);
    EXPECT_FALSE(Enabled(viewer, CMainFrame::kFirstProcessorCommand));
    Command(viewer, CMainFrame::kFirstProcessorCommand);
    EXPECT_EQ(m_log.applies, 0);
    EXPECT_EQ(viewer.GetDocument().GetLayer(0)->GetPixelAt(3, 3), kLayerColor);
}

TEST_F(MainFrameWindow, AProcessorChangesTheLayerAsOneUndoableStep)
{
    AddProcessor(L"Invert", test::ProcessorWork::Invert);
    CMainFrame& frame = Open();
    const int steps = frame.GetEditor().GetUndoMgr().GetUndoStack().GetCount();
    Command(frame, CMainFrame::kFirstProcessorCommand);
    EXPECT_EQ(m_log.applies, 1);
    EXPECT_EQ(m_log.releases, 1);
    const paint::CImageSurface* layer = frame.GetDocument().GetLayer(0);
    EXPECT_EQ(layer->GetPixelAt(3, 3), 0xFFDFBF7Fu);
    EXPECT_EQ(frame.GetEditor().GetUndoMgr().GetUndoStack().GetCount(), steps + 1);
    ASSERT_TRUE(frame.GetEditor().GetUndoMgr().Undo());
    EXPECT_EQ(frame.GetDocument().GetLayer(0)->GetPixelAt(3, 3), kLayerColor);
}

TEST_F(MainFrameWindow, WithASelectionOnlyTheSelectedPixelsChange)
{
    AddProcessor(L"Invert", test::ProcessorWork::Invert);
    CMainFrame& frame = Open();
    ASSERT_TRUE(frame.GetSelection()->SelectRect(RECT{2, 2, 6, 6}));
    ASSERT_TRUE(frame.ApplyProcessor(0));
    const paint::CImageSurface* layer = frame.GetDocument().GetLayer(0);
    EXPECT_EQ(layer->GetPixelAt(3, 3), 0xFFDFBF7Fu);
    EXPECT_EQ(layer->GetPixelAt(8, 8), kLayerColor);
    EXPECT_EQ(layer->GetPixelAt(1, 1), kLayerColor);
}

TEST_F(MainFrameWindow, ALargerResultFloatsInTheMoveToolAndLeavesTheLayer)
{
    AddProcessor(L"Enlarge", test::ProcessorWork::Enlarge);
    CMainFrame& frame = Open();
    ASSERT_TRUE(frame.GetSelection()->SelectRect(RECT{4, 4, 8, 8}));
    const int steps = frame.GetEditor().GetUndoMgr().GetUndoStack().GetCount();
    ASSERT_TRUE(frame.ApplyProcessor(0));
    paint::CTool* tool = frame.GetEditor().GetCurrentTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_STREQ(tool->GetName(), L"Move Tool");
    EXPECT_EQ(frame.GetEditor().GetUndoMgr().GetUndoStack().GetCount(), steps);
    EXPECT_EQ(frame.GetDocument().GetLayer(0)->GetPixelAt(5, 5), kLayerColor);
}

TEST_F(MainFrameWindow, ACancelledOptionsDialogChangesNothing)
{
    auto* processor = AddProcessor(L"Options", test::ProcessorWork::Invert, true);
    processor->optionsAnswer = 0;
    CMainFrame& frame = Open();
    EXPECT_FALSE(frame.ApplyProcessor(0));
    EXPECT_EQ(m_log.optionsShown, 1);
    EXPECT_EQ(m_log.optionsOwner, frame.GetHandle());
    EXPECT_TRUE(m_log.optionsHadImage);
    EXPECT_EQ(m_log.applies, 0);
    EXPECT_EQ(m_log.releases, 1);
    EXPECT_EQ(frame.GetDocument().GetLayer(0)->GetPixelAt(3, 3), kLayerColor);
}

TEST_F(MainFrameWindow, EntriesThatAreNoProcessorDoNothing)
{
    m_service.processors.push_back(nullptr);
    CMainFrame& frame = Open();
    const int cases[] = {-1, 0, 1, 99, 100, 1000};
    for (int index : cases)
        EXPECT_FALSE(frame.ApplyProcessor(index)) << index;
}

} // namespace paint_main_frame_tests
