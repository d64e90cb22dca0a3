// The Image and Layers menus of the paint frame: each change is one step of
// the history that Undo takes back whole, the new layers' names, where the
// active layer goes, which commands a state allows, and the dialogs' values
// reaching the image.
#include "base/core/Platform.h"

#include "image/raster/ImageArray.h"
#include "plugins/Paint/PaintDialogsResources.h"
#include "plugins/Paint/PaintFrameResources.h"
#include "plugins/Paint/frame/MainFrame.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/selection/Selection.h"
#include "support/DialogAutoCloser.h"
#include "support/PaintFrameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace paint_image_command_tests {

using paint::CMainFrame;

constexpr int kWidth = 6;
constexpr int kHeight = 4;

// Everything of the image an Undo must bring back.
struct SImageState
{
    SIZE size{0, 0};
    std::vector<std::wstring> names;
    std::vector<bool> visible;
    std::vector<int> opacities;
    std::vector<uint32_t> pixels;

    bool operator==(const SImageState& other) const
    {
        return size.cx == other.size.cx && size.cy == other.size.cy && names == other.names &&
               visible == other.visible && opacities == other.opacities && pixels == other.pixels;
    }
};

SImageState StateOf(paint::CPaintDocument& document)
{
    SImageState state;
    state.size = document.GetImageSize();
    for (int index = 0; index < document.GetLayerCount(); ++index) {
        const paint::CImageSurface* layer = document.GetLayer(index);
        state.names.push_back(layer->GetName());
        state.visible.push_back(layer->IsVisible());
        state.opacities.push_back(layer->GetOpacity());
        for (int y = 0; y < state.size.cy; ++y)
            for (int x = 0; x < state.size.cx; ++x)
                state.pixels.push_back(layer->GetPixelAt(x, y));
    }
    return state;
}

// Each layer's pixels differ by place and by layer, so that flips, turns,
// swaps and merges all show.
void AddPatternLayer(CImageArray& images, const wchar_t* name, int seed)
{
    auto layer = std::make_unique<paint::CImageSurface>();
    ASSERT_TRUE(layer->CreateLayer(kWidth, kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            layer->SetPixelAt(x, y,
                              0x80000000u | static_cast<uint32_t>(seed * 0x101010 + x * 0x20 + y * 0x2000));
    layer->SetName(name);
    ASSERT_TRUE(layer->StoreLayerInfo());
    ASSERT_TRUE(images.Add(layer.get()));
    layer.release();
}

// The texts of a dialog's controls, one after the other.
std::wstring ChildTexts(HWND dialog)
{
    std::wstring texts;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM into) -> BOOL {
            wchar_t text[256] = {};
            GetWindowTextW(child, text, 256);
            reinterpret_cast<std::wstring*>(into)->append(text).append(L"\n");
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

class PaintFrameImageCommands : public test::CPaintFrameFixture
{
protected:
    void TearDown() override
    {
        CloseFrames(m_frames);
        CPaintFrameFixture::TearDown();
    }

    // "Background", "Layer 1", ... with the active layer given (-1: the
    // frame's own choice).
    CMainFrame& Open(int layers, int active = -1, bool readOnly = false)
    {
        m_frames.push_back(std::make_unique<CMainFrame>());
        CMainFrame& frame = *m_frames.back();
        const RECT place{0, 0, 640, 480};
        EXPECT_TRUE(frame.Create(nullptr, nullptr, 0, &place, L"layers.vqd", readOnly));
        CImageArray images;
        if (layers > 1)
            AddPatternLayer(images, L"", 0);
        AddPatternLayer(images, L"Background", 1);
        for (int index = 1; index < layers; ++index)
            AddPatternLayer(images, (L"Layer " + std::to_wstring(index)).c_str(), index + 1);
        EXPECT_TRUE(frame.OpenImages(L"layers.vqd", images, readOnly));
        if (active >= 0) {
            EXPECT_TRUE(frame.GetEditor().SetActiveLayer(active, true));
        }
        Pump();
        return frame;
    }

    static bool Run(CMainFrame& frame, UINT id)
    {
        const bool handled = frame.OnImageCommand(id);
        Pump();
        return handled;
    }

    static int Steps(CMainFrame& frame) { return frame.GetEditor().GetUndoMgr().GetUndoStack().GetCount(); }

    std::vector<std::unique_ptr<CMainFrame>> m_frames;
};

// ---- Names and the active layer ----

TEST_F(PaintFrameImageCommands, NewLayersTakeTheNextFreeNameAboveTheActiveLayer)
{
    CMainFrame& frame = Open(2, 0);
    ASSERT_TRUE(Run(frame, ID_PAINT_LAYER_NEW));
    paint::CPaintDocument& document = frame.GetDocument();
    ASSERT_EQ(document.GetLayerCount(), 3);
    EXPECT_EQ(document.GetLayer(1)->GetName(), L"Layer 2");
    EXPECT_EQ(document.GetLayer(1)->GetPixelAt(2, 2), 0u);
    EXPECT_EQ(frame.GetEditor().GetActiveLayerIndex(), 1);
    ASSERT_TRUE(Run(frame, ID_PAINT_LAYER_DUPLICATE));
    ASSERT_EQ(document.GetLayerCount(), 4);
    EXPECT_EQ(document.GetLayer(2)->GetName(), L"Layer 3");
    EXPECT_EQ(frame.GetEditor().GetActiveLayerIndex(), 2);
}

TEST_F(PaintFrameImageCommands, ADuplicateIsAVisibleCopyOfTheActiveLayer)
{
    CMainFrame& frame = Open(2, 1);
    paint::CPaintDocument& document = frame.GetDocument();
    ASSERT_TRUE(document.SetLayerVisible(1, false));
    ASSERT_TRUE(document.SetLayerOpacity(1, 90));
    ASSERT_TRUE(Run(frame, ID_PAINT_LAYER_DUPLICATE));
    ASSERT_EQ(document.GetLayerCount(), 3);
    const paint::CImageSurface* copy = document.GetLayer(2);
    EXPECT_TRUE(copy->IsVisible());
    EXPECT_EQ(copy->GetOpacity(), 90);
    EXPECT_EQ(copy->GetPixelAt(4, 3), document.GetLayer(1)->GetPixelAt(4, 3));
}

TEST_F(PaintFrameImageCommands, TheActiveLayerFollowsTheLayerCommands)
{
    const struct
    {
        UINT id;
        int layers;
        int active;
        int expectedActive;
        int expectedCount;
    } cases[] = {
        {ID_PAINT_LAYER_UP, 3, 0, 1, 3},     {ID_PAINT_LAYER_DOWN, 3, 2, 1, 3},
        {ID_PAINT_LAYER_MERGE, 3, 2, 1, 2},  {ID_PAINT_LAYER_DELETE, 3, 1, 1, 2},
        {ID_PAINT_LAYER_DELETE, 3, 2, 1, 2}, {ID_PAINT_LAYER_MERGE_ALL, 3, 2, 0, 1},
    };
    for (const auto& c : cases) {
        CMainFrame& frame = Open(c.layers, c.active);
        ASSERT_TRUE(Run(frame, c.id)) << c.id;
        EXPECT_EQ(frame.GetDocument().GetLayerCount(), c.expectedCount) << c.id;
        EXPECT_EQ(frame.GetEditor().GetActiveLayerIndex(), c.expectedActive) << c.id << " from " << c.active;
    }
}

// ---- One step each ----

TEST_F(PaintFrameImageCommands, EachCommandIsOneStepThatUndoTakesBackWhole)
{
    const UINT commands[] = {
        ID_PAINT_IMAGE_FLIP_HORIZONTAL,
        ID_PAINT_IMAGE_FLIP_VERTICAL,
        ID_PAINT_IMAGE_ROTATE_90,
        ID_PAINT_IMAGE_ROTATE_180,
        ID_PAINT_IMAGE_ROTATE_270,
        ID_PAINT_LAYER_NEW,
        ID_PAINT_LAYER_DELETE,
        ID_PAINT_LAYER_DUPLICATE,
        ID_PAINT_LAYER_MERGE,
        ID_PAINT_LAYER_UP,
        ID_PAINT_LAYER_DOWN,
        ID_PAINT_LAYER_MERGE_ALL,
        ID_PAINT_LAYER_FROM_SELECTION,
    };
    for (UINT id : commands) {
        CMainFrame& frame = Open(3, 1);
        ASSERT_TRUE(frame.GetSelection()->SelectRect(RECT{1, 1, 4, 3}));
        const SImageState before = StateOf(frame.GetDocument());
        const int steps = Steps(frame);
        ASSERT_TRUE(Run(frame, id)) << id;
        EXPECT_EQ(Steps(frame), steps + 1) << id;
        EXPECT_FALSE(StateOf(frame.GetDocument()) == before) << id;
        EXPECT_TRUE(frame.GetEditor().IsDirty()) << id;
        ASSERT_TRUE(frame.GetEditor().GetUndoMgr().Undo()) << id;
        EXPECT_TRUE(StateOf(frame.GetDocument()) == before) << id;
    }
}

TEST_F(PaintFrameImageCommands, TurnsAndFlipsMoveThePixelsOfEveryLayer)
{
    CMainFrame& frame = Open(2, 0);
    paint::CPaintDocument& document = frame.GetDocument();
    const uint32_t topLeft[2] = {document.GetLayer(0)->GetPixelAt(0, 0),
                                 document.GetLayer(1)->GetPixelAt(0, 0)};
    ASSERT_TRUE(Run(frame, ID_PAINT_IMAGE_ROTATE_90));
    ASSERT_EQ(document.GetImageSize().cx, kHeight);
    ASSERT_EQ(document.GetImageSize().cy, kWidth);
    // A quarter turn clockwise takes the top-left corner to the top right.
    for (int index = 0; index < 2; ++index)
        EXPECT_EQ(document.GetLayer(index)->GetPixelAt(kHeight - 1, 0), topLeft[index]) << index;
    ASSERT_TRUE(Run(frame, ID_PAINT_IMAGE_FLIP_HORIZONTAL));
    for (int index = 0; index < 2; ++index)
        EXPECT_EQ(document.GetLayer(index)->GetPixelAt(0, 0), topLeft[index]) << index;
}

TEST_F(PaintFrameImageCommands, ANewLayerFromTheSelectionHoldsTheSelection)
{
    CMainFrame& frame = Open(1, 0);
    ASSERT_TRUE(frame.GetSelection()->SelectRect(RECT{1, 1, 3, 2}));
    ASSERT_TRUE(Run(frame, ID_PAINT_LAYER_FROM_SELECTION));
    paint::CPaintDocument& document = frame.GetDocument();
    ASSERT_EQ(document.GetLayerCount(), 2);
    const paint::CImageSurface* layer = document.GetLayer(1);
    EXPECT_EQ(layer->GetName(), L"Layer 1");
    EXPECT_EQ(layer->GetPixelAt(1, 1) >> 24, 255u);
    EXPECT_EQ(layer->GetPixelAt(4, 3) >> 24, 0u);
}

// ---- States ----

TEST_F(PaintFrameImageCommands, TheLayerCommandsFollowTheStack)
{
    const struct
    {
        int layers;
        int active;
        bool remove;
        bool merge;
        bool up;
        bool down;
        bool mergeAll;
    } cases[] = {
        {1, 0, false, false, false, false, false},
        {3, 0, true, false, true, false, true},
        {3, 1, true, true, true, true, true},
        {3, 2, true, true, false, true, true},
    };
    for (const auto& c : cases) {
        CMainFrame& frame = Open(c.layers, c.active);
        EXPECT_EQ(Enabled(frame, ID_PAINT_LAYER_DELETE), c.remove) << c.layers << "/" << c.active;
        EXPECT_EQ(Enabled(frame, ID_PAINT_LAYER_MERGE), c.merge) << c.layers << "/" << c.active;
        EXPECT_EQ(Enabled(frame, ID_PAINT_LAYER_UP), c.up) << c.layers << "/" << c.active;
        EXPECT_EQ(Enabled(frame, ID_PAINT_LAYER_DOWN), c.down) << c.layers << "/" << c.active;
        EXPECT_EQ(Enabled(frame, ID_PAINT_LAYER_MERGE_ALL), c.mergeAll) << c.layers << "/" << c.active;
        EXPECT_TRUE(Enabled(frame, ID_PAINT_LAYER_NEW));
        EXPECT_TRUE(Enabled(frame, ID_PAINT_LAYER_DUPLICATE));
        EXPECT_TRUE(Enabled(frame, ID_PAINT_LAYER_PROPERTIES));
        EXPECT_TRUE(Enabled(frame, ID_PAINT_CANVAS_SIZE));
    }
}

TEST_F(PaintFrameImageCommands, NewLayerFromSelectionWaitsForASelection)
{
    CMainFrame& frame = Open(1, 0);
    EXPECT_FALSE(Enabled(frame, ID_PAINT_LAYER_FROM_SELECTION));
    ASSERT_TRUE(frame.GetSelection()->SelectRect(RECT{0, 0, 2, 2}));
    EXPECT_TRUE(Enabled(frame, ID_PAINT_LAYER_FROM_SELECTION));
}

TEST_F(PaintFrameImageCommands, AReadOnlyImageRefusesEveryChangeButSelectionFromLayer)
{
    CMainFrame& frame = Open(3, 1, true);
    ASSERT_TRUE(frame.GetSelection()->SelectRect(RECT{0, 0, 2, 2}));
    const UINT changing[] = {
        ID_PAINT_CANVAS_SIZE,         ID_PAINT_IMAGE_SIZE,      ID_PAINT_IMAGE_FLIP_HORIZONTAL,
        ID_PAINT_IMAGE_FLIP_VERTICAL, ID_PAINT_IMAGE_ROTATE_90, ID_PAINT_IMAGE_ROTATE_180,
        ID_PAINT_IMAGE_ROTATE_270,    ID_PAINT_LAYER_NEW,       ID_PAINT_LAYER_DELETE,
        ID_PAINT_LAYER_DUPLICATE,     ID_PAINT_LAYER_MERGE,     ID_PAINT_LAYER_UP,
        ID_PAINT_LAYER_DOWN,          ID_PAINT_LAYER_MERGE_ALL, ID_PAINT_LAYER_FROM_SELECTION,
        ID_PAINT_LAYER_PROPERTIES,
    };
    const SImageState before = StateOf(frame.GetDocument());
    for (UINT id : changing) {
        EXPECT_FALSE(Enabled(frame, id)) << id;
        EXPECT_TRUE(Run(frame, id)) << id;
    }
    EXPECT_TRUE(StateOf(frame.GetDocument()) == before);
    EXPECT_EQ(Steps(frame), 0);
    EXPECT_TRUE(Enabled(frame, ID_PAINT_SELECTION_FROM_LAYER));
}

TEST_F(PaintFrameImageCommands, WithoutAnImageEveryCommandIsOff)
{
    m_frames.push_back(std::make_unique<CMainFrame>());
    CMainFrame& frame = *m_frames.back();
    const RECT place{0, 0, 640, 480};
    ASSERT_TRUE(frame.Create(nullptr, nullptr, 0, &place, L"", false));
    const UINT ids[] = {ID_PAINT_CANVAS_SIZE, ID_PAINT_LAYER_NEW, ID_PAINT_LAYER_MERGE_ALL,
                        ID_PAINT_SELECTION_FROM_LAYER, ID_PAINT_LAYER_PROPERTIES};
    for (UINT id : ids) {
        EXPECT_FALSE(Enabled(frame, id)) << id;
        EXPECT_TRUE(Run(frame, id)) << id;
    }
    EXPECT_FALSE(frame.OnImageCommand(ID_PAINT_EXIT));
}

// ---- Dialogs ----

TEST_F(PaintFrameImageCommands, LayerPropertiesBecomeOneStep)
{
    CMainFrame& frame = Open(2, 1);
    const int steps = Steps(frame);
    CDialogAutoCloser closer([](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_PAINT_LAYER_NAME, L"Sky");
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    ASSERT_TRUE(Run(frame, ID_PAINT_LAYER_PROPERTIES));
    ASSERT_TRUE(closer.Ran());
    EXPECT_EQ(frame.GetDocument().GetLayer(1)->GetName(), L"Sky");
    EXPECT_EQ(Steps(frame), steps + 1);
    ASSERT_TRUE(frame.GetEditor().GetUndoMgr().Undo());
    EXPECT_EQ(frame.GetDocument().GetLayer(1)->GetName(), L"Layer 1");
}

TEST_F(PaintFrameImageCommands, CancelledOrUnchangedDialogsChangeNothing)
{
    const struct
    {
        UINT id;
        int press;
    } cases[] = {
        {ID_PAINT_LAYER_PROPERTIES, IDCANCEL}, {ID_PAINT_LAYER_PROPERTIES, IDOK},
        {ID_PAINT_CANVAS_SIZE, IDCANCEL},      {ID_PAINT_CANVAS_SIZE, IDOK},
        {ID_PAINT_IMAGE_SIZE, IDCANCEL},       {ID_PAINT_IMAGE_SIZE, IDOK},
    };
    for (const auto& c : cases) {
        CMainFrame& frame = Open(2, 1);
        const SImageState before = StateOf(frame.GetDocument());
        CDialogAutoCloser closer([&](HWND dialog) { CDialogAutoCloser::Press(dialog, c.press); });
        ASSERT_TRUE(Run(frame, c.id)) << c.id;
        EXPECT_TRUE(closer.Ran()) << c.id;
        EXPECT_TRUE(StateOf(frame.GetDocument()) == before) << c.id << " " << c.press;
        EXPECT_EQ(Steps(frame), 0) << c.id << " " << c.press;
    }
}

TEST_F(PaintFrameImageCommands, ANewSizeFromTheDialogsChangesTheImageAsOneStep)
{
    const struct
    {
        UINT id;
        const wchar_t* width;
        const wchar_t* height;
    } cases[] = {
        {ID_PAINT_CANVAS_SIZE, L"9", L"7"},
        {ID_PAINT_IMAGE_SIZE, L"12", L"8"},
    };
    for (const auto& c : cases) {
        CMainFrame& frame = Open(2, 1);
        CDialogAutoCloser closer([&](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_PAINT_SIZE_WIDTH, c.width);
            SetDlgItemTextW(dialog, IDC_PAINT_SIZE_HEIGHT, c.height);
            CDialogAutoCloser::Press(dialog, IDOK);
        });
        ASSERT_TRUE(Run(frame, c.id)) << c.id;
        ASSERT_TRUE(closer.Ran()) << c.id;
        const SIZE size = frame.GetDocument().GetImageSize();
        EXPECT_EQ(size.cx, _wtoi(c.width)) << c.id;
        EXPECT_EQ(size.cy, _wtoi(c.height)) << c.id;
        EXPECT_EQ(frame.GetDocument().GetLayerCount(), 2) << c.id;
        EXPECT_EQ(Steps(frame), 1) << c.id;
    }
}

TEST_F(PaintFrameImageCommands, ASizeThatCannotBeMadeIsReportedAndLeavesTheImage)
{
    const struct
    {
        UINT id;
        const wchar_t* message;
    } cases[] = {
        {ID_PAINT_CANVAS_SIZE, L"Failed to change the image to size 99999 * 99999."},
        {ID_PAINT_IMAGE_SIZE, L"Failed to stretch the image to size 99999 * 99999."},
    };
    for (const auto& c : cases) {
        CMainFrame& frame = Open(2, 1);
        const SImageState before = StateOf(frame.GetDocument());
        std::wstring reported;
        // The size dialog, then its question about a big image, then the
        // failure.
        CDialogAutoCloser closer(
            [&](HWND dialog) {
                if (GetDlgItem(dialog, IDC_PAINT_SIZE_WIDTH) != nullptr) {
                    if (GetDlgItem(dialog, IDC_PAINT_KEEP_PROPORTION) != nullptr)
                        CheckDlgButton(dialog, IDC_PAINT_KEEP_PROPORTION, BST_UNCHECKED);
                    SetDlgItemTextW(dialog, IDC_PAINT_SIZE_WIDTH, L"99999");
                    SetDlgItemTextW(dialog, IDC_PAINT_SIZE_HEIGHT, L"99999");
                    CDialogAutoCloser::Press(dialog, IDOK);
                    return;
                }
                std::wstring text = ChildTexts(dialog);
                if (text.find(L"Failed") != std::wstring::npos)
                    reported = text;
                CDialogAutoCloser::Press(dialog, IDOK);
            },
            true);
        ASSERT_TRUE(Run(frame, c.id)) << c.id;
        EXPECT_NE(reported.find(c.message), std::wstring::npos) << c.id;
        EXPECT_TRUE(StateOf(frame.GetDocument()) == before) << c.id;
        EXPECT_EQ(Steps(frame), 0) << c.id;
    }
}

TEST_F(PaintFrameImageCommands, SelectionFromLayerTakesTheChosenChannel)
{
    CMainFrame& frame = Open(1, 0);
    paint::CPaintPaper* paper = frame.GetPaper();
    ASSERT_NE(paper, nullptr);
    // The layer's alpha: clear everywhere but one pixel.
    paint::CImageSurface* layer = frame.GetDocument().GetLayer(0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            layer->SetPixelAt(x, y, x == 2 && y == 1 ? 0xFF000000u : 0u);
    CDialogAutoCloser closer([](HWND dialog) { CDialogAutoCloser::Press(dialog, IDOK); });
    ASSERT_TRUE(Run(frame, ID_PAINT_SELECTION_FROM_LAYER));
    ASSERT_TRUE(closer.Ran());
    const RECT bounds = frame.GetSelection()->GetBounds();
    EXPECT_EQ(bounds.left, 2);
    EXPECT_EQ(bounds.top, 1);
    EXPECT_EQ(bounds.right, 3);
    EXPECT_EQ(bounds.bottom, 2);
}

} // namespace paint_image_command_tests
