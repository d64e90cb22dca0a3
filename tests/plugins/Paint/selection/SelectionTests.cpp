#include "base/core/Platform.h"

#include "plugins/Paint/selection/Selection.h"

#include "image/raster/Image.h"
#include "plugins/Paint/layers/MultiLayerImage.h"
#include "services/processors/filters/GaussianBlurFilter.h"
#include "support/PaintFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace paint_selection_tests {

using paint::CSelection;
using paint::CSelectionSurface;

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string RectText(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) +
           "," + std::to_string(rect.bottom);
}

// One call to OnSelectionChanged: who heard it, and the two rectangles.
struct SelectionCall
{
    int observer;
    RECT oldBounds;
    RECT newBounds;
};

class CRecordingSelectionObserver : public paint::CSelectionObserver
{
public:
    CRecordingSelectionObserver(int id, std::vector<SelectionCall>& log) : m_id(id), m_log(log) {}

    void OnSelectionChanged(const RECT& oldBounds, const RECT& newBounds) override
    {
        m_log.push_back(SelectionCall{m_id, oldBounds, newBounds});
    }

private:
    int m_id;
    std::vector<SelectionCall>& m_log;
};

// A selection without a paper whose mask is width x height and clear.
void MakeSelection(CSelection& selection, int width, int height)
{
    paint::CMultiLayerImage layers;
    auto layer = std::make_unique<paint::CImageSurface>();
    ASSERT_TRUE(layer->CreateLayer(width, height));
    ASSERT_TRUE(layers.AppendLayer(layer));
    ASSERT_TRUE(selection.ResetMask(layers));
}

uint8_t StrengthAt(const CSelection& selection, int x, int y)
{
    return static_cast<uint8_t>(selection.GetMask().GetPixelAt(x, y) >> 24);
}

std::vector<uint32_t> MaskPixels(const CSelection& selection)
{
    const CSelectionSurface& mask = selection.GetMask();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < mask.GetHeight(); ++y) {
        for (int x = 0; x < mask.GetWidth(); ++x)
            pixels.push_back(mask.GetPixelAt(x, y));
    }
    return pixels;
}

// Pixels inside rect selected fully, others not at all.
void ExpectSelectedExactly(const CSelection& selection, const RECT& rect, const std::string& what)
{
    const CSelectionSurface& mask = selection.GetMask();
    for (int y = 0; y < mask.GetHeight(); ++y) {
        for (int x = 0; x < mask.GetWidth(); ++x) {
            const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            ASSERT_EQ(mask.GetPixelAt(x, y), inside ? 0xFF000000u : 0u) << what << " at " << x << "," << y;
        }
    }
}

TEST(PaintSelection, ResetMaskMakesAClearMaskOfTheStackSizeQuietly)
{
    CSelection selection;
    std::vector<SelectionCall> log;
    CRecordingSelectionObserver observer(1, log);
    ASSERT_TRUE(selection.AddObserver(&observer));
    MakeSelection(selection, 6, 4);
    ASSERT_TRUE(selection.SelectAll());
    log.clear();

    MakeSelection(selection, 7, 5);
    EXPECT_EQ(selection.GetMask().GetWidth(), 7);
    EXPECT_EQ(selection.GetMask().GetHeight(), 5);
    EXPECT_EQ(selection.GetMask().GetBitCount(), 32);
    EXPECT_EQ(MaskPixels(selection), std::vector<uint32_t>(35, 0u));
    EXPECT_TRUE(SameRect(selection.GetBounds(), RECT{0, 0, 0, 0}));
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(SameRect(selection.GetCanvasRect(), RECT{0, 0, 7, 5}));

    const paint::CMultiLayerImage none;
    EXPECT_FALSE(selection.ResetMask(none));
    EXPECT_FALSE(selection.GetMask().IsValid());
    EXPECT_TRUE(selection.IsEmpty());
}

TEST(PaintSelection, SelectRectNormalisesRectanglesGivenBackwards)
{
    const RECT normal{2, 1, 6, 5};
    const RECT backwards[] = {{6, 5, 2, 1}, {6, 1, 2, 5}, {2, 5, 6, 1}, {2, 1, 6, 5}};
    for (const RECT& rect : backwards) {
        CSelection selection;
        MakeSelection(selection, 8, 7);
        ASSERT_TRUE(selection.SelectRect(rect)) << RectText(rect);
        EXPECT_TRUE(SameRect(selection.GetBounds(), normal)) << RectText(selection.GetBounds());
        ExpectSelectedExactly(selection, normal, RectText(rect));
    }
}

TEST(PaintSelection, SelectRectKeepsToThePicture)
{
    const struct
    {
        RECT rect;
        RECT expected;
    } cases[] = {
        {{-3, -2, 3, 2}, {0, 0, 3, 2}},
        {{5, 4, 20, 30}, {5, 4, 8, 6}},
        {{-5, -5, 50, 50}, {0, 0, 8, 6}},
        // Wholly outside, or with no area: nothing selected.
        {{9, 0, 12, 3}, {0, 0, 0, 0}},
        {{2, 2, 2, 5}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        CSelection selection;
        MakeSelection(selection, 8, 6);
        ASSERT_TRUE(selection.SelectAll());
        ASSERT_TRUE(selection.SelectRect(c.rect)) << RectText(c.rect);
        EXPECT_TRUE(SameRect(selection.GetBounds(), c.expected)) << RectText(selection.GetBounds());
        ExpectSelectedExactly(selection, c.expected, RectText(c.rect));
        EXPECT_TRUE(SameRect(selection.GetBounds(), selection.GetMask().GetOpaqueBounds()));
    }
}

TEST(PaintSelection, SelectAllAndSelectNone)
{
    CSelection selection;
    MakeSelection(selection, 5, 3);
    ASSERT_TRUE(selection.SelectAll());
    EXPECT_TRUE(SameRect(selection.GetBounds(), RECT{0, 0, 5, 3}));
    EXPECT_FALSE(selection.IsEmpty());
    EXPECT_EQ(MaskPixels(selection), std::vector<uint32_t>(15, 0xFF000000u));

    ASSERT_TRUE(selection.SelectNone());
    EXPECT_TRUE(SameRect(selection.GetBounds(), RECT{0, 0, 0, 0}));
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(MaskPixels(selection), std::vector<uint32_t>(15, 0u));

    ASSERT_TRUE(selection.SelectAll());
    ASSERT_TRUE(selection.Clear());
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(MaskPixels(selection), std::vector<uint32_t>(15, 0u));
}

TEST(PaintSelection, InvertOfNothingSelectsTheWholeCanvas)
{
    CSelection selection;
    MakeSelection(selection, 9, 4);
    ASSERT_TRUE(selection.Invert());
    EXPECT_TRUE(SameRect(selection.GetBounds(), selection.GetCanvasRect()))
        << RectText(selection.GetBounds());
    EXPECT_TRUE(SameRect(selection.GetBounds(), RECT{0, 0, 9, 4}));
    for (uint32_t pixel : MaskPixels(selection))
        EXPECT_EQ(pixel >> 24, 255u);
}

TEST(PaintSelection, InvertTurnsEachStrengthAround)
{
    CSelection selection;
    MakeSelection(selection, 4, 1);
    const uint8_t strengths[4] = {0, 1, 128, 255};
    for (int x = 0; x < 4; ++x)
        selection.GetMask().SetPixelAt(x, 0, static_cast<uint32_t>(strengths[x]) << 24);
    ASSERT_TRUE(selection.UpdateBounds());
    ASSERT_TRUE(selection.Invert());
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(StrengthAt(selection, x, 0), 255 - strengths[x]) << x;
    // The last pixel is now unselected.
    EXPECT_TRUE(SameRect(selection.GetBounds(), RECT{0, 0, 3, 1})) << RectText(selection.GetBounds());
}

TEST(PaintSelection, ContractOfAOnePixelLineLeavesNothing)
{
    CSelection selection;
    MakeSelection(selection, 30, 20);
    std::vector<SelectionCall> log;
    CRecordingSelectionObserver observer(1, log);
    ASSERT_TRUE(selection.AddObserver(&observer));
    ASSERT_TRUE(selection.SelectRect(RECT{5, 10, 25, 11}));
    log.clear();

    ASSERT_TRUE(selection.Contract(4));
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_TRUE(SameRect(selection.GetBounds(), RECT{0, 0, 0, 0})) << RectText(selection.GetBounds());
    for (uint32_t pixel : MaskPixels(selection))
        ASSERT_EQ(pixel >> 24, 0u);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(SameRect(log[0].oldBounds, RECT{5, 10, 25, 11}));
    EXPECT_TRUE(SameRect(log[0].newBounds, RECT{0, 0, 0, 0}));
}

// A square of side 20 at (15, 15) in a 50 x 50 picture, grown and shrunk.
TEST(PaintSelection, ExpandAndContractMoveTheEdgeByAboutTheRadius)
{
    const RECT square{15, 15, 35, 35};
    for (int radius : {1, 2, 3, 4, 6}) {
        CSelection expanded;
        MakeSelection(expanded, 50, 50);
        ASSERT_TRUE(expanded.SelectRect(square));
        ASSERT_TRUE(expanded.Expand(radius)) << radius;
        const RECT grown = expanded.GetBounds();
        for (int side : {square.left - grown.left, square.top - grown.top, grown.right - square.right,
                         grown.bottom - square.bottom}) {
            EXPECT_GE(side, radius - 1) << "expand " << radius << ": " << RectText(grown);
            EXPECT_LE(side, radius + 1) << "expand " << radius << ": " << RectText(grown);
        }
        // Hard edges: every pixel is selected or not.
        for (uint32_t pixel : MaskPixels(expanded))
            ASSERT_TRUE(pixel >> 24 == 0 || pixel >> 24 == 255) << "expand " << radius;
        // The middle of every side moves out by the radius, and the
        // original square stays selected.
        EXPECT_EQ(StrengthAt(expanded, 25, square.top - radius), 255) << "expand " << radius;
        EXPECT_EQ(StrengthAt(expanded, square.right + radius - 1, 25), 255) << "expand " << radius;
        EXPECT_EQ(StrengthAt(expanded, 25, square.bottom + radius + 1), 0) << "expand " << radius;
        EXPECT_EQ(StrengthAt(expanded, square.left, square.top), 255) << "expand " << radius;

        CSelection contracted;
        MakeSelection(contracted, 50, 50);
        ASSERT_TRUE(contracted.SelectRect(square));
        ASSERT_TRUE(contracted.Contract(radius)) << radius;
        const RECT shrunk = contracted.GetBounds();
        for (int side : {shrunk.left - square.left, shrunk.top - square.top, square.right - shrunk.right,
                         square.bottom - shrunk.bottom}) {
            EXPECT_GE(side, radius - 1) << "contract " << radius << ": " << RectText(shrunk);
            EXPECT_LE(side, radius + 1) << "contract " << radius << ": " << RectText(shrunk);
        }
        EXPECT_EQ(StrengthAt(contracted, 25, 25), 255) << "contract " << radius;
        EXPECT_EQ(StrengthAt(contracted, square.left, 25), 0) << "contract " << radius;
    }
}

TEST(PaintSelection, ExpandStopsAtThePictureEdge)
{
    CSelection selection;
    MakeSelection(selection, 12, 10);
    ASSERT_TRUE(selection.SelectRect(RECT{0, 0, 3, 3}));
    ASSERT_TRUE(selection.Expand(20));
    EXPECT_TRUE(SameRect(selection.GetBounds(), RECT{0, 0, 12, 10})) << RectText(selection.GetBounds());
}

TEST(PaintSelection, FeatherSoftensTheEdgeAndKeepsTheBoundsInThePicture)
{
    CSelection selection;
    MakeSelection(selection, 60, 40);
    const RECT rect{20, 10, 40, 30};
    ASSERT_TRUE(selection.SelectRect(rect));
    ASSERT_TRUE(selection.Feather(4));

    // Across the left edge on the middle line the strength rises steadily
    // from nothing to full, passing through partial strengths at the edge.
    std::vector<int> across;
    for (int x = 12; x <= 28; ++x)
        across.push_back(StrengthAt(selection, x, 20));
    for (size_t i = 1; i < across.size(); ++i)
        EXPECT_LE(across[i - 1], across[i]) << "at " << 12 + i;
    EXPECT_EQ(across.front(), 0);
    EXPECT_EQ(across.back(), 255);
    const int edgeIn = StrengthAt(selection, rect.left, 20);
    const int edgeOut = StrengthAt(selection, rect.left - 1, 20);
    EXPECT_GT(edgeIn, 128);
    EXPECT_LT(edgeIn, 255);
    EXPECT_GT(edgeOut, 0);
    EXPECT_LT(edgeOut, 128);

    // The bounds grow past the hard rectangle by no more than the blur
    // reaches, and name exactly the pixels with any strength.
    const RECT bounds = selection.GetBounds();
    EXPECT_LT(bounds.left, rect.left);
    EXPECT_GE(bounds.left, rect.left - 5);
    EXPECT_GT(bounds.bottom, rect.bottom);
    EXPECT_LE(bounds.bottom, rect.bottom + 5);
    EXPECT_TRUE(SameRect(bounds, selection.GetMask().GetOpaqueBounds())) << RectText(bounds);

    // A radius far beyond the picture spreads the selection over it and the
    // bounds still stay on the canvas.
    ASSERT_TRUE(selection.Feather(500));
    RECT inside;
    const RECT canvas = selection.GetCanvasRect();
    ASSERT_TRUE(IntersectRect(&inside, &selection.GetBounds(), &canvas));
    EXPECT_TRUE(SameRect(inside, selection.GetBounds())) << RectText(selection.GetBounds());
}

TEST(PaintSelection, FeatherGivesTheStrengthsOfTheGaussianBlurOfTheWholeMask)
{
    // Feather blurs the strengths alone; the blur filter run over the whole
    // 32-bit mask must give the same alpha bytes.
    for (int radius : {1, 3, 10}) {
        CSelection selection;
        MakeSelection(selection, 37, 23);
        CSelectionSurface& mask = selection.GetMask();
        for (int y = 0; y < 23; ++y) {
            for (int x = 0; x < 37; ++x)
                mask.SetPixelAt(x, y,
                                static_cast<uint32_t>((x * 7 + y * 13) % 5 == 0 ? 255 : (x * y) % 97) << 24);
        }
        CImage whole;
        ASSERT_TRUE(whole.Copy(mask, true, false));
        CGaussianBlurFilter blur;
        ASSERT_TRUE(blur.Run(&whole, static_cast<float>(radius)));
        ASSERT_TRUE(selection.Feather(radius));
        for (int row = 0; row < 23; ++row) {
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(mask.GetRow(row)[4 * x + 3], whole.GetRow(row)[4 * x + 3])
                    << "radius " << radius << " at " << x << "," << row;
        }
        EXPECT_TRUE(SameRect(selection.GetBounds(), mask.GetOpaqueBounds()));
    }
}

TEST(PaintSelection, ThresholdHardensTheMask)
{
    const struct
    {
        int threshold;
        std::vector<uint8_t> expected; // for 0, 1, 100, 101, 254, 255
        RECT bounds;
    } cases[] = {
        {0, {0, 255, 255, 255, 255, 255}, {1, 0, 6, 1}},  {100, {0, 0, 0, 255, 255, 255}, {3, 0, 6, 1}},
        {254, {0, 0, 0, 0, 0, 255}, {5, 0, 6, 1}},        {255, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}},
        {-7, {0, 255, 255, 255, 255, 255}, {1, 0, 6, 1}},
    };
    const uint8_t strengths[6] = {0, 1, 100, 101, 254, 255};
    for (const auto& c : cases) {
        CSelection selection;
        MakeSelection(selection, 6, 1);
        for (int x = 0; x < 6; ++x)
            selection.GetMask().SetPixelAt(x, 0, static_cast<uint32_t>(strengths[x]) << 24);
        ASSERT_TRUE(selection.Threshold(c.threshold)) << c.threshold;
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(StrengthAt(selection, x, 0), c.expected[x]) << c.threshold << " at " << x;
        EXPECT_TRUE(SameRect(selection.GetBounds(), c.bounds))
            << c.threshold << ": " << RectText(selection.GetBounds());
    }
}

TEST(PaintSelection, SelectFromImageCombinesTheChannelIntoTheMask)
{
    // A picture whose left half is opaque and right half transparent.
    CImage picture;
    ASSERT_TRUE(picture.Create(8, 4, 32));
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < 8; ++x)
            picture.SetPixelColor(x, row, x < 4 ? 0xFF336699u : 0x00336699u, true);
    }
    const struct
    {
        int mode;
        RECT before;
        RECT after;
    } cases[] = {
        {CSelectionSurface::kCombineReplace, {6, 0, 8, 4}, {0, 0, 4, 4}},
        {CSelectionSurface::kCombineAdd, {6, 0, 8, 4}, {0, 0, 8, 4}},
        {CSelectionSurface::kCombineSubtract, {2, 1, 8, 3}, {4, 1, 8, 3}},
        {CSelectionSurface::kCombineIntersect, {2, 1, 8, 3}, {2, 1, 4, 3}},
    };
    for (const auto& c : cases) {
        CSelection selection;
        MakeSelection(selection, 8, 4);
        ASSERT_TRUE(selection.SelectRect(c.before));
        ASSERT_TRUE(selection.SelectFromImage(picture, 0, c.mode)) << c.mode;
        EXPECT_TRUE(SameRect(selection.GetBounds(), c.after))
            << c.mode << ": " << RectText(selection.GetBounds());
        if (c.mode != CSelectionSurface::kCombineAdd)
            ExpectSelectedExactly(selection, c.after, "mode " + std::to_string(c.mode));
    }
}

TEST(PaintSelection, SelectFromImageWithAnUnknownModeChangesNothing)
{
    CImage picture;
    ASSERT_TRUE(picture.Create(8, 4, 32));
    CSelection selection;
    MakeSelection(selection, 8, 4);
    std::vector<SelectionCall> log;
    CRecordingSelectionObserver observer(1, log);
    ASSERT_TRUE(selection.SelectRect(RECT{1, 1, 3, 3}));
    ASSERT_TRUE(selection.AddObserver(&observer));
    const std::vector<uint32_t> before = MaskPixels(selection);
    for (int mode : {4, -1, 9}) {
        EXPECT_FALSE(selection.SelectFromImage(picture, 0, mode)) << mode;
        EXPECT_EQ(MaskPixels(selection), before) << mode;
        EXPECT_TRUE(SameRect(selection.GetBounds(), RECT{1, 1, 3, 3}));
    }
    EXPECT_TRUE(log.empty());
}

TEST(PaintSelection, SettingTheSameBoundsTwiceNotifiesOnce)
{
    CSelection selection;
    std::vector<SelectionCall> log;
    CRecordingSelectionObserver observer(1, log);
    ASSERT_TRUE(selection.AddObserver(&observer));
    selection.SetBounds(RECT{1, 2, 3, 4});
    selection.SetBounds(RECT{1, 2, 3, 4});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(SameRect(log[0].oldBounds, RECT{0, 0, 0, 0}));
    EXPECT_TRUE(SameRect(log[0].newBounds, RECT{1, 2, 3, 4}));

    // Quiet: stored, nobody told; then back to it is no change at all.
    selection.SetBounds(RECT{5, 5, 6, 6}, true);
    EXPECT_TRUE(SameRect(selection.GetBounds(), RECT{5, 5, 6, 6}));
    selection.SetBounds(RECT{5, 5, 6, 6});
    EXPECT_EQ(log.size(), 1u);
}

TEST(PaintSelection, ObserversHearOldAndNewInRegistrationOrderOncePerChange)
{
    CSelection selection;
    MakeSelection(selection, 10, 10);
    std::vector<SelectionCall> log;
    CRecordingSelectionObserver first(1, log);
    CRecordingSelectionObserver second(2, log);
    CRecordingSelectionObserver third(3, log);
    ASSERT_TRUE(selection.AddObserver(&first));
    ASSERT_TRUE(selection.AddObserver(&second));
    ASSERT_TRUE(selection.AddObserver(&third));
    ASSERT_TRUE(selection.RemoveObserver(&third));

    ASSERT_TRUE(selection.SelectRect(RECT{1, 1, 4, 4}));
    ASSERT_TRUE(selection.SelectRect(RECT{1, 1, 4, 4})); // the same pixels: no change
    ASSERT_TRUE(selection.SelectAll());
    ASSERT_TRUE(selection.UpdateBounds()); // nothing moved
    ASSERT_TRUE(selection.SelectNone());
    ASSERT_TRUE(selection.SelectNone());

    const RECT steps[] = {{0, 0, 0, 0}, {1, 1, 4, 4}, {0, 0, 10, 10}, {0, 0, 0, 0}};
    ASSERT_EQ(log.size(), 6u);
    for (size_t i = 0; i < log.size(); ++i) {
        const size_t step = i / 2;
        EXPECT_EQ(log[i].observer, i % 2 == 0 ? 1 : 2) << i;
        EXPECT_TRUE(SameRect(log[i].oldBounds, steps[step])) << i << ": " << RectText(log[i].oldBounds);
        EXPECT_TRUE(SameRect(log[i].newBounds, steps[step + 1])) << i << ": " << RectText(log[i].newBounds);
    }
}

TEST(PaintSelection, ViewBoundsAreTheNormalisedBoundsAtTheImageScale)
{
    CSelection selection;
    selection.SetBounds(RECT{7, 8, 2, 3}, true);
    EXPECT_TRUE(SameRect(selection.GetViewBounds(), RECT{2, 3, 7, 8})) << RectText(selection.GetViewBounds());
    // InvalidateChange has no window to repaint yet and must not fail.
    selection.InvalidateChange(RECT{0, 0, 1, 1}, RECT{2, 2, 3, 3});
}

TEST(PaintSelection, WithoutAMaskTheMaskCommandsFailAndKeepTheBounds)
{
    CSelection selection;
    MakeSelection(selection, 5, 5);
    ASSERT_TRUE(selection.SelectRect(RECT{1, 1, 3, 3}));
    selection.FreeMask();
    EXPECT_FALSE(selection.GetMask().IsValid());
    std::vector<SelectionCall> log;
    CRecordingSelectionObserver observer(1, log);
    ASSERT_TRUE(selection.AddObserver(&observer));

    CImage picture;
    ASSERT_TRUE(picture.Create(5, 5, 32));
    EXPECT_FALSE(selection.Invert());
    EXPECT_FALSE(selection.Expand(2));
    EXPECT_FALSE(selection.Contract(2));
    EXPECT_FALSE(selection.Feather(2));
    EXPECT_FALSE(selection.Threshold(10));
    EXPECT_FALSE(selection.UpdateBounds());
    EXPECT_FALSE(selection.SelectFromImage(picture, 0, 0));
    EXPECT_FALSE(selection.SelectAll());
    EXPECT_TRUE(SameRect(selection.GetBounds(), RECT{1, 1, 3, 3}));
    EXPECT_TRUE(log.empty());

    // Selecting nothing needs no mask.
    EXPECT_TRUE(selection.SelectNone());
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(log.size(), 1u);
}

TEST(PaintSelection, OnAPaperTheCanvasIsTheDocumentsImage)
{
    test::CPaintFixture fixture;
    ASSERT_TRUE(fixture.Make(SIZE{12, 7}, 2));
    CSelection& selection = fixture.paper.GetSelection();
    EXPECT_EQ(selection.GetPaper(), &fixture.paper);
    EXPECT_TRUE(SameRect(selection.GetCanvasRect(), RECT{0, 0, 12, 7}));
    EXPECT_EQ(selection.GetMask().GetWidth(), 12);
    EXPECT_EQ(selection.GetMask().GetHeight(), 7);
    EXPECT_TRUE(selection.IsEmpty());

    ASSERT_TRUE(selection.SelectAll());
    EXPECT_TRUE(SameRect(selection.GetBounds(), RECT{0, 0, 12, 7}));
    EXPECT_EQ(MaskPixels(selection), std::vector<uint32_t>(84, 0xFF000000u));
    ASSERT_TRUE(selection.SelectRect(RECT{10, 5, 30, 30}));
    EXPECT_TRUE(SameRect(selection.GetBounds(), RECT{10, 5, 12, 7}));
}

} // namespace paint_selection_tests
