#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "plugins/Paint/editor/ImageService.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/transform/ImageTool.h"
#include "plugins/Paint/transform/MoveSelectionTool.h"
#include "plugins/Paint/undo/UndoMgr.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using paint::CImageTool;
using paint::CMoveSelectionTool;
using test::CPaintToolRig;

constexpr uint32_t kImageToolInk = 0xFF10A020u;

// Answers the open dialog with a path (or a refusal) and "decodes" a 12 x 10
// picture whose pixel (x, y) is kImageToolInk + x + 16 * y (large enough
// that its middle is off the resize handles).
class CImageToolService : public paint::CImageService
{
public:
    bool choose = true;
    bool readable = true;
    // The left half of the picture fully transparent.
    bool clearLeft = false;
    std::vector<HWND> owners;
    std::vector<std::wstring> loaded;

    bool ShowOpenDialog(HWND owner, CString& path) override
    {
        owners.push_back(owner);
        if (!choose)
            return false;
        path = L"C:\\pictures\\stamp.png";
        return true;
    }
    bool ShowSaveDialog(HWND, CString&) override { return false; }
    bool LoadImage(const wchar_t* path, CImage& image) override
    {
        loaded.push_back(path);
        if (!readable)
            return false;
        paint::CSurface picture;
        if (!picture.Create(12, 10))
            return false;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x)
                picture.SetPixelAt(x, y, clearLeft && x < 6 ? 0x00FFFFFFu : ImagePixel(x, y));
        return image.Copy(picture, true, true);
    }
    bool SaveImage(const wchar_t*, const CImage&, const wchar_t*) override { return false; }
    int DecodeImageData(IImageData*, const wchar_t*, CImage&) override { return -1; }

    static uint32_t ImagePixel(int x, int y) { return kImageToolInk + static_cast<uint32_t>(x + 16 * y); }
};

class ImageToolTest : public testing::Test
{
protected:
    CPaintToolRig rig;
    CImageToolService service;
    CImageTool* tool = nullptr;
    std::vector<uint32_t> before;

    void SetUp() override
    {
        ASSERT_TRUE(rig.Make(SIZE{30, 24}));
        rig.frame.imageService = &service;
        tool = rig.AddTool(std::make_unique<CImageTool>());
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(rig.Activate(tool));
        before = rig.WorkPixels();
    }
    void ExpectImageAt(POINT corner)
    {
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x)
                EXPECT_EQ(rig.Work().GetPixelAt(corner.x + x, corner.y + y),
                          CImageToolService::ImagePixel(x, y))
                    << x << "," << y;
    }
};

TEST_F(ImageToolTest, AClickFloatsTheChosenImageAtThePointAndLeavingCommitsOneRegion)
{
    rig.Click(POINT{4, 5});
    ASSERT_EQ(service.loaded.size(), 1u);
    EXPECT_EQ(service.loaded[0], L"C:\\pictures\\stamp.png");
    EXPECT_TRUE(tool->HasPendingEdit());
    ExpectImageAt(POINT{4, 5});
    EXPECT_EQ(rig.LayerPixels(0), before);
    // Dragged by its inside, then left.
    rig.Drag(POINT{10, 10}, {}, POINT{12, 11});
    EXPECT_EQ(service.loaded.size(), 1u) << "a press on the floating image does not open another";
    ExpectImageAt(POINT{6, 6});
    EXPECT_EQ(rig.Work().GetPixelAt(4, 5), before[5 * 30 + 4]) << "the place it left shows the layer again";
    const std::vector<uint32_t> after = rig.WorkPixels();
    ASSERT_TRUE(rig.Activate(nullptr));
    paint::CUndoMgr& history = rig.editor.GetUndoMgr();
    ASSERT_EQ(history.GetUndoStack().GetCount(), 1);
    EXPECT_EQ(rig.LayerPixels(0), after);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(rig.WorkPixels(), before);
        EXPECT_EQ(rig.LayerPixels(0), before);
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(rig.WorkPixels(), after);
    }
}

// Where the inserted picture is transparent the layer shows through, while
// it floats and once it is committed; undo takes the whole insert back.
TEST_F(ImageToolTest, TransparentPartsOfTheImageLeaveTheLayerShowing)
{
    service.clearLeft = true;
    // An opaque grey layer, so that what shows through is plain to see.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 30; ++x) {
            rig.document.GetLayer(0)->SetPixelAt(x, y, 0xFF808080u);
            rig.Work().SetPixelAt(x, y, 0xFF808080u);
        }
    before = rig.WorkPixels();
    rig.Click(POINT{4, 5});
    ASSERT_TRUE(tool->HasPendingEdit());
    auto check = [this](const char* stage) {
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                const int index = (5 + y) * 30 + 4 + x;
                const uint32_t expected = x < 6 ? before[index] : CImageToolService::ImagePixel(x, y);
                ASSERT_EQ(rig.Work().GetPixelAt(4 + x, 5 + y), expected) << stage << " " << x << "," << y;
            }
    };
    check("floating");
    ASSERT_TRUE(rig.Activate(nullptr));
    check("committed");
    EXPECT_EQ(rig.LayerPixels(0), rig.WorkPixels());
    ASSERT_TRUE(rig.editor.GetUndoMgr().Undo());
    EXPECT_EQ(rig.LayerPixels(0), before);
}

TEST_F(ImageToolTest, AClickOffTheFloatingImageCommitsItAndInsertsAnother)
{
    rig.Click(POINT{0, 0});
    rig.Click(POINT{17, 13});
    EXPECT_EQ(service.loaded.size(), 2u);
    EXPECT_EQ(rig.editor.GetUndoMgr().GetUndoStack().GetCount(), 1);
    ExpectImageAt(POINT{0, 0});
    ExpectImageAt(POINT{17, 13});
}

TEST_F(ImageToolTest, NoChoiceOrAnUnreadableFileInsertsNothing)
{
    service.choose = false;
    rig.Click(POINT{2, 2});
    service.choose = true;
    service.readable = false;
    rig.Click(POINT{2, 2});
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(rig.WorkPixels(), before);
    ASSERT_TRUE(rig.Activate(nullptr));
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo());
}

TEST_F(ImageToolTest, EscapeRemovesTheFloatingImageAndArrowsOnlyMoveALiftedOne)
{
    EXPECT_EQ(rig.Key(VK_RIGHT), 1);
    EXPECT_FALSE(tool->HasPendingEdit()) << "nothing to nudge";
    EXPECT_FALSE(rig.editor.CancelPendingEdit());
    rig.Click(POINT{3, 3});
    rig.Key(VK_RIGHT);
    ExpectImageAt(POINT{4, 3});
    EXPECT_TRUE(rig.editor.CancelPendingEdit());
    EXPECT_EQ(rig.WorkPixels(), before);
    ASSERT_TRUE(rig.Activate(nullptr));
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo());
}

TEST(ImageToolServiceTest, WithoutAnImageServiceAClickDoesNothing)
{
    CPaintToolRig rig;
    ASSERT_TRUE(rig.Make(SIZE{6, 6}));
    CImageTool* tool = rig.AddTool(std::make_unique<CImageTool>());
    ASSERT_TRUE(rig.Activate(tool));
    rig.Click(POINT{1, 1});
    EXPECT_FALSE(tool->HasPendingEdit());
}

class MoveSelectionToolTest : public testing::Test
{
protected:
    CPaintToolRig rig;
    CMoveSelectionTool* tool = nullptr;
    std::vector<uint32_t> pixelsBefore;

    void SetUp() override
    {
        ASSERT_TRUE(rig.Make(SIZE{24, 20}));
        tool = rig.AddTool(std::make_unique<CMoveSelectionTool>());
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{1, 1, 4, 3}));
        ASSERT_TRUE(rig.Activate(tool));
        pixelsBefore = rig.WorkPixels();
    }
    // The mask as rows: 'S' selected, '.' not, '?' partly.
    std::vector<std::string> MaskRows()
    {
        std::vector<std::string> rows;
        for (int y = 0; y < 8; ++y) {
            std::string row;
            for (int x = 0; x < 10; ++x) {
                const int alpha = rig.MaskAt(x, y);
                row += alpha == 255 ? 'S' : alpha == 0 ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(MoveSelectionToolTest, DraggingMovesTheMaskAndLeavesThePixels)
{
    const std::vector<std::string> start = MaskRows();
    rig.Drag(POINT{15, 15}, {}, POINT{20, 18});
    EXPECT_EQ(MaskRows(), (std::vector<std::string>{
                              "..........",
                              "..........",
                              "..........",
                              "..........",
                              "......SSS.",
                              "......SSS.",
                              "..........",
                              "..........",
                          }));
    EXPECT_EQ(rig.WorkPixels(), pixelsBefore);
    EXPECT_TRUE(rig.editor.CancelPendingEdit());
    EXPECT_EQ(MaskRows(), start) << "Esc puts the mask back";
    EXPECT_FALSE(tool->HasPendingEdit());
}

TEST_F(MoveSelectionToolTest, CtrlRightWidensTheMaskByOnePixel)
{
    rig.Key(VK_RIGHT, test::kPaintCtrl);
    EXPECT_EQ(MaskRows()[1], ".SSSS.....");
    EXPECT_EQ(MaskRows()[2], ".SSSS.....");
    EXPECT_EQ(MaskRows()[3], "..........");
    ASSERT_TRUE(rig.Activate(nullptr));
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(MaskRows()[1], ".SSSS.....") << "leaving keeps the moved mask";
    EXPECT_EQ(rig.WorkPixels(), pixelsBefore);
}

TEST_F(MoveSelectionToolTest, WithNothingSelectedNothingLifts)
{
    ASSERT_TRUE(rig.paper.GetSelection().SelectNone());
    rig.Drag(POINT{15, 15}, {}, POINT{18, 18});
    rig.Key(VK_LEFT);
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_FALSE(rig.editor.CancelPendingEdit());
}

} // namespace
