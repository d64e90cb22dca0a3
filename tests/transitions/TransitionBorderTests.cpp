#include "base/core/Platform.h"

#include "support/TransitionPictures.h"
#include "transitions/TransitionBorderGradient.h"
#include "transitions/TransitionBorderShow.h"
#include "transitions/TransitionBorderSlide.h"
#include "transitions/TransitionBorderStretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using test::Frame;

enum Renderer
{
    kShow,
    kSlide,
    kStretch,
    kGradient,
};

constexpr unsigned kDivisors[] = {1, 10, 20, 10};

std::unique_ptr<CTransition> MakeBorder(Renderer renderer, unsigned duration, int bands, int origin,
                                        int style)
{
    std::unique_ptr<CTransitionBorder> border;
    switch (renderer) {
    case kShow:
        border = std::make_unique<CTransitionBorderShow>();
        break;
    case kSlide:
        border = std::make_unique<CTransitionBorderSlide>();
        break;
    case kStretch:
        border = std::make_unique<CTransitionBorderStretch>();
        break;
    case kGradient:
        border = std::make_unique<CTransitionBorderGradient>();
        break;
    }
    if (!border->Initialize())
        return nullptr;
    border->SetDuration(duration);
    border->SetBands(bands);
    border->SetOrigin(origin);
    border->SetStyle(style);
    return border;
}

// Where the origin starts and which way the boundary runs on each axis.
struct Movement
{
    int dirX;
    int dirY;
};
constexpr Movement kMovements[8] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// One pixel's place on one axis: its cell's visible extent in coordinates,
// its depth from the cell's origin edge, and the axis length.
struct AxisPlace
{
    bool moves = false;
    int dir = 0;
    int length = 0;
    int cellSize = 0;
    int cell = 0;
    int depth = 0;
    int visible = 0;
    // The coordinate of depth d in this pixel's cell.
    int At(int d) const
    {
        const int forward = cell * cellSize + d;
        return dir >= 0 ? forward : length - 1 - forward;
    }
    // The visible part of the cell, [low, high).
    int Low() const { return std::min(At(0), At(visible - 1)); }
    int High() const { return std::max(At(0), At(visible - 1)) + 1; }
};

AxisPlace Place(int p, int length, int cellSize, int dir)
{
    AxisPlace place;
    place.moves = dir != 0;
    place.dir = dir;
    place.length = length;
    if (!place.moves)
        return place;
    place.cellSize = cellSize;
    const int forward = dir > 0 ? p : length - 1 - p;
    place.cell = forward / cellSize;
    place.depth = forward % cellSize;
    place.visible = std::min(cellSize, length - place.cell * cellSize);
    return place;
}

// The reference frame: what each pixel shows after a frame with the front at
// (fx, fy), from the rules in depths. Each axis gives an answer; the picture
// answers are combined by the style.
uint32_t Expected(Renderer renderer, int style, const AxisPlace& px, const AxisPlace& py, int x, int y,
                  int fx, int fy)
{
    const AxisPlace* axes[2] = {&px, &py};
    const int fronts[2] = {fx, fy};
    const int coords[2] = {x, y};
    bool behind = true;
    bool ahead = true;
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]->moves)
            continue;
        const int front = renderer == kSlide ? std::min(fronts[a], axes[a]->visible) : fronts[a];
        behind = behind && axes[a]->depth < front;
        ahead = ahead && axes[a]->depth >= front;
    }
    const bool corner = px.moves && py.moves;
    if (renderer == kShow) {
        if (style == 0)
            return behind ? test::ToPixel(x, y) : test::FromPixel(x, y);
        return ahead ? test::FromPixel(x, y) : test::ToPixel(x, y);
    }
    int to[2] = {x, y};
    int from[2] = {x, y};
    for (int a = 0; a < 2; ++a) {
        const AxisPlace& axis = *axes[a];
        if (!axis.moves)
            continue;
        if (renderer == kSlide) {
            const int front = std::min(fronts[a], axis.visible);
            // The far end of the to picture enters first; the from picture
            // moves away from the origin.
            to[a] = axis.At(axis.depth + axis.visible - front);
            from[a] = axis.At(axis.depth - front);
        } else {
            // The box behind (ahead of) the front, cut to the visible cell,
            // receives the whole visible cell scaled, nearest neighbour.
            const int front = std::min(fronts[a], axis.visible);
            const int behindLow = std::min(axis.At(0), axis.At(std::max(front, 1) - 1));
            const int behindLength = front;
            const int aheadLength = axis.visible - front;
            const int aheadLow = aheadLength > 0 ? std::min(axis.At(front), axis.At(axis.visible - 1)) : 0;
            if (behindLength > 0)
                to[a] = axis.Low() +
                        std::min((coords[a] - behindLow) * axis.visible / behindLength, axis.visible - 1);
            if (aheadLength > 0)
                from[a] = axis.Low() +
                          std::min((coords[a] - aheadLow) * axis.visible / aheadLength, axis.visible - 1);
        }
    }
    switch (style) {
    case 0:
        return behind ? test::ToPixel(to[0], to[1]) : test::FromPixel(x, y);
    case 1:
        return ahead ? test::FromPixel(from[0], from[1]) : test::ToPixel(x, y);
    default:
        if (behind)
            return test::ToPixel(to[0], to[1]);
        if (ahead)
            return test::FromPixel(from[0], from[1]);
        return corner ? test::BackgroundPixel() : test::FromPixel(x, y);
    }
}

// The gradient's weight of the from picture, from the rules in depths.
int GradientWeight(const AxisPlace& px, const AxisPlace& py, int fx, int fy, bool hide)
{
    constexpr int L = 100;
    const auto linear = [](int d, int f) { return d < f - L ? 0 : std::min(255, (d - f + L) * 255 / L); };
    if ((px.moves && px.depth >= fx) || (py.moves && py.depth >= fy))
        return 255;
    if (!py.moves)
        return linear(px.depth, fx);
    if (!px.moves)
        return linear(py.depth, fy);
    const bool pastX = px.depth < fx - L;
    const bool pastY = py.depth < fy - L;
    if (pastX && pastY)
        return 0;
    if (pastX)
        return linear(py.depth, fy);
    if (pastY)
        return linear(px.depth, fx);
    if (hide) {
        const double ex = px.depth - fx + L;
        const double ey = py.depth - fy + L;
        return std::min(255, static_cast<int>(std::floor(255 * std::sqrt(ex * ex + ey * ey) / L)));
    }
    const double gx = fx - px.depth;
    const double gy = fy - py.depth;
    const int l = static_cast<int>(std::floor(255 * std::sqrt(gx * gx + gy * gy) / L));
    return l < 256 ? 255 - l : 0;
}

struct BorderCase
{
    Renderer renderer;
    int width;
    int height;
    unsigned duration;
    int bands;
};

// Runs one border renderer for every origin and style and compares each
// captured frame with the reference frame, pixel for pixel; checks each
// wait against its deadline.
void CheckFrames(const BorderCase& c, const std::vector<int>& styles)
{
    for (int origin = 0; origin < 8; ++origin) {
        for (int style : styles) {
            SCOPED_TRACE(testing::Message()
                         << "renderer " << c.renderer << " " << c.width << "x" << c.height << " D "
                         << c.duration << " bands " << c.bands << " origin " << origin << " style " << style);
            test::RendererRun run(c.width, c.height);
            ASSERT_TRUE(run.Run([&] { return MakeBorder(c.renderer, c.duration, c.bands, origin, style); }));
            CTransitionBand::CGrid grid;
            ASSERT_TRUE(CTransitionBand::ComputeBandGrid({c.width, c.height}, c.duration,
                                                         kDivisors[c.renderer], c.bands, {1, 1}, origin >= 4,
                                                         true, grid));
            const Movement move = kMovements[origin];
            const bool gradient = c.renderer == kGradient;
            int frames = 0;
            unsigned divisor = 0;
            for (const auto& [moves, axis] :
                 {std::pair{move.dirX != 0, grid.x}, std::pair{move.dirY != 0, grid.y}}) {
                if (!moves)
                    continue;
                const int count = gradient ? (axis.steps + 100) / axis.step : axis.Frames();
                frames = std::max(frames, gradient ? count + 1 : count);
                divisor = std::max(divisor, static_cast<unsigned>(count));
            }
            ASSERT_EQ(run.waiter.frames.size(), static_cast<size_t>(frames));
            const std::vector<DWORD> waits = run.waiter.Waits();
            for (int k = 0; k < frames; ++k) {
                EXPECT_EQ(waits[k], c.duration * static_cast<unsigned>(k + 1) / std::max(divisor, 1u))
                    << "frame " << k;
                const int fx = gradient ? k * grid.x.step : std::min((k + 1) * grid.x.step, grid.x.steps);
                const int fy = gradient ? k * grid.y.step : std::min((k + 1) * grid.y.step, grid.y.steps);
                const Frame& frame = run.waiter.frames[k];
                int wrong = 0;
                for (int y = 0; y < c.height; ++y) {
                    const AxisPlace py = Place(y, c.height, grid.y.cellSize, move.dirY);
                    for (int x = 0; x < c.width; ++x) {
                        const AxisPlace px = Place(x, c.width, grid.x.cellSize, move.dirX);
                        const uint32_t expected =
                            gradient ? test::BlendPixel(test::FromPixel(x, y), test::ToPixel(x, y),
                                                        GradientWeight(px, py, fx, fy, style == 0))
                                     : Expected(c.renderer, style, px, py, x, y, fx, fy);
                        if (frame.At(x, y) != expected && wrong++ < 3)
                            ADD_FAILURE() << "frame " << k << " at " << x << "," << y << ": " << std::hex
                                          << frame.At(x, y) << " instead of " << expected;
                    }
                }
            }
            EXPECT_EQ(run.view.finished.load(), 1);
        }
    }
}

TEST(TransitionBorderTest, ShowUncoversTheNewPictureFromEveryOrigin)
{
    const BorderCase cases[] = {
        {kShow, 40, 20, 10, 1},
        {kShow, 40, 20, 4, 1},
        {kShow, 37, 23, 9, 3},
        {kShow, 25, 7, 500, 2},
    };
    for (const BorderCase& c : cases)
        CheckFrames(c, {0, 1, 2});
}

TEST(TransitionBorderTest, SlideMovesThePicturesThroughEveryCell)
{
    const BorderCase cases[] = {
        {kSlide, 40, 20, 40, 1},
        {kSlide, 37, 23, 90, 3},
        {kSlide, 30, 16, 500, 2},
    };
    for (const BorderCase& c : cases)
        CheckFrames(c, {0, 1, 2});
}

TEST(TransitionBorderTest, StretchScalesThePicturesIntoTheBoxes)
{
    const BorderCase cases[] = {
        {kStretch, 40, 20, 400, 1},
        {kStretch, 41, 22, 200, 3},
        {kStretch, 30, 16, 100, 2},
    };
    for (const BorderCase& c : cases)
        CheckFrames(c, {0, 1, 2});
}

TEST(TransitionBorderTest, GradientBlendsASoftEdgeThatTrailsTheFront)
{
    const BorderCase cases[] = {
        {kGradient, 40, 20, 100, 1},
        {kGradient, 50, 30, 200, 2},
    };
    for (const BorderCase& c : cases)
        CheckFrames(c, {0, 1});
}

TEST(TransitionBorderTest, SlideFromTheLeftShowsTheFarEndOfTheNewPictureFirst)
{
    test::RendererRun run(40, 20);
    ASSERT_TRUE(run.Run([] { return MakeBorder(kSlide, 40, 1, 0, 0); }));
    ASSERT_EQ(run.waiter.frames.size(), 4u);
    const Frame& first = run.waiter.frames[0];
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(first.At(x, y), test::ToPixel(x + 30, y)) << x << "," << y;
        ASSERT_EQ(first.At(10, y), test::FromPixel(10, y));
    }
}

TEST(TransitionBorderTest, StretchPushSqueezesBothPicturesToHalfWidth)
{
    test::RendererRun run(40, 20);
    ASSERT_TRUE(run.Run([] { return MakeBorder(kStretch, 400, 1, 0, 2); }));
    ASSERT_EQ(run.waiter.frames.size(), 2u);
    const Frame& first = run.waiter.frames[0];
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(first.At(x, 5), test::ToPixel(2 * x, 5)) << x;
        EXPECT_EQ(first.At(20 + x, 5), test::FromPixel(2 * x, 5)) << x;
    }
}

TEST(TransitionBorderTest, GradientFromTheLeftReachesTheWeightsOfItsRamp)
{
    test::RendererRun run(40, 20);
    ASSERT_TRUE(run.Run([] { return MakeBorder(kGradient, 100, 1, 0, 0); }));
    ASSERT_EQ(run.waiter.frames.size(), 15u);
    const Frame& fourth = run.waiter.frames[4];
    EXPECT_EQ(fourth.At(0, 3), test::BlendPixel(test::FromPixel(0, 3), test::ToPixel(0, 3), 153));
    EXPECT_EQ(fourth.At(39, 3), test::BlendPixel(test::FromPixel(39, 3), test::ToPixel(39, 3), 252));
    const Frame& last = run.waiter.frames[14];
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(last.At(x, 7), test::ToPixel(x, 7)) << x;
}

TEST(TransitionBorderTest, BandsNarrowerThanAPixelKeepOnePixelCells)
{
    // Twenty bands over twelve pixels: each cell keeps one pixel instead of
    // none (which would divide by zero), and the picture still arrives.
    for (Renderer renderer : {kShow, kSlide, kStretch, kGradient}) {
        test::RendererRun run(12, 30);
        ASSERT_TRUE(run.Run([&] { return MakeBorder(renderer, 500, 20, 0, 0); })) << renderer;
        const Frame window = run.Window();
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(window.At(x, y), test::ToPixel(x, y)) << renderer << " " << x << "," << y;
        }
    }
}

TEST(TransitionBorderTest, OutOfRangeOriginAndStyleRunAsLeftAndHide)
{
    test::RendererRun plain(16, 8);
    ASSERT_TRUE(plain.Run([] { return MakeBorder(kSlide, 80, 1, 0, 0); }));
    for (const auto& [origin, style] : {std::pair{-1, -1}, std::pair{8, 3}, std::pair{1000, 7}}) {
        test::RendererRun odd(16, 8);
        ASSERT_TRUE(odd.Run([&] { return MakeBorder(kSlide, 80, 1, origin, style); }));
        ASSERT_EQ(odd.waiter.frames.size(), plain.waiter.frames.size());
        for (size_t k = 0; k < plain.waiter.frames.size(); ++k)
            EXPECT_EQ(odd.waiter.frames[k].pixels, plain.waiter.frames[k].pixels) << origin << " frame " << k;
    }
}

} // namespace
